/*
 * Checks the trace log. openM_Click sets mode 1, where each writeTrace call is written;
 * openM2_Click sets mode 2, where the commands that reach the character are written; closeM_Click
 * sets mode 0. The log is HozonFL.txt in the given folder, and each entry is followed by the plus
 * line. The fixture's reading() loads the character, speaks twice and unloads, and log() gives
 * "(no file)" when the file cannot be opened.
 */
#include "app/TraceMenu.h"
#include "support/Fakes.h"
#include "support/Unwritable.h"
#include "speech/Bracket.h"
#include "speech/Genie.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TraceMenuTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeWorld w;

    QByteArray log() const
    {
        QFile f(traceLogPath(dir.path()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    }
    void reading()
    {
        GenieLoad(w.ctx);
        genieSUB(w.ctx, QStringLiteral("speak"), QStringLiteral("unu"), QStringLiteral("proliESP2"));
        genieSUB(w.ctx, QStringLiteral("speak"), QStringLiteral("du"), QStringLiteral("proliESP2"));
        GenieUnload(w.ctx);
    }
};

// The separator written after every entry: two spaces, twenty plus signs, CRLF.
const QByteArray plus = "  ++++++++++++++++++++\r\n";

} // namespace

TEST(TraceLogPath, HozonFLInTheProgramsFolder)
{
    // A trailing slash on the folder is not doubled in the path.
    EXPECT_EQ(traceLogPath(QStringLiteral("/opt/liravo")), QStringLiteral("/opt/liravo/HozonFL.txt"));
    EXPECT_EQ(traceLogPath(QStringLiteral("/opt/liravo/")), QStringLiteral("/opt/liravo/HozonFL.txt"));
}

// An entry is the prefix followed by the text in UTF-8, so an empty text leaves only "*Stop ".
// After closeM_Click, writes reach nothing.
TEST_F(TraceMenuTest, ModeOneWritesEveryCallOneLineEach)
{
    openM_Click(w.ctx, dir.path());
    EXPECT_EQ(w.ctx.trace.traceMode(), 1);
    w.ctx.writeTrace(QStringLiteral("leguSB "), QStringLiteral(u"日本語"));
    w.ctx.writeTrace(QStringLiteral("*Stop "), QString());
    EXPECT_EQ(log(), QStringLiteral(u"leguSB 日本語").toUtf8() + plus + "*Stop " + plus);
    closeM_Click(w.ctx);
    EXPECT_EQ(w.ctx.trace.traceMode(), 0);
    w.ctx.writeTrace(QStringLiteral("leguSB "), QStringLiteral("after"));
    EXPECT_FALSE(log().contains("after"));
}

// With visibility set to whileReading, the load adds the stop, show and language id, and each
// speech carries the speed prefix. The unload adds the goodbye speech, the two animations and the
// hide. The genieSTOP called after the unload adds no entry.
TEST_F(TraceMenuTest, ModeTwoRecordsExactlyWhatReachesTheCharacter)
{
    w.ctx.state.characterVisibility = CharacterVisibility::whileReading;
    w.ctx.state.readingLanguage = 2;
    w.ctx.state.languageSetting = 2;
    w.ctx.state.foreignSpeed = 2;
    openM2_Click(w.ctx, dir.path());
    reading();
    genieSTOP(w.ctx, QStringLiteral("chushi"));
    EXPECT_EQ(log(), "*Stop " + plus + "*Show " + plus + "*ID  1040" + plus + "*Speak \\Spd=80\\ unu" + plus
                         + "*Speak \\Spd=80\\ du" + plus
                         + "*Speak \\Spd=80\\ \\map=\"gis baldau\"=\"** G^is baldau~ **\"\\" + plus
                         + "*Play Greet" + plus + "*Play restpose" + plus + "*Hide " + plus);
}

// Each open empties the log, and so does switching from mode 1 to mode 2.
TEST_F(TraceMenuTest, OpeningAgainStartsANewEmptyLog)
{
    openM_Click(w.ctx, dir.path());
    w.ctx.writeTrace(QStringLiteral("first "), QString());
    openM_Click(w.ctx, dir.path());
    EXPECT_EQ(log(), QByteArray());
    w.ctx.writeTrace(QStringLiteral("second "), QString());
    openM2_Click(w.ctx, dir.path());
    EXPECT_EQ(w.ctx.trace.traceMode(), 2);
    EXPECT_EQ(log(), QByteArray());
    closeM_Click(w.ctx);
    EXPECT_EQ(w.ctx.trace.traceMode(), 0);
}

// With tracing never opened, a whole reading leaves no log file behind.
TEST_F(TraceMenuTest, TracingOffWritesNothingAndCreatesNoFile)
{
    reading();
    EXPECT_FALSE(QFile::exists(traceLogPath(dir.path())));
}

// The lambda returns 1 if tracing came on and 2 if the reading reached no character. Opening in a
// read-only folder must leave mode 0 without stopping the reading.
TEST_F(TraceMenuTest, UnwritableFolderLeavesTracingOff)
{
    const int result = runWithFolderReadOnly(dir.path(), [&] {
        openM_Click(w.ctx, dir.path());
        if (w.ctx.trace.traceMode() != 0)
            return 1;
        reading(); // goes on without a log
        return w.character.calls.isEmpty() ? 2 : 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(QFile::exists(traceLogPath(dir.path())));
}
