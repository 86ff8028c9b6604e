// Beside a screen reader: the keys read and move exactly as without one, but the spans
// the program reads are held and marked, never selected in the editor (a screen reader
// would read a selection out in its own voice); the unit and option keys leave the focus
// in the text box and say what they changed; the pause says its new name.

#include "app/SettingsMenus.h"
#include "navigation/qt/NavigationWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTextEdit>

namespace {

struct ScreenReaderMode : NavigationWindow {
    void screenReader(bool on)
    {
        w.ctx.state.screenReaderSetting = on ? ScreenReaderSetting::on : ScreenReaderSetting::off;
        updateScreenReaderMode(w.ctx);
    }
    bool editorShowsSelection() const { return window->textEdit()->textCursor().hasSelection(); }
    QAbstractButton* button(const char* name) const
    {
        return static_cast<QAbstractButton*>(window->control(QString::fromLatin1(name)));
    }
    // What the screen reader was last told: the words of the notification on the screen.
    QString announced() const
    {
        const auto* box = window->findChild<QWidget*>(QStringLiteral("announcement"));
        return box && box->isVisible() ? box->accessibleName() : QString();
    }
    void forgetAnnouncement()
    {
        if (auto* box = window->findChild<QWidget*>(QStringLiteral("announcement")))
            box->hide();
    }
};

struct Step {
    Qt::Key key;
    const char* menu; // or a menu entry instead of a key
};

struct KeyRun {
    const char* label;
    const char16_t* text;
    ReadUnit unit;
    int caret;
    std::vector<Step> steps;
};

const KeyRun runs[] = {
    {"words right and back", u"abc def ghi", ReadUnit::word, 0,
     {{Qt::Key_Right, nullptr}, {Qt::Key_Right, nullptr}, {Qt::Key_Left, nullptr}}},
    {"characters right over a line break", u"ab\r\ncd", ReadUnit::character, 1,
     {{Qt::Key_Right, nullptr}, {Qt::Key_Right, nullptr}, {Qt::Key_Left, nullptr}}},
    {"sentences", u"Unu. Du. Tri.", ReadUnit::sentence, 0, {{Qt::Key_Right, nullptr}, {Qt::Key_Right, nullptr}}},
    {"lines by F2 and F3, then a step from the line", u"ab\r\n\r\ncd\r\nef", ReadUnit::chunk, 0,
     {{Qt::Key_unknown, "F2"}, {Qt::Key_unknown, "F2"}, {Qt::Key_unknown, "F3"}, {Qt::Key_Right, nullptr}}},
    {"a word after F2 reads from the line", u"ab cd\r\nef gh", ReadUnit::word, 0,
     {{Qt::Key_unknown, "F2"}, {Qt::Key_Right, nullptr}}},
};

struct Outcome {
    QStringList heard;
    QList<int> carets;
    bool selectionShown = false;
};

} // namespace

TEST_F(ScreenReaderMode, KeysReadAndMoveAsWithoutOneButSelectNothing)
{
    for (const KeyRun& run : runs) {
        SCOPED_TRACE(run.label);
        Outcome outcome[2];
        for (const bool on : {false, true}) {
            screenReader(on);
            start(QString::fromUtf16(run.text), run.caret, run.unit);
            w.ctx.state.lineSegmentEnd = 0;
            w.ctx.state.lineSegmentStart = 0;
            Outcome& o = outcome[on ? 1 : 0];
            for (const Step& step : run.steps) {
                if (step.menu)
                    menu(QString::fromLatin1(step.menu));
                else
                    press(step.key);
                o.carets << caret();
                o.selectionShown = o.selectionShown || editorShowsSelection();
            }
            o.heard = heard;
        }
        EXPECT_EQ(u8s(outcome[1].heard), u8s(outcome[0].heard));
        EXPECT_EQ(outcome[1].carets, outcome[0].carets);
        EXPECT_FALSE(outcome[1].selectionShown);
    }
}

