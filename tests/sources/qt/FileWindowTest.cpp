/*
 * Drives the real main window and the file-selection window over a temporary folder tree, and
 * checks what each keystroke selects and announces. The fixture builds a "texts" folder with
 * a.txt, b.txt, c.txt, d.csv and e.doc, and an "other" folder holding one UTF-8 file. It then
 * points lastFolder at b.txt so the window opens there. Announcements are read back from the
 * system clipboard, because the context's clipboard is a QtClipboard. open() has to run before
 * anything touches fileWindow, since it locates the visible FileWindow and waits until that window
 * is active.
 */
#include "app/qt/LiravoWindow.h"
#include "platform/TextBox.h"
#include "platform/qt/QtClipboard.h"
#include "sources/qt/FileWindow.h"
#include "support/Fakes.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The main window and the file-selection window over a real folder, announcing
// through the real clipboard.
struct FileWindowFixture : ::testing::Test {
    FakeWorld w;
    AppState& st = w.ctx.state;
    QtClipboard clipboard;
    QTemporaryDir dir;
    std::unique_ptr<LiravoWindow> main;
    QString texts;
    QString other;

    FileWindowFixture()
    {
        w.ctx.textBox = nullptr;
        // Announcements go to the real clipboard, so said() can read them back through
        // QGuiApplication.
        w.ctx.clipboard = &clipboard;
        main = std::make_unique<LiravoWindow>(w.ctx, QStringLiteral("/tmp"));
        main->show();
        texts = dir.filePath(QStringLiteral("texts"));
        other = dir.filePath(QStringLiteral("other"));
        QDir(dir.path()).mkpath(QStringLiteral("texts"));
        QDir(dir.path()).mkpath(QStringLiteral("other"));
        // e.doc is written so the listing check can show it is left out, while d.csv is listed.
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.csv", "e.doc"})
            write(texts + QLatin1Char('/') + QLatin1StringView(name), "Saluton\r\n");
        // Non-ASCII UTF-8 text with a CRLF inside, so opening the file shows whether its encoding
        // and line breaks survive into the text box.
        write(other + QStringLiteral("/x.txt"), QStringLiteral(u"ĉu vi\r\n日本語").toUtf8());
        // This holds a file path, not a folder: the window opens in that file's folder with b.txt
        // selected.
        st.lastFolder = texts + QStringLiteral("/b.txt");
    }
    ~FileWindowFixture() override
    {
        // The QPointer reads null if the window is already destroyed, so only a window that still
        // exists is deleted here.
        if (fileWindow)
            delete fileWindow.data();
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // ASSERT_TRUE inside a void helper returns only from write, not from the test; the failure
        // is still recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QPointer<FileWindow> fileWindow;

    // "開く(音声対応)" from the main window's menu.
    void open()
    {
        main->action(QStringLiteral("hiraku2"))->trigger();
        // Every visible FileWindow among the top-level widgets is assigned in turn, so the last
        // one found wins.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<FileWindow*>(top); found && found->isVisible())
                fileWindow = found;
        ASSERT_TRUE(fileWindow);
        // Waiting for activation matters because QTest key clicks depend on focus, and the first
        // announcement happens as the window takes it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fileWindow));
    }
    QString said() const { return QGuiApplication::clipboard()->text(); }
    // Sends one key and returns the clipboard. If the key announces nothing, the result is
    // whatever was said before.
    QString key(QWidget* list, Qt::Key k)
    {
        QTest::keyClick(list, k);
        return said();
    }
    QStringList items(QListWidget* list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

TEST_F(FileWindowFixture, OpensAtTheLastFileAndSaysWhereTheUserIs)
{
    open();
    EXPECT_EQ(fileWindow->windowTitle(), QStringLiteral(u"LIRAVO ﾌｧｲﾙ選択"));
    EXPECT_FALSE(main->isVisible());
    QListWidget* files = fileWindow->fileList();
    // e.doc is absent but d.csv is listed.
    EXPECT_EQ(items(files), (QStringList{"a.txt", "b.txt", "c.txt", "d.csv"}));
    EXPECT_EQ(files->currentItem()->text(), QStringLiteral("b.txt"));
    EXPECT_EQ(fileWindow->folderLabel()->text(), texts);
    EXPECT_TRUE(files->hasFocus());
    EXPECT_EQ(said(), QStringLiteral(u"ﾌｫｰｶｽはﾌｧｲﾙﾘｽﾄです.選択されているﾌｧｲﾙはb.txt"));

    EXPECT_EQ(key(files, Qt::Key_Down), QStringLiteral("c.txt"));
    EXPECT_EQ(key(files, Qt::Key_Down), QStringLiteral("d.csv"));
    // Moving past the last row speaks a boundary phrase, and the selection stays on row 3.
    EXPECT_EQ(key(files, Qt::Key_Down), QStringLiteral(u"最後です"));
    EXPECT_EQ(files->currentRow(), 3);
    for (const char* name : {"c.txt", "b.txt", "a.txt"})
        EXPECT_EQ(key(files, Qt::Key_Up), QString::fromLatin1(name));
    EXPECT_EQ(key(files, Qt::Key_Up), QStringLiteral(u"先頭です"));
    // The list's own moves are said too.
    EXPECT_EQ(key(files, Qt::Key_End), QStringLiteral("d.csv"));
    // Typing B jumps to the first item starting with that letter, and the jump is announced like
    // any other move.
    EXPECT_EQ(key(files, Qt::Key_B), QStringLiteral("b.txt"));
    EXPECT_EQ(key(files, Qt::Key_Home), QStringLiteral("a.txt"));

    // Left goes to the folder list, which says itself and the folder selected.
    QListWidget* folders = fileWindow->folderList();
    EXPECT_EQ(key(files, Qt::Key_Left), QStringLiteral(u"ﾌｫｰｶｽはﾌｫﾙﾀﾞﾘｽﾄです。選択されているのは　") + texts);
    EXPECT_TRUE(folders->hasFocus());
    // Up: the folder above, listed and said; Down: back.
    const QString tmpName = QDir(dir.path()).dirName();
    // Up in the folder list goes to the temporary root. It holds no files, so the announcement is
    // its name followed by a count of 0, and the file list empties.
    EXPECT_EQ(key(folders, Qt::Key_Up), tmpName + QStringLiteral(u"ﾃｷｽﾄﾌｧｲﾙの数は 0"));
    EXPECT_EQ(files->count(), 0);
    // The count of 4 matches the four listed entries, d.csv included.
    EXPECT_EQ(key(folders, Qt::Key_Down), QStringLiteral(u"textsﾃｷｽﾄﾌｧｲﾙの数は 4"));
    EXPECT_EQ(key(folders, Qt::Key_Down), QStringLiteral(u"最後です"));
    // Right enters the folder above and steps into its first subfolder.
    key(folders, Qt::Key_Up);
    // From the parent, Right enters it and selects "other", the first subfolder. The folder label
    // follows, as the next check shows.
    EXPECT_EQ(key(folders, Qt::Key_Right), QStringLiteral(u"otherﾃｷｽﾄﾌｧｲﾙの数は 1"));
    EXPECT_EQ(fileWindow->folderLabel()->text(), other);
    // Enter takes that folder and moves to its files.
    EXPECT_EQ(key(folders, Qt::Key_Return), QStringLiteral(u"ﾌｫｰｶｽはﾌｧｲﾙﾘｽﾄです.選択されているﾌｧｲﾙはx.txt"));

    // Enter on a file opens it and returns to the main window.
    QTest::keyClick(files, Qt::Key_Return);
    EXPECT_FALSE(fileWindow->isVisible());
    EXPECT_TRUE(main->isVisible());
    const QString opened = other + QStringLiteral("/x.txt");
    // The opened text gains a CRLF after its last line.
    EXPECT_EQ(main->textBox().text(), QStringLiteral(u"ĉu vi\r\n日本語\r\n"));
    EXPECT_EQ(st.filePath, opened);
    // The settings key "zenkai" records the opened path.
    EXPECT_EQ(w.settings.values.value(QStringLiteral("zenkai")), opened);
    EXPECT_TRUE(main->windowTitle().endsWith(opened + QStringLiteral(" ( 1 / 1 )")));

    // Reopening selects the folder and the file opened last.
    QTest::qWait(0);
    open();
    EXPECT_EQ(fileWindow->folderLabel()->text(), other);
    EXPECT_EQ(fileWindow->fileList()->currentItem()->text(), QStringLiteral("x.txt"));
}

TEST_F(FileWindowFixture, TheCharacterSaysItInModeTwoAndTheMenuChangesTheMode)
{
    // In character mode, announcements go to the fake character instead of the clipboard.
    st.listSpeechMode = ListSpeechMode::character;
    open();
    EXPECT_TRUE(w.character.calls.contains(QStringLiteral(u"speak:ﾌｫｰｶｽはﾌｧｲﾙﾘｽﾄです.選択されているﾌｧｲﾙはb.txt")));
    w.character.calls.clear();
    QTest::keyClick(fileWindow->fileList(), Qt::Key_Down);
    // Each move stops the current speech before speaking the new item.
    EXPECT_EQ(w.character.calls, (QStringList{"stop", "speak:c.txt"}));

    fileWindow->findChild<QAction*>(QStringLiteral("mesflgM(0)"))->trigger();
    // The mode is stored as text with a leading space.
    EXPECT_EQ(w.settings.values.value(QStringLiteral("mesflg")), QStringLiteral(" 0"));
    w.character.calls.clear();
    // A sentinel value proves that mode 0 writes nothing to the clipboard.
    clipboard.setText(QStringLiteral("untouched"));
    QTest::keyClick(fileWindow->fileList(), Qt::Key_Down);
    EXPECT_TRUE(w.character.calls.isEmpty());
    EXPECT_EQ(said(), QStringLiteral("untouched"));

    // The focus menu moves to the drive list, which says itself.
    fileWindow->findChild<QAction*>(QStringLiteral("mesflgM(1)"))->trigger();
    fileWindow->findChild<QAction*>(QStringLiteral("focusM(2)"))->trigger();
    EXPECT_TRUE(fileWindow->driveList()->hasFocus());
    EXPECT_EQ(said(), QStringLiteral(u"ﾌｫｰｶｽはﾄﾞﾗｲﾌﾞﾘｽﾄです。"));
    EXPECT_EQ(fileWindow->driveList()->item(0)->text(), QStringLiteral("/"));
    QTest::keyClick(fileWindow->driveList(), Qt::Key_Return); // the root's folders
    EXPECT_TRUE(fileWindow->folderList()->hasFocus());
    EXPECT_EQ(fileWindow->folderLabel()->text(), QStringLiteral("/"));
}

TEST_F(FileWindowFixture, AFolderThatHasGoneAndEscapeBack)
{
    // Neither "gone" nor "deeper" exists, so the window falls back to dir.path(), the closest
    // existing folder on that path, whose file list is empty.
    st.lastFolder = dir.filePath(QStringLiteral("gone/deeper/x.txt"));
    main->textBox().setText(QStringLiteral("mia teksto"));
    open();
    EXPECT_EQ(fileWindow->folderLabel()->text(), dir.path());
    EXPECT_EQ(fileWindow->fileList()->count(), 0);
    EXPECT_EQ(said(), QStringLiteral(u"ﾌｫｰｶｽはﾌｧｲﾙﾘｽﾄです.選択されているﾌｧｲﾙはありません"));
    EXPECT_EQ(key(fileWindow->fileList(), Qt::Key_Down), QStringLiteral(u"最後です"));
    // Return with no file selected leaves the window open and loads nothing.
    QTest::keyClick(fileWindow->fileList(), Qt::Key_Return); // nothing to open
    EXPECT_TRUE(fileWindow->isVisible());
    QTest::keyClick(fileWindow->fileList(), Qt::Key_Escape);
    EXPECT_FALSE(fileWindow->isVisible());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->textBox().text(), QStringLiteral("mia teksto"));
    // Neither the missing folder nor the empty Return raises a dialog.
    EXPECT_TRUE(w.dialogs.messages.isEmpty());
}

} // namespace
