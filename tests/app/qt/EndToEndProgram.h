#pragma once

// The real liravo program on a virtual X display (Xvfb), driven by key presses only
// (xdotool), read back from its window title, through the clipboard (xclip) and from
// the files it writes. Each test has its own display, settings folder and runtime
// folder; speech goes nowhere (the setting "audio=none").
//
// No test sleeps for a fixed time: the program takes the key presses in the order they
// were sent (a menu a key opens takes the keys after it), and where that order is not
// enough, a test waits for what it can see: the window title, a dialog on the screen,
// the clipboard's new text, a file the program writes.

#include <QCoreApplication>
#include <QDateTime>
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

namespace endToEnd {

// Events are handled while waiting: a program that ends is known to have ended (and its
// output is read) only once its QProcess has handled the news.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 15000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
        QCoreApplication::processEvents();
    }
    return true;
}

// An X server of our own for the test's lifetime; it picks a free display number and
// tells it once it accepts connections. It never resets: an X server resets whenever its
// last client leaves, and a program that connects meanwhile (a new start while the tools
// that look at the screen come and go) is turned away and ends with "could not connect
// to display".
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        server_.setProgram(QStringLiteral("Xvfb"));
        server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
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

} // namespace endToEnd

struct EndToEndProgram : ::testing::Test {
    using ToolResult = endToEnd::ToolResult;

