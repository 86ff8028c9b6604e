/*
 * Tests the file chooser's helpers against a temporary folder. They check which names count as
 * text files and in what order, how an announcement is routed by the list speech mode and by a
 * screen reader, and the fixed Japanese texts for focus and folder counts. They also cover path
 * splitting and drive lookup, and opening a chosen file. Each test gets a fresh FakeWorld whose
 * fakes record clipboard writes, character calls, settings, dialogs and view announcements, so
 * every assertion reads those records rather than real devices.
 */
#include "sources/FileSelection.h"
#include "support/Fakes.h"
#include "support/TestText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture's st aliases the fake world's AppState, so a test chooses a mode by setting a field
// before the call; dir and everything a test writes into it go away with the fixture.
struct FileSelection : ::testing::Test {
    FakeWorld w;
    AppState& st = w.ctx.state;
    QTemporaryDir dir;

    // Writes bytes to name inside dir and returns the file's full path; the default content is one
    // CRLF-ended line, enough for a file that opens and shows text.
    QString touch(const QString& name, const QByteArray& bytes = "Saluton\r\n")
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
};

TEST_F(FileSelection, TheFileListHoldsTextFilesByName)
{
    // The list keeps .txt and .csv in any letter case and drops other extensions, names where .txt
    // is not the last suffix, and the name that begins with a dot; the order a, b, c, Z shows that
    // the sort ignores case.
    for (const char* name : {"b.txt", "a.TXT", "c.csv", "d.doc", "e.txt.bak", ".hidden.txt", "Z.Csv"})
        touch(QString::fromLatin1(name));
    // A folder named like a text file must stay out of the list, since only files are listed.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
    EXPECT_EQ(textFileNames(dir.path()), (QStringList{"a.TXT", "b.txt", "c.csv", "Z.Csv"}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_EQ(textFileNames(dir.filePath(QStringLiteral("gone"))), QStringList());
}

TEST_F(FileSelection, AnnouncementsGoByTheMode)
{
    // In clipboard mode the text is written to the clipboard with its backslash turned into the
    // full-width yen sign, as the expected string shows.
    st.listSpeechMode = ListSpeechMode::clipboard;
    sendClip(w.ctx, QStringLiteral(u"C:\\texts の a.txt"));
    EXPECT_EQ(w.clipboard.written, QStringList{QStringLiteral(u"C:￥texts の a.txt")});
    // An empty text neither writes to the clipboard nor calls the character, so the write count
    // stays at one.
    sendClip(w.ctx, QString()); // nothing to say
    EXPECT_EQ(w.clipboard.written.size(), 1);
    EXPECT_TRUE(w.character.calls.isEmpty());

    // In character mode the expected calls set the voice id only before the first announcement: a
    // second announcement stops the first but does not set the voice again.
    st.listSpeechMode = ListSpeechMode::character;
    SendClipF(w.ctx, QStringLiteral("a.txt"));
    SendClipF(w.ctx, QStringLiteral("b.txt"));
    // Each announcement stops the one before and is said by the Japanese voice.
    EXPECT_EQ(w.character.calls, (QStringList{"stop", "id:1041", "speak:a.txt", "stop", "speak:b.txt"}));
    EXPECT_EQ(st.requestedLanguageId, QStringLiteral("&H411 "));
    // Character mode leaves the clipboard alone; the single write is still the one from clipboard
    // mode.
    EXPECT_EQ(w.clipboard.written.size(), 1);

    // With none selected, nothing is spoken and nothing is written.
    st.listSpeechMode = ListSpeechMode::none;
    w.character.calls.clear();
    SendClipF(w.ctx, QStringLiteral("a.txt"));
    EXPECT_TRUE(w.character.calls.isEmpty());
    EXPECT_EQ(w.clipboard.written.size(), 1);
}

// Beside a screen reader its own voice says what the window reaches: the clipboard stays the
// user's, and the parrot, which would speak over it, stays silent. "しない" is silent still.
TEST_F(FileSelection, BesideAScreenReaderAnnouncementsGoToItsVoice)
{
    // With st.screenReader set, announcements go to w.view.announced instead of the clipboard or
    // the character.
    st.screenReader = true;
    w.clipboard.unicode = QStringLiteral("the user's own");
    // Three modes are tried in turn, but only two announcements are expected: the clipboard and
    // character modes both reach the screen reader's voice, and none stays silent.
    for (const ListSpeechMode mode : {ListSpeechMode::clipboard, ListSpeechMode::character, ListSpeechMode::none}) {
        st.listSpeechMode = mode;
        sendClip(w.ctx, QStringLiteral(u"C:\\texts"));
    }
    EXPECT_EQ(w.view.announced, (QStringList{QStringLiteral(u"C:￥texts"), QStringLiteral(u"C:￥texts")}));
    EXPECT_TRUE(w.clipboard.written.isEmpty());
    // The text the user had on the clipboard must come through unchanged.
    EXPECT_EQ(w.clipboard.unicode, QStringLiteral("the user's own"));
    EXPECT_TRUE(w.character.calls.isEmpty());
}

TEST_F(FileSelection, TheModeIsStoredWhenItChanges)
{
    // Choosing 1 stores nothing, while choosing 2 switches to character mode and stores " 2" under
    // mesflg, the number written with a leading space.
    mesflgM_Click(w.ctx, 1);
    EXPECT_FALSE(w.settings.values.contains(QStringLiteral("mesflg")));
    mesflgM_Click(w.ctx, 2);
    EXPECT_EQ(st.listSpeechMode, ListSpeechMode::character);
    EXPECT_EQ(w.settings.values.value(QStringLiteral("mesflg")), QStringLiteral(" 2"));
}

TEST_F(FileSelection, FolderAnnouncementNamesTheFolderAndItsFiles)
{
    // The announcement takes the last path part, even past a trailing slash, and keeps the root as
    // "/", then appends the fixed phrase and the count after a space.
    EXPECT_EQ(folderAnnouncement(QStringLiteral("/home/u/texts"), 4), QStringLiteral(u"textsﾃｷｽﾄﾌｧｲﾙの数は 4"));
    EXPECT_EQ(folderAnnouncement(QStringLiteral("/home/u/texts/"), 0), QStringLiteral(u"textsﾃｷｽﾄﾌｧｲﾙの数は 0"));
    EXPECT_EQ(folderAnnouncement(QStringLiteral("/"), 1), QStringLiteral(u"/ﾃｷｽﾄﾌｧｲﾙの数は 1"));
    // ClipMesDiR also records the folder as files.curFolder and, with the fixture's default mode,
    // writes the announcement to the clipboard.
    ClipMesDiR(w.ctx, QStringLiteral("/tmp/x"), 2);
    EXPECT_EQ(w.ctx.files.curFolder, QStringLiteral("/tmp/x"));
    EXPECT_EQ(w.clipboard.written, QStringList{QStringLiteral(u"xﾃｷｽﾄﾌｧｲﾙの数は 2")});
}

TEST_F(FileSelection, FocusTexts)
{
    // An empty file name reads as none selected, a folder count of 0 drops the selected part, and
    // a drive flagged true gives only the bare phrase.
    EXPECT_EQ(fileListFocusText(QStringLiteral("a.txt")), QStringLiteral(u"ﾌｫｰｶｽはﾌｧｲﾙﾘｽﾄです.選択されているﾌｧｲﾙはa.txt"));
    EXPECT_EQ(fileListFocusText(QString()), QStringLiteral(u"ﾌｫｰｶｽはﾌｧｲﾙﾘｽﾄです.選択されているﾌｧｲﾙはありません"));
    EXPECT_EQ(folderListFocusText(QStringLiteral("/home/u"), 2), QStringLiteral(u"ﾌｫｰｶｽはﾌｫﾙﾀﾞﾘｽﾄです。選択されているのは　/home/u"));
    EXPECT_EQ(folderListFocusText(QStringLiteral("/home/u"), 0), QStringLiteral(u"ﾌｫｰｶｽはﾌｫﾙﾀﾞﾘｽﾄです。"));
    EXPECT_EQ(driveListFocusText(QStringLiteral("USB"), false), QStringLiteral(u"ﾌｫｰｶｽはﾄﾞﾗｲﾌﾞﾘｽﾄです。選択されているﾄﾞﾗｲﾌﾞはUSBﾄﾞﾗｲﾌﾞ"));
    EXPECT_EQ(driveListFocusText(QStringLiteral("/"), true), QStringLiteral(u"ﾌｫｰｶｽはﾄﾞﾗｲﾌﾞﾘｽﾄです。"));
}

TEST_F(FileSelection, PathsAndTheLastFile)
{
    // addBackslash appends a slash only when it is missing, so the root stays a single slash.
    EXPECT_EQ(addBackslash(QStringLiteral("/home/u")), QStringLiteral("/home/u/"));
    EXPECT_EQ(addBackslash(QStringLiteral("/")), QStringLiteral("/"));
    // splitLastFolder parts a path at its last slash; a path ending in a slash or without any
    // slash is not found, but an existing folder given without its slash is found, with an empty
    // file name.
    const LastFile last = splitLastFolder(QStringLiteral("/home/u/texts/a.txt"));
    EXPECT_TRUE(last.found);
    EXPECT_EQ(last.folder, QStringLiteral("/home/u/texts/"));
    EXPECT_EQ(last.file, QStringLiteral("a.txt"));
    EXPECT_FALSE(splitLastFolder(QStringLiteral("/home/u/")).found);
    EXPECT_FALSE(splitLastFolder(QStringLiteral("a.txt")).found);
    const LastFile folder = splitLastFolder(dir.path());
    EXPECT_TRUE(folder.found);
    EXPECT_EQ(folder.folder, dir.path() + QStringLiteral("/"));
    EXPECT_EQ(folder.file, QString());

    // A folder that has gone: the nearest one above it that is still there.
    EXPECT_EQ(existingFolder(dir.filePath(QStringLiteral("gone/deeper"))), dir.path());
    // A relative path has no existing folder above it to fall back on, so the home folder is
    // returned.
    EXPECT_EQ(existingFolder(QStringLiteral("relative/path")), QDir::homePath());

    // A path under /media/u/USB2 maps to USB2 even though USB's root is a string prefix of it, and
    // a path equal to a root maps to that drive; anything else falls to the root drive at index 0.
    const QList<Drive> list{{"/", "/"}, {"/media/u/USB", "USB"}, {"/media/u/USB2", "USB2"}};
    EXPECT_EQ(driveOf(list, QStringLiteral("/media/u/USB2/texts")), 2);
    EXPECT_EQ(driveOf(list, QStringLiteral("/media/u/USB")), 1);
    EXPECT_EQ(driveOf(list, QStringLiteral("/home")), 0);
    // On the machine running the test, drives() lists the root first.
    EXPECT_EQ(drives().value(0).root, QStringLiteral("/"));
}

TEST_F(FileSelection, TheFolderListShowsAncestorsThenSubfolders)
{
    // With b/inner and A created, only direct children are expected after the current folder, in
    // the order A then b.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("b/inner")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("A")));
    const FolderEntries entries = folderEntries(dir.path());
    // current indexes dir in paths: the entries from "/" down to dir come first, then its
    // subfolders.
    ASSERT_GE(entries.current, 1);
    EXPECT_EQ(entries.paths.first(), QStringLiteral("/"));
    EXPECT_EQ(entries.paths.at(entries.current), dir.path());
    EXPECT_EQ(entries.paths.mid(entries.current + 1), (QStringList{dir.filePath("A"), dir.filePath("b")}));
}

TEST_F(FileSelection, ChoosingAFileOpensItAndRemembersIt)
{
    const QString path = touch(QStringLiteral("a.txt"));
    // lastFolder starts elsewhere so the test can see it replaced by the opened file's path, which
    // also goes to the settings under zenkai.
    st.lastFolder = QStringLiteral("/elsewhere/x.txt");
    EXPECT_TRUE(List1_DblClick(w.ctx, dir.path(), QStringLiteral("a.txt")));
    EXPECT_EQ(w.textBox.content, QStringLiteral("Saluton\r\n"));
    EXPECT_EQ(st.filePath, path);
    EXPECT_EQ(st.lastFolder, path);
    EXPECT_EQ(w.settings.values.value(QStringLiteral("zenkai")), path);
    // Nothing chosen in an empty list: nothing happens.
    EXPECT_FALSE(List1_DblClick(w.ctx, dir.path(), QString()));
    // An empty choice shows no message either.
    EXPECT_TRUE(w.dialogs.messages.isEmpty());
}

} // namespace
