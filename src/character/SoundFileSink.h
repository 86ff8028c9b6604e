#pragma once

#include "character/AudioSink.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>

// Writes the voice into a sound file, mono, in the format that the file name's
// extension chooses: .ogg or .oga Ogg Vorbis, .opus Ogg Opus, .mp3 MPEG Layer III,
// .flac FLAC, .wav WAV (16-bit PCM). The file has the voice's sample rate, except
// Opus, which takes only 8, 12, 16, 24 or 48 kHz: the sound is resampled to the
// lowest of these at or above the voice's rate (24 kHz for espeak-ng's 22,050 Hz).
// The title, when there is one, goes into the file's tags.
//
// The sound goes into a temporary file beside the target ("." + name + a random
// suffix + ".part"); finish() renames it to the target's name, replacing a file of that
// name. Until then the target is untouched: a save that fails or is given up leaves
// no file behind (the destructor removes the temporary file unless finish succeeded).
//
// A write that fails (a full disk, a folder that has gone) ends the file's sound:
// failed() turns true, problem() says what kind of failure it was and later samples
// are dropped; finish() then refuses.
//
// Threading: begin and write come from the character's thread, open, finish and the
// queries from any other; every call takes the sink's lock.
class SoundFileSink : public AudioSink {
public:
    enum class Problem { none, diskFull, folderGone, notWritable, other };

    // The extensions of the formats, and "Ogg Vorbis (*.ogg *.oga)"-style filters
    // for a save dialog, in the same order; the first is the default.
    static QStringList dialogFilters();
    // True when the name ends in one of the extensions (letter case ignored).
    static bool isSoundFileName(const QString& path);
    // "Ogg Vorbis", "Ogg Opus", "MP3", "FLAC", "WAV"; empty for another name.
    static QString formatName(const QString& path);
    // The sample rate a file of this format gets for a voice of this rate.
    static int fileRate(const QString& path, int voiceRate);

    SoundFileSink(const QString& path, int voiceRate, const QString& title = {});
    ~SoundFileSink() override;

    // Creates the temporary file and starts the sound file in it; false (see
    // errorString and problem) when the folder cannot take it or the name has no
    // format.
    bool open();
    // Creates the temporary file alone, for a sound already coded in the file's
    // format that the caller hands over with writeCoded; finish() then expects the
    // file to hold `frames` frames, as said with setCodedFrames.
    bool openCoded();
    bool writeCoded(const char* bytes, qint64 size);
    void setCodedFrames(qint64 frames);
    // Ends the sound file and gives it the target's name; false (see errorString)
    // when the sound could not be completed. Call once, after the last write.
    bool finish();
    // Removes the temporary file; the target stays as it was.
    void discard();

    bool failed() const;
    QString errorString() const;
    Problem problem() const;
    // Voice samples taken so far.
    qint64 samplesWritten() const;
    QString temporaryPath() const;

    void begin(int sampleRate) override;
    void write(const int16_t* samples, int count) override;
    void drain() override {}
    void stop() override {}

private:
    struct Encoder;

    void fail(const QString& what, int error);
    void failWithLibraryError(const QString& what);
    bool acceptsTarget();
    bool createTemporaryFile();
    bool complete(qint64 frames);
    bool encode(const int16_t* samples, int count);
    void removeTemporaryFile();

    const QString path_;
    const int voiceRate_;
    const QString title_;
    mutable std::mutex mutex_;
    std::unique_ptr<Encoder> encoder_;
    QString temporaryPath_;
    int fd_ = -1;
    bool coded_ = false;     // opened with openCoded
    qint64 codedFrames_ = 0; // what a coded sound holds
    qint64 samples_ = 0;
    bool failed_ = false;
    bool finished_ = false;
    Problem problem_ = Problem::none;
    QString error_;
};