    endToEnd::VirtualDisplay display;
    QTemporaryDir runtime;
    QTemporaryDir config;
    QTemporaryDir state; // where the program keeps each file's place: never the user's own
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
        env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        return env;
    }

    // Runs a tool to its end, the input on its standard input; one that takes longer than the
    // limit is ended and gives nothing.
    ToolResult tool(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                    int limitMs = 10000)
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, arguments);
        if (!input.isEmpty())
            p.write(input);
        p.closeWriteChannel();
        ToolResult result;
        if (!p.waitForFinished(limitMs)) {
            p.kill();
            p.waitForFinished(2000);
            return result;
        }
        result.exitCode = p.exitCode();
        result.out = QString::fromUtf8(p.readAllStandardOutput());
        return result;
    }

    // Gives the main window the keyboard (there is no window manager to do it), once it is
    // on the screen: a window still being mapped would refuse it and lose the keys. A
    // message at start comes before the window, and is answered first.
    void focusWindow()
    {
        endToEnd::waitUntil([this] {
            if (!dialog().isEmpty())
                return true;
            tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
            return tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).out.trimmed() == window;
        });
    }

    void keys(const QStringList& presses)
    {
        for (const QString& k : presses)
            tool(QStringLiteral("xdotool"), {QStringLiteral("key"), k});
    }

    // Waits until the program has handled every key sent before: the file menu, opened by
    // a key sent after them, shows only then. The first Escape closes it, the second
    // leaves the menu bar, and the keys go to the window's focus again.
    void settle()
    {
        keys({QStringLiteral("alt+f")});
        // The menu's window bears the program's name only in its _NET_WM_NAME, which
        // xdotool's search does not look at.
        const bool shown = endToEnd::waitUntil([this] {
            const QStringList found = tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                       QStringLiteral("--classname"), QStringLiteral("^liravo$")})
                                          .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString& id : found)
                if (tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}).out.trimmed() == u"liravo")
                    return true;
            return false;
        });
        keys({QStringLiteral("Escape"), QStringLiteral("Escape")});
        ASSERT_TRUE(shown) << "the file menu did not show";
    }

    // The program's dialog on the screen (titled "LIRAVO"; the search ignores case, and
    // the program's hidden window is "liravo"), or nothing.
    QString dialog()
    {
        const QStringList found = tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                   QStringLiteral("--name"), QStringLiteral("^LIRAVO$")})
                                      .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& id : found)
            if (tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}).out.trimmed() == u"LIRAVO")
                return id;
        return {};
    }

    // Waits for the program's dialog, gives it the keyboard (there is no window manager
    // to do it) and answers it with the key; false when no dialog came.
    bool answerDialog(const QString& key)
    {
        QString box;
        if (!endToEnd::waitUntil([&] { return !(box = dialog()).isEmpty(); }, 10000))
            return false;
        tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
        keys({key});
        return true;
    }

    QString clipboardText()
    {
        const ToolResult clip = tool(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                                               QStringLiteral("-o"), QStringLiteral("-t"),
                                                               QStringLiteral("UTF8_STRING")});
        return clip.exitCode == 0 ? clip.out : QString();
    }

    // What the keys copy to the clipboard. A mark of the test's own goes there first: the
    // copy has arrived once the mark is gone (until the program owns the clipboard, a
    // reader would still get what was there before). Empty when nothing came in the time.
    QString copiedBy(const QStringList& presses, int timeoutMs = 10000)
    {
        const QString mark = QStringLiteral("<not copied yet %1>").arg(++copies_);
        tool(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")},
             mark.toUtf8());
        keys(presses);
        QString text;
        endToEnd::waitUntil([&] { return (text = clipboardText()) != mark; }, timeoutMs);
        return text == mark ? QString() : text;
    }

    QString title()
    {
        QString name = tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).out;
        if (name.endsWith(QLatin1Char('\n')))
            name.chop(1);
        return name;
    }

    // What the focused box holds, through the clipboard.
    QString copyFocusedText(int timeoutMs = 10000)
    {
        return copiedBy({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}, timeoutMs);
    }

    // A loaded machine may take long for the first start of a program copied afresh.
    static constexpr int startTimeoutMs = 40000;

    // The program, from the build folder unless another copy is named, with its arguments.
    void start(const QString& program = QStringLiteral(LIRAVO_PROGRAM), const QStringList& arguments = {})
    {
        liravo.setProcessEnvironment(environment());
        liravo.setProgram(program);
        liravo.setArguments(arguments);
        liravo.start();
        ASSERT_TRUE(liravo.waitForStarted(10000));
        // A program that ends instead of showing its window is said at once, with its output.
        window.clear();
        const bool missing = !endToEnd::waitUntil([this] {
            if (liravo.state() == QProcess::NotRunning)
                return true;
            const QStringList found = tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                                       QStringLiteral("^LIRAVO ver")})
                                          .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            window = found.value(0);
            return !window.isEmpty();
        }, startTimeoutMs) || window.isEmpty();
        ASSERT_FALSE(missing) << "no main window (the limit is " << startTimeoutMs / 1000 << " s): " << whatWasSeen();
        focusWindow();
    }

    // What there was instead of the main window: the program's state, exit and output,
    // the named windows on the display, and a screenshot of it.
    std::string whatWasSeen()
    {
        QString seen;
        if (liravo.state() == QProcess::NotRunning) {
            seen += liravo.exitStatus() == QProcess::NormalExit
                        ? QStringLiteral("the program ended with exit code %1").arg(liravo.exitCode())
                        : QStringLiteral("the program crashed (%1)").arg(liravo.errorString());
        } else {
            // The kernel's view first: gdb stops the program while it looks.
            const QString where = whereItWaits(liravo.processId());
            seen += QStringLiteral("the program runs (process %1; %2; %3)").arg(liravo.processId()).arg(where, stacks());
        }
        seen += QStringLiteral("; its standard output: \"%1\"; its standard error: \"%2\"")
                    .arg(QString::fromLocal8Bit(liravo.readAllStandardOutput()).trimmed(),
                         QString::fromLocal8Bit(liravo.readAllStandardError()).trimmed());
        QStringList windows;
        const ToolResult found = tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral(".")});
        for (const QString& id : found.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            windows << id + QStringLiteral(" \"") + tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}).out.trimmed() + u'"';
        seen += QStringLiteral("; the named windows on display %1: %2").arg(display.name(),
                                                                           windows.isEmpty() ? QStringLiteral("none") : windows.join(QStringLiteral(", ")));
        seen += QStringLiteral("; ") + screenshot();
        return seen.toStdString();
    }

    // Where a process waits, as the kernel tells it even when gdb cannot attach: its name
    // (a child that never became the program keeps the test's), its state, each thread's
    // kernel stack, what its descriptors lead to, its unix sockets' peers, and every other
    // liravo on the machine with its display and runtime folder.
    static QString whereItWaits(qint64 pid)
    {
        const QString proc = QStringLiteral("/proc/%1").arg(pid);
        const auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).trimmed() : QStringLiteral("<unreadable>");
        };
        QStringList lines;
        lines << QStringLiteral("its name: ") + read(proc + QStringLiteral("/comm"))
              << QStringLiteral("its file: ") + QFile::symLinkTarget(proc + QStringLiteral("/exe"));
        for (const QString& line : read(proc + QStringLiteral("/status")).split(u'\n'))
            if (line.startsWith(u"State:") || line.startsWith(u"TracerPid:") || line.startsWith(u"SigBlk:") || line.startsWith(u"SigPnd:"))
                lines << line.simplified();
        const QStringList tasks = QDir(proc + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& task : tasks) {
            const QString dir = proc + QStringLiteral("/task/") + task;
            lines << QStringLiteral("thread %1 \"%2\" waits in %3:\n  %4")
                         .arg(task, read(dir + QStringLiteral("/comm")), read(dir + QStringLiteral("/wchan")),
                              read(dir + QStringLiteral("/stack")).replace(u'\n', QStringLiteral("\n  ")));
        }
        const QDir fds(proc + QStringLiteral("/fd"));
        QStringList open;
        for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
            open << fd + QStringLiteral("->") + QFile::symLinkTarget(fds.filePath(fd));
        lines << QStringLiteral("its descriptors: ") + open.join(u' ');
        QProcess ss;
        ss.start(QStringLiteral("ss"), {QStringLiteral("-xp")});
        if (ss.waitForFinished(5000))
            for (const QString& line : QString::fromLocal8Bit(ss.readAllStandardOutput()).split(u'\n'))
                if (line.contains(QStringLiteral("pid=%1,").arg(pid)))
                    lines << QStringLiteral("its socket: ") + line.simplified();
        for (const QString& other : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
            if (other != QString::number(pid) && read(QStringLiteral("/proc/") + other + QStringLiteral("/comm")) == u"liravo") {
                QStringList env = read(QStringLiteral("/proc/") + other + QStringLiteral("/environ")).split(QChar(0));
                env = env.filter(QRegularExpression(QStringLiteral("^(DISPLAY|XDG_RUNTIME_DIR)=")));
                lines << QStringLiteral("another liravo: process %1, %2, %3").arg(other, read(QStringLiteral("/proc/") + other + QStringLiteral("/status")).section(u'\n', 2, 2).simplified(), env.join(u' '));
            }
        return lines.join(u'\n');
    }

    // Where each of the running program's threads is, from gdb: a program that runs
    // without showing its window waits somewhere. gdb reads the program's debugging
    // symbols first, which takes long on a loaded machine.
    static constexpr int gdbLimitMs = 60000;
    QString stacks()
    {
        const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
        if (gdb.isEmpty())
            return QStringLiteral("gdb is not installed to show its threads");
        const ToolResult traced = tool(gdb, {QStringLiteral("-batch"), QStringLiteral("-p"), QString::number(liravo.processId()),
                                             QStringLiteral("-ex"), QStringLiteral("thread apply all bt 25")},
                                     {}, gdbLimitMs);
        QStringList frames;
        for (const QString& line : traced.out.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Thread ")) || line.startsWith(QLatin1Char('#')))
                frames << line.trimmed();
        return frames.isEmpty() ? QStringLiteral("gdb could not show its threads") : QStringLiteral("its threads:\n") + frames.join(u'\n');
    }

    // The display as it is, in a file kept after the test (ImageMagick's import, else xwd).
    QString screenshot()
    {
        const QString stem = QDir::temp().filePath(QStringLiteral("liravo-display%1-%2").arg(display.name().mid(1)).arg(QDateTime::currentMSecsSinceEpoch()));
        if (!QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty()
            && tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), stem + QStringLiteral(".png")}).exitCode == 0)
            return QStringLiteral("a screenshot: ") + stem + QStringLiteral(".png");
        if (tool(QStringLiteral("xwd"), {QStringLiteral("-root"), QStringLiteral("-silent"), QStringLiteral("-out"), stem + QStringLiteral(".xwd")}).exitCode == 0)
            return QStringLiteral("a screenshot: ") + stem + QStringLiteral(".xwd");
        return QStringLiteral("no screenshot (neither import nor xwd could take one)");
    }

    // "終了(&X)" in the file menu.
    void end()
    {
        keys({QStringLiteral("alt+f"), QStringLiteral("x")});
        ASSERT_TRUE(liravo.waitForFinished(15000));
        EXPECT_EQ(liravo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(liravo.exitCode(), 0);
    }

    // Presses the access keys of buttons, check boxes or options whose commands give the
    // text box the focus, and waits until it has it: a key's click is drawn first, and
    // until then the control itself has the focus. The text box has it once a "#" typed
    // there comes back before the caret (shift+Home copies the line up to it); the "#" is
    // taken away again. A "#" typed too early goes to the control, which ignores it, and
    // none of these keys reads anything aloud.
    void pressForTextBox(const QStringList& presses)
    {
        keys(presses);
        const bool focused = endToEnd::waitUntil([this] {
            keys({QStringLiteral("numbersign")});
            const QString line = copiedBy({QStringLiteral("shift+Home"), QStringLiteral("ctrl+c")}, 1000);
            if (!line.isEmpty())
                keys({QStringLiteral("End")}); // the caret back where it was, after what was typed
            if (!line.endsWith(u'#'))
                return false;
            keys({QStringLiteral("BackSpace")});
            return true;
        });
        ASSERT_TRUE(focused) << "the text box did not get the focus";
    }

    // Alt+Q twice ticks and unticks ">無視(&Q)", whose command gives the text box the focus.
    void focusTextBox() { pressForTextBox({QStringLiteral("alt+q"), QStringLiteral("alt+q")}); }

    QByteArray settingsFile() const
    {
        QFile f(settingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

private:
    int copies_ = 0;
};
