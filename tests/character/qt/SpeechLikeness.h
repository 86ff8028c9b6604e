#pragma once

// Whether what was heard is the speech the engine made. Two renderings of one text by the engine
// differ in their fine waveform (its noise and pitch flutter run on from one utterance to the
// next), and a trip through a sound server resamples it, so waveforms are not compared: coarse
// spectrograms are. Per frame of 20 ms, the log energy in 16 bands from 100 Hz to 8 kHz; with each
// band's mean over the stretch and each frame's mean over the bands taken away, what is left is
// how the spectrum moves, which speech has and noise (or 16-bit samples read a byte off) has not.

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

class Spectrogram {
public:
    static constexpr int bandCount = 16;
    using Frame = std::array<double, bandCount>;

    // Frames of 20 ms every `hop` samples, from sample 0 on.
    Spectrogram(const std::vector<int16_t>& x, int rate, int hop)
        : hop_(hop)
    {
        const int n = rate / 50;
        const int topBin = 8000 * n / rate;
        std::vector<int> bandOf(size_t(topBin) + 1, -1);
        for (int k = 1; k <= topBin; ++k) {
            const double hz = double(k) * rate / n;
            // Bands of equal width on a log scale from 100 Hz to 8 kHz.
            const int band = int(std::floor(std::log(hz / 100.0) / std::log(80.0) * bandCount));
            if (band >= 0 && band < bandCount)
                bandOf[size_t(k)] = band;
        }
        std::vector<double> cosines(size_t(topBin + 1) * size_t(n));
        std::vector<double> sines(cosines.size());
        std::vector<double> window(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            window[size_t(i)] = 0.5 - 0.5 * std::cos(2 * M_PI * i / n);
        for (int k = 0; k <= topBin; ++k) {
            for (int i = 0; i < n; ++i) {
                cosines[size_t(k) * n + i] = std::cos(2 * M_PI * k * i / n) * window[size_t(i)];
                sines[size_t(k) * n + i] = std::sin(2 * M_PI * k * i / n) * window[size_t(i)];
            }
        }
        for (size_t start = 0; start + size_t(n) <= x.size(); start += size_t(hop)) {
            Frame energy{};
            bool loud = false;
            for (int i = 0; i < n; ++i)
                loud = loud || std::abs(x[start + size_t(i)]) >= 1000;
            for (int k = 1; k <= topBin; ++k) {
                if (bandOf[size_t(k)] < 0)
                    continue;
                double re = 0, im = 0;
                for (int i = 0; i < n; ++i) {
                    re += x[start + size_t(i)] * cosines[size_t(k) * n + i];
                    im += x[start + size_t(i)] * sines[size_t(k) * n + i];
                }
                energy[size_t(bandOf[size_t(k)])] += re * re + im * im;
            }
            for (double& e : energy)
                e = std::log(e + 1e3);
            frames_.push_back(energy);
            loud_.push_back(loud);
        }
    }

    int hop() const { return hop_; }
    long long size() const { return (long long)(frames_.size()); }
    const Frame& at(long long i) const { return frames_[size_t(i)]; }
    bool loud(long long i) const { return loud_[size_t(i)]; }

private:
    int hop_;
    std::vector<Frame> frames_;
    std::vector<bool> loud_;
};

// How alike `count` frames of `made` from `madeAt` and the frames of `heard` at the same moments
// from `heardAt` are (heard's hop must divide made's): 1 is the same speech, near 0 is noise or
// other speech. Frames where neither is loud are left out; frames past the end of what was heard
// count as silence.
inline double likeness(const Spectrogram& heard, long long heardAt, const Spectrogram& made, long long madeAt,
                       long long count)
{
    const long long step = made.hop() / heard.hop();
    std::vector<Spectrogram::Frame> a, b;
    const Spectrogram::Frame silence{};
    for (long long j = 0; j < count && madeAt + j < made.size(); ++j) {
        const long long h = heardAt + j * step;
        const bool inside = h >= 0 && h < heard.size();
        if (!made.loud(madeAt + j) && !(inside && heard.loud(h)))
            continue;
        a.push_back(inside ? heard.at(h) : silence);
        b.push_back(made.at(madeAt + j));
    }
    if (a.size() < 2)
        return -1;
    // Take away each band's mean, then each frame's.
    for (auto* frames : {&a, &b}) {
        Spectrogram::Frame mean{};
        for (const auto& f : *frames) {
            for (int k = 0; k < Spectrogram::bandCount; ++k)
                mean[size_t(k)] += f[size_t(k)] / double(frames->size());
        }
        for (auto& f : *frames) {
            double level = 0;
            for (int k = 0; k < Spectrogram::bandCount; ++k)
                level += (f[size_t(k)] -= mean[size_t(k)]) / Spectrogram::bandCount;
            for (double& v : f)
                v -= level;
        }
    }
    double cross = 0, ea = 0, eb = 0;
    for (size_t j = 0; j < a.size(); ++j) {
        for (int k = 0; k < Spectrogram::bandCount; ++k) {
            cross += a[j][size_t(k)] * b[j][size_t(k)];
            ea += a[j][size_t(k)] * a[j][size_t(k)];
            eb += b[j][size_t(k)] * b[j][size_t(k)];
        }
    }
    return ea > 0 && eb > 0 ? cross / std::sqrt(ea * eb) : -1;
}
