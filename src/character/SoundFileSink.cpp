#include "character/SoundFileSink.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <samplerate.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct Format {
    const char* name;
    std::array<const char*, 2> extensions; // nullptr when there is only one
    int sndfileFormat;
};

// The formats, the default first.
constexpr std::array<Format, 5> formats = {{
    {"Ogg Vorbis", {"ogg", "oga"}, SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    {"Ogg Opus", {"opus", nullptr}, SF_FORMAT_OGG | SF_FORMAT_OPUS},
    {"MP3", {"mp3", nullptr}, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
    {"FLAC", {"flac", nullptr}, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    {"WAV", {"wav", nullptr}, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
}};

// libsndfile's Opus quality for about 48 kbit/s of mono speech.
constexpr double opusQuality = 0.2;

// The only rates an Opus stream can have.
constexpr std::array<int, 5> opusRates = {8000, 12000, 16000, 24000, 48000};

const Format* formatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const Format& f : formats)
        for (const char* extension : f.extensions)
            if (extension && suffix.compare(QLatin1StringView(extension), Qt::CaseInsensitive) == 0)
                return &f;
    return nullptr;
}

bool isOpus(const Format& f)
{
    return (f.sndfileFormat & SF_FORMAT_SUBMASK) == SF_FORMAT_OPUS;
}

SoundFileSink::Problem problemOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return SoundFileSink::Problem::diskFull;
    case ENOENT:
    case ENOTDIR:
        return SoundFileSink::Problem::folderGone;
    case EACCES:
    case EPERM:
    case EROFS:
        return SoundFileSink::Problem::notWritable;
    default:
        return SoundFileSink::Problem::other;
    }
}

// Less than a megabyte free: a write that failed without saying why ran out of room.
bool folderIsFull(const QString& folder)
{
    struct statvfs fs {};
    return ::statvfs(QFile::encodeName(folder).constData(), &fs) == 0
           && qint64(fs.f_bavail) * qint64(fs.f_frsize) < 1024 * 1024;
}

constexpr int blockSamples = 4096;

// Whether the file's disk takes a first block of it (0) or the error that says why not.
// The block is taken back at once: it only makes a full disk say so before any sound
// is made, not when the first sound comes to be written, which for a long text is
// minutes later.
int firstBlockRefusal(int fd)
{
    struct stat info {};
    const qsizetype size = ::fstat(fd, &info) == 0 && info.st_blksize > 0 ? qsizetype(info.st_blksize) : 4096;
    const QByteArray zeros(size, '\0');
    ssize_t written = -1;
    do
        written = ::write(fd, zeros.constData(), std::size_t(size));
    while (written < 0 && errno == EINTR);
    const int error = written == size ? 0 : written < 0 ? errno : ENOSPC;
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        return error != 0 ? error : errno;
    return error;
}

} // namespace

// libsndfile's handle, and the resampler in front of it when the file's rate is not
// the voice's.
struct SoundFileSink::Encoder {
    SNDFILE* file = nullptr;
    SRC_STATE* resampler = nullptr;
    double ratio = 1.0;
    qint64 framesOut = 0; // frames handed to libsndfile
    std::vector<float> in;
    std::vector<float> out;

    ~Encoder()
    {
        if (file)
            sf_close(file);
        if (resampler)
            src_delete(resampler);
    }
};

QStringList SoundFileSink::dialogFilters()
{
    QStringList filters;
    for (const Format& f : formats) {
        QStringList patterns;
        for (const char* extension : f.extensions)
            if (extension)
                patterns << QStringLiteral("*.") + QLatin1StringView(extension);
        filters << QStringLiteral("%1 (%2)").arg(QLatin1StringView(f.name), patterns.join(u' '));
    }
    return filters;
}

bool SoundFileSink::isSoundFileName(const QString& path)
{
    return formatOf(path) != nullptr;
}

QString SoundFileSink::formatName(const QString& path)
{
    const Format* f = formatOf(path);
    return f ? QString::fromLatin1(f->name) : QString();
}

int SoundFileSink::fileRate(const QString& path, int voiceRate)
{
    const Format* f = formatOf(path);
    if (!f || !isOpus(*f))
        return voiceRate;
    for (int rate : opusRates)
        if (rate >= voiceRate)
            return rate;
    return opusRates.back();
}

SoundFileSink::SoundFileSink(const QString& path, int voiceRate, const QString& title)
    : path_(path)
    , voiceRate_(voiceRate)
    , title_(title)
{
}

SoundFileSink::~SoundFileSink()
{
    std::lock_guard lock(mutex_);
    encoder_.reset();
    if (!finished_)
        removeTemporaryFile();
}

