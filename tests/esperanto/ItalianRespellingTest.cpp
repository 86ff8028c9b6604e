#include "esperanto/ItalianRespelling.h"

#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {

QString respelled(const QString& word, int noNotationMarks = 0)
{
    return vortTAP(word, noNotationMarks != 0);
}

QString stressed(const QString& word)
{
    QString w = word;
    markStress(w);
    return w;
}

} // namespace

TEST(ItalianRespelling, WordsAsTheItalianVoiceReadsThem)
{
    const Case cases[] = {
        {u"saluton", u"saluu'ton"},
        {u"dankon", u"dan'kon"},
        {u"cxambro", u"cyamb'ro"},
        {u"kaj", u"kai"},
        {u"familio", u"familii'o"},
        {u"bonajn", u"boo'nain"},
        {u"panjo", u"panjo"},
        {u"sxipo", u"shii'po"},
        {u"jxurnalo", u"zjurnaa'lo"},
        {u"mesagxo", u"messaa'gyo"},
        {u"rozo", u"roo'hzo"},
        {u"ciuj", u"tzzii'ui"},
        {u"cxiuj", u"cii'ui"},
        {u"ankaux", u"an'kau"},
        {u"angla", u"ang'la"},
        {u"glisi", u"g'lii'si"},
        {u"scienco", u"s'tzzien'tzzo"},
        {u"svisa", u"ssvii'sa"},
        {u"zorgi", u"hzor'ghi"},
        {u"pozicio", u"pohzitzzii'o"},
        // further rules
        {u"esperanto", u"esperanto"},           // the "n'to" ending keeps no mark
        {u"esperantisto", u"esperantis'to"},
        {u"kasa", u"kaa'sa"},                   // the s follows the mark, not a vowel
        {u"c^u", u"cyu"},
        {u"cxu", u"cyu"},
        {u"hodiaux", u"hfodii'au"},
        {u"l'", u"la"},
        {u"k", u"ko"},
        {u"x", u"ikso"},
        {u"c", u"co"},
        {u"C", u"cyo"},
        {u"X", u"X"},                           // an upper-case X has no name
        {u"~", u" til'do "},                    // a leading tilde is read by name
        {u"hmmmm", u"hfomomomoo'mo"},           // no vowel: letters with o, then stressed
        {u"tttaa", u"tototoaa'a"},              // "ttt" once the word has a vowel
        {u"www.abc", u"duablavo duablavo duablavo .abtzzu"},
        {u"wwwa", u"uu'wa"},                    // the stress mark splits the www
        {u"u.s.a", u"u,so,a"},
        {u"u.s", u"u,'so"},                     // spelled "u,so", then stressed
        {u"w.c", u"vavo,'tzzo"},
        {u"a.", u"a,"},
        {u"sxi-", u"shi stree'ko "},
        {u"a\\b", u"a eeno b"},
        {u"a^", u"a"},                          // a stray circumflex is dropped before reading
        {u"3", u"tri"},
        {u"3a", u"tria"},
        {u"6a", u"se'sa"},
        {u"3.5", u" tri , punkto ,  kvin ,"},
        {u"07", u"nulo sep "},                  // a leading zero: digit by digit
        {u"a1b", u"aunu b"},
        {u"", u""},
        {u"?", u"?"},
        {u"\u65e5\u672c", u"\u65e5\u672c"},     // characters no rule knows pass through
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(respelled(s(c.in))), u8(s(c.out))) << u8(s(c.in));
}

TEST(ItalianRespelling, HNotationOnlyInAChunkWithoutOtherMarks)
{
    EXPECT_EQ(u8(respelled(QStringLiteral("shipo"), 1)), u8(QStringLiteral("shii'po")));
    EXPECT_EQ(u8(respelled(QStringLiteral("chambro"), 1)), u8(QStringLiteral("cyamb'ro")));
    EXPECT_EQ(u8(respelled(QStringLiteral("flughaveno"), 1)), u8(QStringLiteral("flughfavee'no")));
    // With x-notation in the chunk "sh" is two letters.
    EXPECT_EQ(u8(respelled(QStringLiteral("shipo"), 0)), u8(QStringLiteral("sfhii'po")));
}

TEST(ItalianRespelling, StressMarks)
{
    const Case cases[] = {
        {u"familio", u"familii'o"},
        {u"lernejo", u"lernee'jo"},
        {u"lingvo", u"ling'vo"},
        {u"amiko", u"amii'ko"},
        {u"bonajn", u"boo'najn"},
        {u"saluton", u"saluu'ton"},
        {u"domo", u"doo'mo"},
        {u"Ciuj", u"Cii'uj"},
        {u"hodiaU", u"hodii'aU"},
        {u"esperanto", u"esperanto"},
        {u"panjo", u"panjo"},                // consonant + j + vowel at the end: unmarked
        {u"panjoj", u"panjoj"},
        {u"panjon", u"panjon"},
        {u"panjojn", u"panjojn"},
        {u"kaj", u"kaj"},                    // three letters: never marked
        {u"ekzo", u"ek'zo"},
        {u"ekxo", u"ekxo"},                  // x is no consonant of the stress rule
        {u"abco", u"ab'co"},
        {u"ebo", u"ebo"},                    // the consonant before the last vowel is the second letter
        {u"bolt", u"bolt"},                   // a consonant in first place before the vowel
        {u"chaos", u"Caa'os"},               // the first "ch" is C
        {u"la.b", u"la .b"},
        {u"abc.", u"abc . "},                // nothing after the dot
        {u"ab.", u"ab."},                    // three letters: left alone
        {u"abc.de", u"abc . 'de"},           // the mark after the dot sorts below "a"
        {u"b.bc", u"bo .bc"},                // a single consonant before a dot is named
        {u"ab..c", u"ab .  .c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(stressed(s(c.in))), u8(s(c.out))) << u8(s(c.in));
}
