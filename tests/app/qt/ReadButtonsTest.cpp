#include "app/qt/LiravoWindow.h"
#include "base/Context.h"
#include "platform/TextBox.h"
#include "support/Utterances.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ReadButtons : ::testing::Test {
    FakeWorld w;
    LiravoWindow* window = nullptr;

    ReadButtons()
    {
        w.ctx.textBox = nullptr;
        window = new LiravoWindow(w.ctx, QStringLiteral("/tmp"));
        w.ctx.state.characterShown = 1;
        w.ctx.state.endMessage = 0;
        w.ctx.state.languageSetting = 2;
    }
    ~ReadButtons() override { delete window; }

    QPushButton* button(const char* name) { return static_cast<QPushButton*>(window->control(QString::fromLatin1(name))); }
};

} // namespace

TEST_F(ReadButtons, ReadContinueAndStopWork)
{
    for (const char* name : {"hen", "modosu", "Chushi"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    w.ctx.state.charsPerRead = 5;
    window->textBox().setText(QStringLiteral("Saluton.\r\nDankon."));
    window->textBox().setSelection(0, 0);
    QTest::mouseClick(button("hen"), Qt::LeftButton);
    ASSERT_EQ(spokenTexts(w.character).size(), 1);
    EXPECT_TRUE(spokenTexts(w.character).at(0).endsWith(QStringLiteral("=\"Saluton.\"\\")));
    EXPECT_EQ(w.ctx.state.continuePos, 10);
    QTest::mouseClick(button("modosu"), Qt::LeftButton);
    ASSERT_EQ(spokenTexts(w.character).size(), 2);
    EXPECT_TRUE(spokenTexts(w.character).at(1).endsWith(QStringLiteral("=\"Dankon.\"\\")));
    w.character.calls.clear();
    QTest::mouseClick(button("Chushi"), Qt::LeftButton);
    EXPECT_EQ(w.character.calls, QStringList{"stop"});
    EXPECT_EQ(w.ctx.state.stopFlag, 1);
}

// An access key clicks its button at once: Qt's own answer waits a tenth of a second before the
// click, and that wait was heard before every Read and Stop.
TEST_F(ReadButtons, AccessKeysClickAtOnce)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->textBox().setText(QStringLiteral("Saluton."));
    window->textBox().setSelection(0, 0);
    w.character.calls.clear();
    QTest::keyClick(window, Qt::Key_Y, Qt::AltModifier); // no event loop runs before the checks
    EXPECT_EQ(spokenTexts(w.character).size(), 1);
    w.character.calls.clear();
    QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(w.character.calls, QStringList{"stop"});
}

// Alt+P pauses from anywhere in the window and resumes when pressed again; the button's
// caption and the name a screen reader says tell what it will do next, and Stop brings back
// the pause.
TEST_F(ReadButtons, AltPPausesAndResumesAndTheButtonSaysWhatComesNext)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    button("Chushi")->setFocus(); // not the text box
    QPushButton* pause = button("Ichiji");
    EXPECT_EQ(pause->text(), QStringLiteral(u"一時停止(&P)"));
    w.character.calls.clear();
    QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(w.character.calls, QStringList{"pause"});
    EXPECT_EQ(pause->text(), QStringLiteral(u"再開(&P)"));
    EXPECT_EQ(pause->accessibleName(), QStringLiteral(u"再開"));
    QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(w.character.calls, (QStringList{"pause", "resume"}));
    EXPECT_EQ(pause->accessibleName(), QStringLiteral(u"一時停止"));

    QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(pause->text(), QStringLiteral(u"一時停止(&P)"));
}

// The words being said are marked in the text box and scrolled into view; the caret and the
// selection stay where they are, so a screen reader is not made to speak. Stop takes the mark
// away, and so does "読んでいる所を表示" turned off.
TEST_F(ReadButtons, TheWordsBeingSaidAreMarkedWithoutMovingTheCaretOrTheSelection)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QString text;
    for (int i = 1; i <= 80; ++i)
        text += QStringLiteral("Linio %1 estas mallonga.\r\n").arg(i);
    TextBox& box = window->textBox();
    box.setText(text);
    const QString line = QStringLiteral("Linio 70 estas mallonga.");
    const int at = int(text.indexOf(line));
    box.setSelection(at, int(line.size()));
    QTest::mouseClick(button("hen"), Qt::LeftButton);
    const QStringList said = spokenTexts(w.character);
    ASSERT_EQ(said.size(), 1);
    auto* edit = static_cast<QPlainTextEdit*>(window->control(QStringLiteral("Text1")));
    edit->verticalScrollBar()->setValue(0); // the user scrolled to the top meanwhile
    box.setSelection(3, 2);

    ASSERT_TRUE(w.character.utteranceHook);
    w.character.utteranceHook(said[0]);
    const QList<QTextEdit::ExtraSelection> marks = edit->extraSelections();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].cursor.selectedText(), line);
    EXPECT_EQ(box.selStart(), 3);
    EXPECT_EQ(box.selLength(), 2);
    EXPECT_TRUE(edit->viewport()->rect().contains(edit->cursorRect(marks[0].cursor))) << "not scrolled into view";

    QTest::mouseClick(button("Chushi"), Qt::LeftButton);
    EXPECT_TRUE(edit->extraSelections().isEmpty());
    EXPECT_EQ(w.ctx.places.stoppedAt().start, at);

    w.ctx.state.showReadingPlace = 0;
    w.character.utteranceHook(said[0]);
    EXPECT_TRUE(edit->extraSelections().isEmpty());
}
