#include "SoundFileSave.h"

#include "CommandLines.h"
#include "Interruption.h"
#include "OggVorbisJoin.h"
#include "ReadOptions.h"
#include "DocumentReading.h"

#include "base/Context.h"
#include "character/SoundFileSink.h"
#include "character/espeak/EspeakEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int succeeded = 0;
constexpr int failed = 1;

// A WAV stream's header, as liravo-read --wav - writes it: 44 bytes, the sample rate
// at byte 24.
constexpr int wavHeaderSize = 44;
constexpr int wavRateOffset = 24;

// Characters of utterances per run, an eighth of the text's length within these
// bounds: enough that a worker's start (a tenth of a second) is small beside its
// speech, few enough that several workers share a text and the spool of a run waiting
// to be joined stays below about 70 MB. The runs do not depend on the number of jobs,
// so neither does the sound.
constexpr qsizetype smallestRun = 6000;
constexpr qsizetype largestRun = 25000;
constexpr int runsPerText = 8;

// How much of a spool file one look takes.
constexpr qint64 readAtOnce = 1 << 20;

// The kind of failure that --progress reports for a sound file that failed.
QString kindOf(SoundFileSink::Problem problem)
{
    switch (problem) {
    case SoundFileSink::Problem::diskFull:
        return QStringLiteral("disk-full");
    case SoundFileSink::Problem::folderGone:
        return QStringLiteral("folder-gone");
    case SoundFileSink::Problem::notWritable:
        return QStringLiteral("not-writable");
    case SoundFileSink::Problem::none:
    case SoundFileSink::Problem::other:
        break;
    }
    return QStringLiteral("other");
}

} // namespace

struct SoundFileSave::Run {
    QString commands; // its command lines
    QString spool;    // the WAV stream its worker writes
    qint64 end = 0;   // the text position after its last chunk
};

struct SoundFileSave::Worker {
    QProcess process;
    int fd = -1;        // reads the spool
    qint64 read = 0;    // bytes of the spool taken so far
    QByteArray carry;   // the header until it is whole, or half a sample

    ~Worker()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

SoundFileSave::SoundFileSave(QTextStream& out, QTextStream& err)
    : out_(out)
    , err_(err)
    , spool_(QDir::tempPath() + QStringLiteral("/liravo-save-XXXXXX"))
{
}

SoundFileSave::~SoundFileSave()
{
    stopWorkers();
}

int SoundFileSave::run(Context& ctx, const ReadOptions& options, DocumentReading& document)
{
    progress_ = options.progress;
    if (!spool_.isValid())
        return fail(QStringLiteral("cannot make a spool folder in %1: %2").arg(QDir::tempPath(), spool_.errorString()));
    EspeakEngine espeak; // for its sample rate, and to fail before any work when there is no voice
    if (!espeak.errorText().isEmpty())
        return fail(espeak.errorText());
    SoundFileSink sink(options.outPath, espeak.sampleRate(), options.soundTitle());
    // Ogg Vorbis is coded by the workers and joined packet by packet; every other
    // format is coded here from the workers' samples.
    if (SoundFileSink::formatName(options.outPath) == QLatin1StringView("Ogg Vorbis"))
        ogg_ = std::make_unique<OggVorbisJoin>([&sink](const char* bytes, qint64 size) { return sink.writeCoded(bytes, size); });
    if (!(ogg_ ? sink.openCoded() : sink.open()))
        return fail(sink.errorString(), kindOf(sink.problem()));
    title_ = options.soundTitle();
    sink_ = &sink;
    total_ = document.length();
    reportProgress(0, true);
    if (!plan(ctx, options, document) || !join(options, sink))
        return failed;
    if (ogg_) {
        if (!ogg_->finish())
            return fail(sink.failed() ? sink.errorString() : ogg_->errorString(), kindOf(sink.problem()));
        sink.setCodedFrames(ogg_->frames());
    }
    if (!sink.finish())
        return fail(sink.errorString(), kindOf(sink.problem()));
    reportProgress(total_);
    return succeeded;
}

// Reads the text through the readers, writing down what the character is to say, in
// runs cut between chunks.
bool SoundFileSave::plan(Context& ctx, const ReadOptions& options, DocumentReading& document)
{
    const qint64 runSize = std::clamp<qint64>(document.length() / runsPerText, smallestRun, largestRun);
    CommandRecorder recorder;
    Character* character = ctx.character.get();
    ctx.character = &recorder;
    bool written = true;
    document.readAll([&] {
        if (recorder.spokenCharacters() >= runSize)
            written = closeRun(recorder.takeLines(), document.position());
        return written && !interrupted();
    });
    ctx.character = character;
    if (written && (recorder.spokenCharacters() > 0 || runs_.empty()))
        written = closeRun(recorder.takeLines(), total_);
    if (written && interrupted()) {
        fail(QStringLiteral("interrupted: %1 was not written").arg(options.outPath), QStringLiteral("interrupted"));
        return false;
    }
    return written;
}

bool SoundFileSave::closeRun(QString lines, qint64 end)
{
    const std::size_t index = runs_.size();
    Run run{spool_.filePath(QStringLiteral("run-%1.commands").arg(index)),
            spool_.filePath(QStringLiteral("run-%1.%2").arg(index).arg(ogg_ ? QStringLiteral("ogg") : QStringLiteral("wav"))),
            end};
    QFile file(run.commands);
    const QByteArray bytes = lines.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        fail(QStringLiteral("cannot write %1: %2").arg(run.commands, file.errorString()));
        return false;
    }
    runs_.push_back(run);
    workers_.emplace_back();
    return true;
}

