/*
 * Tests genieSUB, which dispatches commands by name regardless of letter case. "ID" only records
 * the requested language. The engine is switched at the next speak, and only when that request
 * text differs from sentLanguageId. speak puts pitch and speed tags in front of the text and
 * writes the tagged string back into the caller's variable. Failures either show a message and
 * carry on, or end the program; parseLanguageId rejects malformed ids.
 */
#include "support/Fakes.h"
#include "speech/Genie.h"

#include <gtest/gtest.h>

TEST(Genie, SpeakSwitchesTheEngineOnlyWhenTheRequestChanges)
{
    FakeWorld w;
    // ID sends nothing by itself. The "id:1040" call appears just before the first speak.
    genieSUB(w.ctx, QStringLiteral("ID"), QStringLiteral(" 1040"), QStringLiteral("t"));
    genieSUB(w.ctx, QStringLiteral("Speak"), QStringLiteral("a"), QStringLiteral("t"));
    genieSUB(w.ctx, QStringLiteral("speak"), QStringLiteral("b"), QStringLiteral("t"));
    // The same text as before, so no switch is sent before "c".
    genieSUB(w.ctx, QStringLiteral("id"), QStringLiteral(" 1040"), QStringLiteral("t"));
    genieSUB(w.ctx, QStringLiteral("speak"), QStringLiteral("c"), QStringLiteral("t"));
    // Clearing sentLanguageId forces the id to be sent again before "d".
    w.ctx.state.sentLanguageId.clear();
    genieSUB(w.ctx, QStringLiteral("speak"), QStringLiteral("d"), QStringLiteral("t"));
    EXPECT_EQ(w.character.calls, (QStringList{"id:1040", "speak:a", "speak:b", "speak:c", "id:1040", "speak:d"}));
}

TEST(Genie, SpeakPutsPitchThenSpeedTagsInFrontAndHandsThemBack)
{
    FakeWorld w;
    w.ctx.state.foreignPitch = 3;
    w.ctx.state.foreignSpeed = 4;
    w.ctx.state.japaneseSpeed = 1;
    genieSUB(w.ctx, QStringLiteral("ID"), QStringLiteral(" 1040"), QStringLiteral("t"));
    QString text = QStringLiteral("saluton");
    genieSUB(w.ctx, QStringLiteral("speak"), text, QStringLiteral("t"));
    // Pitch index 3 gives 150 and speed index 4 gives 130, with pitch placed first. japaneseSpeed
    // does not apply to the foreign voice.
    EXPECT_EQ(text, QStringLiteral("\\Pit=150\\ \\Spd=130\\ saluton"));

    // "&H411 " is read as hex, giving 1041. For that voice japaneseSpeed 1 gives \Spd=60.
    genieSUB(w.ctx, QStringLiteral("ID"), QStringLiteral("&H411 "), QStringLiteral("t"));
    QString jp = QStringLiteral(u"こんにちは");
    genieSUB(w.ctx, QStringLiteral("speak"), jp, QStringLiteral("t"));
    EXPECT_EQ(jp, QStringLiteral(u"\\Spd=60\\ こんにちは"));
    EXPECT_EQ(w.character.calls.at(2), QStringLiteral("id:1041"));
}

TEST(Genie, SpeakBeforeAnyLanguageRequestUsesTheJapaneseVoice)
{
    FakeWorld w;
    // With no ID request yet, speak switches to 1041 itself and shows no error.
    genieSUB(w.ctx, QStringLiteral("speak"), QStringLiteral(u"先頭です"), QStringLiteral("LRsub"));
    EXPECT_TRUE(w.dialogs.messages.isEmpty());
    EXPECT_EQ(w.character.calls, (QStringList{"id:1041", QStringLiteral(u"speak:先頭です")}));
}

TEST(Genie, UnknownCommandIsShownAndSendsNothing)
{
    FakeWorld w;
    // An unknown command is named in lowercase in the message, and nothing reaches the character.
    genieSUB(w.ctx, QStringLiteral("Greet"), QString(), QStringLiteral("t"));
    EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral("err=greet c$")});
    EXPECT_TRUE(w.character.calls.isEmpty());
}

TEST(Genie, MissingEngineEndsTheProgramWithThePlatformMessage)
{
    FakeWorld w;
    // Without engine 1033, the switch is attempted and then the program is ended with exit code 1.
    // sentLanguageId stays empty, so nothing is recorded as sent.
    w.character.engines.remove(1033);
    genieSUB(w.ctx, QStringLiteral("ID"), QStringLiteral(" 1033"), QStringLiteral("t"));
    genieSUB(w.ctx, QStringLiteral("Speak"), QStringLiteral("hello"), QStringLiteral("t"));
    ASSERT_EQ(w.dialogs.messages.size(), 1);
    EXPECT_TRUE(w.dialogs.messages.at(0).startsWith(QStringLiteral(u"(Speak)操作タイミングエラーのため修了")));
    EXPECT_EQ(w.events.exitCode, 1);
    EXPECT_EQ(w.ctx.state.sentLanguageId, QString());
    EXPECT_EQ(w.character.calls, QStringList{"id:1033"});
}

