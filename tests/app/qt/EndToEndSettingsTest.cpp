// The settings as a user meets them: the real liravo program on a virtual X display
// (Xvfb), driven by key presses only (xdotool), read back from its window title, its
// status box and guide (copied to the clipboard and read with xclip) and from the
// settings file on disk. Three runs over one settings folder.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int stepMs = 250; // lets a menu or dialog open before the next key

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 15000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// An X server of our own for the test's lifetime; it picks a free display number and
// tells it once it accepts connections.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        server_.setProgram(QStringLiteral("Xvfb"));
        server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        server_.start();
        if (!server_.waitForStarted(10000))
            return;
        waitUntil([this] {
            server_.waitForReadyRead(100);
            output_ += server_.readAllStandardOutput();
            return output_.contains('\n') || server_.state() != QProcess::Running;
        });
        if (output_.contains('\n'))
            name_ = QStringLiteral(":") + QString::fromLatin1(output_.trimmed());
    }
    ~VirtualDisplay()
    {
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
    }
    QString name() const { return name_; }

private:
    QProcess server_;
    QByteArray output_;
    QString name_;
};

struct ToolResult {
    int exitCode = -1;
    QString out;
};

struct EndToEndSettings : ::testing::Test {
    VirtualDisplay display;
    QTemporaryDir runtime;
    QTemporaryDir config;
    QProcess liravo;
    QString window;

    QString settingsPath() const { return config.filePath(QStringLiteral("liravo/liravo.ini")); }

    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xdotool", "xclip"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1StringView(tool)).isEmpty())
                << tool << " is missing: scripts/setup installs it";
        ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
        ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("liravo")));
        QFile ini(settingsPath());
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

    ToolResult tool(const QString& program, const QStringList& arguments)
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, arguments);
        ToolResult result;
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished(2000);
            return result;
        }
        result.exitCode = p.exitCode();
        result.out = QString::fromUtf8(p.readAllStandardOutput());
        return result;
    }

    void focusWindow() { tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}); }

    void keys(const QStringList& presses)
    {
        for (const QString& k : presses) {
            tool(QStringLiteral("xdotool"), {QStringLiteral("key"), k});
            QThread::msleep(stepMs);
        }
    }

    QString title()
    {
        QString name = tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).out;
        if (name.endsWith(QLatin1Char('\n')))
            name.chop(1);
        return name;
    }

    // What the focused box holds, through the clipboard.
    QString copyFocusedText()
    {
        keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
        const ToolResult clip = tool(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                                               QStringLiteral("-o"), QStringLiteral("-t"),
                                                               QStringLiteral("UTF8_STRING")});
        return clip.exitCode == 0 ? clip.out : QString();
    }

    void start()
    {
        liravo.setProcessEnvironment(environment());
        liravo.setProgram(QStringLiteral(LIRAVO_PROGRAM));
        liravo.start();
        ASSERT_TRUE(liravo.waitForStarted(10000));
        ASSERT_TRUE(waitUntil([this] {
            const QStringList found = tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                                       QStringLiteral("^LIRAVO ver")})
                                          .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            window = found.value(0);
            return !window.isEmpty();
        })) << "no main window: " << liravo.readAllStandardError().toStdString();
        focusWindow();
    }

    // "終了(&X)" in the file menu.
    void end()
    {
        keys({QStringLiteral("alt+f"), QStringLiteral("x")});
        ASSERT_TRUE(liravo.waitForFinished(15000));
        EXPECT_EQ(liravo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(liravo.exitCode(), 0);
    }

    // Alt+Q twice ticks and unticks ">無視(&Q)", whose command gives the text box the focus.
    void focusTextBox() { keys({QStringLiteral("alt+q"), QStringLiteral("alt+q")}); }

    // The box "設定値": the first box holding a number before the text box in the tab
    // order (the buttons in between copy nothing). Called before anything numeric is
    // on the clipboard in this run.
    QString charsPerReadBox()
    {
        focusTextBox();
        const QRegularExpression number(QStringLiteral("^ [0-9]+$"));
        for (int step = 0; step < 8; ++step) {
            keys({QStringLiteral("shift+Tab")});
            const QString text = copyFocusedText();
            if (number.match(text).hasMatch())
                return text;
        }
        return {};
    }

    // The guide's last entry "設定状況", copied from the text box.
    QString settingsReport()
    {
        focusTextBox();
        keys({QStringLiteral("alt+g"), QStringLiteral("Up"), QStringLiteral("Return")});
        return copyFocusedText();
    }

    QByteArray settingsFile() const
    {
        QFile f(settingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
};

} // namespace

TEST_F(EndToEndSettings, LanguageAndCharsPerReadSurviveARestartAndTheResetToo)
{
    // First run: Esperanto from the language menu, then "2000 " (which sets 3000): the
    // characters-per-read menu is the language menu's second neighbour to the right.
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(title(), QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "));
    keys({QStringLiteral("alt+l"), QStringLiteral("e")});
    EXPECT_TRUE(waitUntil([this] { return title() == QStringLiteral(u"LIRAVO ver.6.31  (エスペラント語) "); }, 5000))
        << title().toStdString();
    keys({QStringLiteral("alt+l"), QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Down"),
          QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    EXPECT_EQ(charsPerReadBox(), QStringLiteral(" 3000"));
    ASSERT_NO_FATAL_FAILURE(end());
    const QByteArray chosen = QStringLiteral(u"[LIRAVO]\naudio=none\n言語= 2\n文字数= 3000\n").toUtf8();
    EXPECT_EQ(settingsFile(), chosen);

    // Second run: both are back; the report says so. Then the reset, agreed to with Return.
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(title(), QStringLiteral(u"LIRAVO ver.6.31  (エスペラント語) "));
    EXPECT_EQ(charsPerReadBox(), QStringLiteral(" 3000"));
    const QString report = settingsReport();
    EXPECT_TRUE(report.contains(QStringLiteral(u"\n対象言語：エスペラント語\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral(u"\n読み上げ文字数： 3000\n"))) << report.toStdString();
    EXPECT_EQ(settingsFile(), chosen); // starting and reading the guide store nothing
    keys({QStringLiteral("alt+s"), QStringLiteral("Up"), QStringLiteral("Return"), QStringLiteral("Return")});
    EXPECT_TRUE(waitUntil([this] { return title() == QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "); }, 5000))
        << title().toStdString();
    focusWindow(); // no window manager hands the focus back after the question
    ASSERT_NO_FATAL_FAILURE(end());
    const QByteArray reset = settingsFile();
    EXPECT_EQ(reset, QStringLiteral(u"[LIRAVO]\naudio=none\n言語= 0\n文字数= 2000\nESC= 0\nspeed= 2\npit= 3\n"
                                    u"speedj= 4\npitj= 0\ngxis= 0\nKAISI= 0\nPEEDY= 0\n区切= 0\n")
                         .toUtf8());

    // Third run: the reset's values are in force, and the file stays as it was.
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(title(), QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "));
    EXPECT_EQ(charsPerReadBox(), QStringLiteral(" 2000"));
    const QString afterReset = settingsReport();
    for (const char16_t* line : {u"外国語速度： 80", u"外国語ピッチ： 150", u"日本語速度： 130", u"日本語ピッチ：標準",
                                 u"読み上げ終了メッセージ：なし"})
        EXPECT_TRUE(afterReset.contains(QString::fromUtf16(line) + QLatin1Char('\n')))
            << QString::fromUtf16(line).toStdString() << "\n" << afterReset.toStdString();
    ASSERT_NO_FATAL_FAILURE(end());
    EXPECT_EQ(settingsFile(), reset);
}
