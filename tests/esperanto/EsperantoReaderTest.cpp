/*
 * Tests the Esperanto reader on whole texts. The checks cover where it cuts pieces (sentence ends,
 * colons, short lines, addresses), how a wide line joins the next, what it leaves unsaid,
 * word-by-word mode, the balloon setting and stopping. Each expectReadings row pairs an input with
 * the strings sent to the character; a converted piece travels as a \map tag holding the
 * conversion and then the source. A table test then drives paroliESP directly, one converted piece
 * per row.
 */
#include "esperanto/EsperantoReader.h"
#include "esperanto/EsperantoUtterance.h"
#include "base/Text.h"
#include "support/TestText.h"
#include "support/ReaderTest.h"
#include "support/Utterances.h"

#include <gtest/gtest.h>

namespace {

// The Esperanto reader as the dispatch calls it: language Esperanto, Italian voice.
struct EsperantoReader : ReaderTest<Espsub1> {
    // Both language fields are set to 2 and the requested id keeps its leading blank; the table
    // test below sets the same id on each of its worlds.
    EsperantoReader()
    {
        st.languageSetting = st.readingLanguage = 2;
        st.requestedLanguageId = QStringLiteral(" 1040");
    }
};

} // namespace

TEST_F(EsperantoReader, CutsAtSentenceEndsShortLinesAndColons)
{
    // Each sentence gets its own \map tag: the converted form marks stress with an apostrophe and
    // sets the ending dot apart by blanks, and the tag then repeats the untouched sentence.
    expectReadings({
        {u"Bonan tagon. Kiel vi fartas?",
         {u"\\map=\"boo'nan taa'gon . \"=\"Bonan tagon.\"\\", u"\\map=\"kii'el vi far'tas? \"=\"Kiel vi fartas?\"\\"}},
        // a dot inside a number stays in the piece
        {u"Pi estas 3.14 proksimume",
         {u"\\map=\"pi es'tas  tri , punkto ,  unu , kvar , proksimuu'me \"=\"Pi estas 3.14 proksimume\"\\"}},
        // a clock time stays whole; a colon before a word ends the piece and stays with it
        {u"Horo 10:30", {u"\\map=\"hfoo'ro dek . tri  dek \"=\"Horo 10:30\"\\"}},
        {u"Noto: vidu", {u"\\map=\"noo'to .        \"=\"Noto:\"\\", u"\\map=\"vii'du         \"=\" vidu\"\\"}},
        // a short line is an utterance of its own
        {u"Saluton\r\nkara amiko", {u"\\map=\"saluu'ton  \"=\"Saluton\"\\", u"\\map=\"kaa'ra , amii'ko \"=\"kara amiko\"\\"}},
    });
}

TEST_F(EsperantoReader, AWideLineGoesOnIntoTheNextUntilABlankLine)
{
    // 55 width units: wrapped text, joined with a blank; a short line or a blank line ends it.
    expectReadings({
        {u"Mi legas la libron kaj mi skribas leteron al mia amiko\r\nhodiaux\r\nSaluton",
         {u"\\map=\"mi lee'gas la lib'ron kai mi skrii'bas letee'ron, al mia , amii'ko hfodii'au \"="
          u"\"Mi legas la libron kaj mi skribas leteron al mia amiko hodiaux\"\\",
          u"\\map=\"saluu'ton  \"=\"Saluton\"\\"}},
        {u"Mi legas la libron kaj mi skribas leteron al mia amiko\r\n\r\nSaluton",
         {u"\\map=\"mi lee'gas la lib'ron kai mi skrii'bas letee'ron, al mia , amii'ko \"="
          u"\"Mi legas la libron kaj mi skribas leteron al mia amiko \"\\",
          u"\\map=\"saluu'ton  \"=\"Saluton\"\\"}},
        // full-width characters count two: 25 of them make a wide line
        {u"ａａａａａａａａａａａａａａａａａａａａａａａａａ\r\nmi", {u"ａａａａａａａａａａａａａａａａａａａａａａａａａ mi"}},
    });
}

// The limit is exactly fifty units: at 49 the two lines stay separate utterances, and at 50 "vi"
// is joined after a blank. The first piece is expected without its trailing blank.
TEST_F(EsperantoReader, ALineIsWideFromFiftyUnitsWithItsCarriageReturn)
{
    const QString br = QStringLiteral("\r\n");
    const QString narrow = QStringLiteral("mi ").repeated(16); // 48 units and the carriage return: 49
    EXPECT_EQ(u8s(read(narrow + br + QStringLiteral("vi"))), u8s({narrow.trimmed(), QStringLiteral("vi")}));
    const QString wide = narrow + u'a'; // 50: wrapped text
    EXPECT_EQ(u8s(read(wide + br + QStringLiteral("vi"))), u8s({wide + QStringLiteral(" vi")}));
}

// The address's final dot is spelled as part of the URL, so "Dankon" starts a piece of its own.
// The mail address is also split off from "Skribu al ".
TEST_F(EsperantoReader, AddressesArePiecesOfTheirOwn)
{
    expectReadings({
        {u"Vidu http://www.esperanto.net. Dankon",
         {u"\\map=\"vii'du         \"=\"Vidu \"\\",
          u"\\map=\"hfo , to , to , po , dupunk'to , oblik'vo , oblik'vo , vaa'vo , vaa'vo , vaa'vo , punk'to , e , so , po , e , "
          u"ro , a , no , to , o , punk'to , no , e , to , punk'to , \"=\"http://www.esperanto.net.\"\\",
          u"\\map=\"dan'kon         \"=\" Dankon\"\\"}},
        {u"Skribu al info@uea.org",
         {u"\\map=\"skrii'bu al \"=\"Skribu al \"\\",
          u"\\map=\"i , no , fo , o , hfelii'ko , u , e , a , punk'to , o , ro , go , \"=\"info@uea.org\"\\"}},
    });
}

