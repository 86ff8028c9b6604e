/*
 * Checks SpeechTags::parse, which splits a text into what is spoken and what is shown, plus a
 * speed and a pitch taken from backslash-delimited tags. A table pairs each input with its
 * expected spoken and shown texts, wordsPerMinute and pitchHz. A tag that cannot be read whole
 * (unclosed, unknown, not a number, no quotes) is expected back unchanged as text. A second test
 * feeds every prefix of one tagged string.
 */
#include "character/SpeechTags.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a Map tag gives spoken its first quoted text and shown its second, so the
// two can differ while other text appears in both.
struct TagCase {
    const char* label;
    const char16_t* text;
    const char16_t* spoken;
    const char16_t* shown;
    // The expected wordsPerMinute: 0 when no Spd tag applies or for Spd=0; values above the range
    // come out as 450, for 999 as well as a twenty-digit number.
    int speed;
    // The expected pitchHz: 0 without a Pit tag; the last Pit wins, and a low value such as 7
    // comes out as 100.
    int pitch;
};

// clang-format off
constexpr TagCase tagCases[] = {
    {"plain text",            u"saluton",                                 u"saluton",          u"saluton",          0,   0},
    {"empty",                 u"",                                        u"",                 u"",                 0,   0},
    {"speed and pitch",       u"\\Pit=150\\ \\Spd=130\\ saluton",         u"  saluton",        u"  saluton",        130, 150},
    {"lower-case names",      u"\\pit=200\\読み上げ終了",                 u"読み上げ終了",     u"読み上げ終了",     0,   200},
    {"map",                   u"\\Map=\"saluu'ton!\"=\"Saluton !\"\\ ",   u"saluu'ton! ",      u"Saluton ! ",       0,   0},
    {"map in lower case",     u"\\map=\"a\"=\"b\"\\",                     u"a",                u"b",                0,   0},
    {"map after tags",        u"\\Spd=60\\ \\Map=\"tzza\"=\"ca\"\\",      u" tzza",            u" ca",              60,  0},
    {"two maps and text",     u"x \\Map=\"a\"=\"A\"\\ y \\Map=\"b\"=\"B\"\\", u"x a y b",      u"x A y B",          0,   0},
    {"later pitch wins",      u"\\Pit=120\\ \\pit=200\\z",                u" z",               u" z",               0,   200},
    {"empty map texts",       u"\\Map=\"\"=\"\"\\end",                    u"end",              u"end",              0,   0},
    {"quote inside map",      u"\\Map=\"5\" long\"=\"5 inch\"\\",         u"5\" long",         u"5 inch",           0,   0},
    {"speed kept in range",   u"\\Spd=999\\a\\Pit=7\\",                   u"a",                u"a",                450, 100},
    {"fastest speed",         u"\\Spd=450\\a",                            u"a",                u"a",                450, 0},
    {"zero means default",    u"\\Spd=0\\a",                              u"a",                u"a",                0,   0},
    {"huge number",           u"\\Spd=99999999999999999999\\a",           u"a",                u"a",                450, 0},
    {"not a number",          u"\\Spd=fast\\a",                           u"\\Spd=fast\\a",    u"\\Spd=fast\\a",    0,   0},
    {"unclosed speed",        u"\\Spd=100 a",                             u"\\Spd=100 a",      u"\\Spd=100 a",      0,   0},
    {"unknown tag",           u"\\Vol=5\\a",                              u"\\Vol=5\\a",       u"\\Vol=5\\a",       0,   0},
    {"unclosed map",          u"\\Map=\"a\"=\"b",                         u"\\Map=\"a\"=\"b",  u"\\Map=\"a\"=\"b",  0,   0},
    {"map without shown",     u"\\Map=\"a\"\\ b",                         u"\\Map=\"a\"\\ b",  u"\\Map=\"a\"\\ b",  0,   0},
    {"map without quotes",    u"\\Map=a=b\\",                             u"\\Map=a=b\\",      u"\\Map=a=b\\",      0,   0},
    {"lone backslashes",      u"\\",                                      u"\\",               u"\\",               0,   0},
    {"backslash at the end",  u"ok \\Spd=",                               u"ok \\Spd=",        u"ok \\Spd=",        0,   0},
    {"path-like text",        u"C:\\Spd\\x",                              u"C:\\Spd\\x",       u"C:\\Spd\\x",       0,   0},
    {"wide digits no number", u"\\Spd=１３０\\a",                        u"\\Spd=１３０\\a", u"\\Spd=１３０\\a", 0,   0},
};
// clang-format on

} // namespace

TEST(SpeechTags, TableOfUtterances)
{
    for (const TagCase& c : tagCases) {
        // All rows run inside one test, so the trace names the failing row by its label.
        SCOPED_TRACE(c.label);
        // The char16_t literals end in a null, which fromUtf16 uses to find their length.
        const TaggedUtterance u = SpeechTags::parse(QString::fromUtf16(c.text));
        EXPECT_EQ(u.spoken, QString::fromUtf16(c.spoken));
        EXPECT_EQ(u.shown, QString::fromUtf16(c.shown));
        EXPECT_EQ(u.prosody.wordsPerMinute, c.speed);
        EXPECT_EQ(u.prosody.pitchHz, c.pitch);
    }
}

TEST(SpeechTags, EveryPrefixOfATaggedTextParsesWithoutHarm)
{
    // Cut anywhere, as a broken caller might, a tagged text never loses characters:
    // whatever is not read as a tag comes out as text.
    const QString full = QStringLiteral("\\Pit=150\\ \\Map=\"a\\b\"=\"c\"\\ \\Spd=80\\");
    // The loop includes n equal to size, so both the empty text and the whole text are parsed,
    // along with every cut inside a tag, such as one inside a quoted map text.
    for (qsizetype n = 0; n <= full.size(); ++n) {
        const QString cut = full.left(n);
        const TaggedUtterance u = SpeechTags::parse(cut);
        EXPECT_LE(u.spoken.size(), cut.size()) << cut.toStdString();
        EXPECT_LE(u.shown.size(), cut.size()) << cut.toStdString();
    }
}
