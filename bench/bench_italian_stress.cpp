// Stressed-syllable agreement between espeak-ng's Esperanto voice reading an Esperanto word
// and the Italian voice reading the word respelled by vortTAP: (a) the respelled word as it
// stands, (b) through our Italian engine (ItalianStressText). The stress is compared as the
// number of syllables between the stressed vowel and the word's end (IpaStress).
//
// Sample: every n-th word of /usr/share/dict/esperanto (about 2,000 words), lower-cased,
// accented letters in x-notation before vortTAP. Elided words (with an apostrophe) are left
// out; words where the Esperanto voice marks no stress are counted apart.
//
// Usage: bench_italian_stress [words] [dictionary]

#include "base/Context.h"
#include "esperanto/ItalianRespelling.h"
#include "character/espeak/EspeakEngine.h"
#include "support/IpaStress.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <cstdio>

namespace {

struct XNotationRow {
    char16_t letter;
    const char* written;
};
constexpr std::array<XNotationRow, 6> xNotation = {{
    {u'ĉ', "cx"}, {u'ĝ', "gx"}, {u'ĥ', "hx"}, {u'ĵ', "jx"}, {u'ŝ', "sx"}, {u'ŭ', "ux"},
}};

QString toXNotation(const QString& word)
{
    QString out;
    for (QChar c : word) {
        bool replaced = false;
        for (const auto& row : xNotation) {
            if (c == QChar(row.letter)) {
                out += QLatin1String(row.written);
                replaced = true;
            }
        }
        if (!replaced)
            out += c;
    }
    return out;
}

QStringList sampleWords(const QString& path, int wanted)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList all = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const qsizetype stride = std::max<qsizetype>(1, all.size() / wanted);
    QStringList sample;
    for (qsizetype i = 0; i < all.size() && sample.size() < wanted; i += stride) {
        const QString word = all.at(i).trimmed().toLower();
        if (!word.contains(u'\'') && !word.contains(u' '))
            sample.append(word);
    }
    return sample;
}

double percent(int part, int whole)
{
    return whole > 0 ? 100.0 * part / whole : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int wanted = argc > 1 ? std::atoi(argv[1]) : 2000;
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/usr/share/dict/esperanto");
    const QStringList words = sampleWords(path, wanted);
    if (words.isEmpty()) {
        std::fprintf(stderr, "no words read from %s\n", qPrintable(path));
        return 1;
    }
    EspeakEngine engine;
    if (!engine.errorText().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(engine.errorText()));
        return 1;
    }
    Context ctx;
    int compared = 0, unstressed = 0, asIsAgrees = 0, engineAgrees = 0;
    QStringList misses, asIsMisses;
    for (const QString& word : words) {
        const int reference = IpaStress::syllablesAfterStress(engine.phonemesAsIs("eo", word));
        if (reference == IpaStress::noStress) {
            ++unstressed;
            continue;
        }
        QString respelled;
        vortTAP(ctx, toXNotation(word), respelled);
        ++compared;
        const QString asIs = engine.phonemesAsIs("it", respelled);
        if (IpaStress::syllablesAfterStress(asIs) == reference)
            ++asIsAgrees;
        else
            asIsMisses.append(QStringLiteral("%1 -> %2: eo %3, it %4")
                                  .arg(word, respelled, engine.phonemesAsIs("eo", word), asIs));
        const QString ours = engine.phonemes(1040, respelled);
        if (IpaStress::syllablesAfterStress(ours) == reference)
            ++engineAgrees;
        else
            misses.append(QStringLiteral("%1 -> %2: eo %3, ours %4")
                              .arg(word, respelled, engine.phonemesAsIs("eo", word), ours));
    }
    std::printf("words sampled: %lld, compared: %d, no stress in the Esperanto voice: %d\n",
                static_cast<long long>(words.size()), compared, unstressed);
    std::printf("(a) Italian voice, respelled word as is: %5.1f%% (%d)\n", percent(asIsAgrees, compared), asIsAgrees);
    std::printf("(b) our Italian engine:                  %5.1f%% (%d)\n", percent(engineAgrees, compared), engineAgrees);
    const bool verbose = qEnvironmentVariableIsSet("LIRAVO_BENCH_VERBOSE");
    for (const QString& miss : misses)
        std::printf("  (b) miss: %s\n", qPrintable(miss));
    for (qsizetype i = 0; i < asIsMisses.size() && (verbose || i < 10); ++i)
        std::printf("  (a) miss: %s\n", qPrintable(asIsMisses.at(i)));
    return 0;
}
