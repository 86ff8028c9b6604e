// Saving a long reading as a sound file, against what a user would otherwise run, in
// one run: a text of about 1 MB in Esperanto (bench/data/esperanto_save.txt, told again
// chapter by chapter with its paragraphs in another order each time) saved by
// liravo-read as Ogg Vorbis with 2 jobs and with 1, and espeak-ng -v eo -f writing a
// WAV of the same text. WAV with 1 and 2 jobs shows the saying alone, with no encoder to
// set the pace. For each: the wall time, the CPU time of all its processes, the peak
// memory of all of them together (their resident sizes summed, sampled every 50 ms) and
// the length of the sound.
//
//   build/relwithdebinfo/bench/bench_sound_file [KILOBYTES]   (default 1024)
//
// Goals: with 2 jobs at least 1.7 times as fast as with 1 and twice as fast as
// espeak-ng; the file as long as the utterances said one after another by one process
// (within 1%); the whole save below 200 MB.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <map>
#include <sndfile.h>
#include <sys/resource.h>

namespace {

// How often the memory of a run's processes is looked at.
constexpr int sampleEveryMs = 50;

struct Figures {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
    double soundSeconds = 0;
    bool ok = false;
};

double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The resident size of a process and all its descendants, in kilobytes.
qint64 treeKilobytes(qint64 root)
{
    std::multimap<qint64, qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.emplace(fields.at(1).toLongLong(), pid);
    }
    qint64 kilobytes = 0;
    QList<qint64> pending{root};
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeLast();
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmRSS:"))
                    kilobytes += line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        const auto [from, to] = children.equal_range(pid);
        for (auto it = from; it != to; ++it)
            pending << it->second;
    }
    return kilobytes;
}

double soundSeconds(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return 0;
    sf_close(file);
    return info.samplerate > 0 ? double(info.frames) / info.samplerate : 0;
}

Figures measure(const QString& program, const QStringList& arguments, const QString& sound)
{
    Figures f;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    const double cpuBefore = childCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    p.start(program, arguments);
    if (!p.waitForStarted())
        return f;
    qint64 peak = 0;
    while (!p.waitForFinished(sampleEveryMs))
        peak = std::max(peak, treeKilobytes(p.processId()));
    f.wallSeconds = clock.elapsed() / 1000.0;
    f.cpuSeconds = childCpuSeconds() - cpuBefore;
    f.peakMegabytes = peak / 1024.0;
    f.soundSeconds = soundSeconds(sound);
    f.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && f.soundSeconds > 0;
    return f;
}

// The story told again and again, a chapter at a time, until the text has `bytes`.
QByteArray longText(qint64 bytes)
{
    QFile story(QStringLiteral(LIRAVO_BENCH_DATA "/esperanto_save.txt"));
    if (!story.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> paragraphs = story.readAll().split('\n');
    paragraphs.removeAll(QByteArray());
    const QByteArray title = paragraphs.takeFirst();
    QByteArray text;
    for (int chapter = 1; text.size() < bytes; ++chapter) {
        text += title + ", \xC4\x89" "apitro " + QByteArray::number(chapter) + ".\n\n";
        for (qsizetype i = 0; i < paragraphs.size(); ++i)
            text += paragraphs.at((i + chapter) % paragraphs.size()) + "\n";
        text += "\n";
    }
    return text;
}

QString clock(double seconds)
{
    const qint64 s = qint64(seconds);
    return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void print(const char* what, const Figures& f)
{
    std::printf("%-36s %s wall %7.1f s  cpu %7.1f s  peak %6.1f MB  sound %s\n", what, f.ok ? "  " : "!!", f.wallSeconds,
                f.cpuSeconds, f.peakMegabytes, qPrintable(clock(f.soundSeconds)));
    std::fflush(stdout);
}

void goal(const char* what, double value, const char* unit, bool met, const char* target)
{
    std::printf("%-52s %8.2f%s  %s (goal %s)\n", what, value, unit, met ? "met" : "NOT met", target);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 kilobytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1024;
    const QString reader = QDir::cleanPath(app.applicationDirPath() + QStringLiteral("/../tools/liravo-read/liravo-read"));
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("libro.txt"));
    QFile file(text);
    if (!file.open(QIODevice::WriteOnly) || file.write(longText(kilobytes * 1024)) <= 0)
        return 1;
    file.close();
    std::printf("%lld KB of Esperanto, %d cores\n", qint64(file.size() / 1024), QThread::idealThreadCount());

    const auto save = [&](const char* jobs, const char* name) {
        const QString out = dir.filePath(QString::fromLatin1(name));
        return measure(reader, {"--lang", "eo", "--jobs", jobs, "--out", out, text}, out);
    };
    const Figures espeak = measure(QStringLiteral("espeak-ng"),
                                   {"-v", "eo", "-f", text, "-w", dir.filePath(QStringLiteral("espeak.wav"))},
                                   dir.filePath(QStringLiteral("espeak.wav")));
    print("espeak-ng -v eo -f, WAV", espeak);
    const Figures two = save("2", "two.ogg");
    print("liravo-read --jobs 2, Ogg Vorbis", two);
    const Figures one = save("1", "one.ogg");
    print("liravo-read --jobs 1, Ogg Vorbis", one);
    const Figures twoWav = save("2", "two.wav");
    print("liravo-read --jobs 2, WAV", twoWav);
    const Figures oneWav = save("1", "one.wav");
    print("liravo-read --jobs 1, WAV", oneWav);

    // The utterances one after another, said by one process from the command stream.
    const QString utterances = dir.filePath(QStringLiteral("utterances.wav"));
    QProcess printer;
    QProcess speaker;
    printer.setStandardOutputProcess(&speaker);
    printer.start(reader, {"--print", "--lang", "eo", text});
    speaker.start(reader, {"--commands", "-", "--wav", utterances});
    printer.waitForFinished(-1);
    speaker.waitForFinished(-1);
    const double sum = soundSeconds(utterances);
    std::printf("the utterances one after another: %s\n\n", qPrintable(clock(sum)));

    goal("2 jobs against 1, Ogg Vorbis (times as fast)", one.wallSeconds / two.wallSeconds, "x",
         one.wallSeconds >= 1.7 * two.wallSeconds, ">= 1.7x");
    goal("2 jobs, Ogg Vorbis, against espeak-ng (times as fast)", espeak.wallSeconds / two.wallSeconds, "x",
         espeak.wallSeconds >= 2 * two.wallSeconds, ">= 2x");
    goal("2 jobs against 1, WAV (times as fast)", oneWav.wallSeconds / twoWav.wallSeconds, "x",
         oneWav.wallSeconds >= 1.7 * twoWav.wallSeconds, ">= 1.7x");
    const double off = sum > 0 ? 100.0 * std::abs(two.soundSeconds - sum) / sum : 100.0;
    goal("Ogg Vorbis against the utterances (% longer or shorter)", off, "%", off <= 1.0, "<= 1%");
    const double peak = std::max({one.peakMegabytes, two.peakMegabytes, oneWav.peakMegabytes, twoWav.peakMegabytes});
    goal("peak memory of a whole save (MB)", peak, "", peak < 200, "< 200 MB");
    return one.ok && two.ok && oneWav.ok && twoWav.ok ? 0 : 1;
}
