// One LIRAVO per user, and reachable: a second start hands its file to the running
// copy through the socket in the user's runtime folder, and the running copy shows it,
// also when opening it asks something; a message that is not one path on one line, or
// one from another user, changes nothing; a running copy that does not answer is said on
// standard error, and where no copy answers at all the second start opens the window.
// Logout and shutdown store the place in a book, as the menu's end does.

#include "app/qt/EndToEndProgram.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QUrl>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct SecondRun {
    int exitCode = -1;
    QString err;
    qint64 ms = 0;
};

struct EndToEndInstance : EndToEndProgram {
    QTemporaryDir texts;

    QString socketPath() const { return runtime.filePath(QStringLiteral("liravo.socket")); }

    QString writeText(const QString& name, const QByteArray& utf8)
    {
        const QString path = texts.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(utf8);
        return path;
    }

    // A second `liravo` with these arguments, started in the texts' folder, to its end.
    SecondRun second(const QStringList& arguments)
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.setWorkingDirectory(texts.path());
        QElapsedTimer clock;
        clock.start();
        p.start(QStringLiteral(LIRAVO_PROGRAM), arguments);
        SecondRun run;
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished(2000);
            return run;
        }
        run.ms = clock.elapsed();
        run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        run.err = QString::fromUtf8(p.readAllStandardError());
        return run;
    }

    // Raw bytes to the running copy's socket; what it answered before it hung up.
    QByteArray send(const QByteArray& bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (!socket.waitForConnected(5000))
            return "<no connection>";
        socket.write(bytes);
        socket.waitForBytesWritten(2000);
        QByteArray answer;
        while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(3000))
            answer += socket.readAll();
        return answer + socket.readAll();
    }

    bool titleEndsWith(const QString& end)
    {
        return endToEnd::waitUntil([&] { return title().endsWith(end); }, 10000);
    }

    // A book of two blocks.
    QString writeBook(const QString& name)
    {
        QByteArray text;
        for (int line = 1; line <= 500; ++line)
            text += "Linio " + QByteArray::number(line) + ": la knabo iris al la lernejo kun sia hundo.\r\n";
        return writeText(name, text);
    }

    // "続きを表示(&N)": the book's next block.
    void nextBlock(const QString& book)
    {
        keys({QStringLiteral("alt+f"), QStringLiteral("n")});
        ASSERT_TRUE(titleEndsWith(book + QStringLiteral(" ( 2 / 2 )"))) << title().toStdString();
    }

    // The program still runs and takes keys (the window given the keyboard again: a
    // dialog that closed took it along).
    void stillRuns()
    {
        ASSERT_EQ(liravo.state(), QProcess::Running);
        focusWindow();
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_EQ(liravo.state(), QProcess::Running);
    }
};

} // namespace

TEST_F(EndToEndInstance, ASecondStartHandsItsFileToTheRunningWindow)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const QString first = writeText(QStringLiteral("unua.txt"), "Saluton el la unua libro.\r\n");
    const SecondRun run = second({first});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QString());
    EXPECT_TRUE(titleEndsWith(first + QStringLiteral(" ( 1 / 1 )"))) << title().toStdString();
    // The text box shows the file (read back through the clipboard, the window focused first).
    QString shownText;
    EXPECT_TRUE(endToEnd::waitUntil([&] {
        focusWindow();
        focusTextBox();
        shownText = copyFocusedText();
        return shownText.contains(QStringLiteral("Saluton el la unua libro"));
    }, 15000)) << shownText.toStdString();

    // A name relative to where the second copy started, and a file: URL, as file managers give.
    writeText(QStringLiteral(u"dua libro.txt"), "Dua.\r\n");
    EXPECT_EQ(second({QStringLiteral(u"dua libro.txt")}).exitCode, 0);
    EXPECT_TRUE(titleEndsWith(texts.filePath(QStringLiteral(u"dua libro.txt")) + QStringLiteral(" ( 1 / 1 )")))
        << title().toStdString();
    EXPECT_EQ(second({QUrl::fromLocalFile(first).toString()}).exitCode, 0);
    EXPECT_TRUE(titleEndsWith(first + QStringLiteral(" ( 1 / 1 )"))) << title().toStdString();

    // `liravo` alone only brings the window forward.
    const QString shown = title();
    EXPECT_EQ(second({}).exitCode, 0);
    QThread::msleep(500);
    EXPECT_EQ(title(), shown);
    EXPECT_EQ(liravo.state(), QProcess::Running);
}

