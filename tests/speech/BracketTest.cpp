/*
 * Tests the brackets around one reading: GenieLoad opens it, a genieSUB "speak" reads, and
 * GenieUnload closes it. Results are checked through the fake character's call log, keys sent,
 * event turns and dialog messages. The log records each command as "stop", "show", "hide", "id:N",
 * "speak:text" or "play:name". The fixture starts with the character shown and the end message
 * off. readOne asserts that GenieLoad returns 0 before anything is spoken.
 */
#include "base/Languages.h"
#include "support/Fakes.h"
#include "speech/Bracket.h"
#include "speech/Genie.h"

#include <gtest/gtest.h>

namespace {

// The character is on screen, as after a start-up with "PEEDY" 0.
struct BracketTest : ::testing::Test {
    FakeWorld w;
    AppState& s = w.ctx.state;

    BracketTest()
    {
        s.characterShown = 1;
        s.endMessage = 0;
    }
    void readOne(const QString& text)
    {
        ASSERT_EQ(GenieLoad(w.ctx), 0);
        genieSUB(w.ctx, QStringLiteral("speak"), text, QStringLiteral("proliESP2"));
        GenieUnload(w.ctx);
    }
};

} // namespace

TEST_F(BracketTest, PlainReadingSendsOnlyStopLanguageUtteranceAndGestures)
{
    s.readingLanguage = s.languageSetting = 2;
    readOne(QStringLiteral("saluu'ton"));
    // For setting 2 the engine id is 1040. The closing always plays Greet and then restpose.
    EXPECT_EQ(w.character.calls, (QStringList{"stop", "id:1040", "speak:saluu'ton", "play:Greet", "play:restpose"}));
    // The requested id is kept as text with a leading space.
    EXPECT_EQ(s.requestedLanguageId, QStringLiteral(" 1040"));
    EXPECT_TRUE(w.keys.sent.isEmpty());
    // The opening yields exactly one event turn.
    EXPECT_EQ(w.events.turns, 1);
}

TEST_F(BracketTest, ShownOnlyWhileReadingAppearsAndDisappears)
{
    s.characterVisibility = CharacterVisibility::whileReading;
    s.characterShown = 0;
    readOne(QStringLiteral("a"));
    EXPECT_EQ(w.character.calls,
              (QStringList{"stop", "show", "id:1041", "speak:a", "play:Greet", "play:restpose", "hide"}));
    EXPECT_EQ(s.characterShown, 0);
}

TEST_F(BracketTest, ShowComesAfterPendingEventsSoAStopIsSeenFirst)
{
    s.characterShown = 0;
    s.sendEsc = 1;
    // Runs during GenieLoad's event turn. Its direct stop appears as the second "stop" in the log,
    // before "show", so the Stop is seen before the character appears.
    w.events.onTurn = [&] {
        s.stopFlag = 1;
        genieSTOP(w.ctx, QStringLiteral("chushi"));
    };
    EXPECT_EQ(GenieLoad(w.ctx), 0);
    // With sendEsc set, the opening sends one "{ESC}" key.
    EXPECT_EQ(w.keys.sent, QStringList{"{ESC}"});
    EXPECT_EQ(w.character.calls, (QStringList{"stop", "stop", "show"}));
    EXPECT_EQ(s.stopFlag, 1);
}

TEST_F(BracketTest, HelpModeSpeaksJapaneseWhateverTheLanguage)
{
    s.languageSetting = s.readingLanguage = 4; // English
    s.helpMode = 1;
    s.startMessage = 1;
    s.endMessage = 1;
    readOne(QStringLiteral("guide"));
    // Help mode uses id 1041 and the Japanese start and end phrases, even with setting 4.
    EXPECT_EQ(w.character.calls,
              (QStringList{"stop", "id:1041", QStringLiteral(u"speak:読み上げ開始"), "speak:guide",
                           QStringLiteral(u"speak:\\pit=200\\読み上げ終了"), "play:Greet", "play:restpose"}));
}

