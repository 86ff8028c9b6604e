// What the voices say for Esperanto, against espeak-ng's own Esperanto voice ("eo").
//
// The Italian voice, on a sample of the Esperanto word list and on running text
// (bench/data/esperanto_story.txt), respelled by henkan in Italian mode:
//   (a) the respelled text as it stands, through espeak-ng's Italian voice;
//   (b) our Italian path (EspeakEngine, language ID 1040);
//   (c) the Esperanto as written, through the Italian voice.
// For each: stress agreement (the stressed syllable counted from the word's end, a vowel
// and its glide one syllable: IpaStress), phoneme distance (IpaCompare::distance: 0 is the
// reference itself) and the share of words in which j, z, ĵ, c, ĉ, ĝ, ŝ or h is said as
// another sound or gains a [j] (IpaCompare::soundCounts differ). Running text is read
// sentence by sentence, as the reader will; its words are compared one by one where both
// voices give the same number of words, and the distance also over whole sentences.
//
// The Japanese voice, on the same words transcribed by henkan in Japanese mode and on a
// mixed Japanese/Esperanto text (bench/data/mixed_story.txt) whose Esperanto runs are
// transcribed so: the share of words and lines in which the voice gives up and names
// characters one by one ("Japanese letter", said by its English voice).
//
// Usage: bench_pronunciation [words] [dictionary]   (LIRAVO_BENCH_VERBOSE=1 lists every miss)

#include "SilentCharacter.h"

#include "base/Context.h"
#include "base/Languages.h"
#include "character/espeak/EspeakEngine.h"
#include "esperanto/ItalianRespelling.h"
#include "esperanto/WordConversion.h"
#include "japanese/VortK.h"
#include "support/IpaCompare.h"
#include "support/IpaStress.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <cstdio>
#include <functional>

namespace {

constexpr int defaultWords = 2000;
constexpr int listedMisses = 12;

QString toXNotation(const QString& text)
{
    static const std::array<std::pair<char16_t, const char*>, 6> accented = {{
        {u'ĉ', "cx"}, {u'ĝ', "gx"}, {u'ĥ', "hx"}, {u'ĵ', "jx"}, {u'ŝ', "sx"}, {u'ŭ', "ux"}}};
    QString out = text.toLower();
    for (const auto& [letter, notation] : accented)
        out.replace(QChar(letter), QLatin1String(notation));
    return out;
}

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every n-th word of the list, n chosen so that `wanted` words remain after the elided
// and compound entries are left out.
QStringList sampleWords(const QString& path, int wanted)
{
    const QStringList all = readFile(path).split(u'\n', Qt::SkipEmptyParts);
    const qsizetype stride = std::max<qsizetype>(1, all.size() / (wanted + wanted / 5));
    QStringList sample;
    for (qsizetype i = 0; i < all.size() && sample.size() < wanted; i += stride) {
        const QString word = all.at(i).trimmed().toLower();
        if (!word.contains(u'\'') && !word.contains(u' ') && !word.contains(u'-'))
            sample.append(word);
    }
    return sample;
}

// The sentences of a text, as the reader cuts it: at a full stop, question or exclamation
// mark, and at every line end.
QStringList sentencesOf(const QString& text)
{
    static const QRegularExpression end(QStringLiteral(R"((?<=[.!?])\s+|\n+)"));
    QStringList sentences;
    for (const QString& s : text.split(end, Qt::SkipEmptyParts)) {
        if (!s.trimmed().isEmpty())
            sentences.append(s.trimmed());
    }
    return sentences;
}

// The Esperanto voice says a preposition and the article as one word ("dˌela", "ˌenla"):
// our words are joined so where joining brings them closer to the reference word.
QStringList alignedTo(const QStringList& reference, QStringList words)
{
    constexpr double closeEnough = 0.34;
    for (qsizetype i = 0; i < reference.size() && i + 1 < words.size(); ++i) {
        const QString joined = words.at(i) + words.at(i + 1);
        const double apart = IpaCompare::distance(reference.at(i), words.at(i));
        const double together = IpaCompare::distance(reference.at(i), joined);
        if (together < apart && together < closeEnough) {
            words[i] = joined;
            words.removeAt(i + 1);
        }
    }
    return words;
}

bool hasMarkedLetter(const QString& word)
{
    static const QString letters = QStringLiteral("jzĵcĉĝŝhĥ");
    return std::any_of(word.begin(), word.end(), [](QChar c) { return letters.contains(c); });
}

struct Tally {
    int words = 0;
    int stressCompared = 0;
    int stressAgrees = 0;
    int soundsWrong = 0;
    double distanceSum = 0;
    QStringList stressMisses;
    QStringList soundMisses;

