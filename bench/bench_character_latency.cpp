// How quickly the speech character reacts: from speak of a ten-word utterance to its
// first sample at the audio sink (goal 50 ms), and from stop to silence at the sink
// (goal 20 ms). Run with a sound device (or pulseaudio's null sink) for the Device
// cases; without one they are skipped.

#include "TimingSink.h"

#include "character/espeak/EspeakEngine.h"
#include "character/NullSink.h"
#include "character/SpeechCharacter.h"
#include "character/qt/DeviceSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <benchmark/benchmark.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {


const QString tenWords = QStringLiteral("The quick brown fox jumps over the lazy dog, they say.");
const QString longText = QStringLiteral("This sentence goes on and on for a long while. ").repeated(30);

const QString characterFile = QStringLiteral(LIRAVO_DATA_DIR "/papago.chr");

// espeak-ng cannot be started again in a process once it has been shut down after
// speaking, so the benchmarks share one engine for the whole run.
EspeakEngine& sharedEngine()
{
    static auto* engine = new EspeakEngine;
    return *engine;
}

// The character speaking English into a timed sink, in front of the device or of the
// silent sink, which keeps time as a device would.
struct Rig {
    explicit Rig(std::unique_ptr<AudioSink> into)
        : inner(std::move(into))
        , sink(*inner)
        , character(sharedEngine(), sink)
    {
    }
    std::unique_ptr<AudioSink> inner;
    TimingSink sink;
    SpeechCharacter character;
};

// Null when the case needs a device and there is none.
std::unique_ptr<Rig> makeRig(benchmark::State& state, bool device)
{
    if (device && QMediaDevices::audioOutputs().isEmpty()) {
        state.SkipWithError("no sound device");
        return nullptr;
    }
    auto rig = device ? std::make_unique<Rig>(std::make_unique<DeviceSink>())
                      : std::make_unique<Rig>(std::make_unique<NullSink>());
    CharacterResult ready = rig->character.load(QStringLiteral("Papago"), characterFile);
    if (ready.ok())
        ready = rig->character.setLanguageId(1033);
    if (!ready.ok()) {
        // Waiting for a first sample that never comes would hang the run.
        state.SkipWithError("the character could not be loaded");
        return nullptr;
    }
    return rig;
}

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void SpeakToFirstSample(benchmark::State& state)
{
    const auto rig = makeRig(state, state.range(0) != 0);
    if (!rig)
        return;
    auto& [inner, sink, character] = *rig;
    character.speak(QStringLiteral("Ready.")); // opens the device
    character.waitUntilIdle(10000);
    for (auto _ : state) {
        sink.reset();
        const auto start = Clock::now();
        character.speak(tenWords);
        const auto first = sink.waitFirstWrite();
        state.SetIterationTime(std::chrono::duration<double>(first - start).count());
        character.stop();
        character.waitUntilIdle(10000);
    }
}

// The first utterance after start also opens the sound device.
void FirstUtteranceWithDeviceOpening(benchmark::State& state)
{
    for (auto _ : state) {
        const auto rig = makeRig(state, true);
        if (!rig)
            return;
        auto& [inner, sink, character] = *rig;
        const auto start = Clock::now();
        character.speak(tenWords);
        const auto first = sink.waitFirstWrite();
        state.SetIterationTime(std::chrono::duration<double>(first - start).count());
        character.stop();
    }
}

void StopToSilence(benchmark::State& state)
{
    const auto rig = makeRig(state, state.range(0) != 0);
    if (!rig)
        return;
    auto& [inner, sink, character] = *rig;
    double worstIdle = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sink.reset();
        character.speak(longText);
        character.speak(longText);
        sink.waitFirstWrite();
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // mid-sentence
        state.ResumeTiming();
        const auto start = Clock::now();
        character.stop();
        const auto silent = sink.stoppedAt();
        state.SetIterationTime(std::chrono::duration<double>(silent - start).count());
        character.waitUntilIdle(10000);
        worstIdle = std::max(worstIdle, ms(Clock::now() - start));
        if (sink.lastWrite() > silent)
            state.SkipWithError("samples reached the sink after the stop");
    }
    state.counters["worst_ms_to_idle_thread"] = worstIdle;
}

} // namespace

BENCHMARK(SpeakToFirstSample)->Arg(0)->Arg(1)->ArgName("device")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(FirstUtteranceWithDeviceOpening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StopToSilence)->Arg(0)->Arg(1)->ArgName("device")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
