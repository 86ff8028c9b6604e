#pragma once

#include "character/espeak/EspeakEngine.h"

#include <algorithm>
#include <cmath>
#include <vector>

// espeak-ng allows one engine per process: every test of this program shares this one.
inline EspeakEngine& sharedEspeak()
{
    static EspeakEngine engine;
    return engine;
}

struct SpokenAudio {
    bool ok = false;
    int sampleRate = 0;
    std::vector<int16_t> samples;

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }

    double rms() const
    {
        double sum = 0;
        for (int16_t s : samples)
            sum += double(s) * s;
        return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
    }

    // Median fundamental over the voiced 40 ms frames, by normalised autocorrelation.
    double medianPitchHz() const
    {
        const int frame = sampleRate * 40 / 1000;
        std::vector<double> pitches;
        for (size_t start = 0; start + frame < samples.size(); start += frame / 2) {
            const int16_t* x = samples.data() + start;
            double energy = 0;
            for (int i = 0; i < frame; ++i)
                energy += double(x[i]) * x[i];
            if (energy / frame < 1e5)
                continue;
            int bestLag = 0;
            double best = 0;
            for (int lag = sampleRate / 400; lag <= sampleRate / 60; ++lag) {
                double c = 0, e1 = 0, e2 = 0;
                for (int i = 0; i + lag < frame; ++i) {
                    c += double(x[i]) * x[i + lag];
                    e1 += double(x[i]) * x[i];
                    e2 += double(x[i + lag]) * x[i + lag];
                }
                c /= std::sqrt(e1 * e2 + 1);
                if (c > best) {
                    best = c;
                    bestLag = lag;
                }
            }
            if (best > 0.6)
                pitches.push_back(double(sampleRate) / bestLag);
        }
        if (pitches.empty())
            return 0;
        std::sort(pitches.begin(), pitches.end());
        return pitches[pitches.size() / 2];
    }
};

inline SpokenAudio speak(int languageId, const QString& text, const Prosody& prosody = {})
{
    SpokenAudio audio;
    EspeakEngine& engine = sharedEspeak();
    audio.sampleRate = engine.sampleRate();
    audio.ok = engine.synthesize(languageId, text, prosody, [&](const int16_t* samples, int count) {
        audio.samples.insert(audio.samples.end(), samples, samples + count);
        return true;
    });
    return audio;
}

// What the ear gets from IPA, without the blanks and stress marks that the phrasing of
// the words moves about: two texts said alike give the same sounds.
inline QString soundsOf(QString ipa)
{
    for (QChar mark : {QChar(u' '), QChar(u'ˈ'), QChar(u'ˌ'), QChar(u'\n')})
        ipa.remove(mark);
    return ipa;
}