// Starts the workers as places come free and takes their sound in order.
bool SoundFileSave::join(const ReadOptions& options, SoundFileSink& sink)
{
    std::size_t next = 0;
    for (std::size_t head = 0; head < runs_.size();) {
        if (interrupted()) {
            fail(QStringLiteral("interrupted: %1 was not written").arg(options.outPath), QStringLiteral("interrupted"));
            return false;
        }
        // A run starts only a little ahead of the join, so that the spool stays small.
        while (next < runs_.size() && next <= head + std::size_t(options.jobs) && runningWorkers() < options.jobs) {
            if (!startWorker(next++))
                return false;
        }
        Worker& worker = *workers_[head];
        if (ogg_) {
            if (worker.process.state() == QProcess::NotRunning) {
                if (!finishRun(head))
                    return false;
                reportProgress(runs_[head].end);
                ++head;
            } else {
                if (progress_)
                    reportProgress(estimateWithin(head));
                worker.process.waitForFinished(10);
                QCoreApplication::processEvents();
            }
            continue;
        }
        const qint64 taken = take(worker, sink);
        if (sink.failed()) {
            fail(sink.errorString(), kindOf(sink.problem()));
            return false;
        }
        if (taken < 0)
            return false;
        const qint64 runStart = head == 0 ? 0 : runs_[head - 1].end;
        if (taken > 0) {
            // Within a run, its share of the sound so far, at the bytes per character of
            // the runs before it.
            const double perCharacter = runStart > 0 ? double(joinedBytes_) / runStart : 0.0;
            const qint64 within = perCharacter > 0 ? qint64(double(worker.read) / perCharacter) : 0;
            reportProgress(std::min(runStart + within, runs_[head].end));
            continue;
        }
        if (worker.process.state() == QProcess::NotRunning) {
            if (take(worker, sink) != 0)
                continue; // what it wrote last
            if (!finishRun(head))
                return false;
            reportProgress(runs_[head].end);
            ++head;
            continue;
        }
        worker.process.waitForFinished(10);
        QCoreApplication::processEvents();
    }
    return true;
}

