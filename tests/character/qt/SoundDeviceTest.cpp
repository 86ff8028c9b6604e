// The voice as the user hears it: the speech character speaks through the program's sound
// device sink, and the test listens at the device's monitor. These tests need a sound server
// (scripts/test starts one with a null sink) and skip without one.

#include "character/qt/MonitorRecorder.h"
#include "character/qt/SpeechLikeness.h"
#include "character/SpeechCharacter.h"
#include "character/espeak/EspeakTestSupport.h"
#include "character/qt/AudioSinkFactory.h"
#include "character/qt/PulseSink.h"

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = MonitorRecorder::Clock;

// ThreadSanitizer runs every thread several times slower: the sanitizer stage runs these tests
// for the hand-offs between the character's, the sound server's and the test's threads, and
// gives their time limits room for that.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LIRAVO_THREADS_SLOWED 1
#endif
#endif
#ifdef LIRAVO_THREADS_SLOWED
constexpr double slowness = 4;
#else
constexpr double slowness = 1;
#endif

const QString characterFile = QDir::cleanPath(QStringLiteral(LIRAVO_TEST_DATA "/../../data/papago.chr"));
constexpr int italian = 1040;

struct Utterance {
    const char* text;
    bool stoppedEarly; // Stop comes half a second after the utterance starts
};

// Twenty utterances in a row, as Read, Stop and the arrow keys make them: long ones cut short,
// short words one after another, and a stop right before the next one.
constexpr Utterance readings[] = {
    {"saluu'ton, kaa'ra amii'ko. hodiaa'uu la vetee'ro ees'tas bee'la.", true},
    {"bonvolu legi la tekston", false},
    {"amiko", false},
    {"la suno brilas super la monto kaj la rivero fluas al la maro", true},
    {"kvin", false},
    {"ni iras al la parko kune kaj ni kantas", true},
    {"dankon", false},
    {"ses sep ok", false},
    {"la libro kuŝas sur la tablo apud la fenestro de la domo", true},
    {"vidi", false},
    {"la birdo flugas", false},
    {"mi ŝatas legi longajn librojn vespere antaŭ la dormo", true},
    {"jes", false},
    {"bonan tagon", false},
    {"la trajno alvenas je la deka horo kaj foriras je la dekunua", true},
    {"akvo", false},
    {"la kato dormas sur la seĝo", true},
    {"ĝis revido", false},
    {"unu du tri kvar kvin ses sep ok naŭ dek", true},
    {"fino", false},
};

// What the monitor heard of one utterance, set against what the engine made of its text.
struct Heard {
    double whole = -1;        // likeness of everything heard to the speech made
    double beforeOwnMs = -1;  // how long sound was heard before the utterance's own first sample
    double playedMs = 0;      // how much of the made speech was compared
    double afterStopMs = -1;  // the last sound heard after the stop, or -1 when none was
};

Heard compare(const MonitorRecorder& ear, const std::vector<int16_t>& made, Clock::time_point began,
              Clock::time_point stopped, Clock::time_point ended)
{
    const int rate = ear.rate();
    const long long from = ear.indexAt(began);
    const std::vector<int16_t> heard = ear.samples(from, ear.indexAt(ended + 300ms));
    Heard h;
    const long long heardStart = firstLoud(heard), madeStart = firstLoud(made);
    if (heardStart < 0 || madeStart < 0)
        return h;
    // A stopped utterance is compared up to a little before its stop, a whole one to its end.
    long long length = (long long)(made.size()) - madeStart;
    if (stopped != Clock::time_point{}) {
        const long long stopAt = ear.indexAt(stopped) - from;
        length = std::min(length, stopAt - heardStart - rate / 50);
        const long long last = lastLoud(heard);
        h.afterStopMs = last > stopAt ? 1000.0 * double(last - stopAt) / rate : -1;
    }
    h.playedMs = 1000.0 * double(length) / rate;
    const int hop = rate / 200; // 5 ms
    const Spectrogram heardFrames(heard, rate, hop), madeFrames(made, rate, 2 * hop);
    const long long madeAt = madeStart / (2 * hop), frames = length / (2 * hop);
    // Where the utterance's own first sample was heard: its first 300 ms found in what was heard,
    // from a little before the first sound to well after it (past anything an earlier utterance
    // could have left there).
    const long long firstFrame = heardStart / hop;
    long long ownFrame = firstFrame;
    double best = -2;
    for (long long at = firstFrame - 2; at <= firstFrame + 40; ++at) {
        const double score = likeness(heardFrames, at, madeFrames, madeAt, std::min(frames, 30LL));
        if (score > best) {
            best = score;
            ownFrame = at;
        }
    }
    const long long ownStart = ownFrame * hop + (madeStart - madeAt * 2 * hop);
    h.beforeOwnMs = 1000.0 * double(ownStart - heardStart) / rate;
    h.whole = likeness(heardFrames, ownFrame, madeFrames, madeAt, frames);
    return h;
}

