// The text sources as a user meets them: the real liravo program on a virtual X
// display, text put on the clipboard by another program (xclip: Unicode text, and
// the 8-bit text of an older mail program), keys pressed with xdotool, the text box
// read back through the clipboard; and a file named on the command line.

#include "support/VirtualDisplay.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int stepMs = 250; // lets a menu or dialog open before the next key

struct EndToEndSources : ::testing::Test {
    VirtualDisplay display;
    QTemporaryDir runtime;
    QTemporaryDir config;
    QTemporaryDir texts;
    QProcess liravo;
    QString window;

    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xdotool", "xclip"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1StringView(tool)).isEmpty())
                << tool << " is missing: scripts/setup installs it";
        ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
        ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("liravo")));
        QFile ini(config.filePath(QStringLiteral("liravo/liravo.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[LIRAVO]\naudio=none\n");
    }
    void TearDown() override
    {
        if (liravo.state() != QProcess::NotRunning) {
            liravo.kill();
            liravo.waitForFinished(5000);
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "LIRAVO_STARTUP_BENCH"})
            env.remove(QLatin1StringView(name));
        env.insert(QStringLiteral("DISPLAY"), display.name());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        return env;
    }
    ToolResult tool(const QString& program, const QStringList& arguments, const QByteArray& input = {})
    {
        return runTool(environment(), program, arguments, input);
    }
    void keys(const QStringList& presses)
    {
        for (const QString& k : presses) {
            tool(QStringLiteral("xdotool"), {QStringLiteral("key"), k});
            QThread::msleep(stepMs);
        }
    }
    void type(const QString& text)
    {
        tool(QStringLiteral("xdotool"), {QStringLiteral("type"), text});
        QThread::msleep(stepMs);
    }
    QString title()
    {
        QString name = tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).out;
        if (name.endsWith(QLatin1Char('\n')))
            name.chop(1);
        return name; // the caption's own blanks stay
    }
    // Another program offers the bytes on the clipboard as the target (xclip serves them
    // from the background until the clipboard is taken).
    void offer(const QByteArray& bytes, const QString& target)
    {
        tool(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                                       target, QStringLiteral("-i")},
             bytes);
    }
    // What the text box holds: the user adds a mark at its end, then copies it all.
    QString textBoxWithMark()
    {
        keys({QStringLiteral("ctrl+End")});
        type(QStringLiteral("!"));
        keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
        const ToolResult clip = tool(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                                               QStringLiteral("-o"), QStringLiteral("-t"),
                                                               QStringLiteral("UTF8_STRING")});
        return clip.exitCode == 0 ? clip.out : QString();
    }

    void start(const QStringList& arguments = {})
    {
        liravo.setProcessEnvironment(environment());
        liravo.setProgram(QStringLiteral(LIRAVO_PROGRAM));
        liravo.setArguments(arguments);
        liravo.start();
        ASSERT_TRUE(liravo.waitForStarted(10000));
        ASSERT_TRUE(waitUntil([this] {
            window = tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                      QStringLiteral("^LIRAVO ver")})
                         .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                         .value(0);
            return !window.isEmpty();
        })) << "no main window: " << liravo.readAllStandardError().toStdString();
        tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    }
};

} // namespace

TEST_F(EndToEndSources, PastesConvertTheLettersThatOtherProgramsPutOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Unicode text from a web page.
    offer(QStringLiteral(u"Ĉu ŝi “venos”?").toUtf8(), QStringLiteral("UTF8_STRING"));
    keys({QStringLiteral("F1")});
    EXPECT_EQ(textBoxWithMark(), QStringLiteral("Cxu sxi \"venos\"?!"));

    // The 8-bit text of an older mail program: Latin-3 letters.
    offer(QByteArray("\xE6u vi \xFE" "atas \xDD" "n?"), QStringLiteral("text/plain"));
    keys({QStringLiteral("F1")});
    EXPECT_EQ(textBoxWithMark(), QStringLiteral("c^u vi s^atas U~n?!"));

    // Alt+D only clears.
    offer(QStringLiteral(u"ĝis").toUtf8(), QStringLiteral("UTF8_STRING"));
    keys({QStringLiteral("alt+d")});
    EXPECT_EQ(textBoxWithMark(), QStringLiteral("!"));
}

TEST_F(EndToEndSources, OpensTheFileNamedOnTheCommandLineAndGoesOnWhenItCannot)
{
    const QString path = texts.filePath(QStringLiteral(u"日本語.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringEncoder shiftJis("Shift_JIS");
    file.write(shiftJis(QStringLiteral(u"こんにちは。\r\nSaluton!")));
    file.close();
    ASSERT_NO_FATAL_FAILURE(start({path}));
    EXPECT_TRUE(waitUntil([&] { return title().endsWith(path + QStringLiteral(" ( 1 / 1 )")); }, 5000))
        << title().toStdString();
    EXPECT_EQ(textBoxWithMark(), QStringLiteral(u"こんにちは。\nSaluton!\n!"));
    keys({QStringLiteral("alt+f"), QStringLiteral("x")});
    ASSERT_TRUE(liravo.waitForFinished(15000));

    // A file that cannot be read: the message, then the program goes on.
    const QString missing = texts.filePath(QStringLiteral("none.txt"));
    ASSERT_NO_FATAL_FAILURE(start({missing}));
    QString box;
    // The message box is the window titled "LIRAVO" (the search ignores case, and the
    // program's hidden window is "liravo").
    EXPECT_TRUE(waitUntil([&] {
        const QStringList found = tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                                   QStringLiteral("^LIRAVO$")})
                                      .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& id : found)
            if (tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}).out.trimmed() == u"LIRAVO")
                box = id;
        return !box.isEmpty();
    }, 5000)) << "no message box";
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
    keys({QStringLiteral("Return")});
    EXPECT_TRUE(waitUntil([&] { return title() == QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "); }, 5000))
        << title().toStdString();
    EXPECT_EQ(liravo.state(), QProcess::Running);
}
