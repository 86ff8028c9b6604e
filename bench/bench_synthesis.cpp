// Synthesis speed of each voice: the real-time factor (seconds of audio per CPU second,
// text preparation included) on a typical sentence of each language, and how long
// synthesize() takes to return once the sink has asked it to stop.
//
// Usage: bench_synthesis [repetitions]

#include "character/espeak/EspeakEngine.h"

#include <QCoreApplication>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

// Each row gives the language id passed to synthesize(), the name printed in the table and the
// sentence as a UTF-16 literal; the Esperanto row uses the same id as Italian, 1040, with a
// respelled text.
struct Sentence {
    int languageId;
    const char* name;
    const char16_t* text;
};

constexpr std::array<Sentence, 9> sentences = {{
    {1040, "Italian", u"Il treno per Milano parte alle otto e mezza dal binario tre, ma oggi è in ritardo."},
    {1040, "Esperanto", u"la ciee'lo es'tas bluu'a kai la suu'no brii'las suu'per la ur'bo."},
    {1033, "English", u"The train to Boston leaves at half past eight from platform three, but today it is late."},
    {1031, "German", u"Der Zug nach München fährt um halb neun von Gleis drei ab, aber heute hat er Verspätung."},
    {1036, "French", u"Le train pour Lyon part à huit heures et demie du quai trois, mais il est en retard aujourd'hui."},
    {3082, "Spanish", u"El tren a Madrid sale a las ocho y media del andén tres, pero hoy llega con retraso."},
    {1046, "Portuguese", u"O trem para São Paulo sai às oito e meia da plataforma três, mas hoje está atrasado."},
    {1043, "Dutch", u"De trein naar Utrecht vertrekt om half negen van spoor drie, maar vandaag is hij te laat."},
    {1041, "Japanese", u"東京行きの電車は八時半に三番線から出発しますが、今日はLinuxの障害で遅れています。"},
}};

// Counts the CPU time of every thread of the process, so work the engine does on its own threads
// is included, unlike wall time.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The repetitions apply both to each sentence and to each stop case.
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 10;
    EspeakEngine engine;
    // A non-empty errorText means the engine could not be set up, and nothing is measured.
    if (!engine.errorText().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(engine.errorText()));
        return 1;
    }
    std::printf("%-11s %8s %9s %8s\n", "voice", "audio s", "CPU ms", "RTF");
    for (const Sentence& s : sentences) {
        const QString text = QString::fromUtf16(s.text);
        size_t samples = 0;
        // Counts every sample it is given and returns true so that synthesis runs to the end;
        // returning false is how the latency loop below asks it to stop.
        auto sink = [&](const int16_t*, int count) {
            samples += size_t(count);
            return true;
        };
        engine.synthesize(s.languageId, text, {}, sink); // loads the voice
        // Clears the warm-up call's samples, which would otherwise inflate the audio length while
        // their CPU time is not counted.
        samples = 0;
        const double start = cpuSeconds();
        for (int i = 0; i < repetitions; ++i)
            engine.synthesize(s.languageId, text, {}, sink);
        const double cpu = cpuSeconds() - start;
        // The audio and CPU totals cover all repetitions, so the per-sentence columns divide by
        // repetitions while the RTF divides totals: 50 s of audio in 2 CPU s prints 25.
        const double audio = double(samples) / engine.sampleRate();
        std::printf("%-11s %8.2f %9.2f %8.0f\n", s.name, audio / repetitions, 1000 * cpu / repetitions, audio / cpu);
    }

    // Stop latency: from the sink's refusal to the return of synthesize(), at the first
    // buffer and well into the sentence.
    using Clock = std::chrono::steady_clock;
    // With 1 the sink refuses the very first buffer; with 20 it accepts 19 and refuses the
    // twentieth.
    for (int buffersBeforeStop : {1, 20}) {
        double worst = 0, total = 0;
        for (int i = 0; i < repetitions; ++i) {
            int buffers = 0;
            Clock::time_point refused;
            engine.synthesize(1040, QString::fromUtf16(sentences[0].text), {}, [&](const int16_t*, int) {
                if (++buffers < buffersBeforeStop)
                    return true;
                refused = Clock::now();
                return false;
            });
            // The time runs from the moment the sink refused to the return of synthesize().
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - refused).count();
            worst = std::max(worst, ms);
            total += ms;
        }
        std::printf("stop after %2d buffers: mean %.3f ms, worst %.3f ms\n", buffersBeforeStop, total / repetitions, worst);
    }
    return 0;
}
