#include "navigation/ArrowKeys.h"
#include "navigation/LineReading.h"
#include "reading/ReadCommand.h"
#include "support/Utterances.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

struct Pause : ::testing::Test {
    FakeWorld w;
    AppState& st = w.ctx.state;

    Pause()
    {
        st.characterShown = 1;
        st.languageSetting = st.readingLanguage = 2; // Esperanto
        w.textBox.setText(QStringLiteral("Unu du tri.\r\nKvar kvin ses.\r\n"));
    }
};

} // namespace

// The button holds the voice and lets it go on; it says what it will do next.
TEST_F(Pause, TheButtonPausesAndResumesInTurn)
{
    Ichiji_Click(w.ctx);
    EXPECT_EQ(w.character.calls, QStringList{"pause"});
    EXPECT_TRUE(st.paused);
    EXPECT_TRUE(w.view.paused);
    Ichiji_Click(w.ctx);
    EXPECT_EQ(w.character.calls, (QStringList{"pause", "resume"}));
    EXPECT_FALSE(st.paused);
    EXPECT_FALSE(w.view.paused);
    EXPECT_GE(w.textBox.focusCount, 2); // back to the text box, as every command
}

// Read, Stop, an arrow key, F2 and F3 end a pause: those that stop the voice first stop it;
// F3 at the top, which says so without stopping, lets the voice go on first. The button
// then offers the pause again.
TEST_F(Pause, ReadStopArrowKeysAndLineKeysEndAPause)
{
    struct Command {
        const char* name;
        std::function<void(Context&)> run;
        const char* firstCall;
    };
    const Command commands[] = {
        {"Read", hen_Click, "stop"},
        {"Stop", Chushi_Click, "stop"},
        {"Right by word", CommandRIGHT_Click, "stop"},
        {"F2", F2_Click, "stop"},
        {"F3 at the top", F3_Click, "resume"},
    };
    for (const auto& [name, command, firstCall] : commands) {
        Ichiji_Click(w.ctx);
        ASSERT_TRUE(w.view.paused) << name;
        w.character.calls.clear();
        w.textBox.setSelection(0, 0); // a Read before has left the caret at the end
        st.readUnit = ReadUnit::word;              // the arrow keys by word; a Read sets the chunk unit
        command(w.ctx);
        ASSERT_FALSE(w.character.calls.isEmpty()) << name;
        EXPECT_EQ(w.character.calls.first(), QString::fromLatin1(firstCall)) << name;
        EXPECT_FALSE(st.paused) << name;
        EXPECT_FALSE(w.view.paused) << name;
        // Pressed again, the button pauses: it does not resume a pause that has ended.
        w.character.calls.clear();
        Ichiji_Click(w.ctx);
        EXPECT_EQ(w.character.calls, QStringList{"pause"}) << name;
        Ichiji_Click(w.ctx);
    }
}