// A quoted word comes through plainly, without a tag or quote marks. A lone comma and blank lines
// send nothing at all.
TEST_F(EsperantoReader, QuotesAndLoneMarksAreNotSaid)
{
    expectReadings({
        {u"Li diris \"mi\" al mi", {u"\\map=\"li dii'ris \"=\"Li diris \"\\", u"mi", u"al mi"}},
        {u"「mi」", {u"mi"}},
        {u"mi; )", {u"mi"}},
        {u",", {}},
        {u"   \r\n\r\n  ", {}},
    });
}

TEST_F(EsperantoReader, WordByWordSaysEachWord)
{
    // In word-by-word mode, each word is its own utterance, and the comma after "Saluton" is not
    // kept.
    st.wordByWord = 1;
    expectReadings({
        {u"Saluton, kara amiko",
         {u"\\map=\"saluu'ton  \"=\"Saluton\"\\", u"\\map=\"kaa'ra         \"=\"kara\"\\", u"\\map=\"amii'ko         \"=\"amiko\"\\"}},
    });
}

TEST_F(EsperantoReader, TheBalloonShowsTheConvertedTextWhenSet)
{
    // With the converted balloon, the conversion itself is sent, without a \map tag.
    st.balloonMode = BalloonMode::converted;
    expectReadings({{u"Saluton", {u"saluu'ton"}}, {u"Mi", {u"mi"}}});
}

TEST_F(EsperantoReader, StopEndsTheChunkBeforeTheNextPiece)
{
    // The stop flag is set at the first turn, so only "Unu." is sent and no further turn happens.
    w.events.onTurn = [&] { st.stopFlag = 1; };
    EXPECT_EQ(u8s(read(u"Unu. Du. Tri.")), u8s({"\\map=\"unu .        \"=\"Unu.\"\\"}));
    EXPECT_EQ(w.events.turns, 1);
}

TEST(EsperantoUtterance, MapTagShortTextsAndUnchangedPieces)
{
    struct Row {
        const char16_t* source;
        const char16_t* converted;
        BalloonMode balloonMode;
        ConvMode convMode;
        // Rows with nullptr expect no call to the character at all.
        const char16_t* sent; // nullptr: nothing
    };
    using enum BalloonMode;
    using enum ConvMode;
    // A tag appears when the converted text and the source differ after trimming. That is why "mi"
    // is sent bare and "Mi" is tagged.
    const Row rows[] = {
        {u"Saluton", u"saluu'ton  ", source, italian, u"\\map=\"saluu'ton  \"=\"Saluton\"\\"},
        {u"mi", u"mi  ", source, italian, u"mi"},                                // unchanged: no tag
        {u"Mi", u"mi  ", source, italian, u"\\map=\"mi         \"=\"Mi\"\\"},    // seven blanks inside the tag
        {u"Mi", u"mi  ", converted, italian, u"mi"},                                // the balloon shows the conversion
        {u"a|b|c", u"a|b|c,", source, italian, u"\\map=\"a/b|c       \"=\"a/b|c\"\\"}, // first bar only; final comma dropped
        {u"x|y", u"z|y", source, italian, u"\\map=\"z/y       \"=\"x/y\"\\"},
        {u"C:\\x", u"c\\x", source, italian, u"\\map=\"c￥x       \"=\"C:\\x\"\\"},  // no backslash opens a tag
        {u"Ja", u"ヤー", source, japanese, u"\\map=\"ヤー       \"=\"Ja\"\\"},
        {u"ja", u"ja.", source, japanese, u"ja　"},                               // Japanese voice: dot dropped, padded
        {u"。", u"。", source, italian, nullptr},                                 // a lone mark
        {u"?", u"?", source, italian, nullptr},                                   // a lone mark
        {u"", u"   ", source, italian, nullptr},
    };
    for (const Row& r : rows) {
        // A fresh world for each row keeps spoken texts and lastSourceChar from earlier rows out
        // of the checks.
        FakeWorld w;
        w.ctx.state.requestedLanguageId = QStringLiteral(" 1040");
        w.ctx.state.balloonMode = r.balloonMode;
        w.ctx.state.convMode = r.convMode;
        w.ctx.reader.sourcePiece = QString::fromUtf16(r.source);
        paroliESP(w.ctx, QString::fromUtf16(r.converted));
        const QStringList expected = r.sent ? QStringList{QString::fromUtf16(r.sent)} : QStringList{};
        EXPECT_EQ(u8s(spokenTexts(w.character)), u8s(expected)) << u8(QString::fromUtf16(r.converted));
        // lastSourceChar must be the last character of the blank-trimmed source ("Saluton" gives
        // "n"), or empty when the source is empty.
        const QString source = trimBlanks(QString::fromUtf16(r.source));
        EXPECT_EQ(w.ctx.reader.lastSourceChar, source.isEmpty() ? QString() : source.right(1));
    }
}
