#include "japanese/RomajiReader.h"
#include "support/TestText.h"
#include "support/ReaderTest.h"
#include "support/TraceCapture.h"
#include "support/Utterances.h"

#include <gtest/gtest.h>

namespace {

struct RomajiReader : ReaderTest<romajiReader> {
    RomajiReader()
    {
        st.languageSetting = st.readingLanguage = 10;
        st.requestedLanguageId = QStringLiteral(" 1041");
        st.convMode = ConvMode::japanese; // after a Japanese reading
    }
};

} // namespace

TEST_F(RomajiReader, SentencesBecomeKatakanaWithTheRomajiInTheBalloon)
{
    expectReadings({
        {u"Konnichiwa. Ogenki desu ka?",
         {u"\\map=\"コンニチワ。       \"=\"Konnichiwa.\"\\", u"\\map=\"オゲンキ, デス, カ?, \"=\"Ogenki desu ka?\"\\"}},
        {u"arigatou", {u"\\map=\"アリガトウ       \"=\"arigatou\"\\"}},
        // a paragraph over several lines is one piece; a blank line ends it; several
        // words each get the separator, the last one too
        {u"ogenki\r\ndesu\r\n\r\nhai", {u"\\map=\"オゲンキ, デス, \"=\"ogenki desu \"\\", u"\\map=\"ハイ       \"=\"hai\"\\"}},
        {u"Chuui: tsugi", {u"\\map=\"チュウイ:       \"=\"Chuui:\"\\", u"\\map=\"ツギ       \"=\" tsugi\"\\"}},
        {u"jikan 10:30", {u"\\map=\"ジﾞカン, 10:30, \"=\"jikan 10:30\"\\"}},
        // " - " and "---" end the piece; the hyphen of " - " is not said
        {u"hai - iie", {u"\\map=\"ハイ       \"=\"hai\"\\", u"\\map=\"イイエ       \"=\" iie\"\\"}},
        {u"?", {}},
        {u"(", {}},
    });
}

TEST_F(RomajiReader, QuotedMailLinesEndThePieceOrAreReadAsABlank)
{
    expectReadings({{u"hai\r\n> iie", {u"\\map=\"ハイ       \"=\"hai \"\\", u"\\map=\">, イイエ,        \"=\"> iie\"\\"}}});
    st.ignoreQuoteMark = 1;
    expectReadings({{u"> iie", {u"\\map=\"イイエ       \"=\"  iie\"\\"}}});
}

TEST_F(RomajiReader, BeforeAnyJapaneseReadingWordsAreJoinedByBlanks)
{
    st.convMode = ConvMode::italian;
    expectReadings({{u"ogenki desu", {u"\\map=\"オゲンキ デス        \"=\"ogenki desu\"\\"}}});
}

TEST_F(RomajiReader, WordByWordSendsEachWord)
{
    st.wordByWord = 1;
    expectReadings({{u"ogenki desu", {u"\\map=\"オゲンキ       \"=\"ogenki\"\\", u"\\map=\"デス       \"=\"desu\"\\"}}});
}

// The trace shows each word's transcription with the word and what the word before it became.
TEST(RomajiToKana, TracesEachWordWithWhatTheWordBeforeItBecame)
{
    FakeWorld w;
    w.ctx.state.convMode = ConvMode::japanese;
    QString kana;
    const QString log = traceOf(w.ctx, [&] { kana = romajiToKana(w.ctx, QStringLiteral("ka ki")); });
    QStringList words;
    for (const QString& line : log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (line.startsWith(QLatin1StringView("vortR")))
            words << line.chopped(22); // the two blanks and twenty plus signs
    EXPECT_EQ(u8s(words), u8s(textsOf({u"vortR  ka|", u"vortR  ki|カ"})));
    EXPECT_EQ(u8(kana), u8(s(u"カ, キ, ")));
}
