// The text sources at scale.
//
// Paste: the letter conversion of the clipboard on 1 to 10 MB of Unicode text with
// Esperanto letters (the cost must grow linearly, at 100 MB/s or more, counted in
// UTF-8 bytes), and a whole F1 of 10 MB: conversion, clipboard and text box.
//
// Files: a mixed Japanese and Esperanto file of 100,000 lines and 20 MB, in UTF-8 and
// in Shift-JIS, opened as the program opens it, read to its first block shown in a
// real text box (300 ms at most), and the peak memory of that opening above the
// program's idle size, measured in a child run from its VmHWM (three times the file's
// size at most).

#include "base/UnicodeLetters.h"
#include "platform/qt/MainTextEdit.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtTextBox.h"
#include "sources/Paste.h"
#include "sources/TextFile.h"
#include "support/Fakes.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

QString sample(const char* name)
{
    QFile file(QStringLiteral(LIRAVO_BENCH_DATA "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Mixed Japanese and Esperanto running text, the samples one after the other.
QString mixedStream()
{
    QString text = sample("mixed_story.txt") + sample("esperanto_story.txt") + sample("mixed.txt");
    return text.replace(u'\n', u' ');
}

enum class FileEncoding { Utf8, ShiftJis };

int bytesOf(QChar c, FileEncoding encoding)
{
    if (encoding == FileEncoding::ShiftJis)
        return c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
    return c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
}

// `lines` lines of `lineBytes` bytes each (with CR LF), cut from the mixed text.
QByteArray mixedFile(FileEncoding encoding, int lines, int lineBytes)
{
    QString stream = mixedStream();
    if (encoding == FileEncoding::ShiftJis)
        stream = esperantoLettersToX(stream); // Shift-JIS has no Esperanto letters
    QString text;
    qsizetype at = 0;
    for (int i = 0; i < lines; ++i) {
        int bytes = 2;
        while (bytes + bytesOf(stream.at(at % stream.size()), encoding) <= lineBytes) {
            const QChar c = stream.at(at++ % stream.size());
            text += c;
            bytes += bytesOf(c, encoding);
        }
        text += QStringLiteral("\r\n");
    }
    if (encoding == FileEncoding::Utf8)
        return text.toUtf8();
    QStringEncoder shiftJis("Shift_JIS");
    return shiftJis(text);
}

// The benchmark files, written once into a temporary folder.
struct Files {
    QTemporaryDir dir;
    QString path(FileEncoding encoding) const
    {
        return dir.filePath(QStringLiteral("%1-20MB.txt").arg(encoding == FileEncoding::Utf8 ? "utf8" : "sjis"));
    }
    Files()
    {
        for (FileEncoding e : {FileEncoding::Utf8, FileEncoding::ShiftJis})
            write(path(e), mixedFile(e, 100000, 200));
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
};

const Files& files()
{
    static const Files f;
    return f;
}

// A world with the real text box.
struct Window {
    FakeWorld world;
    MainTextEdit edit;
    QtTextBox box{&edit};
    QtClipboard clipboard;
    Window()
    {
        world.ctx.textBox = &box;
        world.ctx.clipboard = &clipboard;
        edit.resize(600, 400);
        edit.show();
    }
};

QString letterText(qsizetype utf8Bytes)
{
    QString unit = QStringLiteral(u"Ĉu vi ŝatas la ĝardenon? Ĝi estas tre bela, kaj ĉiuj aŭdas la birdojn. "
                                  u"“Jes,” ŝi diris.\r\n");
    return unit.repeated(int(utf8Bytes / unit.toUtf8().size()) + 1);
}

void PasteConversion(benchmark::State& state)
{
    const QString text = letterText(state.range(0) << 20);
    const qsizetype bytes = text.toUtf8().size();
    for (auto _ : state) {
        bool changed = false;
        benchmark::DoNotOptimize(lettersToNotation(text, unicodeLetters::Rows::All, &changed));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetComplexityN(bytes);
}

void PasteF1(benchmark::State& state)
{
    Window w;
    const QString text = letterText(state.range(0) << 20);
    for (auto _ : state) {
        w.clipboard.setText(text);
        F1_Click(w.world.ctx);
        QCoreApplication::processEvents();
    }
    state.counters["chars_in_box"] = w.box.length();
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}

// The file read to its first block shown, as the program opens it.
void ShowFirstBlock(Window& w, const QString& path)
{
    w.world.dialogs.messages.clear();
    openFile(w.world.ctx, path);
    QCoreApplication::processEvents();
}

void OpenFile(benchmark::State& state, FileEncoding encoding)
{
    Window w;
    const QString path = files().path(encoding);
    for (auto _ : state)
        ShowFirstBlock(w, path);
    state.counters["MB"] = QFile(path).size() / 1e6;
    state.counters["lines"] = w.world.ctx.files.tables.lineCount() - w.world.ctx.state.blockCount;
    state.counters["blocks"] = w.world.ctx.state.blockCount;
    state.counters["refused"] = w.world.dialogs.messages.size();
}

long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// The child run: the program idle, then the file opened; prints the peak above idle in kB.
int peakChild(const QString& path)
{
    Window w;
    QCoreApplication::processEvents();
    const long idle = statusKilobytes("VmRSS:");
    ShowFirstBlock(w, path);
    std::printf("%ld\n", statusKilobytes("VmHWM:") - idle);
    return 0;
}

void PeakMemory(benchmark::State& state, FileEncoding encoding)
{
    const QString path = files().path(encoding);
    long kilobytes = -1;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), path});
        child.waitForFinished(120000);
        kilobytes = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toLong();
    }
    const double fileMB = QFile(path).size() / 1e6;
    state.counters["file_MB"] = fileMB;
    state.counters["peak_MB_above_idle"] = kilobytes * 1024 / 1e6;
    state.counters["times_file_size"] = kilobytes * 1024 / 1e6 / fileMB;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--peak")
        return peakChild(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("paste_conversion_MB", PasteConversion)
        ->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("paste_F1_MB", PasteF1)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);
    for (const auto& [name, encoding] : {std::pair{"utf8", FileEncoding::Utf8}, std::pair{"sjis", FileEncoding::ShiftJis}}) {
        const std::string n = name;
        benchmark::RegisterBenchmark(("open_20MB_to_first_block/" + n).c_str(), [e = encoding](benchmark::State& s) { OpenFile(s, e); })
            ->Iterations(5)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("peak_memory_20MB/" + n).c_str(), [e = encoding](benchmark::State& s) { PeakMemory(s, e); })
            ->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
