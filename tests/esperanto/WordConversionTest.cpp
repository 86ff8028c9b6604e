#include "esperanto/ItalianRespelling.h"
#include "esperanto/WordConversion.h"
#include "japanese/VortK.h"

#include "support/Fakes.h"
#include "support/TraceCapture.h"

#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {

QString converted(const QString& piece, ConvMode mode, ConvMode convMode = ConvMode::italian, int languageSetting = 0)
{
    FakeWorld world;
    world.ctx.state.convMode = convMode;
    world.ctx.state.languageSetting = languageSetting;
    return henkan(world.ctx, piece, mode, mode == ConvMode::italian ? italianRespelling : katakanaTranscription);
}

} // namespace

TEST(WordConversion, PiecesForTheItalianVoice)
{
    // The trailing blanks count: a piece of one word ends with an empty word.
    const Case cases[] = {
        {u"saluton", u"saluu'ton  "},
        {u"s-ro", u"sinjoo'ro  "},
        {u"ekz", u"elhzemp'lo  "},
        {u"la amiko", u"la , amii'ko "},
        {u"kun amiko", u"kun, amii'ko "},
        {u"bonan tagon.", u"boo'nan taa'gon . "},
        {u"mi havas 3 pomojn", u"mi hfaa'vas tri poo'moin "},
        {u"tio estas bona, cxu ne?", u"tio es'tas boo'na , cyu ne? "},
        // further rules
        {u"antau", u"an'tau  "},                          // final "au" is read with ŭ
        {u"kgm", u"ko go 'mo   "},                         // three consonants: spelled
        {u"ktp", u"kai tiel p'lu  "},                     // expanded, then read as one word
        {u"a=b", u"a ,egalsig'no bo  "},                    // a lone b is spelled "bo "
        {u"(vidu)", u" . vii'du . "},                       // the piece now starts with a blank: an empty first word
        {u"5-10", u"kvin  stree'ko unu nulo   "},
        {u"cxi-tie", u"citii'e  "},
        {u"3-a", u"tria  "},
        {u"ho!", u"hfo ! "},
        {u"l'", u"la  "},
        {u"de l'amiko", u"del, amii'ko "},
        {u"  saluton  ", u"saluu'ton  "},
        {u"", u"  "},                                      // two empty words
        {u"a\tb\xd800", u"a\tb\xd800  "},                  // unknown characters pass through
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(converted(s(c.in), ConvMode::italian)), u8(s(c.out))) << u8(s(c.in));
}

TEST(WordConversion, ElidedArticleJoinsOnlyInTheMixedSetting)
{
    EXPECT_EQ(u8(converted(QStringLiteral("de l'amiko"), ConvMode::italian, ConvMode::italian, 2)), u8(QStringLiteral("de l'amii'ko ")));
}

TEST(WordConversion, PiecesForTheJapaneseVoice)
{
    const Case cases[] = {
        {u"saluton", u"サルートン"},                          // the empty last word drops the separator
        {u"(vidu)", u"。ヴィードゥ。"},                       // full stops become 。 and attach
        {u"bonan tagon.", u"ボーナン, ターゴン。"},
        {u"tio estas bona, cxu ne?", u"ティーオ, エスタス, ボーナ、チュ, ネ?, "},
        {u"mi havas 3 pomojn", u"ミ, ハーヴァス, トゥリ, ポーモイン, "},
        {u"a@b", u"ア, ヘリーコ, ボ, "},                      // spelled with single blanks
        {u"ktp", u"カイ ティエル プル"},
        {u"\u65e5\u672c saluton", u"\u65e5\u672c saluton"}, // Japanese text is left to the Japanese voice
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(converted(s(c.in), ConvMode::japanese, ConvMode::japanese)), u8(s(c.out))) << u8(s(c.in));
}

// Each word's routine is traced with the word and what the word before it became.
TEST(WordConversion, EveryWordAskedForItsVoiceThroughTheCharacterRoutine)
{
    FakeWorld world;
    const QString log = traceOf(world.ctx, [&] {
        henkan(world.ctx, QStringLiteral("la amiko"), ConvMode::italian, italianRespelling);
        world.ctx.state.convMode = ConvMode::japanese;
        henkan(world.ctx, QStringLiteral("saluton"), ConvMode::japanese, katakanaTranscription);
    });
    const QStringList lines = log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList ours;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1StringView("henkan")) || line.startsWith(QLatin1StringView("Genie Sub"))
            || line.startsWith(QLatin1StringView("vort")))
            ours << line.chopped(22); // the two blanks and twenty plus signs
    const QStringList expected = {
        QStringLiteral("henkan  la amiko|"),
        QStringLiteral("Genie SubID| 1040|henkan"),
        QStringLiteral("vortTAP  la|"),
        QStringLiteral("Genie SubID| 1040|henkan"),
        QStringLiteral("vortTAP  amiko|la"),
        QStringLiteral("henkan-out=la , amii'ko "),
        QStringLiteral("henkan  saluton|"),
        QStringLiteral("Genie SubID| 1041|henkan"), // saluton and the empty last word
        QStringLiteral("vortK  saluton|"),
        QStringLiteral("Genie SubID| 1041|henkan"),
        QString::fromUtf16(u"vortK  |サルートン"),
        QString::fromUtf16(u"henkan-out=サルートン"),
    };
    EXPECT_EQ(ours, expected) << u8(ours.join(QLatin1Char('\n')));
    EXPECT_EQ(u8(world.ctx.state.requestedLanguageId), u8(QStringLiteral(" 1041")));
    EXPECT_TRUE(world.character.calls.isEmpty()); // nothing is spoken here
}