bool SoundFileSink::open()
{
    std::lock_guard lock(mutex_);
    const Format* format = formatOf(path_);
    if (!acceptsTarget() || !createTemporaryFile())
        return false;
    auto encoder = std::make_unique<Encoder>();
    SF_INFO info{};
    info.samplerate = fileRate(path_, voiceRate_);
    info.channels = 1;
    info.format = format->sndfileFormat;
    encoder->file = sf_open_fd(fd_, SFM_WRITE, &info, SF_FALSE);
    if (!encoder->file) {
        failWithLibraryError(QStringLiteral("cannot start %1").arg(path_));
        removeTemporaryFile();
        return false;
    }
    if (info.samplerate != voiceRate_) {
        int error = 0;
        encoder->resampler = src_new(SRC_SINC_MEDIUM_QUALITY, 1, &error);
        encoder->ratio = double(info.samplerate) / double(voiceRate_);
        encoder->in.resize(blockSamples);
        encoder->out.resize(std::size_t(blockSamples * encoder->ratio) + 64);
        if (!encoder->resampler) {
            failed_ = true;
            problem_ = Problem::other;
            error_ = QStringLiteral("cannot resample for %1: %2").arg(path_, QString::fromUtf8(src_strerror(error)));
            encoder.reset();
            removeTemporaryFile();
            return false;
        }
    }
    if (isOpus(*format)) {
        // At libsndfile's default of about 32 kbit/s Opus codes a voice with its speech
        // coder, which takes four times as long as the music coder it uses from about
        // 48 kbit/s on (a minute of speech: 0.7 s against 0.2 s here); the larger file
        // is worth the time a long book saves.
        double quality = opusQuality;
        sf_command(encoder->file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    if (!title_.isEmpty())
        sf_set_string(encoder->file, SF_STR_TITLE, title_.toUtf8().constData());
    encoder_ = std::move(encoder);
    return true;
}

// The target's name has a format's extension and is no folder.
bool SoundFileSink::acceptsTarget()
{
    if (!formatOf(path_)) {
        failed_ = true;
        problem_ = Problem::other;
        error_ = QStringLiteral("%1: the name must end in .ogg, .oga, .opus, .mp3, .flac or .wav").arg(path_);
        return false;
    }
    if (QFileInfo(path_).isDir()) {
        fail(QStringLiteral("cannot write %1").arg(path_), EISDIR);
        return false;
    }
    return true;
}

bool SoundFileSink::openCoded()
{
    std::lock_guard lock(mutex_);
    coded_ = acceptsTarget() && createTemporaryFile();
    return coded_;
}

bool SoundFileSink::writeCoded(const char* bytes, qint64 size)
{
    std::lock_guard lock(mutex_);
    if (!coded_ || failed_)
        return false;
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, std::size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            fail(QStringLiteral("cannot write %1").arg(path_), error);
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

void SoundFileSink::setCodedFrames(qint64 frames)
{
    std::lock_guard lock(mutex_);
    codedFrames_ = frames;
}

bool SoundFileSink::createTemporaryFile()
{
    const QFileInfo target(path_);
    const QString folder = target.absolutePath();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate() % 0x1000000, 36);
        const QString name = QStringLiteral("%1/.%2.%3.part").arg(folder, target.fileName(), suffix);
        const int fd = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            temporaryPath_ = name;
            if (const int refusal = firstBlockRefusal(fd)) {
                fail(QStringLiteral("cannot write %1").arg(path_), refusal);
                removeTemporaryFile();
                return false;
            }
            return true;
        }
        if (errno != EEXIST) {
            fail(QStringLiteral("cannot write in the folder %1").arg(folder), errno);
            return false;
        }
    }
    fail(QStringLiteral("cannot write in the folder %1").arg(folder), EEXIST);
    return false;
}

void SoundFileSink::begin(int sampleRate)
{
    std::lock_guard lock(mutex_);
    if (sampleRate != voiceRate_ && !failed_) {
        failed_ = true;
        problem_ = Problem::other;
        error_ = QStringLiteral("%1: the voice changed its sample rate from %2 to %3 Hz")
                     .arg(path_)
                     .arg(voiceRate_)
                     .arg(sampleRate);
    }
}

void SoundFileSink::write(const int16_t* samples, int count)
{
    std::lock_guard lock(mutex_);
    if (!encoder_ || failed_ || count <= 0)
        return;
    for (int done = 0; done < count;) {
        const int n = std::min(count - done, blockSamples);
        if (!encode(samples + done, n))
            return;
        done += n;
        samples_ += n;
    }
}

