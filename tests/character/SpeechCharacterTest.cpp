#include "character/SpeechCharacter.h"
#include "character/ToneEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString characterFile = QDir::cleanPath(QStringLiteral(LIRAVO_TEST_DATA "/../../data/papago.chr"));

// Records what reaches the screen, each entry with the samples heard at that moment.
class RecordingView : public CharacterView {
public:
    explicit RecordingView(const CountingSink& sink) : sink_(sink) {}
    QStringList log;
    QString balloon;
    QString profileName;

    void setProfile(const CharacterProfile& p) override { profileName = p.name; }
    void show() override { note(QStringLiteral("show")); }
    void hide() override { note(QStringLiteral("hide")); }
    void setBalloon(const QString& text) override
    {
        balloon = text;
        if (!text.isEmpty())
            note(QStringLiteral("balloon:") + text);
    }
    void gesture(const QString& name) override { note(QStringLiteral("gesture:") + name); }

private:
    void note(const QString& what) { log << QStringLiteral("%1@%2").arg(what).arg(sink_.heard.load()); }
    const CountingSink& sink_;
};

struct CharacterRig {
    explicit CharacterRig(bool realTime = false) : sink(realTime), view(sink), character(engine, sink, &view)
    {
        EXPECT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
        EXPECT_TRUE(character.setLanguageId(1040).ok());
    }
    // Lets the queue run to its end and the queued view calls arrive.
    void finish()
    {
        QElapsedTimer t;
        t.start();
        while (!character.waitUntilIdle(5) && t.elapsed() < 10000)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    ToneEngine engine;
    CountingSink sink;
    RecordingView view;
    SpeechCharacter character;
};

constexpr qint64 word = ToneEngine::samplesPerWord;

} // namespace

TEST(SpeechCharacter, NothingWorksBeforeLoadAndAMissingFileIsAnOtherError)
{
    ToneEngine engine;
    CountingSink sink;
    SpeechCharacter character(engine, sink);
    EXPECT_EQ(character.speak(QStringLiteral("a")).kind, CharacterResult::OtherError);
    EXPECT_EQ(character.setLanguageId(1040).kind, CharacterResult::OtherError);
    const CharacterResult missing = character.load(QStringLiteral("Papago"), QStringLiteral("/nonexistent/papago.chr"));
    EXPECT_EQ(missing.kind, CharacterResult::OtherError);
    EXPECT_FALSE(missing.description.isEmpty());

    QTemporaryDir dir;
    QFile notOurs(dir.filePath(QStringLiteral("x.chr")));
    ASSERT_TRUE(notOurs.open(QIODevice::WriteOnly));
    notOurs.write("\x00\x01binary junk\n", 14);
    notOurs.close();
    EXPECT_EQ(character.load(QStringLiteral("Papago"), notOurs.fileName()).kind, CharacterResult::OtherError);

    ASSERT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
    EXPECT_EQ(character.profile().name, QStringLiteral("Papago"));
    EXPECT_EQ(character.profile().gestureDuration(QStringLiteral("greet")), 900);
}

TEST(SpeechCharacter, UnknownLanguageFailsAtOnceAndThePreviousEngineStays)
{
    CharacterRig rig;
    rig.engine.languages.remove(1043);
    SpeechCharacter character(rig.engine, rig.sink);
    ASSERT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
    EXPECT_EQ(character.speak(QStringLiteral("a")).kind, CharacterResult::OtherError); // no language yet
    ASSERT_TRUE(character.setLanguageId(1033).ok());
    EXPECT_EQ(character.setLanguageId(1043).kind, CharacterResult::PlatformError);
    EXPECT_EQ(character.setLanguageId(1049).kind, CharacterResult::PlatformError);
    ASSERT_TRUE(character.speak(QStringLiteral("hello")).ok());
    ASSERT_TRUE(character.waitUntilIdle(5000));
    const auto calls = rig.engine.callsSoFar();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].languageId, 1033);
}

TEST(SpeechCharacter, ShowPlayHideKeepTheirPlaceAmongUtterances)
{
    CharacterRig rig(/*realTime=*/true);
    auto& c = rig.character;
    c.show();
    c.speak(QStringLiteral("one two"));
    c.play(QStringLiteral("restpose"));
    c.setLanguageId(1041);
    c.speak(QStringLiteral("\\Map=\"three\"=\"3\"\\"));
    c.play(QStringLiteral("Greet"));
    c.hide();
    rig.finish();
    // What the view did, in order, and how much speech had been heard by then; a
    // late delivery can only raise the figure, so the figures are lower bounds.
    const QStringList expected = {"show@0",
                                  "balloon:one two@0",
                                  QStringLiteral("gesture:restpose@%1").arg(2 * word),
                                  QStringLiteral("balloon:3@%1").arg(2 * word),
                                  QStringLiteral("gesture:Greet@%1").arg(3 * word),
                                  QStringLiteral("hide@%1").arg(3 * word)};
    ASSERT_EQ(rig.view.log.size(), expected.size()) << rig.view.log.join(u' ').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QStringList got = rig.view.log[i].split(u'@');
        const QStringList want = expected[i].split(u'@');
        EXPECT_EQ(got[0], want[0]);
        EXPECT_GE(got[1].toLongLong(), want[1].toLongLong()) << got[0].toStdString();
    }
    const auto calls = rig.engine.callsSoFar();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].languageId, 1040);
    EXPECT_EQ(calls[1].languageId, 1041); // the language in force when it was queued
    EXPECT_EQ(calls[1].text, QStringLiteral("three"));
    EXPECT_TRUE(rig.view.balloon.isEmpty()); // closed once everything was said
}

