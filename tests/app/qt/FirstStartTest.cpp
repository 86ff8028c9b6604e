/*
 * Runs the real window through Form_Load over a FakeWorld and checks what a user meets first: the
 * caption, status boxes and sizes, the length count while typing, resizing, the two ways to end,
 * and the test menu. The fixture builds the window before each test with a temporary program
 * folder. start() must run before any check of the started state, and it shows the window only
 * after Form_Load succeeds.
 */
#include "base/Context.h"
#include "app/Startup.h"
#include "app/qt/LiravoWindow.h"
#include "support/Fakes.h"
#include "platform/qt/MainTextEdit.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The real window with the start-up routine, over fakes of the outside world; the
// window takes the place of the fake view and text box.
struct FirstStart : ::testing::Test {
    FakeWorld world;
    Context& ctx = world.ctx;
    FakeDialogs& dialogs = world.dialogs;
    FakeEventPump& events = world.events;
    QTemporaryDir programFolder;
    // The window is built in the fixture, so the caption checked before start() is the window's
    // own. The temporary folder is where the test menu writes its file.
    std::unique_ptr<LiravoWindow> window = std::make_unique<LiravoWindow>(ctx, programFolder.path());

    void start(const QString& folder = QStringLiteral("/usr/lib/liravo"))
    {
        StartupOptions options;
        options.characterFile = QStringLiteral("papago.chr");
        options.programFolder = folder;
        // A failed ASSERT here returns only from start(), so the calling test goes on with a
        // window that has not started.
        ASSERT_TRUE(Form_Load(ctx, options));
        window->show();
    }

    QStringList status() const
    {
        // Reads the four status boxes in screen order; each control is taken to be a QLineEdit.
        QStringList boxes;
        for (const char* name : {"textV", "skptV", "readszV", "mojisuV"})
            boxes << static_cast<QLineEdit*>(window->control(QString::fromLatin1(name)))->text();
        return boxes;
    }
};

TEST_F(FirstStart, CaptionStatusBoxesAndSizes)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("LIRAVO "));
    start();
    EXPECT_EQ(window->windowTitle(), QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "));
    // Each number is shown with a leading space. The last box holds the characters-per-read
    // setting, 2000 after start.
    EXPECT_EQ(status(), (QStringList{" 0", " 0", " 0", " 2000"}));
    EXPECT_EQ(window->size(), QSize(640, 420));
    EXPECT_EQ(window->control(QStringLiteral("Text1"))->geometry(), QRect(8, 88, 613, 273));
    EXPECT_FALSE(window->action(QStringLiteral("testMB"))->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(window->textBox().text(), QString());
}

TEST_F(FirstStart, LengthBoxFollowsTypingAndPastingAtOnce)
{
    start();
    window->textBox().setFocus();
    QTest::keyClicks(window->textEdit(), QStringLiteral("ab"));
    EXPECT_EQ(status(), (QStringList{" 2", " 0", " 0", " 2000"}));
    // Return counts as two characters: after "ab", Return and "c" the count is 5, and Backspace
    // takes it back to 4.
    QTest::keyClick(window->textEdit(), Qt::Key_Return);
    QTest::keyClicks(window->textEdit(), QStringLiteral("c"));
    EXPECT_EQ(status().first(), QStringLiteral(" 5"));
    QTest::keyClick(window->textEdit(), Qt::Key_Backspace);
    EXPECT_EQ(status().first(), QStringLiteral(" 4"));
    // Text set in one step is counted the same way: "x\r\ny\r\n" gives 6.
    window->textBox().setText(QStringLiteral("x\r\ny\r\n"));
    EXPECT_EQ(status(), (QStringList{" 6", " 0", " 0", " 2000"}));
}

TEST_F(FirstStart, ResizingFitsTheTextBoxUnlessTheWindowIsTooSmall)
{
    start();
    window->resize(800, 500); // 12000 x 7500 twips
    // The box keeps a margin of 27 by 147 pixels: 800 - 27 = 773 and 500 - 147 = 353, just as 640
    // x 420 gives 613 x 273.
    EXPECT_EQ(window->control(QStringLiteral("Text1"))->size(), QSize(773, 353));
    // The minimum size is lifted so the window can become smaller than the box's margins. The box
    // then keeps its last size.
    window->setMinimumSize(0, 0);
    window->resize(60, 180); // 900 x 2700 twips: both sides too small
    ASSERT_LE(window->windowWidth(), 1000);
    EXPECT_EQ(window->control(QStringLiteral("Text1"))->size(), QSize(773, 353));
}

TEST_F(FirstStart, CloseBoxSaysGoodbyeThenEnds)
{
    start();
    window->close();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral(u"終了します")});
    EXPECT_EQ(events.exitCode, 0);
}

TEST_F(FirstStart, ExitEntryEndsWithoutAMessage)
{
    start();
    // Ending from the menu gives exit code 0 with no message, and a later close adds none.
    window->action(QStringLiteral("fimigi(0)"))->trigger();
    EXPECT_EQ(events.exitCode, 0);
    window->close();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FirstStart, TestMenuFromTheDevelopmentFolderSwitchesTheTrace)
{
    // Unlike the default folder, this folder shows the test menu. "openM2" sets trace mode 2 and
    // writes HozonFL.txt into the window's program folder, not into this one, and "closeM" sets
    // the mode back to 0.
    start(QStringLiteral("/opt/liravo-dev/build"));
    EXPECT_TRUE(window->action(QStringLiteral("testMB"))->isVisible());
    window->action(QStringLiteral("openM2"))->trigger();
    EXPECT_EQ(ctx.trace.traceMode(), 2);
    EXPECT_TRUE(QFile::exists(programFolder.filePath(QStringLiteral("HozonFL.txt"))));
    window->action(QStringLiteral("closeM"))->trigger();
    EXPECT_EQ(ctx.trace.traceMode(), 0);
}

} // namespace