    void add(const QString& label, const QString& reference, const QString& ours)
    {
        ++words;
        distanceSum += IpaCompare::distance(reference, ours);
        const QString line = QStringLiteral("%1: eo %2, it %3").arg(label, reference, ours);
        if (IpaCompare::soundCounts(reference) != IpaCompare::soundCounts(ours)) {
            ++soundsWrong;
            soundMisses.append(line);
        }
        const int stress = IpaStress::syllablesAfterStress(reference);
        if (stress == IpaStress::noStress)
            return;
        ++stressCompared;
        if (IpaStress::syllablesAfterStress(ours) == stress)
            ++stressAgrees;
        else
            stressMisses.append(line);
    }

    void print(const char* name) const
    {
        std::printf("  %-44s words %5d  stress %6.2f%% (%d/%d)  distance %.4f  sounds wrong %5.2f%% (%d)\n", name, words,
                    stressCompared ? 100.0 * stressAgrees / stressCompared : 0.0, stressAgrees, stressCompared,
                    words ? distanceSum / words : 0.0, words ? 100.0 * soundsWrong / words : 0.0, soundsWrong);
    }

    void listMisses(const char* name, bool verbose) const
    {
        for (qsizetype i = 0; i < stressMisses.size() && (verbose || i < listedMisses); ++i)
            std::printf("    %s stress: %s\n", name, qPrintable(stressMisses.at(i)));
        for (qsizetype i = 0; i < soundMisses.size() && (verbose || i < listedMisses); ++i)
            std::printf("    %s sounds: %s\n", name, qPrintable(soundMisses.at(i)));
    }
};

struct Readings {
    Tally asIs, ours, written;
};

struct Bench {
    EspeakEngine engine;
    SilentCharacter character;
    Context ctx;
    bool verbose = qEnvironmentVariableIsSet("LIRAVO_BENCH_VERBOSE");

    Bench() { ctx.character = &character; }

    QString respelled(const QString& esperanto)
    {
        ctx.state.convMode = ConvMode::italian;
        return henkan(ctx, toXNotation(esperanto), ConvMode::italian, italianRespelling).trimmed();
    }

    QString transcribed(const QString& esperanto)
    {
        ctx.state.convMode = ConvMode::japanese;
        return henkan(ctx, toXNotation(esperanto), ConvMode::japanese, katakanaTranscription);
    }

    void readWord(Readings& r, const QString& word, const QString& spelled, const QString& reference,
                  const QString& label)
    {
        r.asIs.add(label, reference, engine.phonemesAsIs("it", spelled));
        r.ours.add(label, reference, engine.phonemes(languageId::italian, spelled));
        r.written.add(label, reference, engine.phonemesAsIs("it", word));
    }

    void printReadings(const char* title, const Readings& r)
    {
        std::printf("%s\n", title);
        r.asIs.print("(a) respelled, as it stands");
        r.ours.print("(b) our Italian path");
        r.written.print("(c) the Esperanto as written");
    }

    void italianWords(const QStringList& words)
    {
        Readings all, marked, plain;
        for (const QString& word : words) {
            const QString spelled = respelled(word);
            const QString reference = engine.phonemesAsIs("eo", word);
            const QString label = word + QStringLiteral(" -> ") + spelled;
            readWord(all, word, spelled, reference, label);
            readWord(hasMarkedLetter(word) ? marked : plain, word, spelled, reference, label);
        }
        printReadings("Italian voice, dictionary words:", all);
        printReadings(" words with j z ĵ c ĉ ĝ ŝ h ĥ:", marked);
        printReadings(" other words:", plain);
        all.ours.listMisses("(b)", verbose);
    }