// Opening a handed-over file may ask: the answer comes in the question's own event loop,
// where the socket that brought the file has gone meanwhile.
TEST_F(EndToEndInstance, AHandedOverFileThatAsksSurvivesTheAnswer)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // One byte that is not UTF-8: the notice says so.
    const QString stray = writeText(QStringLiteral("eraro.txt"), "\xC4\x88u vi \xC5\x9D" "atas \xFF la libron?\r\n");
    EXPECT_EQ(second({stray}).exitCode, 0);
    EXPECT_TRUE(answerDialog(QStringLiteral("Return"))) << "no notice";
    EXPECT_TRUE(titleEndsWith(stray + QStringLiteral(" ( 1 / 1 )"))) << title().toStdString();
    ASSERT_NO_FATAL_FAILURE(stillRuns());

    // A book left in its second block: handed over again, it asks whether to go on there.
    const QString book = writeBook(QStringLiteral("libro.txt"));
    EXPECT_EQ(second({book}).exitCode, 0);
    ASSERT_TRUE(titleEndsWith(book + QStringLiteral(" ( 1 / 2 )"))) << title().toStdString();
    ASSERT_NO_FATAL_FAILURE(nextBlock(book));
    EXPECT_EQ(second({writeText(QStringLiteral("alia.txt"), "Alia.\r\n")}).exitCode, 0);
    ASSERT_TRUE(titleEndsWith(QStringLiteral("alia.txt ( 1 / 1 )"))) << title().toStdString();
    EXPECT_EQ(second({book}).exitCode, 0);
    EXPECT_TRUE(answerDialog(QStringLiteral("Return"))) << "no question";
    EXPECT_TRUE(titleEndsWith(book + QStringLiteral(" ( 2 / 2 )"))) << title().toStdString();
    ASSERT_NO_FATAL_FAILURE(stillRuns());
}

// What logout and shutdown send (SIGTERM), and a terminal that goes (SIGHUP), end the
// program as "終了(&X)" does: the book opened again offers the block it was left in.
TEST_F(EndToEndInstance, LogoutAndShutdownStoreThePlaceInTheBook)
{
    const QString book = writeBook(QStringLiteral("libro.txt"));
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        QFile::remove(state.filePath(QStringLiteral("liravo/places"))); // no place stored yet
        ASSERT_NO_FATAL_FAILURE(start(QStringLiteral(LIRAVO_PROGRAM), {book}));
        ASSERT_TRUE(titleEndsWith(book + QStringLiteral(" ( 1 / 2 )"))) << title().toStdString();
        ASSERT_NO_FATAL_FAILURE(nextBlock(book));
        keys({QStringLiteral("alt+y")}); // reads it
        ASSERT_NO_FATAL_FAILURE(settle());
        ::kill(pid_t(liravo.processId()), signal);
        ASSERT_TRUE(liravo.waitForFinished(15000));
        EXPECT_EQ(liravo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(liravo.exitCode(), 0);

        ASSERT_NO_FATAL_FAILURE(start(QStringLiteral(LIRAVO_PROGRAM), {book}));
        EXPECT_TRUE(answerDialog(QStringLiteral("Return"))) << "no question";
        EXPECT_TRUE(titleEndsWith(book + QStringLiteral(" ( 2 / 2 )"))) << title().toStdString();
        ASSERT_NO_FATAL_FAILURE(end());
    }
}