TEST(SpeechCharacter, VoiceSaysTheSpokenTextWithTheTagsProsody)
{
    CharacterRig rig(/*realTime=*/true);
    rig.character.speak(QStringLiteral("\\Pit=150\\ \\Spd=130\\ \\Map=\"saluu'ton\"=\"Saluton\"\\"));
    rig.finish();
    const auto calls = rig.engine.callsSoFar();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, QStringLiteral("  saluu'ton"));
    EXPECT_EQ(calls[0].prosody.wordsPerMinute, 130);
    EXPECT_EQ(calls[0].prosody.pitchHz, 150);
    EXPECT_EQ(rig.view.log, QStringList{QStringLiteral("balloon:  Saluton@0")});
}

TEST(SpeechCharacter, StopEmptiesTheQueueSilencesAndLaterRequestsPlay)
{
    CharacterRig rig(/*realTime=*/true);
    auto& c = rig.character;
    const QString longText = QStringLiteral("w ").repeated(50); // five seconds each
    for (int i = 0; i < 4; ++i)
        c.speak(longText);
    c.hide();
    ASSERT_TRUE(rig.sink.waitForSamples(1));
    c.stop();
    EXPECT_TRUE(c.pendingRequests().isEmpty());
    EXPECT_TRUE(c.waitUntilIdle(2000)); // far less than the twenty seconds queued
    const qint64 writtenAtStop = rig.sink.written;
    EXPECT_LT(writtenAtStop, 4 * 50 * word);
    EXPECT_GE(rig.sink.stops.load(), 1);

    const auto calls = rig.engine.callsSoFar();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].aborted || writtenAtStop == 50 * word);

    rig.finish();
    EXPECT_TRUE(rig.view.log.filter(QStringLiteral("hide")).isEmpty()); // the queued hide was dropped
    EXPECT_TRUE(rig.view.balloon.isEmpty());

    c.speak(QStringLiteral("again"));
    rig.finish();
    EXPECT_EQ(rig.sink.written - writtenAtStop, word);
    EXPECT_EQ(rig.engine.callsSoFar().back().text, QStringLiteral("again"));
}

TEST(SpeechCharacter, ViewCallsOfStoppedRequestsAreIgnored)
{
    CharacterRig rig;
    auto& c = rig.character;
    c.show();
    c.speak(QStringLiteral("old words"));
    ASSERT_TRUE(c.waitUntilIdle(5000)); // served, but its view calls not yet delivered
    c.stop();
    rig.finish();
    ASSERT_EQ(rig.view.log.size(), 1);
    EXPECT_TRUE(rig.view.log.at(0).startsWith(QStringLiteral("gesture:restpose@")));
    EXPECT_TRUE(rig.view.balloon.isEmpty());
}

TEST(SpeechCharacter, StopEndsAGestureAtOnce)
{
    CharacterRig rig;
    rig.character.play(QStringLiteral("Greet"));
    rig.character.speak(QStringLiteral("after"));
    QElapsedTimer t;
    t.start();
    while (rig.character.pendingRequests().size() > 1 && t.elapsed() < 5000)
        std::this_thread::yield();
    rig.character.stop();
    EXPECT_TRUE(rig.character.waitUntilIdle(500)); // the greeting lasts 900 ms
    EXPECT_EQ(rig.sink.written.load(), 0);
}

TEST(CharacterRequest, ReadableDebugText)
{
    EXPECT_EQ((CharacterRequest{7, CharacterRequest::Kind::Speak, QStringLiteral("\\Spd=130\\ a"), 1040}).toString(),
              QStringLiteral("#7 speak 1040 \"\\Spd=130\\ a\""));
    EXPECT_EQ((CharacterRequest{8, CharacterRequest::Kind::Play, QStringLiteral("Greet"), 0}).toString(),
              QStringLiteral("#8 play Greet"));
    EXPECT_EQ((CharacterRequest{9, CharacterRequest::Kind::Hide, {}, 0}).toString(), QStringLiteral("#9 hide"));
}
