// From the Read button to the first audio sample at the sink, with a chunk of 5,000
// characters (goal 50 ms): speech starts as soon as the first utterance is queued,
// while the reader is still converting the rest of the chunk. The real character and
// espeak-ng speak into a sink that drains in real time, like a sound device.

#include "ReaderSamples.h"
#include "TimingSink.h"

#include "base/Languages.h"
#include "character/NullSink.h"
#include "character/SpeechCharacter.h"
#include "character/espeak/EspeakEngine.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using readerBench::sampleOfSize;

constexpr int chunkLength = 5000;

EspeakEngine& sharedEngine()
{
    static auto* engine = new EspeakEngine;
    return *engine;
}

struct Rig : FakeWorld {
    NullSink device;
    TimingSink sink{device};
    SpeechCharacter speaker{sharedEngine(), sink};

    explicit Rig(int language)
    {
        speaker.load(QStringLiteral("Papago"), QStringLiteral(LIRAVO_BENCH_DATA "/../../data/papago.chr"));
        ctx.character = &speaker;
        // Pending window events run as in the program.
        events.onTurn = [] { QCoreApplication::processEvents(); };
        ctx.state.languageSetting = language;
        ctx.state.characterShown = 1;
        ctx.state.charsPerRead = chunkLength;
    }
};

void readToFirstSample(benchmark::State& state, int language, const char* file)
{
    Rig rig(language);
    const QString text = sampleOfSize(file, chunkLength * 4);
    rig.textBox.setText(text);
    double returned = 0;
    for (auto _ : state) {
        rig.speaker.stop();
        rig.speaker.waitUntilIdle(10000);
        rig.sink.reset();
        rig.textBox.setSelection(0, 0);
        rig.ctx.state.readLength = 0;
        const auto start = Clock::now();
        hen_Click(rig.ctx);
        returned += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const auto first = rig.sink.waitFirstWrite();
        state.SetIterationTime(std::chrono::duration<double>(first - start).count());
    }
    rig.speaker.stop();
    rig.speaker.waitUntilIdle(10000);
    state.counters["chunk_chars"] = rig.ctx.state.readLength;
    state.counters["ms_until_Read_returned"] = returned / double(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::pair<const char*, std::pair<int, const char*>> cases[] = {
        {"read_to_first_sample/esperanto", {lang::esperanto, "esperanto.txt"}},
        {"read_to_first_sample/mixed", {lang::mixed, "mixed.txt"}},
        {"read_to_first_sample/japanese", {lang::japanese, "japanese.txt"}},
        {"read_to_first_sample/english", {lang::english, "english.txt"}},
        {"read_to_first_sample/romaji", {lang::romaji, "romaji.txt"}},
    };
    for (const auto& [name, sample] : cases) {
        const auto [language, file] = sample;
        benchmark::RegisterBenchmark(name, [language = language, file = file](benchmark::State& s) {
            readToFirstSample(s, language, file);
        })
            ->UseManualTime()
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
