// Whole-pipeline throughput of every reader: a text in the text box, Read and then
// Continue to its end, every utterance recorded by a character that does not speak.
// The Esperanto reader is compared with espeak-ng's own Esperanto phonemizer called in
// process (espeak_TextToPhonemes) on the same text, in the same run: our reader
// converts and cuts the text, espeak-ng only converts it.
//
// The linear-cost check reads chunks without a line break (1 MB of text, of "=", of
// "x", of kanji, of blanks) at two sizes: the cost per character should not grow with
// the size, and should stay within twice that of ordinary text.

#include "FigureReporter.h"
#include "ReaderSamples.h"

#include "reading/Dispatch.h"
#include "base/Languages.h"

#include <benchmark/benchmark.h>
#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using readerBench::ReadingWorld;
using readerBench::sampleOfSize;

constexpr qsizetype twoMegabytes = 2 << 20;
constexpr qsizetype oneMegabyte = 1 << 20;
constexpr qsizetype smallChunk = 64 << 10;

struct Sample {
    std::string name;
    int language;
    const char* file;
};

const std::vector<Sample> samples = {
    {"esperanto", lang::esperanto, "esperanto.txt"},
    {"mixed", lang::mixed, "mixed.txt"},
    {"japanese", lang::japanese, "japanese.txt"},
    {"english", lang::english, "english.txt"},
    {"romaji", lang::romaji, "romaji.txt"},
};

void readSample(benchmark::State& state, const Sample& sample)
{
    const QString text = sampleOfSize(sample.file, twoMegabytes);
    if (text.isEmpty()) {
        state.SkipWithError("sample text missing");
        return;
    }
    ReadingWorld world(sample.language);
    qsizetype utterances = 0;
    for (auto _ : state)
        utterances = world.readAll(text);
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
    state.counters["utterances"] = double(utterances);
}

void espeakEsperanto(benchmark::State& state)
{
    const QByteArray text = sampleOfSize("esperanto.txt", twoMegabytes).toUtf8();
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) < 0
        || espeak_SetVoiceByName("eo") != EE_OK) {
        state.SkipWithError("espeak-ng has no Esperanto voice");
        return;
    }
    for (auto _ : state) {
        const void* at = text.constData();
        while (at)
            benchmark::DoNotOptimize(espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

// One chunk of the given length, read once by the mixed (default) setting.
struct LongChunk {
    std::string name;
    std::function<QString(qsizetype)> make;
};

QString repeatedTo(const QString& unit, qsizetype length)
{
    return unit.repeated(length / unit.size() + 1).left(length);
}

QString oneLine(const char* file, qsizetype length)
{
    QString text = sampleOfSize(file, length * 3);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return text.left(length);
}

const std::vector<LongChunk> longChunks = {
    // ordinary text first: the yardsticks
    {"esperanto-text", [](qsizetype n) { return sampleOfSize("esperanto.txt", n * 2).left(n); }},
    {"japanese-text", [](qsizetype n) { return sampleOfSize("japanese.txt", n * 3).left(n); }},
    {"esperanto-line", [](qsizetype n) { return oneLine("esperanto.txt", n); }},
    {"equals", [](qsizetype n) { return QString(n, u'='); }},
    {"x", [](qsizetype n) { return QString(n, u'x'); }},
    {"kanji", [](qsizetype n) { return repeatedTo(QStringLiteral(u"漢字語彙文章読書"), n); }},
    {"blanks", [](qsizetype n) { return QString(n, u' '); }},
};

void readChunk(benchmark::State& state, const QString& text)
{
    ReadingWorld world(lang::mixed);
    for (auto _ : state)
        world.readAll(text);
    state.counters["chars"] = double(text.size());
}

void printSummary(const FigureReporter& r)
{
    const double peer = FigureReporter::figure(r.bytesPerSecond, "throughput/espeak-ng-phonemizer");
    std::printf("\nWhole-pipeline throughput (2 MB of text, Read and Continue to the end):\n");
    for (const Sample& sample : samples) {
        const double rate = FigureReporter::figure(r.bytesPerSecond, "throughput/" + sample.name);
        std::printf("  %-10s %8.2f MB/s", sample.name.c_str(), rate / 1e6);
        if (sample.language == lang::esperanto && peer > 0)
            std::printf("   %.1fx espeak-ng's phonemizer (%.2f MB/s; goal >= 5 MB/s and >= 2x)", rate / peer, peer / 1e6);
        std::printf("\n");
    }
    std::printf("\nCost per character of one chunk without a line break (mixed setting):\n");
    std::printf("  %-16s %12s %12s %14s %16s\n", "", "64 KB", "1 MB", "1 MB / 64 KB", "vs ordinary text");
    for (const LongChunk& chunk : longChunks) {
        const double small = FigureReporter::figure(r.nsPerChar, "linear/" + chunk.name + "/small");
        const double large = FigureReporter::figure(r.nsPerChar, "linear/" + chunk.name + "/large");
        const std::string yardstick = chunk.name == "kanji" ? "japanese-text" : "esperanto-text";
        const double ordinary = FigureReporter::figure(r.nsPerChar, "linear/" + yardstick + "/large");
        std::printf("  %-16s %9.1f ns %9.1f ns %14.2f %10.2f (%s)\n", chunk.name.c_str(), small, large,
                    small > 0 ? large / small : 0.0, ordinary > 0 ? large / ordinary : 0.0, yardstick.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (const Sample& sample : samples)
        benchmark::RegisterBenchmark(("throughput/" + sample.name).c_str(),
                                     [&sample](benchmark::State& s) { readSample(s, sample); })
            ->MinWarmUpTime(0.5) // the conversion tables are built on first use
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("throughput/espeak-ng-phonemizer", espeakEsperanto)
        ->MinWarmUpTime(0.5)
        ->Unit(benchmark::kMillisecond);
    for (const LongChunk& chunk : longChunks) {
        for (const auto& [size, n] : {std::pair{"small", smallChunk}, std::pair{"large", oneMegabyte}}) {
            benchmark::RegisterBenchmark(("linear/" + chunk.name + "/" + size).c_str(),
                                         [text = chunk.make(n)](benchmark::State& s) { readChunk(s, text); })
                ->Unit(benchmark::kMillisecond);
        }
    }
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
