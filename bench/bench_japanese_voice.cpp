// What the Japanese voice says for Japanese text, on its phonemes:
//
//  (a) lines in which the voice switches to its English for something other than a
//      Latin-script word: a sign named in English ("asterisk"), a kanji spelled "Chinese
//      letter", a kana "Japanese letter". On the Japanese texts in bench/data (news, a
//      manual, a mail with bullets and numbers) or the files named on the command line.
//      Goal: none.
//  (b) the counter table: every counter after the numerals 一 to 十, 百, 千, 何 and the digits
//      1 to 10, 100 and 1000, through MeCab and the voice, against the voice's reading of the
//      kana the table writes. Goal: every row, but for the words of MeCab's dictionary
//      written as a numeral and a counter, which alone are read as the word (二分 ニブン,
//      百足 ムカデ, 何時 イツ) and count only where the sentence says so (二分後, 何分かかる):
//      those are checked against the word's reading.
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

// A numeral and a counter that, alone on a line, are a word with a reading of its own,
// right as a word: a count only in a sentence that makes it one.
struct Word {
    const char16_t* written;
    const char16_t* kana;
};
constexpr Word dictionaryWords[] = {
    {u"二分", u"ニブン"},     // halving (意見が二分する); 二分後, 二分かかる count
    {u"九分", u"クブ"},       // nine tenths (九分九厘, 九分通り); 九分後 counts
    {u"何分", u"ナニブン"},   // in any case (何分よろしく); 何分かかる, 何分後 count
    {u"何時", u"イツ"},       // when (何時までも); 何時ですか, 何時に count
    {u"千歳", u"チトセ"},     // a thousand years, the town (千歳空港, 千歳飴)
    {u"四足", u"ヨツアシ"},   // four-legged (四足歩行)
    {u"百足", u"ムカデ"},     // centipede
    {u"百月", u"ドーズキ"},   // a place; months beyond twelve are counted with か月
    {u"千章", u"セン アキラ"}, // a name alone on its line; 全千章, 千章ある count
};

QString wordReading(const QString& written)
{
    for (const Word& word : dictionaryWords)
        if (written == QStringView(word.written))
            return QString::fromUtf16(word.kana);
    return {};
}

bool isUnit(const QString& word)
{
    return word.size() == 1 && QStringView(u"十百千万億兆").contains(word.at(0));
}

void counterTable(EspeakEngine& engine)
{
    static const QStringList numerals =
        QString::fromUtf16(u"一 二 三 四 五 六 七 八 九 十 百 千 何 1 2 3 4 5 6 7 8 9 10 100 1000").split(u' ');
    int rows = 0, wrong = 0, words = 0;
    for (const QString& counter : JapaneseNumbers::counters()) {
        for (const QString& numeral : numerals) {
            // A unit goes after a single digit: 三百, not 十百 or 100千.
            if (isUnit(counter) && (numeral.size() > 1 || QStringView(u"一十百千1").contains(numeral.at(0))))
                continue;
            const QString word = wordReading(numeral + counter);
            const QString kana = word.isEmpty() ? JapaneseNumbers::withCounter(*JapaneseNumbers::read(numeral), counter) : word;
            const QString said = engine.phonemes(japaneseId, numeral + counter);
            const QString expected = word.isEmpty() ? reference(engine, kana) : engine.phonemes(japaneseId, kana);
            ++rows;
            words += word.isEmpty() ? 0 : 1;
            if (soundsOf(said) == soundsOf(expected))
                continue;
            ++wrong;
            if (verbose() || wrong <= listedMisses)
                std::printf("    %s: %s, not %s (%s)\n", qPrintable(numeral + counter), qPrintable(said), qPrintable(expected),
                            qPrintable(kana));
        }
    }
    std::printf("(b) the counter table: %d of %d numbers with a counter said right, as the table writes them or,"
                " for %d words of the dictionary, as the word (goal: all)\n",
                rows - wrong, rows, words);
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
