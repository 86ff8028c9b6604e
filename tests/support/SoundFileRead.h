#pragma once

// A sound file as another program finds it: libsndfile opens it and reads every
// sample, whatever its format.

#include <QFile>
#include <QString>
#include <sndfile.h>
#include <vector>

struct SoundFileContents {
    bool opened = false;
    QString error;
    int sampleRate = 0;
    int channels = 0;
    qint64 frames = 0;      // as the file's header or last page says
    QString title;
    std::vector<short> samples; // every sample read, to the end

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

inline SoundFileContents readSoundFile(const QString& path)
{
    SoundFileContents c;
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) {
        c.error = QString::fromUtf8(sf_strerror(nullptr));
        return c;
    }
    c.opened = true;
    c.sampleRate = info.samplerate;
    c.channels = info.channels;
    c.frames = info.frames;
    if (const char* title = sf_get_string(file, SF_STR_TITLE))
        c.title = QString::fromUtf8(title);
    std::vector<short> block(std::size_t(4096 * std::max(1, info.channels)));
    for (;;) {
        const sf_count_t got = sf_read_short(file, block.data(), sf_count_t(block.size()));
        if (got <= 0)
            break;
        c.samples.insert(c.samples.end(), block.begin(), block.begin() + got);
    }
    sf_close(file);
    return c;
}
