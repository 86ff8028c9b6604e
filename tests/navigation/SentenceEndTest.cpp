/*
 * Checks bunend on a character (c1), the two characters after it (c2) and the four after it (c4).
 * The result is 0 where no sentence ends, and 1 to 4 where one does.
 */
#include "navigation/SentenceStep.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {

// Three views of the text at one place, and the bunend result expected for them.
struct EndCase {
    const char16_t* c1;
    const char16_t* c2;
    const char16_t* c4;
    int ends;
};

TEST(SentenceEnd, EndMarksBlankLinesAndWhatFollows)
{
    // Japanese marks end a sentence at once, and so does the end of the text. A Western mark needs
    // a blank or a line break after it. A point before digits, a colon before digits, "!" before
    // more "!", and ";" never end one.
    const EndCase cases[] = {
        {u"。", u"明日", u"明日も。", 1},
        {u"。", u"\r\n", u"\r\n明日", 3},
        {u"？", u"", u"", 1},
        {u"！", u" x", u" x", 1},
        {u"｡", u"a", u"a", 1},
        {u"", u"", u"", 1}, // past the end
        {u"a", u"\r\n", u"\r\n\r\n", 4},
        {u"。", u"\r\n", u"\r\n\r\n", 3}, // a Japanese mark first
        {u".", u"\r\n", u"\r\n\r\n", 4},  // before a blank line a Western mark counts the blank line
        {u".", u" W", u" Wor", 2},
        {u".", u"\r\n", u"\r\nWo", 3},
        {u".", u"14", u"14 o", 0},
        {u".", u"", u"", 0},
        {u"?", u" ", u" ", 2},
        {u"!", u"!!", u"!! x", 0},
        {u":", u"30", u"30 h", 0},
        {u":", u" x", u" x", 2},
        {u";", u" x", u" x", 0},
        {u"a", u"\r\n", u"\r\nb", 0},
        {u"\n", u"\r\n", u"\r\n\r\n", 4},
    };
    for (const EndCase& c : cases)
        EXPECT_EQ(bunend(QStringView(c.c1), QStringView(c.c2), QStringView(c.c4)), c.ends)
            << u8(s(c.c1)) << "|" << u8(s(c.c2));
}

} // namespace