TEST(WordConversion, JoiningRulesBetweenWords)
{
    const Case italian[] = {
        {u"kacxo", u"kaacyo  "},               // no stress mark before a final "cyo"
        {u"pagxo", u"paagyo  "},
        {u"ok ok", u"ok, ok "},                // consonant, then a vowel: a pause
        {u"ili iras", u"ili , ii'ras "},        // the same letter across the gap: a pause
        {u"sed 'a", u"sed, 'a "},              // an apostrophe counts as a vowel there
        {u"\u65e5\u672c saluton", u"\u65e5\u672c saluu'ton "}, // the Italian voice converts it all
    };
    for (const Case& c : italian)
        EXPECT_EQ(u8(converted(s(c.in), ConvMode::italian)), u8(s(c.out))) << u8(s(c.in));
    // Before any Japanese reading, a Japanese piece goes through vortK too.
    EXPECT_EQ(u8(converted(QString::fromUtf16(u"\u65e5 a"), ConvMode::japanese, ConvMode::italian)), u8(QString::fromUtf16(u"\u65e5, ア, ")));
}

TEST(WordConversion, SymbolPasses)
{
    const Case brackets[] = {
        {u"(vidu)", u". vidu . "},
        {u"  \"a\" [b]  ", u". a .   . b ."},     // trimmed again by the rows after "]"
        {u"a(b", u"a . b"},
        {u"   ", u""},
        {u"", u""},
    };
    for (const Case& c : brackets) {
        QString t = s(c.in);
        symbolPass(t, 1);
        EXPECT_EQ(u8(t), u8(s(c.out))) << u8(s(c.in));
    }
    const Case symbols[] = {
        {u"a=b", u"a ,egalsigno b"},
        {u"@x", u"heliko  x"},
        {u"1+1=2", u"1 pluso  1 ,egalsigno 2"},
        {u"a:b/c", u"a . b ,oblikvo, c"},
        {u"50% *#|$", u"50 procento    asterisko   dieso   vertikalo  dolarosigno"},
        {u"<a>", u"malpriosigno a priosigno"},
        {u"==", u",egalsigno  ,egalsigno"},
        {u"a (b)", u"a (b)"},                  // brackets belong to pass 1
    };
    for (const Case& c : symbols) {
        QString t = s(c.in);
        symbolPass(t, 2);
        EXPECT_EQ(u8(t), u8(s(c.out))) << u8(s(c.in));
    }
}

TEST(WordConversion, AbbreviationsAndConsonantWords)
{
    const Case cases[] = {
        {u"s-ro", u"sinjoro"},        {u"s-ino", u"sinjorino"},   {u"n-ro", u"numero"},
        {u"d-ro", u"doktoro"},        {u"prof", u"profesoro"},    {u"ktp", u"kaj tiel plu"},
        {u"ekz", u"elzemplo"},        {u"k.a", u"kaj aliiaj"},    {u"t.e", u"tio estas"},
        {u"e-isto", u"esperantisto"}, {u"t.n", u"tiel nomata"},   {u"bv", u"bonvolu"},
        {u"p.s", u"postskribo"},      {u"k.c", u"kaj certaj"},    {u"s-ano", u"samideano"},
        {u"e-o", u"esperanto"},       {u"s-anoj", u"samideanoj"}, {u"utc", u"utoco."},
        {u"k.t.p", u"kaj tiel plu"},  {u"uk", u"uko"},            {u"s-roj", u"sinjoroj"},
        {u"s-inoj", u"sinjorinoj"},   {u"i.a", u"interalie"},     {u"e-on", u"esperanton"},
        {u"e-istoj", u"esperantistoj"}, {u"prez", u"prezidanto"}, {u"esp-isto", u"esperantisto"},
        {u"esp-o", u"esperanto"},     {u"e-istino", u"esperantistino"},
        // not in the table
        {u"S-ro", u"S-ro"},           {u"ktp.", u"ktp."},
        {u"kg", u"ko go "},           {u"tv", u"to vo "},         {u"kgm", u"ko go mo "},
        {u"wc", u"vavo co "},         {u"bcdf", u"bo co do fo "},
        {u"bcdfg", u"bcdfg"},         // five letters are not spelled
        {u"qx", u"qx"},               // q and x are no consonants of this rule
        {u"", u""},
    };
    for (const Case& c : cases) {
        QString w = s(c.in);
        expandAbbreviation(w);
        EXPECT_EQ(u8(w), u8(s(c.out))) << u8(s(c.in));
    }
}

TEST(WordConversion, HyphensJoinWords)
{
    const Case cases[] = {
        {u"cxi-tie", u"cxitie"}, {u"3-a", u"3a"}, {u"5-10", u"5 streko 10"}, {u"a-", u"a-"},
        {u"-", u"-"},            {u"--", u"-"},   {u"a--5", u"a streko 5"},  {u"-5", u" streko 5"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        QString w = s(c.in);
        joinHyphens(w);
        EXPECT_EQ(u8(w), u8(s(c.out))) << u8(s(c.in));
    }
}
