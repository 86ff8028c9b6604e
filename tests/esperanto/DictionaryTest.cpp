/*
 * Converts every word of a system Esperanto word list with henkan, once for the Italian respelling
 * and once for the Japanese katakana transcription. The test fails if either conversion leaves a
 * word blank, and it names up to twenty such words. Each word is first lower-cased and put into
 * x-notation, the form in which the reader passes words on.
 */
#include "esperanto/ItalianRespelling.h"
#include "esperanto/WordConversion.h"
#include "japanese/VortK.h"

#include "support/Fakes.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const char* const wordList = "/usr/share/dict/esperanto"; // Debian's wesperanto

// The reader lower-cases each piece, and the paste command has put the accented
// letters into x-notation by the time a word gets here.
QString asTheReaderGivesIt(const QString& word)
{
    // The accented letters and base match by position, so the i-th accented letter becomes base[i]
    // followed by x (ĉ gives "cx"). Both strings must keep the same order.
    static const QString accented = QString::fromUtf16(u"ĉĝĥĵŝŭ");
    static const QLatin1StringView base("cghjsu");
    QString out;
    for (const QChar c : word.toLower()) {
        const qsizetype i = accented.indexOf(c);
        if (i >= 0)
            out += QString(base[i]) + QLatin1Char('x');
        else
            out += c;
    }
    return out;
}

} // namespace

TEST(Dictionary, EveryEsperantoWordConvertsForBothVoices)
{
    QFile file(QString::fromLatin1(wordList));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text))
        << wordList << " is missing: install wesperanto (scripts/setup)";
    // Each voice gets its own FakeWorld, and only the Japanese one has its convMode set.
    FakeWorld italian;
    FakeWorld japanese;
    japanese.ctx.state.convMode = ConvMode::japanese;
    qsizetype words = 0;
    QStringList empty;
    while (!file.atEnd()) {
        const QString word = asTheReaderGivesIt(QString::fromUtf8(file.readLine()).trimmed());
        if (word.isEmpty())
            continue;
        ++words;
        // Only the report is capped at twenty; every word is still converted and counted.
        if (henkan(italian.ctx, word, ConvMode::italian, italianRespelling).trimmed().isEmpty() && empty.size() < 20)
            empty << QStringLiteral("italian:") + word;
        if (henkan(japanese.ctx, word, ConvMode::japanese, katakanaTranscription).trimmed().isEmpty() && empty.size() < 20)
            empty << QStringLiteral("japanese:") + word;
    }
    // Requiring more than 100000 words keeps a short or wrong list from passing with almost
    // nothing checked.
    EXPECT_GT(words, 100000);
    EXPECT_TRUE(empty.isEmpty()) << empty.join(QLatin1Char(' ')).toStdString();
}
