#include "esperanto/AccentedLetters.h"

#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {

struct MarkCase {
    const char16_t* word;
    int noNotationMarks;
    const char16_t* marked;
};

QString marked(const QString& word, int noNotationMarks)
{
    QString w = word;
    markAccentedLetters(noNotationMarks != 0, w);
    return w;
}

} // namespace

TEST(AccentedLetters, NotationsBecomeUpperCaseLetters)
{
    const MarkCase cases[] = {
        {u"cxu", 0, u"Cu"},
        {u"c^u", 0, u"Cu"},
        {u"gxis", 0, u"Gis"},
        {u"hxoro", 0, u"Horo"},
        {u"jxurnalo", 0, u"Jurnalo"},
        {u"sxipo", 0, u"Sipo"},
        {u"ankaux", 0, u"ankaU"},
        {u"ankau~", 0, u"ankaU"},
        {u"anka^u", 0, u"ankau"},       // a stray circumflex is dropped
        {u"ankau^", 0, u"ankaU"},
        {u"a~b", 0, u"a b"},            // a tilde not after u is a pause
        {u"~ab~", 0, u"~ab~"},          // a leading tilde stops the tilde rule
        {u"u~~", 0, u"U "},             // the second tilde now follows U, not u
        {u"x", 0, u"x"},                // first position is never a mark
        {u"xxx", 0, u"xXX"},
        {u"taxio", 0, u"taXio"},
        {u"cxx", 0, u"Cx"},             // the character after a pair is not looked at again
        {u"c^^", 0, u"C^"},
        {u"a^^b", 0, u"a^b"},
        {u"^^", 0, u"^"},
        {u"chiama", 0, u"Ciama"},       // first "chi" only, in an x-notation chunk
        {u"chichi", 0, u"Cichi"},
        {u"sxhi", 0, u"Shi"},           // h-notation not honoured with x-marks
        {u"shipo", 0, u"shipo"},
        {u"shipo", 1, u"Sipo"},         // h-notation only in a chunk without x or ^
        {u"chambro", 1, u"Cambro"},
        {u"ghi", 1, u"Gi"},
        {u"hhoro", 1, u"Horo"},
        {u"jhurnalo", 1, u"Jurnalo"},
        {u"chichi", 1, u"CiCi"},
        {u"chh", 1, u"Ch"},             // the second h follows C, which is no base letter
        {u"hhh", 1, u"Hh"},
        {u"h", 1, u"h"},
        {u"flughaveno", 1, u"flughaveno"},
        {u"sxhi", 1, u"Shi"},
    };
    for (const MarkCase& c : cases)
        EXPECT_EQ(u8(marked(QString::fromUtf16(c.word), c.noNotationMarks)), u8(QString::fromUtf16(c.marked)))
            << QString::fromUtf16(c.word).toStdString() << " / " << c.noNotationMarks;
}
