#include "platform/qt/MainTextEdit.h"
#include "platform/qt/QtTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct TextBoxFixture : ::testing::Test {
    MainTextEdit edit;
    QtTextBox box{&edit};
};

const QString threeLines = QStringLiteral("ab\r\ncde\r\n\r\nf");

using TextBoxOffsets = TextBoxFixture;

TEST_F(TextBoxOffsets, TextAndLengthCountEachLineBreakAsCrLf)
{
    box.setText(threeLines);
    EXPECT_EQ(edit.document()->blockCount(), 4);
    EXPECT_EQ(box.text(), threeLines);
    EXPECT_EQ(box.length(), 12);
}

TEST_F(TextBoxOffsets, LoneCrAndLfBecomeCrLf)
{
    box.setText(QStringLiteral("a\nb\rc"));
    EXPECT_EQ(box.text(), QStringLiteral("a\r\nb\r\nc"));
}

TEST_F(TextBoxOffsets, ConversionsMatchTheTextForEveryOffset)
{
    box.setText(threeLines);
    // offset -> the editor position of the same character, and back.
    const int expected[] = {0, 1, 2, 2, 3, 4, 5, 6, 6, 7, 7, 8, 9};
    for (int offset = 0; offset <= 12; ++offset)
        EXPECT_EQ(box.toPosition(offset), expected[offset]) << "offset " << offset;
    for (int offset : {0, 1, 2, 4, 5, 6, 7, 9, 11, 12})
        EXPECT_EQ(box.toOffset(box.toPosition(offset)), offset) << "offset " << offset;
    EXPECT_EQ(box.toPosition(99), 9);
}

TEST_F(TextBoxOffsets, SelectionAcrossLines)
{
    box.setText(threeLines);
    box.setSelection(1, 6); // "b\r\ncde"
    EXPECT_EQ(box.selStart(), 1);
    EXPECT_EQ(box.selLength(), 6);
    EXPECT_EQ(box.selectedText(), QStringLiteral("b\r\ncde"));
    EXPECT_EQ(edit.textCursor().selectionStart(), 1);
    EXPECT_EQ(edit.textCursor().selectionEnd(), 6);

    box.setSelection(4, 8); // from "c" to the end, over the blank line
    EXPECT_EQ(box.selectedText(), QStringLiteral("cde\r\n\r\nf"));
    EXPECT_EQ(box.selLength(), 8);
}

TEST_F(TextBoxOffsets, SelectionIsClampedLikeTheClassicTextBox)
{
    box.setText(threeLines);
    box.setSelection(50, 3);
    EXPECT_EQ(box.selStart(), 12);
    EXPECT_EQ(box.selLength(), 0);
    box.setSelection(10, 50);
    EXPECT_EQ(box.selectedText(), QStringLiteral("\r\nf"));
    box.setSelection(-3, 2);
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selectedText(), QStringLiteral("ab"));
    // The caret is the selection's start whichever way it was made.
    QTextCursor backwards(edit.document());
    backwards.setPosition(6);
    backwards.setPosition(3, QTextCursor::KeepAnchor);
    edit.setTextCursor(backwards);
    EXPECT_EQ(box.selStart(), 4);
    EXPECT_EQ(box.selLength(), 3);
}

TEST_F(TextBoxOffsets, LongDocumentOfShortAndBlankLines)
{
    // 6,000 lines of varied length, many of them empty: every line start and end
    // converts both ways.
    QString text;
    QList<int> lineStarts;
    for (int i = 0; i < 6000; ++i) {
        lineStarts << int(text.size());
        text += QString(i % 7, QLatin1Char('x'));
        if (i < 5999)
            text += QStringLiteral("\r\n");
    }
    box.setText(text);
    ASSERT_EQ(box.length(), text.size());
    for (int i = 0; i < lineStarts.size(); i += 37) {
        const int start = lineStarts[i];
        const QTextBlock block = edit.document()->findBlockByNumber(i);
        EXPECT_EQ(box.toPosition(start), block.position()) << "line " << i;
        EXPECT_EQ(box.toOffset(block.position()), start) << "line " << i;
        EXPECT_EQ(box.toPosition(start + i % 7), block.position() + i % 7) << "line end " << i;
    }
    box.setSelection(lineStarts[4000] + 1, 20);
    EXPECT_EQ(box.selectedText(), text.mid(lineStarts[4000] + 1, 20));
}

TEST_F(TextBoxOffsets, HoldsAnyAmountOfTextAndCutsOnlyOverlongLines)
{
    // Far more than the classic box's 65,000 characters, in ordinary lines: all of it.
    QString lines;
    while (lines.size() < 300000)
        lines += QStringLiteral(u"Ĉu vi parolas Esperanton? 日本語です。\r\n");
    box.setText(lines);
    EXPECT_EQ(box.length(), lines.size());
    EXPECT_EQ(box.text(), lines);

    // A line longer than TextBox::longestLine goes on in the next line; no character is lost.
    box.setText(QString(TextBox::longestLine + 5, QLatin1Char('y')));
    EXPECT_EQ(box.text(), QString(TextBox::longestLine, QLatin1Char('y')) + QStringLiteral("\r\nyyyyy"));
    // The cut never parts a surrogate pair.
    const QString pair = QStringLiteral(u"\U0001F600");
    box.setText(QString(TextBox::longestLine - 1, QLatin1Char('z')) + pair + QStringLiteral("z"));
    EXPECT_EQ(box.text(), QString(TextBox::longestLine - 1, QLatin1Char('z')) + QStringLiteral("\r\n") + pair + QStringLiteral("z"));
}

