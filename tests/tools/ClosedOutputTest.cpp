// Both tools in a pipeline whose reader stops early (`| head -1`): the tool learns that
// its output is gone, says so, and ends with 1 as the help promises for output that
// cannot be written, rather than being killed by the signal without a word.

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct PipelineRun {
    int toolStatus = -1;
    QString err;
};

// Runs `producer | TOOL ARGS | head -c 10` in bash and returns the tool's own status.
PipelineRun throughHead(const QString& producer, const QString& tool)
{
    QProcess bash;
    const QString script = QStringLiteral("%1 | \"$0\"/%2 | head -c 10 >/dev/null; echo ${PIPESTATUS[-2]}")
                               .arg(producer, tool);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral(LIRAVO_BINARY_DIR "/tools")});
    if (!bash.waitForFinished(120000))
        bash.kill();
    bool ok = false;
    const int status = QString::fromUtf8(bash.readAllStandardOutput()).trimmed().toInt(&ok);
    return {ok ? status : -1, QString::fromUtf8(bash.readAllStandardError())};
}

} // namespace

TEST(ClosedOutput, AToolWhoseReaderStopsEarlySaysSoAndEndsWithOne)
{
    const struct {
        const char* label;
        const char* producer;
        const char* tool;
    } cases[] = {
        {"conversion", "yes saluton | head -n 200000", "liravo-convert/liravo-convert henkan1"},
        {"speech as a WAV stream", "yes 'bonan tagon al vi cxiuj' | head -n 40",
         "liravo-read/liravo-read --say - --id 1040 --wav -"},
        {"phonemes", "yes 'buon giorno a tutti' | head -n 20000",
         "liravo-read/liravo-read --say - --id 1040 --phonemes"},
        {"whole text printed", "yes 'Saluton! Cxu vi fartas bone?' | head -n 4000",
         "liravo-read/liravo-read --lang eo --print -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const PipelineRun run = throughHead(QString::fromUtf8(c.producer), QString::fromUtf8(c.tool));
        EXPECT_EQ(run.toolStatus, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("standard output"))) << run.err.toStdString();
    }
}