// One block of at most blockSamples samples, through the resampler when there is one.
bool SoundFileSink::encode(const int16_t* samples, int count)
{
    Encoder& e = *encoder_;
    errno = 0;
    if (!e.resampler) {
        const sf_count_t written = sf_write_short(e.file, samples, count);
        if (written != count || sf_error(e.file) != SF_ERR_NO_ERROR) {
            failWithLibraryError(QStringLiteral("cannot write %1").arg(path_));
            return false;
        }
        e.framesOut += written;
        return true;
    }
    src_short_to_float_array(samples, e.in.data(), count);
    SRC_DATA data{};
    data.data_in = e.in.data();
    data.input_frames = count;
    data.src_ratio = e.ratio;
    data.end_of_input = samples == nullptr ? 1 : 0;
    for (;;) {
        data.data_out = e.out.data();
        data.output_frames = long(e.out.size());
        if (const int error = src_process(e.resampler, &data); error != 0) {
            failed_ = true;
            problem_ = Problem::other;
            error_ = QStringLiteral("cannot resample for %1: %2").arg(path_, QString::fromUtf8(src_strerror(error)));
            return false;
        }
        const sf_count_t written = sf_write_float(e.file, e.out.data(), data.output_frames_gen);
        if (written != data.output_frames_gen || sf_error(e.file) != SF_ERR_NO_ERROR) {
            failWithLibraryError(QStringLiteral("cannot write %1").arg(path_));
            return false;
        }
        e.framesOut += written;
        data.data_in += data.input_frames_used;
        data.input_frames -= data.input_frames_used;
        // Done when the input is used up and, at the end, the resampler has nothing left.
        if (data.input_frames == 0 && (!data.end_of_input || data.output_frames_gen == 0))
            return true;
    }
}

bool SoundFileSink::finish()
{
    std::lock_guard lock(mutex_);
    if (coded_)
        return complete(codedFrames_);
    if (!encoder_ || failed_) {
        encoder_.reset();
        removeTemporaryFile();
        return false;
    }
    if (encoder_->resampler) {
        // What the resampler still holds comes out when it is told the input has ended.
        if (!encode(nullptr, 0)) {
            encoder_.reset();
            removeTemporaryFile();
            return false;
        }
    }
    const qint64 frames = encoder_->framesOut;
    errno = 0;
    const int closed = sf_close(encoder_->file);
    encoder_->file = nullptr;
    encoder_.reset();
    if (closed != 0) {
        fail(QStringLiteral("cannot complete %1: %2").arg(path_, QString::fromUtf8(sf_error_number(closed))), errno);
        removeTemporaryFile();
        return false;
    }
    return complete(frames);
}

// The sound file is written: it goes to the disk, is read back to see that it holds
// `frames` frames, and takes the target's name.
bool SoundFileSink::complete(qint64 frames)
{
    if (failed_ || fd_ < 0) {
        removeTemporaryFile();
        return false;
    }
    if (::fsync(fd_) != 0 || ::close(std::exchange(fd_, -1)) != 0) {
        fail(QStringLiteral("cannot complete %1").arg(path_), errno);
        removeTemporaryFile();
        return false;
    }
    // The last pages of a compressed stream are written as the file closes, where a
    // full disk may go unreported: the file is read back to see that it is whole.
    SF_INFO info{};
    SNDFILE* check = sf_open(QFile::encodeName(temporaryPath_).constData(), SFM_READ, &info);
    const qint64 found = check ? qint64(info.frames) : -1;
    if (check)
        sf_close(check);
    if (found != frames) {
        const QString folder = QFileInfo(path_).absolutePath();
        fail(QStringLiteral("cannot complete %1: the file holds %2 of %3 frames").arg(path_).arg(found).arg(frames),
             folderIsFull(folder) ? ENOSPC : 0);
        removeTemporaryFile();
        return false;
    }
    if (::rename(QFile::encodeName(temporaryPath_).constData(), QFile::encodeName(path_).constData()) != 0) {
        fail(QStringLiteral("cannot write %1").arg(path_), errno);
        removeTemporaryFile();
        return false;
    }
    finished_ = true;
    return true;
}

void SoundFileSink::discard()
{
    std::lock_guard lock(mutex_);
    encoder_.reset();
    if (!finished_)
        removeTemporaryFile();
}

void SoundFileSink::removeTemporaryFile()
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (!temporaryPath_.isEmpty())
        ::unlink(QFile::encodeName(std::exchange(temporaryPath_, QString())).constData());
}

bool SoundFileSink::failed() const
{
    std::lock_guard lock(mutex_);
    return failed_;
}

QString SoundFileSink::errorString() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

SoundFileSink::Problem SoundFileSink::problem() const
{
    std::lock_guard lock(mutex_);
    return problem_;
}

qint64 SoundFileSink::samplesWritten() const
{
    std::lock_guard lock(mutex_);
    return samples_;
}

QString SoundFileSink::temporaryPath() const
{
    std::lock_guard lock(mutex_);
    return temporaryPath_;
}

// `what` failed with the system error `error` (0 when none is known).
void SoundFileSink::fail(const QString& what, int error)
{
    failed_ = true;
    problem_ = error != 0 ? problemOf(error) : Problem::other;
    error_ = error != 0 ? QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(error))) : what;
}

// libsndfile's own description of its last error; errno tells the kind when the
// system refused the write.
void SoundFileSink::failWithLibraryError(const QString& what)
{
    const int error = errno;
    const QString library = QString::fromUtf8(sf_strerror(encoder_ ? encoder_->file : nullptr));
    failed_ = true;
    problem_ = error != 0 ? problemOf(error) : Problem::other;
    if (problem_ == Problem::other && folderIsFull(QFileInfo(path_).absolutePath()))
        problem_ = Problem::diskFull;
    error_ = QStringLiteral("%1: %2").arg(what, error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : library);
}
