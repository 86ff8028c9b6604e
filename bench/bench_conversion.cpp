// Conversion throughput against espeak-ng's own Esperanto phonemizer, and the
// linear-cost check: per-character cost at a small and a large size of the
// inputs that once made search-and-replace loops quadratic.
//
// The words are every 100th word of /usr/share/dict/esperanto (about 10,600),
// lower-cased, accented letters in x-notation. espeak-ng is measured on the same
// words in two ways: in process through espeak_TextToPhonemes (no process start
// and no synthesis: the figure most favourable to espeak-ng), and as the command
// `espeak-ng -v eo -q -x` reading all the words from one pipe (its CPU time).

#include "SilentCharacter.h"
#include "FigureReporter.h"

#include "base/Context.h"
#include "esperanto/ItalianRespelling.h"
#include "esperanto/WordConversion.h"
#include "japanese/VortK.h"
#include "japanese/VortR.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <espeak-ng/speak_lib.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Convert = std::function<void(Context&, const QString&, QString&)>;

// Pairs a conversion routine with the name that forms its benchmark names, "throughput/<name>" and
// "linear/<name>/<input>".
struct NamedConvert {
    std::string name;
    Convert convert;
};

// Builds a fresh list on each call, so each caller copies the routines it registers. Every routine
// writes its result into the caller's QString `r`, which the benchmarks reuse from call to call.
std::vector<NamedConvert> routines()
{
    return {
        {"henkan1", [](Context& c, const QString& w, QString& r) { r = henkan(c, w, ConvMode::italian, italianRespelling); }},
        {"henkan0", [](Context& c, const QString& w, QString& r) { r = henkan(c, w, ConvMode::japanese, katakanaTranscription); }},
        {"vortTAP", [](Context& c, const QString& w, QString& r) { r = vortTAP(w, c.state.noNotationMarks); }},
        {"vortK", [](Context& c, const QString& w, QString& r) { r = vortK(w, c.state.noNotationMarks); }},
        {"vortR", [](Context&, const QString& w, QString& r) { r = vortR(w); }},
    };
}

constexpr int sampleStep = 100;

// Lower-cases first, so a capital accented letter also reaches the table below, which holds only
// lower-case letters: "Ĉiu" becomes "ĉiu" and then "cxiu".
QString toXNotation(QString word)
{
    static const std::pair<char16_t, const char*> accented[] = {
        {u'ĉ', "cx"}, {u'ĝ', "gx"}, {u'ĥ', "hx"}, {u'ĵ', "jx"}, {u'ŝ', "sx"}, {u'ŭ', "ux"}};
    word = word.toLower();
    for (const auto& [letter, notation] : accented)
        word.replace(QChar(letter), QLatin1String(notation));
    return word;
}

// Reads the file once for the whole run. When the file cannot be opened, the cached list stays
// empty, and every benchmark that uses it skips.
const QStringList& dictionaryWords()
{
    static const QStringList words = [] {
        QStringList list;
        QFile file(QStringLiteral("/usr/share/dict/esperanto"));
        if (!file.open(QIODevice::ReadOnly))
            return list;
        int line = 0;
        while (!file.atEnd()) {
            const QString word = QString::fromUtf8(file.readLine()).trimmed();
            // Empty lines are counted too, so the stride follows file lines. An empty line that
            // falls on a multiple of 100 is dropped and not replaced by its neighbour.
            if (++line % sampleStep == 0 && !word.isEmpty())
                list << toXNotation(word);
        }
        return list;
    }();
    return words;
}

// A context whose character is this object's own silent character, so conversions that use
// ctx.character have one to call.
struct Conversion {
    SilentCharacter character;
    Context ctx;
    Conversion() { ctx.character = &character; }
};