bool SoundFileSave::startWorker(std::size_t index)
{
    const Run& run = runs_[index];
    auto worker = std::make_unique<Worker>();
    QProcess& p = worker->process;
    p.setProgram(QCoreApplication::applicationFilePath());
    QStringList arguments{QStringLiteral("--commands"), run.commands};
    // A run that another follows ends so that the next one's Ogg Vorbis packets can be
    // joined to it; it does so whatever the format, which thus holds the same sound.
    if (index + 1 < runs_.size())
        arguments << QStringLiteral("--join-end");
    if (ogg_) {
        // The worker codes its run into an Ogg Vorbis file of its own.
        arguments << QStringLiteral("--out") << run.spool << QStringLiteral("--title") << title_;
        p.setStandardOutputFile(QProcess::nullDevice());
    } else {
        QFile spool(run.spool);
        if (!spool.open(QIODevice::WriteOnly)) {
            fail(QStringLiteral("cannot write %1: %2").arg(run.spool, spool.errorString()));
            return false;
        }
        spool.close();
        arguments << QStringLiteral("--wav") << QStringLiteral("-");
        p.setStandardOutputFile(run.spool);
    }
    p.setArguments(arguments);
    p.setStandardInputFile(QProcess::nullDevice());
    // A worker whose save has gone (killed outright) ends with it.
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    p.start();
    if (!p.waitForStarted()) {
        fail(QStringLiteral("cannot start %1: %2").arg(p.program(), p.errorString()));
        return false;
    }
    if (ogg_) {
        workers_[index] = std::move(worker);
        return true;
    }
    worker->fd = ::open(QFile::encodeName(run.spool).constData(), O_RDONLY | O_CLOEXEC);
    if (worker->fd < 0) {
        fail(QStringLiteral("cannot read %1: %2").arg(run.spool, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    workers_[index] = std::move(worker);
    return true;
}

// Takes what the worker has written since the last look into the sound file: the
// bytes read (0 when there was nothing new), -1 when the stream is not what a worker
// writes.
qint64 SoundFileSave::take(Worker& worker, SoundFileSink& sink)
{
    readBuffer_.resize(readAtOnce);
    const ssize_t got = ::read(worker.fd, readBuffer_.data(), std::size_t(readBuffer_.size()));
    if (got == 0)
        return 0;
    if (got < 0) {
        fail(QStringLiteral("cannot read the spool: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return -1;
    }
    const bool headerTaken = worker.read >= wavHeaderSize;
    worker.read += got;
    // What was left over last time goes first; mostly there is nothing.
    QByteArray joined;
    QByteArrayView data(readBuffer_.constData(), got);
    if (!worker.carry.isEmpty()) {
        joined = worker.carry;
        joined.append(data);
        data = joined;
    }
    if (!headerTaken) {
        if (data.size() < wavHeaderSize) {
            worker.carry = data.toByteArray();
            return got;
        }
        const int rate = int(qFromLittleEndian<quint32>(data.data() + wavRateOffset));
        if (!data.startsWith("RIFF") || rate <= 0) {
            fail(QStringLiteral("a worker wrote no WAV stream"));
            return -1;
        }
        sink.begin(rate);
        data = data.sliced(wavHeaderSize);
    }
    const qsizetype whole = data.size() / 2 * 2;
    worker.carry = data.sliced(whole).toByteArray();
    if (whole == 0) // a lone byte or nothing after the header: no sample yet
        return got;
    samples_.resize(std::size_t(whole / 2));
    qFromLittleEndian<qint16>(data.data(), whole / 2, samples_.data());
    sink.write(samples_.data(), int(samples_.size()));
    joinedBytes_ += whole;
    return got;
}

// The run's worker has ended and its sound is taken: it must have said all of it.
bool SoundFileSave::finishRun(std::size_t index)
{
    Worker& worker = *workers_[index];
    QProcess& p = worker.process;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString said = QString::fromUtf8(p.readAllStandardError()).trimmed();
        fail(QStringLiteral("the worker for run %1 of %2 failed (%3)%4")
                 .arg(index + 1)
                 .arg(runs_.size())
                 .arg(p.exitStatus() == QProcess::NormalExit ? QStringLiteral("exit code %1").arg(p.exitCode())
                                                             : QStringLiteral("killed"))
                 .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said));
        return false;
    }
    if (ogg_) {
        if (!ogg_->add(runs_[index].spool)) {
            if (sink_->failed())
                fail(sink_->errorString(), kindOf(sink_->problem()));
            else
                fail(ogg_->errorString());
            return false;
        }
        joinedBytes_ += QFileInfo(runs_[index].spool).size();
    } else if (worker.read < wavHeaderSize || !worker.carry.isEmpty()) {
        fail(QStringLiteral("the worker for run %1 of %2 left its sound unfinished").arg(index + 1).arg(runs_.size()));
        return false;
    }
    workers_[index].reset();
    QFile::remove(runs_[index].spool);
    QFile::remove(runs_[index].commands);
    return true;
}

// How far the text is said, while run `head`'s worker codes its Ogg Vorbis file: its
// share so far at the coded bytes per character of the runs before it.
qint64 SoundFileSave::estimateWithin(std::size_t head) const
{
    const qint64 runStart = head == 0 ? 0 : runs_[head - 1].end;
    if (runStart == 0 || joinedBytes_ == 0)
        return runStart;
    // The worker writes into a hidden file beside its run's name until it is done.
    const QFileInfo spool(runs_[head].spool);
    qint64 coded = 0;
    for (const QFileInfo& part : spool.dir().entryInfoList({QStringLiteral(".") + spool.fileName() + QStringLiteral(".*.part")},
                                                           QDir::Files | QDir::Hidden))
        coded += part.size();
    const double perCharacter = double(joinedBytes_) / double(runStart);
    return std::min(runStart + qint64(double(coded) / perCharacter), runs_[head].end);
}

int SoundFileSave::runningWorkers() const
{
    return int(std::count_if(workers_.begin(), workers_.end(), [](const std::unique_ptr<Worker>& w) {
        return w && w->process.state() != QProcess::NotRunning;
    }));
}

void SoundFileSave::stopWorkers()
{
    for (std::unique_ptr<Worker>& worker : workers_) {
        if (worker && worker->process.state() != QProcess::NotRunning) {
            worker->process.kill();
            worker->process.waitForFinished(5000);
        }
        worker.reset();
    }
}

// "progress DONE TOTAL" in characters of the text, when a tenth of a percent more is
// done (or `force`).
void SoundFileSave::reportProgress(qint64 done, bool force)
{
    if (!progress_)
        return;
    const int tenths = total_ > 0 ? int(done * 1000 / total_) : 1000;
    if (!force && tenths <= reported_)
        return;
    reported_ = tenths;
    out_ << "progress " << done << ' ' << total_ << Qt::endl;
}

int SoundFileSave::fail(const QString& message, const QString& kind)
{
    stopWorkers();
    err_ << "liravo-read: " << message << Qt::endl;
    if (progress_)
        out_ << "failed " << kind << Qt::endl;
    return failed;
}
