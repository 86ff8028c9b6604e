#include "character/NullSink.h"
#include "character/SpeechCharacter.h"
#include "character/ToneEngine.h"
#include "character/UnpacedNullSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <thread>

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

// Says each utterance as ten blocks of samples that all hold the utterance's first letter,
// and parks inside the synthesis of the utterance starting with `parkIn`, after three
// blocks, until the test lets it go on: a stop can then be made to arrive mid-synthesis.
class GateEngine : public SpeechEngine {
public:
    static constexpr int blockSize = 100;
    static constexpr int blocks = 10;
    static constexpr int parkAfter = 3;
    const QChar parkIn;

    explicit GateEngine(QChar parkIn) : parkIn(parkIn) {}

    bool hasLanguage(int) const override { return true; }
    int sampleRate() const override { return ToneEngine::rate; }

    bool waitUntilParked()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return parked_; });
    }
    void release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Each utterance synthesised, and whether the sink aborted it.
    QStringList finished()
    {
        std::lock_guard lock(mutex_);
        return finished_;
    }

protected:
    bool synthesizeText(int, const QString& text, const Prosody&, const SampleSink& sink) override
    {
        const std::vector<int16_t> block(blockSize, int16_t(text.at(0).unicode()));
        bool aborted = false;
        for (int i = 0; i < blocks && !aborted; ++i) {
            if (i == parkAfter && text.at(0) == parkIn)
                park();
            aborted = !sink(block.data(), blockSize);
        }
        std::lock_guard lock(mutex_);
        finished_ << text + (aborted ? QStringLiteral(" aborted") : QString());
        return true;
    }
    QString phonemesOfText(int, const QString& text) override { return text; }

private:
    void park()
    {
        std::unique_lock lock(mutex_);
        parked_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool parked_ = false;
    bool released_ = false;
    QStringList finished_;
};

// Keeps every sample it is given, in order.
class SampleLog : public AudioSink {
public:
    void begin(int) override {}
    void write(const int16_t* samples, int count) override
    {
        std::lock_guard lock(mutex_);
        samples_.insert(samples_.end(), samples, samples + count);
    }
    void drain() override {}
    void stop() override {}

    // The samples as the letters they hold, one per block: "AAAC..." for three blocks of A.
    QString blocks()
    {
        std::lock_guard lock(mutex_);
        QString letters;
        for (size_t i = 0; i < samples_.size(); i += GateEngine::blockSize)
            letters += QChar(char16_t(samples_[i]));
        return letters;
    }

private:
    std::mutex mutex_;
    std::vector<int16_t> samples_;
};

} // namespace

TEST(SpeechCharacter, StopMidSynthesisSilencesTheRestOfThatUtteranceAndTheNextIsHeardWhole)
{
    GateEngine engine(u'A');
    SampleLog sink;
    SpeechCharacter character(engine, sink);
    ASSERT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
    ASSERT_TRUE(character.setLanguageId(1040).ok());
    character.speak(QStringLiteral("A"));
    character.speak(QStringLiteral("B"));
    ASSERT_TRUE(engine.waitUntilParked()); // inside the synthesis of A, three blocks handed over

    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(character.stop().ok());
    EXPECT_LT(t.elapsed(), 500); // the parked engine does not hold the stop up
    EXPECT_TRUE(character.pendingRequests().isEmpty());
    character.speak(QStringLiteral("C"));
    engine.release();
    ASSERT_TRUE(character.waitUntilIdle(5000));

    const QString whole = QString(GateEngine::blocks, u'C');
    EXPECT_EQ(sink.blocks(), QString(GateEngine::parkAfter, u'A') + whole);
    EXPECT_EQ(engine.finished(), (QStringList{"A aborted", "C"}));
}

TEST(SpeechCharacter, DestroyedWhileSpeakingEndsAtOnceAndItsViewCallsAreDropped)
{
    ToneEngine engine;
    CountingSink sink(/*realTime=*/true);
    RecordingView view(sink);
    auto character = std::make_unique<SpeechCharacter>(engine, sink, &view);
    ASSERT_TRUE(character->load(QStringLiteral("Papago"), characterFile).ok());
    ASSERT_TRUE(character->setLanguageId(1040).ok());
    character->show();
    for (int i = 0; i < 3; ++i)
        character->speak(QStringLiteral("w ").repeated(50)); // five seconds each
    character->play(QStringLiteral("Greet"));
    character->hide();
    ASSERT_TRUE(sink.waitForSamples(1));

    QElapsedTimer t;
    t.start();
    character.reset(); // the window closes mid-sentence
    EXPECT_LT(t.elapsed(), 1000);
    // Its show and balloon were still on their way: they must not reach the view now.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.log, QStringList());
}

// Speak, stop and destroy at random moments: no crash, no hang, nothing heard after the end.
TEST(SpeechCharacter, ManyRoundsOfSpeakStopAndDestroyEndCleanly)
{
    std::mt19937 random(6);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        ToneEngine engine;
        CountingSink sink(/*realTime=*/round % 2 == 0);
        RecordingView view(sink);
        {
            SpeechCharacter character(engine, sink, &view);
            ASSERT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
            ASSERT_TRUE(character.setLanguageId(round % 3 ? 1040 : 1041).ok());
            for (int i = 0; i < 5; ++i) {
                character.speak(QStringLiteral("w ").repeated(1 + int(random() % 5)));
                if (random() % 3 == 0)
                    character.stop();
                if (random() % 4 == 0)
                    character.play(QStringLiteral("Greet"));
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
                QCoreApplication::processEvents();
            }
        }
        const qint64 written = sink.written;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(sink.written.load(), written);
        QCoreApplication::processEvents();
    }
}