class SoundDevice : public testing::Test {
protected:
    void SetUp() override
    {
        // Asked first, so that listening never starts a server of its own.
        if (!PulseSink().waitForServer(1s))
            GTEST_SKIP() << "no sound server to listen at";
        ear_ = std::make_unique<MonitorRecorder>(sharedEspeak().sampleRate());
        ASSERT_TRUE(ear_->ok());
        sink_ = makeDeviceSink();
        character_ = std::make_unique<SpeechCharacter>(sharedEspeak(), *sink_);
        ASSERT_TRUE(character_->load(QStringLiteral("Papago"), characterFile).ok());
        ASSERT_TRUE(character_->setLanguageId(italian).ok());
    }

    void TearDown() override
    {
        character_.reset();
        sink_.reset();
        ear_.reset();
    }

    std::unique_ptr<MonitorRecorder> ear_;
    std::unique_ptr<AudioSink> sink_;
    std::unique_ptr<SpeechCharacter> character_;
};

// Says "HZ MS" as a tone of HZ hertz lasting MS milliseconds: two utterances one after the
// other are told apart at the ear by their pitch.
class PitchEngine : public SpeechEngine {
public:
    static constexpr int rate = 16000;
    bool hasLanguage(int id) const override { return id == italian; }
    int sampleRate() const override { return rate; }

protected:
    bool synthesizeText(int, const QString& text, const Prosody&, const SampleSink& sink) override
    {
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        const double hz = words.value(0).toDouble();
        const int total = words.value(1).toInt() * rate / 1000;
        std::vector<int16_t> block(rate / 200);
        for (int done = 0; done < total; done += int(block.size())) {
            for (size_t k = 0; k < block.size(); ++k)
                block[k] = int16_t(8000 * std::sin(2 * M_PI * hz * double(done + long(k)) / rate));
            if (!sink(block.data(), int(block.size())))
                break;
        }
        return true;
    }
    QString phonemesOfText(int, const QString& text) override { return text; }
};

// The loudness of a tone of `hz` in the 10 ms of x from `at` on: its amplitude when it fills
// them, a quarter of that when it lasts a quarter of them.
double toneIn(const std::vector<int16_t>& x, long long at, double hz, int rate)
{
    const int n = rate / 100;
    if (at < 0 || at + n > (long long)(x.size()))
        return 0;
    double re = 0, im = 0;
    for (int i = 0; i < n; ++i) {
        re += x[size_t(at + i)] * std::cos(2 * M_PI * hz * i / rate);
        im += x[size_t(at + i)] * std::sin(2 * M_PI * hz * i / rate);
    }
    return 2 * std::sqrt(re * re + im * im) / n;
}

} // namespace

