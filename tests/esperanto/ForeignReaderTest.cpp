#include "esperanto/ForeignReader.h"
#include "esperanto/SymbolKana.h"
#include "support/TestText.h"
#include "support/ReaderTest.h"
#include "support/Utterances.h"

#include <gtest/gtest.h>

namespace {

// The foreign reader as the dispatch calls it, with English.
struct ForeignReader : ReaderTest<yomiage> {
    ForeignReader()
    {
        st.languageSetting = st.readingLanguage = 4;
        st.characterShown = 1;
    }
};

} // namespace

TEST_F(ForeignReader, CutsAtSentenceEndsAndShortLines)
{
    expectReadings({
        {u"Hello. How are you?", {u"Hello.", u"How are you?"}},
        {u"Pi is 3.14 or so", {u"Pi is 3.14 or so"}},
        {u"Dear Sir\r\nthank you", {u"Dear Sir", u"thank you"}},
        {u"This line is long enough to be wrapped text in a mail\r\nthat goes on\r\n\r\nNew one",
         {u"This line is long enough to be wrapped text in a mail that goes on", u"New one"}},
        {u"Note: see", {u"Note:", u"see"}},
        {u"。", {}},
        {u"?", {}},
        {u"   ", {}},
    });
}

TEST_F(ForeignReader, MailQuoteMarksStartUtterancesAndRunsStayTogether)
{
    expectReadings({
        {u"Yes >> quoted > more", {u"Yes", u">> quoted", u"> more"}},
        {u"> > b", {u">", u"> b"}},
    });
}

TEST_F(ForeignReader, UrlsAndAddressesAreSpelled)
{
    expectReadings({
        {u"See http://ex.com/a now", {u"See", u"\\Map=\"h, t, t, p, :, /, /, e, x, ., c, o, m, /, a, \"=\"http://ex.com/a\"\\ ", u"now"}},
        {u"Go to http://ex.com", {u"Go to", u"\\Map=\"h, t, t, p, :, /, /, e, x, ., c, o, m, \"=\"http://ex.com\"\\ "}},
        // an upper-case letter in the local part is where the address starts
        {u"Write John.Smith@ex.com please",
         {u"Write John.S", u"\\Map=\"m, i, t, h, @, e, x, ., c, o, m, \"=\"mith@ex.com\"\\ ", u"please"}},
        // an https address is one as well, wherever it stands
        {u"https://a", {u"\\Map=\"h, t, t, p, s, :, /, /, a, \"=\"https://a\"\\ "}},
        {u"See https://ex.com/a or http://b.c", {u"See", u"\\Map=\"h, t, t, p, s, :, /, /, e, x, ., c, o, m, /, a, \"=\"https://ex.com/a\"\\ ",
          u"\\Map=\"or http:,slash,,slash,b.c\"=\"or http://b.c\"\\ "}}, // only the first is spelled
    });
}

TEST_F(ForeignReader, SymbolsAreNamedWhileTheBalloonShowsThem)
{
    expectReadings({
        {u"50% done", {u"\\Map=\"50,percent, done\"=\"50% done\"\\ "}},
        {u"a\\b", {u"a￥b"}},
        {u"C:\\x http://a.b", {u"C:￥x", u"\\Map=\"h, t, t, p, :, /, /, a, ., b, \"=\"http://a.b\"\\ "}},
    });
}

TEST_F(ForeignReader, WordByWordCutsAtCommasBlanksAndBrackets)
{
    st.wordByWord = 1;
    expectReadings({{u"one, two (three)", {u"one,", u"two", u"(three)"}}});
}

TEST_F(ForeignReader, TheReadingIsOpenedAgainByTheReader)
{
    st.startMessage = 1;
    st.requestedLanguageId = QStringLiteral(" 1033");
    read(u"Hi.");
    EXPECT_EQ(u8s(w.character.calls), u8s({"stop", "id:1033", "speak:LIRAVO", "speak:Hi."}));
}

