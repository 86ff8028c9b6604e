// The start-position and search menus on the real window.

#include "navigation/qt/NavigationWindow.h"

#include <QLineEdit>

namespace {

using StartPosition = NavigationWindow;

QString statusBox(LiravoWindow& window, const char* name)
{
    return static_cast<QLineEdit*>(window.control(QString::fromLatin1(name)))->text();
}

// Ten lines of nine characters and a line break.
QString tenLines()
{
    QString text;
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral("line %1...\r\n").arg(i, 1).left(9) + QStringLiteral("\r\n");
    return text;
}

TEST_F(StartPosition, ASixthPartGoesToTheStartOfItsLine)
{
    const QString text = tenLines() + QStringLiteral("x"); // 111 characters
    start(text, 7, ReadUnit::chunk);
    w.ctx.state.readLength = 30;
    menu(QStringLiteral("ichiMN(3)")); // 55.5 -> 56, in the line from 55
    EXPECT_EQ(w.ctx.state.readStart, 55);
    EXPECT_EQ(caret(), 55);
    EXPECT_EQ(w.ctx.state.readLength, 0);
    EXPECT_EQ(statusBox(*window, "skptV"), QStringLiteral(" 55"));
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_TRUE(w.character.calls.contains(QStringLiteral("stop")));

    menu(QStringLiteral("ichiMN(1)")); // 18.5 -> 18, in the line from 11
    EXPECT_EQ(w.ctx.state.readStart, 11);
    menu(QStringLiteral("ichiMN(0)"));
    EXPECT_EQ(w.ctx.state.readStart, 0);
    EXPECT_EQ(caret(), 0);
}

TEST_F(StartPosition, FractionsAreMadeWholeToTheNearestAndAHalfToTheEven)
{
    // 15 characters: a sixth is 2.5, which goes to 2 ('c', in the first line), not to
    // 3 (the line break, which would start the second line).
    start(s(u"abc\r\ndefghijkl"), 0, ReadUnit::chunk);
    menu(QStringLiteral("ichiMN(1)"));
    EXPECT_EQ(w.ctx.state.readStart, 0);
    // 9 characters: a sixth is 1.5, which goes to 2, the line break.
    start(s(u"ab\r\ncdefg"), 0, ReadUnit::chunk);
    menu(QStringLiteral("ichiMN(1)"));
    EXPECT_EQ(w.ctx.state.readStart, 4);
}

TEST_F(StartPosition, EmptyLinesArePassedAndTheEndLeavesTheStartAlone)
{
    start(s(u"ab\r\n\r\n\r\ncd"), 0, ReadUnit::chunk);
    menu(QStringLiteral("ichiMN(3)")); // 5: the LF of the second break
    EXPECT_EQ(w.ctx.state.readStart, 8);
    w.ctx.state.lastReadCaret = 10;
    menu(QStringLiteral("ichiMN(6)"));
    EXPECT_EQ(w.ctx.state.readStart, 8);
    EXPECT_EQ(caret(), 10);
}

TEST_F(StartPosition, TheLastReadPlaceAndBeforeAnyRead)
{
    start(s(u"Unu\r\nDu\r\nTri"), 0, ReadUnit::chunk);
    menu(QStringLiteral("ichiMN(6)"));
    EXPECT_EQ(w.ctx.state.readStart, 0);
    box().setSelection(6, 0);
    QTest::mouseClick(window->control(QStringLiteral("hen")), Qt::LeftButton);
    box().setSelection(0, 0);
    menu(QStringLiteral("ichiMN(6)"));
    EXPECT_EQ(w.ctx.state.readStart, 5);
    EXPECT_EQ(caret(), 5);
}

using Search = NavigationWindow;

TEST_F(Search, NewSearchIgnoresCaseAndFindNextGoesOnToTheEnd)
{
    start(s(u"Esperanto estas facila. Mi lernas esperanton."), 30, ReadUnit::chunk);
    w.dialogs.inputs = {QStringLiteral("esperanto")};
    menu(QStringLiteral("kensakuM(0)"));
    EXPECT_EQ(w.dialogs.questions, QStringList{s(u"検索する文字列を入力してください")});
    EXPECT_EQ(w.ctx.state.readStart, 0);
    EXPECT_EQ(box().selectedText(), QStringLiteral("Esperanto"));
    EXPECT_EQ(statusBox(*window, "skptV"), QStringLiteral(" 0"));
    menu(QStringLiteral("kensakuM(1)"));
    EXPECT_EQ(w.ctx.state.readStart, 34);
    EXPECT_EQ(box().selectedText(), QStringLiteral("esperanto"));
    EXPECT_TRUE(w.dialogs.messages.isEmpty());
    menu(QStringLiteral("kensakuM(1)"));
    EXPECT_EQ(w.dialogs.messages, QStringList{s(u"見つかりません")});
    EXPECT_EQ(w.ctx.state.readStart, 34);
    // The next search offers the last term.
    w.dialogs.inputs = {QStringLiteral("facila")};
    menu(QStringLiteral("kensakuM(0)"));
    EXPECT_EQ(w.dialogs.inputDefaults.last(), QStringLiteral("esperanto"));
    EXPECT_EQ(w.ctx.state.readStart, 16);
}

TEST_F(Search, WithoutATermNothingMoves)
{
    start(s(u"abc abc"), 2, ReadUnit::chunk);
    w.ctx.state.readStart = 1;
    menu(QStringLiteral("kensakuM(1)"));
    EXPECT_EQ(w.dialogs.messages, QStringList{s(u"検索語が入力されていません")});
    menu(QStringLiteral("kensakuM(0)")); // cancelled
    EXPECT_EQ(w.ctx.state.readStart, 1);
    EXPECT_EQ(caret(), 2);
    EXPECT_TRUE(w.ctx.search.searchTerm.isEmpty());
    w.dialogs.inputs = {QStringLiteral("xyz")};
    menu(QStringLiteral("kensakuM(0)"));
    EXPECT_EQ(w.dialogs.messages.last(), s(u"見つかりません"));
    EXPECT_EQ(w.ctx.state.readStart, 1);
}

// A term typed with Esperanto letters finds them as a paste stores them (x-notation) as
// well as written; each hit is said from the hit to the line end, as F2 says it, and F2
// and F3 go on from there.
TEST_F(Search, FindsTheLettersAsPastedAndSaysTheLineFromTheHit)
{
    start(s(u"Mi lernas.\r\nKaj Cxu vi parolas?\r\nJes, ĉu ne?"), 0, ReadUnit::chunk);
    w.dialogs.inputs = {s(u"ĉu")};
    menu(QStringLiteral("kensakuM(0)"));
    EXPECT_EQ(w.ctx.state.readStart, 16);
    EXPECT_EQ(box().selectedText(), QStringLiteral("Cxu"));
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:Cxu vi parolas?\r\n"})));
    menu(QStringLiteral("kensakuM(1)"));
    EXPECT_EQ(w.ctx.state.readStart, 38);
    EXPECT_EQ(box().selectedText(), s(u"ĉu"));
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:Cxu vi parolas?\r\n", u"read:cxu ne?"})));
    // F3 then says what comes before the hit in its line.
    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_EQ(u8s(heard).back(), u8(s(u"read:Jes, ")));
}

TEST_F(Search, OffsetsCountLineBreaksAsTwo)
{
    start(s(u"Unu\r\nDu\r\nĈu TRI?"), 0, ReadUnit::chunk);
    w.dialogs.inputs = {s(u"ĉu tri")};
    menu(QStringLiteral("kensakuM(0)"));
    EXPECT_EQ(w.ctx.state.readStart, 9);
    EXPECT_EQ(box().selectedText(), s(u"Ĉu TRI"));
}

} // namespace
