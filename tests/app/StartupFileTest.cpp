/*
 * Checks how a file named on the command line is chosen and opened at startup. fileArgument takes
 * the first argument that is not an option, after "--" even one starting with a dash, makes it
 * absolute against the current folder and decodes a file: URL. openStartupFile loads it as the
 * chooser would: CRLF line ends, and a caption ending in path and block. An unreadable file only
 * adds one message ending in "|" and the path; the text box keeps its text and exitCode stays -1.
 */
#include "app/Startup.h"
#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(StartupFile, TheFirstFileArgumentIsTaken)
{
    const QString here = QDir::currentPath();
    EXPECT_EQ(fileArgument({"liravo"}), QString());
    EXPECT_EQ(fileArgument({"liravo", "/home/u/a.txt", "/b.txt"}), QStringLiteral("/home/u/a.txt"));
    EXPECT_EQ(fileArgument({"liravo", "-x", "texts/../a.txt"}), here + QStringLiteral("/a.txt"));
    EXPECT_EQ(fileArgument({"liravo", "file:///home/u/mia%20teksto.txt"}), QStringLiteral("/home/u/mia teksto.txt"));
    EXPECT_EQ(fileArgument({"liravo", "--", "-strange.txt"}), here + QStringLiteral("/-strange.txt"));
}

TEST(StartupFile, OpensAsTheChooserWouldAndAnUnreadableFileOnlySaysSo)
{
    FakeWorld w;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral(u"ĉu.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Saluton!\n");
    file.close();
    openStartupFile(w.ctx, path);
    EXPECT_EQ(w.textBox.content, QStringLiteral("Saluton!\r\n"));
    EXPECT_TRUE(w.view.caption.endsWith(path + QStringLiteral(" ( 1 / 1 )")));

    const QString missing = dir.filePath(QStringLiteral("none.txt"));
    openStartupFile(w.ctx, missing);
    ASSERT_EQ(w.dialogs.messages.size(), 1);
    EXPECT_TRUE(w.dialogs.messages.at(0).endsWith(QStringLiteral("|") + missing));
    EXPECT_EQ(w.events.exitCode, -1);
    EXPECT_EQ(w.textBox.content, QStringLiteral("Saluton!\r\n"));
}

} // namespace
