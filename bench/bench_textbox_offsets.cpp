// Offset conversions of the main text box (CR LF offsets <-> editor positions) on a
// text of 65,000 characters (what the classic text box held), against the line count: the cost per conversion
// must stay a few tree look-ups whether the text has 100 long lines or 30,000
// blank ones, and never grow with the text like a rescan would.

#include "platform/qt/MainTextEdit.h"
#include "platform/qt/QtTextBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// 65,000 characters in lines are `lineLength` characters long.
QString fullText(int lineLength)
{
    QString text;
    while (text.size() + lineLength + 2 <= 65000)
        text += QString(lineLength, QLatin1Char('a')) + QStringLiteral("\r\n");
    return text;
}

void ToPosition(benchmark::State& state)
{
    MainTextEdit edit;
    QtTextBox box(&edit);
    box.setText(fullText(int(state.range(0))));
    const int length = box.length();
    int offset = 0;
    for (auto _ : state) {
        offset = (offset + 7919) % length;
        benchmark::DoNotOptimize(box.toPosition(offset));
    }
    state.counters["lines"] = edit.document()->blockCount();
}

void ToOffset(benchmark::State& state)
{
    MainTextEdit edit;
    QtTextBox box(&edit);
    box.setText(fullText(int(state.range(0))));
    const int positions = edit.document()->characterCount();
    int position = 0;
    for (auto _ : state) {
        position = (position + 7919) % positions;
        benchmark::DoNotOptimize(box.toOffset(position));
    }
}

// selStart and selLength together, as every reading command asks them.
void Selection(benchmark::State& state)
{
    MainTextEdit edit;
    QtTextBox box(&edit);
    box.setText(fullText(int(state.range(0))));
    box.setSelection(box.length() / 2, 500);
    for (auto _ : state) {
        benchmark::DoNotOptimize(box.selStart());
        benchmark::DoNotOptimize(box.selLength());
    }
}

} // namespace

BENCHMARK(ToPosition)->Arg(0)->Arg(1)->Arg(40)->Arg(600);
BENCHMARK(ToOffset)->Arg(0)->Arg(40)->Arg(600);
BENCHMARK(Selection)->Arg(0)->Arg(40);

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
