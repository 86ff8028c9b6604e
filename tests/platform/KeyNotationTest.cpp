/*
 * Checks that parseKeyNotation turns each notation string into the expected list of strokes, with
 * one parameterized test per case. As the cases show, a stroke holds a Qt key, a modifier mask as
 * int and, for plain characters, the text that key types.
 */
#include "platform/KeyNotation.h"

#include <Qt>
#include <gtest/gtest.h>

namespace {

struct NotationCase {
    const char* keys;
    QList<KeyStroke> strokes;
};

class KeyNotationTest : public ::testing::TestWithParam<NotationCase> {};

TEST_P(KeyNotationTest, ReadsTheKeysTheProgramSends)
{
    EXPECT_EQ(parseKeyNotation(QString::fromUtf8(GetParam().keys)), GetParam().strokes);
}

// Named once so the cases can write int(ctrl) for the stroke's integer modifier field.
const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

// The cases show that a letter after ^ gives the same stroke in either case, that brace names
// ignore case and take a repeat count, that ~ is Return, that parentheses put a modifier on each
// key inside, that modified keys carry no text and that unknown names are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyNotationTest,
    ::testing::Values(
        NotationCase{"{ESC}", {{Qt::Key_Escape, 0, {}}}},
        NotationCase{"^V", {{Qt::Key_V, int(ctrl), {}}}},
        NotationCase{"^v", {{Qt::Key_V, int(ctrl), {}}}},
        NotationCase{"^{HOME}", {{Qt::Key_Home, int(ctrl), {}}}},
        NotationCase{"{left}", {{Qt::Key_Left, 0, {}}}},
        NotationCase{"{LEFT 3}", {{Qt::Key_Left, 0, {}}, {Qt::Key_Left, 0, {}}, {Qt::Key_Left, 0, {}}}},
        NotationCase{"a~", {{Qt::Key_A, 0, "a"}, {Qt::Key_Return, 0, "\r"}}},
        NotationCase{"+{TAB}", {{Qt::Key_Tab, Qt::ShiftModifier, {}}}},
        NotationCase{"{+}{}}", {{Qt::Key_Plus, 0, "+"}, {Qt::Key_BraceRight, 0, "}"}}},
        NotationCase{"^(ab)c", {{Qt::Key_A, int(ctrl), {}}, {Qt::Key_B, int(ctrl), {}}, {Qt::Key_C, 0, "c"}}},
        NotationCase{"{F3}{NOSUCHKEY}", {{Qt::Key_F3, 0, {}}}},
        NotationCase{"\xE3\x81\x82", {{Qt::Key_unknown, 0, QStringLiteral(u"あ")}}}));

} // namespace