// A user skimming by word: every key cuts the word being said and starts the next. The cut word is silent at once, the next one is heard promptly, and nothing of the
// cut word comes back when the next one starts. Each word is a tone of its own pitch, so that
// the ear tells them apart.
TEST_F(SoundDevice, EachKeyOfASkimmingUserCutsTheWordAtOnceAndTheNextIsHeardPromptly)
{
    PitchEngine engine;
    // Nothing but the program's own streams keeps the device working in small blocks: the
    // fixture's listener goes, and this one takes the sound in large pieces, as a device that
    // nobody records works.
    ear_.reset();
    MonitorRecorder ear(PitchEngine::rate, QByteArray(), 500);
    ASSERT_TRUE(ear.ok());
    const std::unique_ptr<AudioSink> sink = makeDeviceSink();
    SpeechCharacter character(engine, *sink);
    ASSERT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
    ASSERT_TRUE(character.setLanguageId(italian).ok());
    character.speak(QStringLiteral("700 300"));
    ASSERT_TRUE(character.waitUntilIdle(5000));
    std::this_thread::sleep_for(300ms);

    // A key every 0.4 s, each word longer than that.
    const double pitches[] = {500, 800, 1100};
    std::vector<Clock::time_point> keys;
    for (int k = 0; k < 10; ++k) {
        keys.push_back(Clock::now());
        character.stop();
        character.speak(QStringLiteral("%1 1500").arg(pitches[keys.size() % 3]));
        std::this_thread::sleep_for(400ms);
    }
    keys.push_back(Clock::now());
    character.stop();
    std::this_thread::sleep_for(300ms);

    const int rate = PitchEngine::rate;
    const long long from = ear.indexAt(keys.front());
    const std::vector<int16_t> heard = ear.samples(from, ear.indexAt(keys.back() + 200ms));
    const long long step = rate / 1000;      // 1 ms
    const double loud = 2000;                 // a quarter of a 10 ms frame or more
    const double frameEndMs = 10 - 2.5;       // a loud frame ends about this long after the tone's edge
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const double cur = pitches[(i + 1) % 3], prev = pitches[i % 3];
        const long long key = ear.indexAt(keys[i]) - from, next = ear.indexAt(keys[i + 1]) - from;
        double lastPrevMs = 0, firstCurMs = -1;
        for (long long at = key - rate / 100; at + rate / 100 <= next; at += step) {
            const double ms = double(at - key) * 1000 / rate;
            if (i > 0 && toneIn(heard, at, prev, rate) >= loud)
                lastPrevMs = ms + frameEndMs;
            if (firstCurMs < 0 && toneIn(heard, at, cur, rate) >= loud)
                firstCurMs = ms + frameEndMs;
        }
        SCOPED_TRACE(testing::Message() << "key " << i + 1 << " of " << keys.size() - 1
                                        << ": the cut word last heard " << lastPrevMs
                                        << " ms after the key, the next first heard " << firstCurMs << " ms after it");
        EXPECT_GE(firstCurMs, 0) << "the word was never heard";
        EXPECT_LT(firstCurMs, 80 * slowness) << "the word began late";
        EXPECT_LT(lastPrevMs, 20 * slowness) << "the cut word went on, or came back";
    }
}

// Every utterance is the speech the engine made, from its own first sample to its last (or to
// the stop), however many came before it; after a stop the device is silent at once.
TEST_F(SoundDevice, TwentyUtterancesWithStopsAreEachHeardAsTheEngineMadeThem)
{
    std::vector<std::vector<int16_t>> made;
    for (const Utterance& u : readings) {
        made.push_back(speak(italian, QString::fromUtf8(u.text)).samples);
        ASSERT_FALSE(made.back().empty()) << u.text;
    }
    std::vector<Heard> heard;
    for (size_t i = 0; i < std::size(readings); ++i) {
        const Clock::time_point began = Clock::now();
        character_->speak(QString::fromUtf8(readings[i].text));
        Clock::time_point stopped{};
        if (readings[i].stoppedEarly) {
            std::this_thread::sleep_for(500ms);
            character_->stop();
            stopped = Clock::now();
        } else {
            ASSERT_TRUE(character_->waitUntilIdle(20000)) << readings[i].text;
        }
        heard.push_back(compare(*ear_, made[i], began, stopped, Clock::now()));
    }
    for (size_t i = 0; i < heard.size(); ++i) {
        const Heard& h = heard[i];
        SCOPED_TRACE(testing::Message() << "utterance " << i + 1 << " \"" << readings[i].text << "\": likeness "
                                        << h.whole << " over " << h.playedMs << " ms, sound " << h.beforeOwnMs
                                        << " ms before its own, " << h.afterStopMs << " ms after the stop");
        EXPECT_GT(h.whole, 0.8) << "is not the speech the engine made";
        EXPECT_LT(h.beforeOwnMs, 10 * slowness) << "does not begin with its own first samples";
        if (readings[i].stoppedEarly) {
            EXPECT_GT(h.playedMs, 250); // the stop came half a second after the start
            EXPECT_LT(h.afterStopMs, 20 * slowness) << "sound went on after the stop";
        }
    }
}

