// What the Japanese voice says for Japanese text, on its phonemes:
//
//  (a) lines in which the voice switches to its English for something other than a
//      Latin-script word: a sign named in English ("asterisk"), a kanji spelled "Chinese
//      letter", a kana "Japanese letter". On the Japanese texts in bench/data (news, a
//      manual, a mail with bullets and numbers) or the files named on the command line.
//      Goal: none.
//  (b) the counter table: every counter after the numerals 一 to 十, 百, 千, 何 and the digits
//      1 to 10, 100 and 1000, through MeCab and the voice, against the voice's reading of the
//      kana the table writes. Goal: every row. The misses listed are words of MeCab's
//      dictionary written with a kanji numeral (百足 ムカデ, 千歳 チトセ, 何時 イツ, 二分 ニブン),
//      which keep their reading as words.
//  (c) plain prose (bench/data/japanese.txt): the real-time factor of the voice, seconds
//      of speech per CPU second, text preparation included.
//
// Usage: bench_japanese_voice [text files]   (LIRAVO_BENCH_VERBOSE=1 lists every line missed)

#include "character/espeak/EspeakEngine.h"
#include "character/espeak/JapaneseNumbers.h"
#include "character/espeak/KanaPhonemes.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <ctime>
#include <map>

namespace {

constexpr int japaneseId = 1041;
constexpr int listedMisses = 12;

bool verbose()
{
    return qEnvironmentVariableIntValue("LIRAVO_BENCH_VERBOSE") != 0;
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The words the Japanese voice says in its English: "(en)tʃˈaɪniːz lˈɛɾɚ(ja)".
QStringList englishWords(const QString& phonemes)
{
    static const QRegularExpression english(QStringLiteral(R"(\(en\)(.*?)(?:\(ja\)|$))"));
    QStringList words;
    for (auto it = english.globalMatch(phonemes); it.hasNext();)
        words.append(it.next().captured(1).trimmed());
    return words;
}

void switchesToEnglish(EspeakEngine& engine, const QStringList& paths)
{
    std::printf("(a) lines in which the voice switches to English (Latin-script words excepted)\n");
    int allLines = 0, allMissed = 0;
    std::map<QString, int> words;
    for (const QString& path : paths) {
        const QStringList lines = linesOf(path);
        int missed = 0;
        for (const QString& line : lines) {
            const QStringList english = englishWords(engine.phonemes(japaneseId, line));
            if (english.isEmpty())
                continue;
            ++missed;
            for (const QString& word : english)
                ++words[word];
            if (verbose() || missed <= listedMisses)
                std::printf("    %s\n      -> %s\n", qPrintable(line), qPrintable(english.join(QStringLiteral(" | "))));
        }
        std::printf("  %-40s %5lld lines, %4d with English (%.1f%%)\n", qPrintable(path.section(u'/', -1)),
                    static_cast<long long>(lines.size()), missed, lines.isEmpty() ? 0.0 : 100.0 * missed / lines.size());
        allLines += int(lines.size());
        allMissed += missed;
    }
    std::printf("  all: %d lines, %d with English (goal 0)\n", allLines, allMissed);
    for (const auto& [word, count] : words)
        std::printf("    %4d  (en)%s\n", count, qPrintable(word));
}

// The phonemes without stress and length marks and blanks: what tells two readings apart.
QString soundsOf(QString ipa)
{
    static const QRegularExpression marks(QStringLiteral("[ˈˌː\\s]"));
    return ipa.remove(marks);
}

// The voice's own reading of kana, as one word; kana it misreads (ッピ as [hp]) go
// through the adapter's phonemes for them.
QString reference(EspeakEngine& engine, const QString& kana)
{
    bool misread = false;
    KanaPhonemes::replace(kana, misread);
    return misread ? engine.phonemes(japaneseId, kana) : engine.phonemesAsIs("ja", kana);
}

bool isUnit(const QString& word)
{
    return word.size() == 1 && QStringView(u"十百千万億兆").contains(word.at(0));
}

void counterTable(EspeakEngine& engine)
{
    static const QStringList numerals =
        QString::fromUtf16(u"一 二 三 四 五 六 七 八 九 十 百 千 何 1 2 3 4 5 6 7 8 9 10 100 1000").split(u' ');
    int rows = 0, wrong = 0;
    for (const QString& counter : JapaneseNumbers::counters()) {
        for (const QString& numeral : numerals) {
            // A unit goes after a single digit: 三百, not 十百 or 100千.
            if (isUnit(counter) && (numeral.size() > 1 || QStringView(u"一十百千1").contains(numeral.at(0))))
                continue;
            const QString kana = JapaneseNumbers::withCounter(*JapaneseNumbers::read(numeral), counter);
            const QString said = engine.phonemes(japaneseId, numeral + counter);
            const QString expected = reference(engine, kana);
            ++rows;
            if (soundsOf(said) == soundsOf(expected))
                continue;
            ++wrong;
            if (verbose() || wrong <= listedMisses)
                std::printf("    %s: %s, not %s (%s)\n", qPrintable(numeral + counter), qPrintable(said), qPrintable(expected),
                            qPrintable(kana));
        }
    }
    std::printf("(b) the counter table: %d of %d numbers with a counter said as the table writes them (goal: all)\n",
                rows - wrong, rows);
}

void realTimeFactor(EspeakEngine& engine, const QString& path)
{
    const QStringList lines = linesOf(path);
    std::size_t samples = 0;
    auto sink = [&](const int16_t*, int count) {
        samples += std::size_t(count);
        return true;
    };
    engine.synthesize(japaneseId, lines.value(0), {}, sink); // loads the voice and MeCab
    samples = 0;
    const double start = cpuSeconds();
    for (const QString& line : lines)
        engine.synthesize(japaneseId, line, {}, sink);
    const double cpu = cpuSeconds() - start;
    const double audio = double(samples) / engine.sampleRate();
    std::printf("(c) plain prose, %s: %.1f s of speech in %.3f CPU s, real-time factor %.0f\n",
                qPrintable(path.section(u'/', -1)), audio, cpu, audio / cpu);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    EspeakEngine engine;
    if (!engine.errorText().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(engine.errorText()));
        return 1;
    }
    const QString data = QStringLiteral(LIRAVO_BENCH_DATA);
    QStringList paths;
    for (int i = 1; i < argc; ++i)
        paths.append(QString::fromLocal8Bit(argv[i]));
    if (paths.isEmpty()) {
        for (const char* name : {"japanese_news.txt", "japanese_manual.txt", "japanese_mail.txt", "japanese.txt"})
            paths.append(data + u'/' + QLatin1StringView(name));
    }
    switchesToEnglish(engine, paths);
    counterTable(engine);
    realTimeFactor(engine, data + QStringLiteral("/japanese.txt"));
    return 0;
}
