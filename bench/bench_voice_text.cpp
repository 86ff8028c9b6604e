// What the voice adapters cost per character: the Japanese adapter (folding, Latin runs,
// MeCab readings, misread kana) and the Italian one (respelled Esperanto to phonemes), on a
// small and a large input of each kind. A per-character cost that stays flat from the
// small to the large input is linear; the summary prints the ratio (goal: at most 2).
// A line of one symbol is the case that once made MeCab quadratic.

#include "FigureReporter.h"

#include "character/espeak/ItalianVoiceText.h"
#include "character/espeak/JapaneseVoiceText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Appends whole copies of the unit until the text has at least `length` characters, then cuts it
// to exactly `length`; for the two-character unit and 1001, 501 copies are cut to 1001. The
// reserve covers the last overshooting copy.
QString repeated(const QString& unit, qsizetype length)
{
    QString text;
    text.reserve(length + unit.size());
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

// One tagger shared by every benchmark and built on first use, so its setup is never inside a
// timed loop.
JapaneseVoiceText& tagger()
{
    static JapaneseVoiceText text;
    return text;
}

using Prepare = std::function<qsizetype(const QString&)>;

// The name is the prefix of both registered benchmarks; make builds an input of the given number
// of characters.
struct LongInput {
    std::string name;
    Prepare prepare;
    std::function<QString(qsizetype)> make;
};

// Sums the sizes of all runs, so the result depends on the whole output handed to DoNotOptimize.
qsizetype prepareJapanese(const QString& text)
{
    qsizetype size = 0;
    for (const VoiceRun& run : tagger().prepare(text))
        size += run.text.size();
    return size;
}

qsizetype prepareItalian(const QString& text)
{
    return ItalianVoiceText::prepare(text).text.size();
}

std::vector<LongInput> longInputs()
{
    return {
        {"japanese/=", prepareJapanese, [](qsizetype n) { return QString(n, u'='); }},
        {"japanese/kanji-unbroken", prepareJapanese, [](qsizetype n) { return repeated(QStringLiteral("漢字"), n); }},
        {"japanese/sentences", prepareJapanese,
         [](qsizetype n) { return repeated(QString::fromUtf16(u"今日はLinuxで良い天気です。"), n); }},
        {"japanese/esperanto-kana", prepareJapanese,
         [](qsizetype n) { return repeated(QString::fromUtf16(u"マルヴェンカンタン、フルグトゥシィートン。"), n); }},
        {"italian/respelled", prepareItalian,
         [](qsizetype n) { return repeated(QStringLiteral("jes , mi jam s'tzzii'as la hfei'mon . "), n); }},
        {"italian/italian", prepareItalian,
         [](qsizetype n) { return repeated(QStringLiteral("il gatto rosso mangia la pizza. "), n); }},
    };
}

// Every input, the Italian ones included, is skipped when the shared tagger reports an error.
void prepareLong(benchmark::State& state, const Prepare& prepare, const QString& text)
{
    if (!tagger().errorText().isEmpty()) {
        state.SkipWithError(qPrintable(tagger().errorText()));
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(prepare(text));
    // Records the input length on each benchmark, small or large.
    state.counters["chars"] = static_cast<double>(text.size());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    constexpr qsizetype small = 1000;
    constexpr qsizetype large = 100000;
    std::vector<std::string> names;
    // Each input is registered twice, as name/small and name/large, and its name is kept for the
    // summary.
    for (const LongInput& input : longInputs()) {
        names.push_back(input.name);
        for (const auto& [size, n] : {std::pair{"small", small}, std::pair{"large", large}}) {
            benchmark::RegisterBenchmark((input.name + "/" + size).c_str(),
                                         [prepare = input.prepare, text = input.make(n)](benchmark::State& s) {
                                             prepareLong(s, prepare, text);
                                         })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nPer-character cost, %lld vs %lld characters (a ratio near 1 is linear; goal <= 2):\n",
                static_cast<long long>(small), static_cast<long long>(large));
    // The ratio is the large input's cost per character over the small one's, for example 15 ns
    // over 10 ns gives 1.5, within the goal; an input missing either figure prints no line.
    for (const std::string& name : names) {
        const auto s = reporter.nsPerChar.find(name + "/small");
        const auto l = reporter.nsPerChar.find(name + "/large");
        if (s != reporter.nsPerChar.end() && l != reporter.nsPerChar.end())
            std::printf("  %-26s %9.1f ns/char  %9.1f ns/char   ratio %5.2f\n", name.c_str(), s->second, l->second,
                        l->second / s->second);
    }
    benchmark::Shutdown();
    return 0;
}