TEST_F(EndToEndInstance, WhatIsNotOnePathOnOneLineChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const QString shown = title();
    const QString book = writeText(QStringLiteral("libro.txt"), "Libro.\r\n");
    const QByteArray path = book.toUtf8();
    for (const QByteArray& bad : {path, path + "\n" + path + "\n", QByteArray("libro.txt\n"),
                                  "/" + QByteArray(5000, 'a') + "\n", QByteArray("\xFF\xFE\n")}) {
        EXPECT_EQ(send(bad), QByteArray()) << bad.left(40).toStdString();
    }
    QThread::msleep(500);
    EXPECT_EQ(title(), shown);
    // Another user cannot reach the socket, even through a folder open to all.
    if (::getuid() == 0) {
        ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0711), 0);
        // The stranger: plain system calls only, after a fork.
        const QByteArray socketFile = QFile::encodeName(socketPath());
        const QByteArray message = path + "\n";
        const pid_t stranger = ::fork();
        if (stranger == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, socketFile.constData(), sizeof address.sun_path - 1);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                ::_exit(0); // turned away at the door
            char answer[8] = {};
            const bool taken = ::write(fd, message.constData(), std::size_t(message.size())) == message.size()
                               && ::read(fd, answer, sizeof answer - 1) > 0 && std::strcmp(answer, "ok\n") == 0;
            ::_exit(taken ? 1 : 0);
        }
        int status = 0;
        ::waitpid(stranger, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        QThread::msleep(500);
        EXPECT_EQ(title(), shown);
    }
    // The program goes on and takes the next good message.
    EXPECT_EQ(send(path + "\n"), QByteArray("ok\n"));
    EXPECT_TRUE(titleEndsWith(book + QStringLiteral(" ( 1 / 1 )"))) << title().toStdString();
}

// A copy that is there but does not answer (stopped): the second start says so in
// Japanese and ends with 1; the file it gave up on is not opened later either.
TEST_F(EndToEndInstance, ARunningCopyThatDoesNotAnswerIsSaidOnStandardError)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const QString shown = title();
    ::kill(pid_t(liravo.processId()), SIGSTOP);
    const SecondRun run = second({writeText(QStringLiteral("libro.txt"), "Libro.\r\n")});
    ::kill(pid_t(liravo.processId()), SIGCONT);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral(u"すでに動いている LIRAVO が応答しません"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral(u"libro.txt は開いていません"))) << run.err.toStdString();
    EXPECT_LT(run.ms, 15000);
    ASSERT_NO_FATAL_FAILURE(stillRuns());
    EXPECT_EQ(title(), shown);
}

// Where nothing answers at the door (its socket replaced by a plain file), the second
// start opens its window itself and leaves the file alone.
TEST_F(EndToEndInstance, WhereNoCopyAnswersASecondStartOpensTheWindowItself)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(QFile::remove(socketPath()));
    {
        QFile plain(socketPath());
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("not a socket");
    }
    const QString book = writeText(QStringLiteral("libro.txt"), "Libro.\r\n");
    QProcess other;
    other.setProcessEnvironment(environment());
    other.start(QStringLiteral(LIRAVO_PROGRAM), {book});
    ASSERT_TRUE(other.waitForStarted(10000));
    const bool shown = endToEnd::waitUntil([&] {
        return !tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                 QStringLiteral("libro\\.txt \\( 1 / 1 \\)$")})
                    .out.trimmed()
                    .isEmpty();
    }, startTimeoutMs);
    other.kill();
    other.waitForFinished(5000);
    const QString err = QString::fromUtf8(other.readAllStandardError());
    EXPECT_TRUE(shown) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral(u"動いている LIRAVO に届きません"))) << err.toStdString();
    QFile plain(socketPath());
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), QByteArray("not a socket"));
    EXPECT_EQ(liravo.state(), QProcess::Running);
}
