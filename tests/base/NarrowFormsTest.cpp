/*
 * Passes each full-width case through narrowForms and compares UTF-8 results; characters without
 * half-width forms, such as ガ and ￥, pass unchanged, keeping length.
 */
#include "base/NarrowForms.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

TEST(NarrowForms, FullWidthFormsBecomeHalfWidthAndTheLengthStays)
{
    const Case cases[] = {
        {u"！～ＡｚＺ０９", u"!~AzZ09"},
        {u"　、。「」・ー゛゜", u" ､｡｢｣･ｰﾞﾟ"},
        {u"ガ漢字abc\r\n", u"ガ漢字abc\r\n"}, // no half-width form of their own here
        {u"￥＼", u"￥\\"},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(narrowForms(s(c.in))), u8(s(c.out)));
}