    void italianText(const QString& text)
    {
        Readings words;
        double sentenceDistance = 0;
        int sentences = 0, aligned = 0, unaligned = 0;
        for (const QString& sentence : sentencesOf(text)) {
            const QString spelled = respelled(sentence);
            const QString reference = engine.phonemesAsIs("eo", sentence);
            const QString ours = engine.phonemes(languageId::italian, spelled);
            sentenceDistance += IpaCompare::distance(reference, ours);
            ++sentences;
            const QStringList refWords = reference.split(u' ', Qt::SkipEmptyParts);
            const QStringList ourWords = alignedTo(refWords, ours.split(u' ', Qt::SkipEmptyParts));
            const QStringList asIsWords =
                alignedTo(refWords, engine.phonemesAsIs("it", spelled).split(u' ', Qt::SkipEmptyParts));
            const QStringList writtenWords =
                alignedTo(refWords, engine.phonemesAsIs("it", sentence).split(u' ', Qt::SkipEmptyParts));
            if (refWords.size() != ourWords.size()) {
                unaligned += int(refWords.size());
                if (verbose)
                    std::printf("    unaligned: %s\n      eo %s\n      it %s\n", qPrintable(spelled),
                                qPrintable(reference), qPrintable(ours));
                continue;
            }
            aligned += int(refWords.size());
            for (qsizetype i = 0; i < refWords.size(); ++i) {
                const QString label = QStringLiteral("\"%1\" word %2").arg(sentence.left(40)).arg(i + 1);
                words.ours.add(label, refWords.at(i), ourWords.at(i));
                if (asIsWords.size() == refWords.size())
                    words.asIs.add(label, refWords.at(i), asIsWords.at(i));
                if (writtenWords.size() == refWords.size())
                    words.written.add(label, refWords.at(i), writtenWords.at(i));
            }
        }
        std::printf("Italian voice, running text: %d sentences, words compared one by one %d, not aligned %d\n",
                    sentences, aligned, unaligned);
        printReadings(" word by word (each reading where it aligns):", words);
        std::printf("  (b) distance over whole sentences: %.4f\n", sentences ? sentenceDistance / sentences : 0.0);
        words.ours.listMisses("(b)", verbose);
    }

    static bool isSpelled(const QString& ipa) { return ipa.contains(QStringLiteral("(en)")); }

    void japaneseWords(const QStringList& words)
    {
        int spelled = 0;
        QStringList misses;
        for (const QString& word : words) {
            const QString kana = transcribed(word);
            const QString ipa = engine.phonemes(languageId::japanese, kana);
            if (isSpelled(ipa)) {
                ++spelled;
                misses.append(QStringLiteral("%1 -> %2: %3").arg(word, kana, ipa));
            }
        }
        std::printf("Japanese voice, dictionary words transcribed: %lld, spelled: %d (%.2f%%)\n",
                    static_cast<long long>(words.size()), spelled,
                    words.isEmpty() ? 0.0 : 100.0 * spelled / double(words.size()));
        for (qsizetype i = 0; i < misses.size() && (verbose || i < listedMisses); ++i)
            std::printf("    spelled: %s\n", qPrintable(misses.at(i)));
    }

    // The mixed reader sends Japanese runs as they are and transcribes the Esperanto ones.
    QString mixedLine(const QString& line)
    {
        static const QRegularExpression esperanto(
            QStringLiteral(R"([A-Za-zĉĝĥĵŝŭĈĜĤĴŜŬ][A-Za-zĉĝĥĵŝŭĈĜĤĴŜŬ0-9 ,.!?'\-]*)"));
        QString out;
        qsizetype done = 0;
        auto it = esperanto.globalMatch(line);
        while (it.hasNext()) {
            const auto match = it.next();
            out += line.mid(done, match.capturedStart() - done) + transcribed(match.captured());
            done = match.capturedEnd();
        }
        return out + line.mid(done);
    }

    void japaneseText(const QString& text)
    {
        int lines = 0, spelledLines = 0;
        for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
            const QString kana = mixedLine(line);
            const QString ipa = engine.phonemes(languageId::japanese, kana);
            ++lines;
            if (isSpelled(ipa)) {
                ++spelledLines;
                std::printf("    spelled: %s\n      %s\n", qPrintable(kana), qPrintable(ipa));
            }
        }
        std::printf("Japanese voice, mixed text: %d lines, with a spelled character: %d\n", lines, spelledLines);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int wanted = argc > 1 ? std::atoi(argv[1]) : defaultWords;
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/usr/share/dict/esperanto");
    const QStringList words = sampleWords(path, wanted);
    if (words.isEmpty()) {
        std::fprintf(stderr, "no words read from %s (apt-get install wesperanto)\n", qPrintable(path));
        return 1;
    }
    const QString dataDir = QStringLiteral(LIRAVO_BENCH_DATA);
    const QString story = readFile(dataDir + QStringLiteral("/esperanto_story.txt"));
    const QString mixed = readFile(dataDir + QStringLiteral("/mixed_story.txt"));
    if (story.isEmpty() || mixed.isEmpty()) {
        std::fprintf(stderr, "the texts in %s are missing\n", qPrintable(dataDir));
        return 1;
    }
    Bench bench;
    if (!bench.engine.errorText().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(bench.engine.errorText()));
        return 1;
    }
    bench.italianWords(words);
    bench.italianText(story);
    bench.japaneseWords(words);
    bench.japaneseText(mixed);
    return 0;
}