TEST(SpeechCharacter, WithoutASoundDeviceTheBalloonStaysUpAsLongAsTheWordsTake)
{
    ToneEngine engine;
    NullSink sink;
    CountingSink unused;
    RecordingView view(unused);
    SpeechCharacter character(engine, sink, &view);
    ASSERT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
    ASSERT_TRUE(character.setLanguageId(1040).ok());
    character.speak(QStringLiteral("one two three four five")); // half a second

    QElapsedTimer t;
    t.start();
    while (view.balloon.isEmpty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_FALSE(view.balloon.isEmpty());
    while (!view.balloon.isEmpty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_GE(t.elapsed(), 5 * word * 1000 / ToneEngine::rate - 20);
    EXPECT_TRUE(view.balloon.isEmpty());

    // A stop closes it at once.
    character.speak(QStringLiteral("w ").repeated(50));
    while (view.balloon.isEmpty() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    t.restart();
    character.stop();
    EXPECT_TRUE(character.waitUntilIdle(1000));
    EXPECT_TRUE(view.balloon.isEmpty());
}

TEST(NullSink, DrainLastsAsLongAsTheSamplesWouldSoundAndAStopEndsItAtOnce)
{
    NullSink sink;
    sink.begin(ToneEngine::rate);
    const std::vector<int16_t> third(ToneEngine::rate / 3);
    sink.write(third.data(), int(third.size()));
    QElapsedTimer t;
    t.start();
    sink.drain();
    EXPECT_GE(t.elapsed(), 330 - 5);

    const std::vector<int16_t> tenSeconds(ToneEngine::rate * 10);
    sink.write(tenSeconds.data(), int(tenSeconds.size()));
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sink.stop();
    });
    t.restart();
    sink.drain();
    stopper.join();
    EXPECT_LT(t.elapsed(), 5000);

    // The silence used by tests and benchmarks does not wait.
    UnpacedNullSink unpaced;
    unpaced.begin(ToneEngine::rate);
    unpaced.write(tenSeconds.data(), int(tenSeconds.size()));
    t.restart();
    unpaced.drain();
    EXPECT_LT(t.elapsed(), 5000);
}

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
    // The queued hide is not dropped with the speech: it takes effect at the stop.
    const QStringList hides = rig.view.log.filter(QStringLiteral("hide"));
    ASSERT_EQ(hides.size(), 1);
    EXPECT_LT(hides.front().section(u'@', 1).toLongLong(), 4 * 50 * word);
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
    // The stop's own rest pose and the show it keeps; nothing of the cancelled balloon.
    ASSERT_EQ(rig.view.log.size(), 2);
    EXPECT_TRUE(rig.view.log.at(0).startsWith(QStringLiteral("gesture:restpose@")));
    EXPECT_TRUE(rig.view.log.at(1).startsWith(QStringLiteral("show@")));
    EXPECT_TRUE(rig.view.balloon.isEmpty());
}

TEST(SpeechCharacter, AStopKeepsTheLastShowOrHideAskedFor)
{
    CharacterRig rig(/*realTime=*/true);
    auto& c = rig.character;
    c.show();
    c.speak(QStringLiteral("greeting words"));
    c.stop(); // as when a file is opened right at the start
    rig.finish();
    EXPECT_TRUE(rig.view.log.contains(QStringLiteral("show@0")));
    EXPECT_FALSE(rig.view.log.join(u' ').contains(QStringLiteral("hide")));

    CharacterRig hidden(/*realTime=*/true);
    hidden.character.show();
    hidden.character.speak(QStringLiteral("last words"));
    hidden.character.hide(); // the end of a reading shown only while reading
    hidden.character.stop();
    hidden.finish();
    ASSERT_FALSE(hidden.view.log.isEmpty());
    EXPECT_TRUE(hidden.view.log.back().startsWith(QStringLiteral("hide@")));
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

// A pause holds the utterance under way and the queue behind it for as long as it lasts; resume
// goes on with the rest of the same utterance; a stop while paused ends both.
TEST(SpeechCharacter, APauseHoldsTheVoiceAndTheQueueUntilResumeAndAStopEndsIt)
{
    ToneEngine engine;
    NullSink sink;
    SpeechCharacter character(engine, sink);
    ASSERT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
    ASSERT_TRUE(character.setLanguageId(1040).ok());
    const qint64 wordMs = word * 1000 / ToneEngine::rate;

    QElapsedTimer t;
    t.start();
    character.speak(QStringLiteral("w w w"));
    character.speak(QStringLiteral("next"));
    std::this_thread::sleep_for(std::chrono::milliseconds(wordMs));
    ASSERT_TRUE(character.pause().ok());
    EXPECT_TRUE(character.pause().ok()); // a second pause changes nothing
    EXPECT_FALSE(character.waitUntilIdle(600));
    EXPECT_EQ(engine.callsSoFar().size(), 1u) << "the next utterance started during the pause";
    ASSERT_TRUE(character.resume().ok());
    EXPECT_TRUE(character.waitUntilIdle(5000));
    // Both utterances sounded whole, around the pause.
    EXPECT_GE(t.elapsed(), 4 * wordMs + 600 - 20);
    EXPECT_EQ(engine.callsSoFar().size(), 2u);

    character.speak(QStringLiteral("w ").repeated(50));
    ASSERT_TRUE(character.pause().ok());
    t.restart();
    character.stop();
    EXPECT_TRUE(character.waitUntilIdle(1000));
    EXPECT_LT(t.elapsed(), 1000);
    // Requests after the stop are not held.
    t.restart();
    character.speak(QStringLiteral("w"));
    EXPECT_TRUE(character.waitUntilIdle(5000));
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_TRUE(character.resume().ok()); // no pause to end: changes nothing
}