TEST_F(ScreenReaderMode, F2MarksTheLineAndLeavesTheCaretAtItsStart)
{
    screenReader(true);
    start(s(u"ab\r\ncd\r\n"), 5, ReadUnit::chunk);
    w.ctx.state.lineSegmentEnd = 4;
    w.ctx.state.lineSegmentStart = 0;
    menu(QStringLiteral("F2"));
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:cd\r\n"})));
    EXPECT_FALSE(editorShowsSelection());
    EXPECT_EQ(window->textEdit()->textCursor().position(), 3); // the editor's "c"
    const QList<QTextEdit::ExtraSelection> marks = window->textEdit()->extraSelections();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.first().cursor.selectedText(), QStringLiteral("cd") + QChar(QChar::ParagraphSeparator));
    // Read reads the line again, as it reads a selection.
    EXPECT_EQ(u8(box().selectedText()), u8(s(u"cd\r\n")));
    // Typing lets the held line go: nothing is replaced.
    press(Qt::Key_X);
    EXPECT_EQ(box().selLength(), 0);
    EXPECT_EQ(u8(box().text()), u8(s(u"ab\r\nxcd\r\n")));
}

// Alt+T, Alt+B, Alt+M, Alt+V and Alt+Q: without a screen reader Qt moves the focus to the
// control and the command brings it back; beside one it never leaves the text box, and the
// new state is said there once.
TEST_F(ScreenReaderMode, UnitAndOptionKeysLeaveTheFocusInTheTextBox)
{
    const struct {
        Qt::Key key;
        const char* control;
        const char16_t* said;
    } keys[] = {{Qt::Key_T, "OptionY(1)", u"単語"},       {Qt::Key_B, "OptionY(2)", u"文"},
                {Qt::Key_M, "OptionY(0)", u"文字"},       {Qt::Key_V, "slowly", u"単語単位 オン"},
                {Qt::Key_Q, "dainari", u">無視 オン"}};
    QStringList focusedOn;
    const QMetaObject::Connection watching = QObject::connect(qApp, &QApplication::focusChanged, window.get(), [&focusedOn](QWidget*, QWidget* now) {
        focusedOn << (now ? now->objectName() : QString());
    });
    for (const bool on : {false, true}) {
        screenReader(on);
        start(QStringLiteral("abc"), 0, ReadUnit::chunk);
        button("slowly")->setChecked(false);
        button("dainari")->setChecked(false);
        for (const auto& k : keys) {
            SCOPED_TRACE(k.control);
            focusedOn.clear();
            forgetAnnouncement();
            QTest::keyClick(window->textEdit(), Qt::Key_End); // so that Alt+M is a first Alt+M
            QTest::keyClick(window->textEdit(), k.key, Qt::AltModifier);
            // Qt's own answer clicks a moment later.
            EXPECT_TRUE(QTest::qWaitFor([&] { return button(k.control)->isChecked(); }, 2000));
            QTest::qWait(on ? 0 : 50);
            EXPECT_EQ(QApplication::focusWidget(), window->textEdit());
            if (on) {
                EXPECT_TRUE(focusedOn.isEmpty()) << focusedOn.join(u',').toStdString();
                EXPECT_EQ(u8(announced()), u8(QString::fromUtf16(k.said)));
            } else if (k.key != Qt::Key_M) { // the shared key clicks the option without Qt's focus
                EXPECT_TRUE(focusedOn.contains(QString::fromLatin1(k.control))) << focusedOn.join(u',').toStdString();
                EXPECT_EQ(announced(), QString());
            }
        }
        EXPECT_EQ(w.ctx.state.readUnit, ReadUnit::character);
    }
    QObject::disconnect(watching);
}

// The pause button pressed while it has the focus keeps it, and its name changes while it
// has it; the new name is announced once, there or from the text box, and the focus stays.
TEST_F(ScreenReaderMode, ThePauseSaysItsNewName)
{
    screenReader(true);
    auto* pause = static_cast<QPushButton*>(button("Ichiji"));
    pause->setFocus();
    QTest::keyClick(pause, Qt::Key_Space);
    EXPECT_TRUE(w.ctx.state.paused);
    EXPECT_EQ(QApplication::focusWidget(), pause);
    EXPECT_EQ(pause->accessibleName(), QStringLiteral(u"再開"));
    EXPECT_EQ(u8(announced()), u8(QStringLiteral(u"再開")));

    window->textEdit()->setFocus();
    forgetAnnouncement();
    QTest::keyClick(window->textEdit(), Qt::Key_P, Qt::AltModifier);
    EXPECT_FALSE(w.ctx.state.paused);
    EXPECT_EQ(QApplication::focusWidget(), window->textEdit());
    EXPECT_EQ(u8(announced()), u8(QStringLiteral(u"一時停止")));
    // A stop while not paused changes no name and says nothing.
    forgetAnnouncement();
    QTest::keyClick(window->textEdit(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(announced(), QString());
}
