#include "esperanto/WordConversion.h"

#include "fakes/Fakes.h"

#include "Utf8.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char16_t* in;
    const char16_t* out;
};

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

QString converted(const QString& piece, int mode, int convMode = 1, int languageSetting = 0)
{
    FakeWorld world;
    world.ctx.state.convMode = convMode;
    world.ctx.state.languageSetting = languageSetting;
    QString result = QStringLiteral("stale");
    henkan(world.ctx, piece, result, mode);
    return result;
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(converted(s(c.in), 1)), u8(s(c.out))) << u8(s(c.in));
}

TEST(WordConversion, ElidedArticleJoinsOnlyInTheMixedSetting)
{
    EXPECT_EQ(u8(converted(QStringLiteral("de l'amiko"), 1, 1, 2)), u8(QStringLiteral("de l'amii'ko ")));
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
        EXPECT_EQ(u8(converted(s(c.in), 0, 3)), u8(s(c.out))) << u8(s(c.in));
}
