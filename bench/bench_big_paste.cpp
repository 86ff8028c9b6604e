// A paste of 50 MB of Esperanto into the real text box, then Read and a word Right key, each
// timed until it returns: what the user waits for before the voice can start. Read and the
// keys must cost the same however long the text is; the paste costs time in proportion to
// the text, once.

#include "base/Context.h"
#include "navigation/ArrowKeys.h"
#include "navigation/KeyCodes.h"
#include "platform/qt/MainTextEdit.h"
#include "platform/qt/QtTextBox.h"
#include "reading/ReadCommand.h"
#include "sources/Paste.h"
#include "support/Fakes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// Esperanto sentences, one to a line, up to `bytes` characters.
QString bigText(qsizetype size)
{
    const QStringList words = QStringLiteral("saluton kara amiko hodiau la vetero estas bela kaj ni iras al parko "
                                             "kune suno brilas super monto rivero fluas trankvile maro mi legas")
                                  .split(u' ');
    QRandomGenerator random(1);
    QString text;
    text.reserve(size + 200);
    while (text.size() < size) {
        const int count = 5 + int(random.bounded(10));
        for (int k = 0; k < count; ++k) {
            text += words[int(random.bounded(int(words.size())))];
            text += k + 1 < count ? u' ' : u'.';
        }
        text += u'\n';
    }
    return text;
}

struct Rig : FakeWorld {
    MainTextEdit edit;
    QtTextBox box{&edit};

    Rig()
    {
        ctx.textBox = &box;
        ctx.state.characterShown = 1;
    }
};

void BigPasteThenRead(benchmark::State& state)
{
    const qsizetype size = state.range(0) * 1'000'000;
    for (auto _ : state) {
        Rig rig;
        rig.clipboard.unicode = bigText(size);
        QElapsedTimer t;
        t.start();
        F1_Click(rig.ctx);
        state.counters["paste_s"] = double(t.nsecsElapsed()) / 1e9;
        t.restart();
        hen_Click(rig.ctx);
        state.counters["read_ms"] = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        hen_Click(rig.ctx);
        state.counters["read_again_ms"] = double(t.nsecsElapsed()) / 1e6;
        rig.ctx.state.readUnit = ReadUnit::word;
        rig.box.setSelection(1000, 0);
        t.restart();
        LRsub(rig.ctx, keyCode::right);
        state.counters["word_right_ms"] = double(t.nsecsElapsed()) / 1e6;
    }
}

} // namespace

BENCHMARK(BigPasteThenRead)->Arg(1)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