TEST_F(TextBoxOffsets, PasteTakesTheWholeClipboardAndTypingGoesOn)
{
    QString big;
    while (big.size() < 200000)
        big += QStringLiteral("saluton al vi\r\n");
    box.setText(QStringLiteral("<>"));
    box.setSelection(1, 0);
    auto* data = new QMimeData;
    data->setText(big);
    QGuiApplication::clipboard()->setMimeData(data);
    edit.paste();
    EXPECT_EQ(box.text(), QStringLiteral("<") + big + QStringLiteral(">"));
    EXPECT_EQ(box.selStart(), 1 + big.size());
    QTest::keyClick(&edit, Qt::Key_Z);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(box.text(), QStringLiteral("<") + big + QStringLiteral("z\r\n>"));
}

// The whole text is kept between edits (Read asks for it every time): every kind of edit
// shows in it at once.
TEST_F(TextBoxOffsets, TheWholeTextFollowsEveryEdit)
{
    box.setText(threeLines);
    ASSERT_EQ(box.text(), threeLines);
    box.setSelection(2, 0);
    QTest::keyClick(&edit, Qt::Key_Z);
    EXPECT_EQ(box.text(), QStringLiteral("abz\r\ncde\r\n\r\nf"));
    edit.undo();
    EXPECT_EQ(box.text(), threeLines);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QString());
    box.setText(QStringLiteral("x"));
    EXPECT_EQ(box.text(), QStringLiteral("x"));
}

TEST_F(TextBoxOffsets, ShiftEnterMakesAnOrdinaryLineBreak)
{
    box.setText(QStringLiteral("ab"));
    box.setSelection(1, 0);
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(box.text(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(box.selStart(), 3);
}

TEST_F(TextBoxFixture, KeyHookRunsBeforeTheWidgetAndCanSwallowTheKey)
{
    box.setText(QStringLiteral("abc"));
    box.setSelection(1, 0);
    QList<int> caretsSeen;
    box.setKeyDownHook([&](int key, int modifiers) {
        caretsSeen << box.selStart();
        return key == Qt::Key_X && (modifiers & Qt::ControlModifier) == 0;
    });
    QTest::keyClick(&edit, Qt::Key_Right);
    QTest::keyClick(&edit, Qt::Key_X);
    QTest::keyClick(&edit, Qt::Key_Y);
    // The hook saw the caret before each key moved it.
    EXPECT_EQ(caretsSeen, (QList<int>{1, 2, 2}));
    EXPECT_EQ(box.text(), QStringLiteral("abyc"));
}

TEST_F(TextBoxOffsets, MidGivesTheSamePiecesAsTheWholeText)
{
    box.setText(threeLines);
    for (int start = -1; start <= 13; ++start)
        for (int length = -1; length <= 13; ++length)
            EXPECT_EQ(box.mid(start, length), threeLines.mid(std::clamp(start, 0, 12), std::max(length, 0)))
                << start << "," << length;
}

// Right and Left over a selection step from its end or start, as the classic text box
// does; without a selection, and with Shift, the editor moves as it always does.
TEST_F(TextBoxOffsets, ArrowsStepFromTheSelectionLikeTheClassicTextBox)
{
    struct Step {
        int start, length;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int caret, selected;
    };
    const Step steps[] = {
        {0, 1, Qt::Key_Right, Qt::NoModifier, 2, 0},
        {1, 0, Qt::Key_Right, Qt::NoModifier, 2, 0},
        {0, 2, Qt::Key_Right, Qt::NoModifier, 4, 0},   // past the whole line break
        {4, 3, Qt::Key_Right, Qt::NoModifier, 9, 0},   // from the end of "cde" over the break
        {5, 2, Qt::Key_Left, Qt::NoModifier, 4, 0},
        {4, 2, Qt::Key_Left, Qt::NoModifier, 2, 0},    // back over the line break
        {0, 2, Qt::Key_Left, Qt::NoModifier, 0, 0},
        {10, 2, Qt::Key_Right, Qt::NoModifier, 12, 0}, // at the end it stays there
        {0, 1, Qt::Key_Right, Qt::ShiftModifier, 0, 2},
    };
    box.setText(threeLines);
    for (const Step& st : steps) {
        box.setSelection(st.start, st.length);
        QTest::keyClick(&edit, st.key, st.modifiers);
        EXPECT_EQ(box.selStart(), st.caret) << st.start << "+" << st.length;
        EXPECT_EQ(box.selLength(), st.selected) << st.start << "+" << st.length;
    }
}

// A paste from the clipboard puts in the hook's text, the clipboard staying as it is;
// without text from the hook the editor pastes as usual.
TEST_F(TextBoxFixture, APasteTakesTheHooksTextAndLeavesTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    box.setText(QStringLiteral("ab"));
    box.setSelection(1, 0);
    std::optional<QString> given = QStringLiteral("one\r\ntwo");
    box.setPasteHook([&] { return given; });
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("aone\r\ntwob"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));

    given.reset();
    box.setText(QStringLiteral("ab"));
    box.setSelection(2, 0);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("abclip"));
}

} // namespace