// Read after Stop, as a user presses them: the stopped speech leaves nothing behind in the
// device, so the next utterance begins with its own first samples, also after the device was
// idle for a moment. It begins with a stop consonant, whose closure is silence, so that a
// remnant of the stopped speech would be heard on its own.
TEST_F(SoundDevice, AfterAStopTheNextUtteranceBeginsWithItsOwnFirstSamples)
{
    const QString stopped = QString::fromUtf8(readings[3].text);
    const QString next = QStringLiteral("kaa'ra amii'ko");
    const std::vector<int16_t> made = speak(italian, next).samples;
    ASSERT_FALSE(made.empty());
    for (int round = 1; round <= 3; ++round) {
        // A sentence heard to its end, then one stopped in its middle, as Read and Stop make them.
        character_->speak(QString::fromUtf8(readings[1].text));
        character_->speak(stopped);
        std::this_thread::sleep_for(2500ms);
        character_->stop();
        std::this_thread::sleep_for(1s);
        character_->stop(); // a Read stops first
        const Clock::time_point began = Clock::now();
        character_->speak(next);
        ASSERT_TRUE(character_->waitUntilIdle(20000));
        const Heard h = compare(*ear_, made, began, {}, Clock::now());
        SCOPED_TRACE(testing::Message() << "round " << round << ": likeness " << h.whole << ", sound "
                                        << h.beforeOwnMs << " ms before its own");
        EXPECT_GT(h.whole, 0.8) << "is not the speech the engine made";
        EXPECT_LT(h.beforeOwnMs, 10 * slowness) << "something was heard before the utterance's own first sample";
    }
}

// A pause silences the device at once, and resume goes on from where the voice stopped: what
// was heard before the pause and after it, put together, is the engine's speech.
TEST_F(SoundDevice, APauseIsSilentAtOnceAndResumeGoesOnFromWhereTheVoiceStopped)
{
    const int rate = ear_->rate();
    const QString text = QString::fromUtf8(readings[0].text);
    const std::vector<int16_t> made = speak(italian, text).samples;
    const Clock::time_point began = Clock::now();
    character_->speak(text);
    std::this_thread::sleep_for(800ms);
    ASSERT_TRUE(character_->pause().ok());
    const Clock::time_point paused = Clock::now();
    std::this_thread::sleep_for(700ms);
    EXPECT_FALSE(character_->waitUntilIdle(0));
    ASSERT_TRUE(character_->resume().ok());
    const Clock::time_point resumed = Clock::now();
    ASSERT_TRUE(character_->waitUntilIdle(20000));

    const long long from = ear_->indexAt(began);
    const long long pauseAt = ear_->indexAt(paused) - from, resumeAt = ear_->indexAt(resumed) - from;
    std::vector<int16_t> heard = ear_->samples(from, ear_->indexAt(Clock::now() + 300ms));
    ASSERT_GT((long long)(heard.size()), resumeAt + rate / 25);
    const long long margin = (long long)(slowness * rate / 50); // 20 ms at full speed
    const std::vector<int16_t> gap(heard.begin() + pauseAt + margin, heard.begin() + resumeAt - margin);
    EXPECT_EQ(lastLoud(gap), -1) << "sound went on during the pause";

    // The silence of the pause taken out, give or take the few milliseconds a sound server
    // needs to cork and uncork a stream (a null sink renders a little ahead, and plays again
    // after the pause what it had rendered but not played).
    const long long madeStart = firstLoud(made);
    const int hop = rate / 200;
    const Spectrogram madeFrames(made, rate, 2 * hop);
    double best = -1;
    for (long long slack = -rate / 25; slack <= rate / 25; slack += rate / 100) {
        std::vector<int16_t> joined(heard.begin(), heard.begin() + pauseAt);
        joined.insert(joined.end(), heard.begin() + std::max(pauseAt, resumeAt + slack), heard.end());
        const long long heardStart = firstLoud(joined);
        ASSERT_GE(heardStart, 0);
        const Spectrogram heardFrames(joined, rate, hop);
        best = std::max(best, likeness(heardFrames, heardStart / hop, madeFrames, madeStart / (2 * hop),
                                       ((long long)(made.size()) - madeStart) / (2 * hop)));
    }
    EXPECT_GT(best, 0.8) << "the speech around the pause is not the speech the engine made";
}
