// From a Right or Left key press in the text box to the first audio sample at the
// sink, by character, word and sentence, with the caret in the middle of a mixed
// Japanese and Esperanto text (goal 50 ms at 20,000 characters). The same keys in a
// text of 2,000,000 characters show that a key costs no more in a long text: the
// handlers read only the piece around the caret. For comparison, what one read of
// the whole text (TextBox::text()) costs at each length.
//
// The key goes to the real text box (the editor with its key hook) as a key event;
// the real character and espeak-ng speak into a sink that notes the first sample.

#include "ReaderSamples.h"
#include "TimingSink.h"

#include "base/Languages.h"
#include "character/NullSink.h"
#include "character/SpeechCharacter.h"
#include "character/espeak/EspeakEngine.h"
#include "navigation/ArrowKeys.h"
#include "platform/qt/MainTextEdit.h"
#include "platform/qt/QtTextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using readerBench::sampleOfSize;

EspeakEngine& sharedEngine()
{
    static auto* engine = new EspeakEngine;
    return *engine;
}

// A text box of the given length over the real character; built once per length.
struct Rig {
    NullSink device;
    TimingSink sink{device};
    SpeechCharacter speaker{sharedEngine(), sink};
    FakeDialogs dialogs;
    FakeEventPump events;
    FakeKeySender keys;
    MainTextEdit edit;
    QtTextBox box{&edit};
    Context ctx;

    explicit Rig(int length)
    {
        speaker.load(QStringLiteral("Papago"), QStringLiteral(LIRAVO_BENCH_DATA "/../../data/papago.chr"));
        ctx.character = &speaker;
        ctx.dialogs = &dialogs;
        ctx.events = &events;
        ctx.keys = &keys;
        ctx.textBox = &box;
        // Pending window events run as in the program.
        events.onTurn = [] { QCoreApplication::processEvents(); };
        ctx.state.languageSetting = lang::mixed;
        ctx.state.characterShown = 1;
        ctx.state.endMessage = 0;
        box.setText(sampleOfSize("mixed.txt", qsizetype(length) * 3).left(length));
        watchTextBox(ctx);
    }

    // The caret in the middle, at the start of a word, so that every unit has
    // something ahead of it to read.
    int middle()
    {
        int p = box.length() / 2;
        while (p < box.length() && box.mid(p - 1, 1) != QStringLiteral(" "))
            ++p;
        return p;
    }

    void press(Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&edit, &event);
    }
};

Rig& rigOf(int length)
{
    static std::map<int, std::unique_ptr<Rig>> rigs;
    auto& rig = rigs[length];
    if (!rig)
        rig = std::make_unique<Rig>(length);
    return *rig;
}

void keyToFirstSample(benchmark::State& state, ReadUnit unit, Qt::Key key)
{
    Rig& rig = rigOf(int(state.range(0)));
    rig.ctx.state.readUnit = unit;
    const int caret = rig.middle();
    double handled = 0;
    for (auto _ : state) {
        rig.speaker.stop();
        rig.speaker.waitUntilIdle(10000);
        rig.sink.reset();
        rig.box.setSelection(caret, 0);
        const auto start = Clock::now();
        rig.press(key);
        handled += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const auto first = rig.sink.waitFirstWrite();
        state.SetIterationTime(std::chrono::duration<double>(first - start).count());
    }
    rig.speaker.stop();
    rig.speaker.waitUntilIdle(10000);
    state.counters["ms_until_key_handled"] = handled / double(state.iterations());
    state.counters["text_chars"] = rig.box.length();
}

// The Left key in sentence mode moves to the sentence start and says nothing.
void sentenceLeftHandled(benchmark::State& state)
{
    Rig& rig = rigOf(int(state.range(0)));
    rig.ctx.state.readUnit = ReadUnit::sentence;
    const int caret = rig.middle();
    for (auto _ : state) {
        rig.box.setSelection(caret, 0);
        rig.press(Qt::Key_Left);
    }
    state.counters["text_chars"] = rig.box.length();
}

void wholeTextRead(benchmark::State& state)
{
    Rig& rig = rigOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.box.text());
    state.counters["text_chars"] = rig.box.length();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::pair<const char*, std::pair<ReadUnit, Qt::Key>> cases[] = {
        {"key_to_first_sample/character/right", {ReadUnit::character, Qt::Key_Right}},
        {"key_to_first_sample/character/left", {ReadUnit::character, Qt::Key_Left}},
        {"key_to_first_sample/word/right", {ReadUnit::word, Qt::Key_Right}},
        {"key_to_first_sample/word/left", {ReadUnit::word, Qt::Key_Left}},
        {"key_to_first_sample/sentence/right", {ReadUnit::sentence, Qt::Key_Right}},
    };
    for (const auto& [name, c] : cases) {
        const auto [unit, key] = c;
        benchmark::RegisterBenchmark(name, [unit = unit, key = key](benchmark::State& s) {
            keyToFirstSample(s, unit, key);
        })
            ->Arg(20000)
            ->Arg(2000000)
            ->UseManualTime()
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("key_handled/sentence/left", sentenceLeftHandled)
        ->Arg(20000)
        ->Arg(2000000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("whole_text_read", wholeTextRead)
        ->Arg(20000)
        ->Arg(2000000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