// One iteration converts every sampled word. Counting words as items makes items_per_second a
// words-per-second figure, which FigureReporter keeps and printSummary compares.
void convertWords(benchmark::State& state, const Convert& convert)
{
    const QStringList& words = dictionaryWords();
    if (words.isEmpty()) {
        state.SkipWithError("/usr/share/dict/esperanto is missing (apt-get install wesperanto)");
        return;
    }
    Conversion conversion;
    QString result;
    for (auto _ : state) {
        for (const QString& word : words) {
            convert(conversion.ctx, word, result);
            benchmark::DoNotOptimize(result.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * words.size());
}

// espeak_TextToPhonemes moves `text` forward and sets it to null once the input is used up, so the
// inner loop runs until a word is fully phonemized.
void espeakPhonemes(benchmark::State& state)
{
    const QStringList& words = dictionaryWords();
    if (words.isEmpty()) {
        state.SkipWithError("/usr/share/dict/esperanto is missing");
        return;
    }
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) < 0
        || espeak_SetVoiceByName("eo") != EE_OK) {
        state.SkipWithError("espeak-ng has no Esperanto voice");
        return;
    }
    // The UTF-8 copies are made before the timed loop, so the conversion is not measured.
    std::vector<QByteArray> utf8;
    for (const QString& word : words)
        utf8.push_back(word.toUtf8());
    for (auto _ : state) {
        for (const QByteArray& word : utf8) {
            const void* text = word.constData();
            while (text)
                benchmark::DoNotOptimize(espeak_TextToPhonemes(&text, espeakCHARS_UTF8, 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<qsizetype>(utf8.size()));
}

// Sums user and system CPU time of child processes that have ended and been waited for. Seconds
// and microseconds are added separately, then joined.
double childCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One espeak-ng process per iteration over all the words; the time is the CPU
// time of the process, so that a busy machine does not count against it.
void espeakProcess(benchmark::State& state)
{
    const QStringList& words = dictionaryWords();
    if (words.isEmpty()) {
        state.SkipWithError("/usr/share/dict/esperanto is missing");
        return;
    }
    // The trailing newline ends the last word like all the others.
    const QByteArray input = words.join(u'\n').toUtf8() + '\n';
    for (auto _ : state) {
        const double cpuBefore = childCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        QProcess espeak;
        espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("eo"),
                                                   QStringLiteral("-q"), QStringLiteral("-x")});
        if (!espeak.waitForStarted()) {
            state.SkipWithError("espeak-ng cannot be started");
            return;
        }
        espeak.write(input);
        espeak.closeWriteChannel();
        // Waits without a time limit. Only a finished child's CPU time shows up in
        // RUSAGE_CHILDREN, so the figure below needs the process to end first.
        espeak.waitForFinished(-1);
        benchmark::DoNotOptimize(espeak.readAllStandardOutput().size());
        const double cpu = childCpuSeconds() - cpuBefore;
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallBefore;
        // With manual time this value becomes the iteration's time. Wall time is used only when no
        // CPU time was measured, such as a delta of 0.
        state.SetIterationTime(cpu > 0 ? cpu : wall.count());
    }
    state.SetItemsProcessed(state.iterations() * words.size());
}

// The long inputs of the linear-cost check.
struct LongInput {
    std::string name;
    // Lengths in characters of the two inputs whose per-character costs are compared.
    qsizetype small;
    qsizetype large;
    std::function<QString(qsizetype)> make;
};

// Appends whole units until the length is reached, then cuts to exactly `length`. For example,
// "1234567890" with length 15 takes two units and ends as "123456789012345".
QString repeated(const QString& unit, qsizetype length)
{
    QString text;
    text.reserve(length + unit.size());
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

std::vector<LongInput> longInputs()
{
    return {
        {"line", 1000, 100000, [](qsizetype n) { return repeated(QStringLiteral("saluton amiko cxiu "), n); }},
        {"@", 1000, 50000, [](qsizetype n) { return QString(n, u'@'); }},
        {"=", 1000, 50000, [](qsizetype n) { return QString(n, u'='); }},
        {"digits", 1000, 50000, [](qsizetype n) { return repeated(QStringLiteral("1234567890"), n); }},
        {"word", 1000, 100000, [](qsizetype n) { return repeated(QStringLiteral("esperantocxambro"), n); }},
    };
}

// The "chars" counter lets FigureReporter turn CPU time per iteration into ns per character. For
// example, 5 µs per iteration on 1000 characters gives 5 ns/char.
void convertLong(benchmark::State& state, const Convert& convert, const QString& text)
{
    Conversion conversion;
    QString result;
    for (auto _ : state) {
        convert(conversion.ctx, text, result);
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["chars"] = static_cast<double>(text.size());
}

void printSummary(const FigureReporter& reporter, const std::vector<std::string>& linearPairs)
{
    std::printf("\nWords per second over %lld dictionary words, and speed relative to espeak-ng:\n",
                static_cast<long long>(dictionaryWords().size()));
    const auto rateOf = [&](const char* name) {
        const auto it = reporter.itemsPerSecond.find(name);
        return it == reporter.itemsPerSecond.end() ? 0.0 : it->second;
    };
    const double inProcess = rateOf("throughput/espeak-ng");
    const double command = rateOf("throughput/espeak-ng-process");
    std::printf("  %-28s %14s   %18s   %18s\n", "", "", "vs espeak in process", "vs espeak-ng -q -x");
    for (const auto& [name, rate] : reporter.itemsPerSecond) {
        std::printf("  %-28s %12.0f/s", name.c_str(), rate);
        if (inProcess > 0)
            std::printf("   %17.1fx", rate / inProcess);
        if (command > 0)
            std::printf("   %17.1fx", rate / command);
        std::printf("\n");
    }
    std::printf("\nPer-character cost, small vs large input (a ratio near 1 is linear; goal <= 2):\n");
    for (const std::string& pair : linearPairs) {
        // A pair is left out when either size did not run, for example when it was filtered out or
        // skipped.
        const auto small = reporter.nsPerChar.find(pair + "/small");
        const auto large = reporter.nsPerChar.find(pair + "/large");
        if (small == reporter.nsPerChar.end() || large == reporter.nsPerChar.end())
            continue;
        // Large over small cost: 3.0 and 4.5 ns/char give 1.50, within the goal of 2.
        std::printf("  %-24s %9.2f ns/char  %9.2f ns/char   ratio %5.2f\n", pair.c_str(),
                    small->second, large->second, large->second / small->second);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Initialize consumes the benchmark flags before any benchmark is registered.
    benchmark::Initialize(&argc, argv);
    // The lambda captures its own copy of the routine, because the vector from routines() is gone
    // once the loop ends.
    for (const NamedConvert& routine : routines())
        benchmark::RegisterBenchmark(("throughput/" + routine.name).c_str(),
                                     [convert = routine.convert](benchmark::State& s) { convertWords(s, convert); })
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("throughput/espeak-ng", espeakPhonemes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("throughput/espeak-ng-process", espeakProcess)
        ->UseManualTime()
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);

    std::vector<std::string> linearPairs;
    for (const LongInput& input : longInputs()) {
        for (const NamedConvert& routine : routines()) {
            const std::string pair = "linear/" + routine.name + "/" + input.name;
            linearPairs.push_back(pair);
            // Each input text is built here at registration and captured by value, so building it
            // is never timed. Every text is built even if a filter later leaves it unused.
            for (const auto& [size, n] : {std::pair{"small", input.small}, std::pair{"large", input.large}}) {
                benchmark::RegisterBenchmark((pair + "/" + size).c_str(),
                                             [convert = routine.convert, text = input.make(n)](
                                                 benchmark::State& s) { convertLong(s, convert, text); })
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }

    // The reporter prints as usual while collecting the figures that printSummary needs after
    // every run has finished.
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter, linearPairs);
    benchmark::Shutdown();
    return 0;
}
