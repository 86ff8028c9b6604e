// F2 and F3 through their keys: line by line forward and back, the empty lines read
// with the line before them, the ends announced.

#include "navigation/ArrowKeys.h"
#include "navigation/qt/NavigationWindow.h"
#include "platform/qt/QtKeySender.h"

#include <QPushButton>

namespace {

struct LineReading : NavigationWindow {
    // The state a paste leaves: the next F2 or F3 starts at the top.
    void pasted(const QString& text)
    {
        start(text, 0, ReadUnit::chunk);
        AppState& st = w.ctx.state;
        st.lineSegmentFromTop = 1;
        st.lineSegmentEnd = 0;
        st.lineSegmentStart = 0;
    }
    void key(Qt::Key k, QWidget* from = nullptr) { QTest::keyClick(from ? from : window->textEdit(), k); }
    QString selected() { return box().selectedText(); }
};

TEST_F(LineReading, F2WalksForwardAndF3Back)
{
    pasted(s(u"ab\r\n\r\ncd"));
    key(Qt::Key_F2);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:ab\r\n\r\n"})));
    EXPECT_EQ(u8(selected()), u8(s(u"ab\r\n\r\n")));
    key(Qt::Key_F2);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:ab\r\n\r\n", u"read:cd"})));
    forget();
    key(Qt::Key_F2);
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_EQ(w.character.calls, QStringList{s(u"speak:最後です。")});
    EXPECT_EQ(u8(selected()), "cd");

    forget();
    key(Qt::Key_F3);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:ab\r\n\r\n"})));
    forget();
    key(Qt::Key_F3);
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_EQ(w.character.calls, QStringList{s(u"speak:先頭です。")});
    EXPECT_EQ(u8(selected()), u8(s(u"ab\r\n\r\n")));
}

TEST_F(LineReading, ALastLineWithoutLineBreakIsReadThenTheEndIsSaid)
{
    pasted(s(u"Unu\r\nDu\r\nTri"));
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_F2);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:Unu\r\n", u"read:Du\r\n", u"read:Tri"})));
    EXPECT_EQ(spoken().last(), s(u"最後です。"));
    forget();
    key(Qt::Key_F3);
    key(Qt::Key_F3);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:Du\r\n", u"read:Unu\r\n"})));
}

TEST_F(LineReading, TheEndsAreSaidOnlyWhileTheCharacterIsShown)
{
    // Shown only while reading: gone again once the line has been read.
    pasted(s(u"ab"));
    w.ctx.state.characterVisibility = CharacterVisibility::whileReading;
    w.ctx.state.characterShown = 0;
    key(Qt::Key_F3);
    EXPECT_TRUE(spoken().isEmpty());
    key(Qt::Key_F2);
    ASSERT_EQ(w.ctx.state.characterShown, 0);
    forget();
    key(Qt::Key_F2);
    EXPECT_TRUE(w.character.calls.isEmpty());
}

TEST_F(LineReading, AfterAKeyInTheTextBoxF2ReadsOnFromTheCaret)
{
    pasted(s(u"Unu\r\nDu tri\r\nKvar"));
    key(Qt::Key_F2);
    box().setSelection(8, 0);
    key(Qt::Key_Right);
    forget();
    key(Qt::Key_F2);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:tri\r\n"})));
}

TEST_F(LineReading, FunctionKeysWorkFromAnywhereInTheWindow)
{
    pasted(s(u"Unu\r\nDu"));
    QWidget* button = window->control(QStringLiteral("hen"));
    button->setFocus();
    key(Qt::Key_F2, button);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:Unu\r\n"})));
    key(Qt::Key_F2, window.get());
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:Unu\r\n", u"read:Du"})));
}

// The Esc key press that focusing sends (setting "ESC") reaches the text box like a
// typed key; it must not send F2 back to the line just read.
TEST_F(LineReading, TheEscKeyPressOfTheFocusDoesNotRepeatTheLine)
{
    QtKeySender keys;
    w.ctx.keys = &keys;
    w.ctx.state.sendEsc = 1;
    w.events.onTurn = [] { QCoreApplication::processEvents(); };
    pasted(s(u"Unu\r\nDu\r\nTri"));
    key(Qt::Key_F2);
    key(Qt::Key_F2);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:Unu\r\n", u"read:Du\r\n"})));
    EXPECT_EQ(w.ctx.state.askTopAtEnd, 1); // the Esc did reach the text box
}

} // namespace