TEST_F(BracketTest, StartAndEndMessagesFollowTheLanguage)
{
    struct Case {
        int setting;
        int reading; // readingLanguage when the reading closes
        QString start;
        QString end; // "" = no phrase
    };
    const QString japaneseEnd = QStringLiteral(u"\\pit=200\\読み上げ終了");
    // Reading the table: setting 0 keeps its Japanese end phrase only if readingLanguage is still
    // 0 at the close, becoming 1 drops it, setting 2 ends with its own map tag, and settings 3 and
    // 9 have no end phrase.
    const Case cases[] = {
        {0, 0, QStringLiteral(u"読み上げ開始"), japaneseEnd}, // mixed, read by the Esperanto reader
        {0, 1, QStringLiteral(u"読み上げ開始"), QString()},   // mixed, the mixed reader ran
        {1, 1, QStringLiteral(u"読み上げ開始"), japaneseEnd},
        {10, 10, QStringLiteral(u"読み上げ開始"), japaneseEnd},
        {2, 2, QStringLiteral("LIRAVO"), QStringLiteral("\\map=\"gis baldau\"=\"** G^is baldau~ **\"\\")},
        {3, 3, QStringLiteral("LIRAVO"), QString()},
        {9, 9, QStringLiteral("LIRAVO"), QString()},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        AppState& st = world.ctx.state;
        st.characterShown = 1;
        st.startMessage = 1;
        st.endMessage = 1;
        st.languageSetting = st.readingLanguage = c.setting;
        ASSERT_EQ(GenieLoad(world.ctx), 0);
        // Changed between opening and closing, so only the closing sees which reader ran.
        st.readingLanguage = c.reading;
        GenieUnload(world.ctx);
        // languageIdOf gives the id the opening must send for each setting.
        QStringList expected{"stop", QStringLiteral("id:%1").arg(languageIdOf(c.setting)),
                             QStringLiteral("speak:") + c.start};
        if (!c.end.isEmpty())
            expected << QStringLiteral("speak:") + c.end;
        expected << "play:Greet" << "play:restpose";
        EXPECT_EQ(world.character.calls, expected) << c.setting << "/" << c.reading;
    }
}

TEST_F(BracketTest, EndPhraseGetsTheSpeedAndPitchTagsInFront)
{
    s.readingLanguage = s.languageSetting = 1;
    s.endMessage = 1;
    s.japanesePitch = 1;
    readOne(QStringLiteral("a"));
    EXPECT_EQ(w.character.calls.at(3), QStringLiteral(u"speak:\\Pit=100\\ \\pit=200\\読み上げ終了"));
}

TEST_F(BracketTest, SecondOpeningStopsWhatTheFirstQueued)
{
    s.languageSetting = s.readingLanguage = 4;
    s.startMessage = 1;
    GenieLoad(w.ctx);
    GenieLoad(w.ctx);
    // The second opening stops the first phrase and does not resend the id, since the request has
    // not changed.
    EXPECT_EQ(w.character.calls, (QStringList{"stop", "id:1033", "speak:LIRAVO", "stop", "speak:LIRAVO"}));
}

TEST_F(BracketTest, OwnStepFailureShowsTheStageAndReturnsIt)
{
    s.readingLanguage = 11;
    // readingLanguage 11 fails at stage 2: the stage number is shown and returned, and only the
    // opening stop goes out.
    EXPECT_EQ(GenieLoad(w.ctx), 2);
    EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral(u"読上げエラー　 2")});
    EXPECT_EQ(w.character.calls, QStringList{"stop"});

    FakeWorld other;
    other.ctx.state.characterShown = 0;
    other.ctx.state.startMessage = 1;
    other.ctx.state.languageSetting = -1;
    // A languageSetting of -1 fails at stage 5, after the character has already been shown.
    EXPECT_EQ(GenieLoad(other.ctx), 5);
    EXPECT_EQ(other.dialogs.messages, QStringList{QStringLiteral(u"読上げエラー　 5")});
    EXPECT_EQ(other.character.calls, (QStringList{"stop", "show"}));
}

TEST_F(BracketTest, DirectStopBypassesTheCommandRoutine)
{
    // With loaded false, genieSUB would show an error, but genieSTOP stops directly and shows
    // nothing.
    w.character.loaded = false; // the command routine would complain; the direct stop does not
    genieSTOP(w.ctx, QStringLiteral("LBsub"));
    EXPECT_EQ(w.character.calls, QStringList{"stop"});
    EXPECT_TRUE(w.dialogs.messages.isEmpty());
}

TEST_F(BracketTest, AStopInTheOpeningsEventTurnSilencesTheStartAndEndMessages)
{
    s.languageSetting = s.readingLanguage = 2;
    s.startMessage = 1;
    s.endMessage = 1;
    // A Stop raised during the opening's own event turn suppresses the id, the start phrase and
    // the end phrase; the closing gestures still play.
    w.events.onTurn = [&] { s.stopFlag = 1; };
    ASSERT_EQ(GenieLoad(w.ctx), 0);
    GenieUnload(w.ctx);
    EXPECT_EQ(w.character.calls, (QStringList{"stop", "play:Greet", "play:restpose"}));

    // A Stop left over from before the opening is no reason to keep quiet.
    w.character.calls.clear();
    // stopFlag is still 1 from the previous run, yet this opening speaks normally.
    w.events.onTurn = nullptr;
    ASSERT_EQ(GenieLoad(w.ctx), 0);
    EXPECT_EQ(w.character.calls, (QStringList{"stop", "id:1040", "speak:LIRAVO"}));
}