// After a Japanese reading (ConvMode::japanese) the Japanese voice reads on, and a long utterance
// (more than 60 characters, or more than 50 since the last comma) is cut at the next
// blank, or before a word head that follows hiragana, but not after the prefixes お and ご.
TEST_F(ForeignReader, AfterAJapaneseReadingLongUtterancesAreCut)
{
    st.convMode = ConvMode::japanese;
    // 51 characters without a comma: the next blank cuts
    EXPECT_EQ(u8s(read(u"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu")),
              u8s({"alpha beta gamma delta epsilon zeta eta theta iota kappa", "lambda mu nu"}));
    const QString kanji = QStringLiteral(u"漢字");
    const QString kana(61, u'あ');
    EXPECT_EQ(u8s(read(kana + kanji)), u8s({kana, kanji + u'　'}));
    for (const char16_t prefix : {u'お', u'ご'}) {
        const QString honorific = QString(60, u'あ') + prefix + kanji;
        EXPECT_EQ(u8s(read(honorific)), u8s({honorific}));
    }
}

// The Japanese voice hears half-width katakana; each European voice the names in its own
// language, never katakana, and a hyphen inside a word stays.
TEST(SymbolKana, EachVoiceHearsTheNamesInItsOwnLanguage)
{
    struct Row {
        int voice;
        const char16_t* in;
        const char16_t* out;
    };
    const Row rows[] = {
        {1041, u"a^b~c*d#e$f%g+h=i-j/k", u"a,ﾍﾞｷｼﾞｮｳ,b,ﾁﾙﾀﾞ,c,ｱｽﾀﾘｽｸ,d,ｼｬｰﾌﾟ,e,ﾄﾞﾙ,f,ﾊﾟｰｾﾝﾄ,g,ﾌﾟﾗｽ,h,ｲｺｰﾙ,i,ﾏｲﾅｽ,j,ｽﾗｯｼｭ,k"},
        {1041, u"＾＊＃＄％＋＝", u",ﾍﾞｷｼﾞｮｳ,,ｱｽﾀﾘｽｸ,,ｼｬｰﾌﾟ,,ﾄﾞﾙ,,ﾊﾟｰｾﾝﾄ,,ﾌﾟﾗｽ,,ｲｺｰﾙ,"},
        {1041, u"①⑨―彼の", u",(1),,(9),,バー,,かれの,"},
        {1033, u"a^b~c*d#e$f%g+h=i-j/k", u"a,caret,b,tilde,c,asterisk,d,hash,e,dollar,f,percent,g,plus,h,equals,i-j,slash,k"},
        {1033, u"5-3, -2, well-known, a- b", u"5,minus,3, ,minus,2, well-known, a,minus, b"},
        {1033, u"①―彼の", u",(1),,,彼の"},
        {1031, u"50% a=b 3/4", u"50,Prozent, a,gleich,b 3,Schrägstrich,4"},
        {1036, u"3/4 ＊", u"3,barre oblique,4 ,astérisque,"},
        {3082, u"$5 + 1", u",dólar,5 ,más, 1"},
        {1040, u"#1 = 1%", u",cancelletto,1 ,uguale, 1,per cento,"},
        {1046, u"a/b#", u"a,barra,b,cerquilha,"},
        {1043, u"a*b=c", u"a,sterretje,b,is gelijk aan,c"},
        {1033, u"plain", u"plain"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(u8(symbolKana(s(r.in), 0, r.voice)), u8(s(r.out))) << r.voice;
    EXPECT_EQ(u8(symbolKana(QStringLiteral("1+1"), 1, 1041)), u8(QStringLiteral(u"\\Map=\"1,ﾌﾟﾗｽ,1\"=\"1+1\"\\ ")));
    EXPECT_EQ(u8(symbolKana(QStringLiteral("1+1"), 1, 1033)), u8(QStringLiteral(u"\\Map=\"1,plus,1\"=\"1+1\"\\ ")));
    EXPECT_EQ(symbolKana(QStringLiteral("plain"), 1, 1033), QStringLiteral("plain"));
}