TEST(Genie, OtherFailuresAreShownAndReadingGoesOn)
{
    FakeWorld w;
    w.character.loaded = false;
    genieSUB(w.ctx, QStringLiteral("Show"), QString(), QStringLiteral("load"));
    EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral("Peedy error show")});
    // exitCode stays at -1, so this failure does not end the program.
    EXPECT_EQ(w.events.exitCode, -1);
}

TEST(Genie, ZeroSpeedAndPitchPassTheTextUnchangedAndEmptyTextStillGetsTags)
{
    FakeWorld w;
    genieSUB(w.ctx, QStringLiteral("ID"), QStringLiteral(" 1033"), QStringLiteral("t"));
    // With speed and pitch at 0, no tag is added and tags already inside the text pass through
    // untouched.
    QString text = QStringLiteral("hello \\Map=\"a\"=\"b\"\\");
    genieSUB(w.ctx, QStringLiteral("speak"), text, QStringLiteral("t"));
    EXPECT_EQ(text, QStringLiteral("hello \\Map=\"a\"=\"b\"\\"));

    w.ctx.state.foreignSpeed = 8;
    QString empty;
    genieSUB(w.ctx, QStringLiteral("speak"), empty, QStringLiteral("t"));
    // Empty text still receives the speed tag and its trailing space; index 8 gives 230.
    EXPECT_EQ(empty, QStringLiteral("\\Spd=230\\ "));
    EXPECT_EQ(w.character.calls.last(), QStringLiteral("speak:\\Spd=230\\ "));
}

TEST(Genie, StoredSpeedIndexesKeepTheirSpeedsAndTheFastOnesComeAfter)
{
    FakeWorld w;
    genieSUB(w.ctx, QStringLiteral("ID"), QStringLiteral(" 1040"), QStringLiteral("t"));
    // Slot 0 is never checked, because the loop starts at index 1. Indexes 1 to 11 give 60 up to
    // 450.
    const int expected[] = {0, 60, 80, 100, 130, 160, 180, 200, 230, 280, 350, 450};
    for (int index = 1; index < int(std::size(expected)); ++index) {
        w.ctx.state.foreignSpeed = index;
        QString text = QStringLiteral("a");
        genieSUB(w.ctx, QStringLiteral("speak"), text, QStringLiteral("t"));
        EXPECT_EQ(text, QStringLiteral("\\Spd=%1\\ a").arg(expected[index])) << index;
    }
}

TEST(Genie, StopEmptiesTheQueueAndLaterSpeechIsHeard)
{
    FakeWorld w;
    genieSUB(w.ctx, QStringLiteral("ID"), QStringLiteral(" 1041"), QStringLiteral("t"));
    genieSUB(w.ctx, QStringLiteral("speak"), QStringLiteral("a"), QStringLiteral("t"));
    // Stop only empties the queue. "b" is spoken afterwards without the id being resent.
    genieSUB(w.ctx, QStringLiteral("Stop"), QString(), QStringLiteral("settei"));
    genieSUB(w.ctx, QStringLiteral("speak"), QStringLiteral("b"), QStringLiteral("t"));
    genieSUB(w.ctx, QStringLiteral("Play"), QStringLiteral("Greet"), QStringLiteral("unload"));
    genieSUB(w.ctx, QStringLiteral("Show"), QString(), QStringLiteral("load"));
    genieSUB(w.ctx, QStringLiteral("Hide"), QString(), QStringLiteral("chushi"));
    EXPECT_EQ(w.character.calls,
              (QStringList{"id:1041", "speak:a", "stop", "speak:b", "play:Greet", "show", "hide"}));
}

TEST(Genie, LanguageTextsAreComparedAsTextSoSpellingsSwitchAgain)
{
    FakeWorld w;
    genieSUB(w.ctx, QStringLiteral("ID"), QStringLiteral(" 1041"), QStringLiteral("t"));
    genieSUB(w.ctx, QStringLiteral("speak"), QStringLiteral("a"), QStringLiteral("t"));
    // " 1041" and "&H411 " give the same id, but the texts differ, so the id is sent again and the
    // new text is stored.
    genieSUB(w.ctx, QStringLiteral("ID"), QStringLiteral("&H411 "), QStringLiteral("sendClip"));
    genieSUB(w.ctx, QStringLiteral("speak"), QStringLiteral("b"), QStringLiteral("t"));
    EXPECT_EQ(w.character.calls, (QStringList{"id:1041", "speak:a", "id:1041", "speak:b"}));
    EXPECT_EQ(w.ctx.state.sentLanguageId, QStringLiteral("&H411 "));

    int id = 0;
    // An empty string, "&H" without digits, and a non-numeric text all fail to parse.
    EXPECT_FALSE(parseLanguageId(QString(), id));
    EXPECT_FALSE(parseLanguageId(QStringLiteral("&H"), id));
    EXPECT_FALSE(parseLanguageId(QStringLiteral("ab"), id));
}
