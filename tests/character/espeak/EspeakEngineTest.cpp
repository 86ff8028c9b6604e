/*
 * Checks the espeak-ng engine through the one instance that sharedEspeak() gives every test. It
 * covers voice lookup by numeric id and synthesis into a sink callback that can stop the run by
 * returning false. It compares the phonemes of text the engine prepares for a voice with
 * phonemesAsIs, which reads by voice name. It checks how speed and pitch become espeak-ng settings
 * through EspeakProsody::settingsFor. Length, loudness and pitch are measured on the samples that
 * speak() collects at the engine's sample rate, and since the engine is shared, a test that stops
 * a synthesis also checks that the next one is whole.
 */
#include "EspeakTestSupport.h"
#include "base/Tables.h"
#include "character/espeak/EspeakProsody.h"

#include <gtest/gtest.h>

namespace {

// Pairs a language id, as hasLanguage and synthesize take it, with UTF-16 text that the tests turn
// into a QString.
struct Sentence {
    int languageId;
    const char16_t* text;
};

// Eight to ten syllables each: at the default 175 words a minute about 1.5 to 3 seconds.
constexpr std::array<Sentence, 8> sentences = {{
    {1040, u"Buongiorno a tutti, come state?"},
    {1033, u"Good morning, how are you today?"},
    {1031, u"Guten Morgen, wie geht es dir?"},
    {1036, u"Bonjour à tous, comment allez-vous?"},
    {3082, u"Buenos días, ¿cómo estás hoy?"},
    {1046, u"Bom dia, como vai você hoje?"},
    {1043, u"Goedemorgen, hoe gaat het met je?"},
    {1041, u"おはようございます。お元気ですか。"},
}};

} // namespace

TEST(EspeakEngine, StartsWithEveryVoiceAndMeCab)
{
    EXPECT_EQ(sharedEspeak().errorText(), QString());
    EXPECT_EQ(sharedEspeak().japaneseErrorText(), QString());
    // seconds() divides the sample count by this rate, so every length bound below depends on it:
    // at 22050 Hz, 1.2 seconds is 26460 samples.
    EXPECT_EQ(sharedEspeak().sampleRate(), 22050);
}

TEST(EspeakEngine, EveryLanguageSpeaksAudibleSpeechOfPlausibleLength)
{
    for (const Sentence& s : sentences) {
        // Puts the id into any failure message, since one loop covers all eight voices.
        SCOPED_TRACE(s.languageId);
        EXPECT_TRUE(sharedEspeak().hasLanguage(s.languageId));
        const SpokenAudio audio = speak(s.languageId, QString::fromUtf16(s.text));
        EXPECT_TRUE(audio.ok);
        // The bounds of 1.2 to 4.5 seconds are wider than the estimate of 1.5 to 3 seconds, so a
        // voice that speaks a little faster or slower than the default still passes.
        EXPECT_GT(audio.seconds(), 1.2);
        EXPECT_LT(audio.seconds(), 4.5);
        // An RMS above 500 on the 16-bit sample scale rules out silent or near-silent output that
        // merely has the right length.
        EXPECT_GT(audio.rms(), 500.0);
    }
}

TEST(EspeakEngine, OtherLanguageIdsHaveNoVoiceAndSayNothing)
{
    for (int id : {0, -1, 1034, 1042, 1049, 2052}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(sharedEspeak().hasLanguage(id));
        int calls = 0;
        // An id without a voice must fail before the sink is ever called, so the call counter
        // stays at zero.
        EXPECT_FALSE(sharedEspeak().synthesize(id, QStringLiteral("hello"), {}, [&](const int16_t*, int) {
            ++calls;
            return true;
        }));
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(sharedEspeak().phonemes(id, QStringLiteral("hello")), QString());
    }
}

TEST(EspeakEngine, EmptyTextSucceedsSilently)
{
    const SpokenAudio audio = speak(1040, QString());
    EXPECT_TRUE(audio.ok);
    // Empty text still counts as success; the half-second bound allows any short silence the voice
    // puts out.
    EXPECT_LT(audio.seconds(), 0.5);
}

TEST(EspeakEngine, SinkAbortStopsTheSynthesisAtOnceAndTheNextOneIsWhole)
{
    const QString text = QStringLiteral("Questa frase è abbastanza lunga da riempire molti blocchi di campioni audio.");
    const SpokenAudio whole = speak(1040, text);
    int calls = 0;
    size_t received = 0;
    // Returning false from the first block asks for an abort, and synthesize still reports true,
    // so a stop through the sink is not a failure.
    const bool ok = sharedEspeak().synthesize(1040, text, {}, [&](const int16_t*, int count) {
        ++calls;
        received += size_t(count);
        return false;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(calls, 1);
    // The one block received must be less than a tenth of the whole sentence, which shows the
    // abort took effect at once and not after the text was done.
    EXPECT_LT(received * 10, whole.samples.size());

    // espeak-ng varies the length of a sentence by a few samples from one run to the next.
    const SpokenAudio again = speak(1040, text);
    // The shared engine must not carry the abort into the next call: the next run must come within
    // 1% of the earlier whole length.
    EXPECT_NEAR(double(again.samples.size()), double(whole.samples.size()), whole.samples.size() * 0.01);
}

TEST(EspeakEngine, SinkAbortInsideALatinWordEndsTheWholeJapaneseUtterance)
{
    int calls = 0;
    // A single sink call for a Japanese text with a Latin word in it shows the abort ended the
    // whole utterance, not only the part where it came.
    const bool ok = sharedEspeak().synthesize(1041, QStringLiteral(u"Linuxを使います"), {}, [&](const int16_t*, int) {
        ++calls;
        return false;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(calls, 1);
}

TEST(EspeakEngine, SlowerSpeedGivesLongerAudio)
{
    // Plain declarative sentences: commas and sentence ends pause already, and stretch less.
    const Sentence plain[] = {
        {1040, u"Oggi il tempo è bello e andiamo tutti insieme al mare."},
        {1033, u"The train to Boston leaves at half past eight from platform three."},
        {1041, u"私は毎日エスペラントを勉強しています。"},
    };
    for (const Sentence& s : plain) {
        SCOPED_TRACE(s.languageId);
        std::vector<double> seconds;
        // seconds[i - 1] holds the length at speedTable[i], and speedTable[0] is skipped, so
        // seconds[0] and seconds[1] belong to speedTable[1] and speedTable[2].
        for (size_t i = 1; i < tables::speedTable.size(); ++i)
            seconds.push_back(speak(s.languageId, QString::fromUtf16(s.text), {tables::speedTable[i], 0}).seconds());
        for (size_t i = 1; i < seconds.size(); ++i)
            EXPECT_GT(seconds[i - 1], seconds[i] * 1.05) << tables::speedTable[i + 1];
        // 60 is below espeak-ng's slowest rate: the word gap has to make up 80/60.
        EXPECT_NEAR(seconds[0] / seconds[1], 80.0 / 60.0, 0.1);
        // From 100 to 200 words a minute the audio about halves.
        EXPECT_NEAR(seconds[2] / seconds[6], 2.0, 0.35);
        // Past 230 espeak-ng's own rate takes the speed: at 450 the sentence takes what
        // 450 against 230 says, so no word is cut short or dropped to make the pace.
        EXPECT_NEAR(seconds[7] / seconds[10], 450.0 / 230.0, 0.3);
        // At 450 words a minute the audio must still contain audible speech, not just be shorter.
        EXPECT_GT(speak(s.languageId, QString::fromUtf16(s.text), {450, 0}).rms(), 500.0);
    }
}

TEST(EspeakEngine, PitchTagSetsTheMedianPitchOfTheVoice)
{
    for (int id : {1040, 1041, 1033}) {
        for (size_t i = 1; i < tables::pitchTable.size(); ++i) {
            const int hz = tables::pitchTable[i];
            // The reference sentence follows the id: index 0 for 1040, 1 for 1033 and 7 for 1041.
            // Speed 0 keeps the default rate, as the {0, 0} row of the settings test shows.
            const double measured = speak(id, QString::fromUtf16(sentences[id == 1040 ? 0 : id == 1033 ? 1 : 7].text), {0, hz})
                                        .medianPitchHz();
            // The median from autocorrelation must land within 15% of the requested pitch, so 100
            // Hz passes anywhere from 85 to 115 Hz.
            EXPECT_NEAR(measured, hz, hz * 0.15) << id << " at " << hz << " Hz";
        }
    }
}

TEST(EspeakProsody, TablesInterpolateBetweenRowsAndHoldTheEnds)
{
    struct Case {
        Prosody prosody;
        EspeakSettings expected;
    };
    // Each row gives words a minute and pitch in Hz, then the expected rate, word gap, kana word
    // gap, pitch and range. At 70 words a minute the gaps are half those at 60: 6 becomes 3, and
    // 13 becomes 6 rounded down. {40, 90} repeats the result for {60, 100}, {600, 250} stops at a
    // rate of 450, and the range is 50 in every row.
    const Case cases[] = {
        {{0, 0}, {175, 0, 0, 50, 50}},
        {{60, 100}, {80, 6, 13, 13, 50}},
        {{70, 110}, {80, 3, 6, 23, 50}},
        {{130, 150}, {130, 0, 0, 55, 50}},
        {{230, 250}, {230, 0, 0, 100, 50}},
        {{40, 90}, {80, 6, 13, 13, 50}},
        {{300, 300}, {300, 0, 0, 100, 50}},
        {{450, 250}, {450, 0, 0, 100, 50}},
        {{600, 250}, {450, 0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        const EspeakSettings s = EspeakProsody::settingsFor(c.prosody);
        EXPECT_EQ(s.rate, c.expected.rate) << c.prosody.wordsPerMinute;
        EXPECT_EQ(s.wordGap, c.expected.wordGap) << c.prosody.wordsPerMinute;
        EXPECT_EQ(s.kanaWordGap, c.expected.kanaWordGap) << c.prosody.wordsPerMinute;
        EXPECT_EQ(s.pitch, c.expected.pitch) << c.prosody.pitchHz;
        EXPECT_EQ(s.range, c.expected.range) << c.prosody.pitchHz;
    }
}

TEST(EspeakEngine, PhonemesAreThoseOfTheTextPreparedForTheVoice)
{
    EspeakEngine& engine = sharedEspeak();
    // The call by id prepares the respelled text first, so the stress falls on u; phonemesAsIs
    // with the voice name it reads the text unprepared and gives salʊˈuton.
    EXPECT_EQ(engine.phonemes(1040, QStringLiteral("saluu'ton")), QStringLiteral("salˈuton"));
    EXPECT_EQ(engine.phonemesAsIs("it", QStringLiteral("saluu'ton")), QStringLiteral("salʊˈuton"));
    // For 1033, preparation changes nothing: its phonemes equal the plain en-us reading.
    EXPECT_EQ(engine.phonemes(1033, QStringLiteral("hello world")), engine.phonemesAsIs("en-us", QStringLiteral("hello world")));
    // Every clause is there, not only the first.
    const QString twoClauses = engine.phonemes(1031, QStringLiteral("Eins, zwei. Drei!"));
    // Three words, each with one primary stress mark, span two sentences, so a count of three
    // shows that later clauses were kept.
    EXPECT_EQ(twoClauses.count(u'ˈ'), 3) << qPrintable(twoClauses);
}

TEST(EspeakEngine, ASecondEngineInTheProcessFailsAtOnceAndTheFirstSpeaksOn)
{
    ASSERT_TRUE(sharedEspeak().errorText().isEmpty());
    {
        // A second engine in the same process must report an error about once per process, have no
        // languages, call no sink and return no phonemes.
        EspeakEngine second;
        EXPECT_TRUE(second.errorText().contains(QStringLiteral("once per process"))) << second.errorText().toStdString();
        EXPECT_FALSE(second.hasLanguage(1040));
        int calls = 0;
        EXPECT_FALSE(second.synthesize(1040, QStringLiteral("saluton"), {}, [&](const int16_t*, int) {
            ++calls;
            return true;
        }));
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(second.phonemes(1040, QStringLiteral("saluton")), QString());
    } // its end must not shut down the first one's espeak-ng
    // The shared engine must still speak after the second one has been destroyed.
    EXPECT_GT(speak(1040, QStringLiteral("saluton")).seconds(), 0.3);
}

namespace {

// Adds the control as a QChar so that a NUL stays inside the QString and does not end a C string
// literal.
QString withControl(const char16_t* before, char16_t control, const char16_t* after)
{
    return QString::fromUtf16(before) + QChar(control) + QString::fromUtf16(after);
}

} // namespace

// espeak-ng takes a C string: a NUL used to end the utterance there ("salu" and no more).
TEST(EspeakEngine, AControlCharacterIsAPauseAndBothHalvesAreSpoken)
{
    EspeakEngine& engine = sharedEspeak();
    struct Case {
        int languageId;
        const char16_t* before;
        const char16_t* after;
    };
    const Case cases[] = {
        {1040, u"salu", u"ton amiko"},
        {1033, u"good", u"morning friend"},
        {1041, u"こんにちは", u"さようなら"},
    };
    for (const Case& c : cases) {
        // The reference joins the same two halves with a comma and a blank, which is a written
        // pause.
        const QString paused = QString::fromUtf16(c.before) + QStringLiteral(", ") + QString::fromUtf16(c.after);
        const QString expected = engine.phonemes(c.languageId, paused);
        const QString afterOnly = engine.phonemes(c.languageId, QString::fromUtf16(c.after));
        // Without phonemes for the after half, the endsWith check below would pass on an empty
        // suffix.
        ASSERT_FALSE(afterOnly.isEmpty());
        const double pausedSeconds = speak(c.languageId, paused).seconds();
        // NUL, escape, delete, U+0085 and tab must each read like that comma: the same phonemes,
        // the after half at the end, and a length within 50 ms.
        for (char16_t control : {u'\0', u'\x1b', u'\x7f', u'\x85', u'\t'}) {
            SCOPED_TRACE(testing::Message() << c.languageId << " U+" << std::hex << int(control));
            const QString text = withControl(c.before, control, c.after);
            const QString phonemes = engine.phonemes(c.languageId, text);
            EXPECT_EQ(phonemes, expected);
            EXPECT_TRUE(phonemes.endsWith(afterOnly)) << phonemes.toStdString();
            EXPECT_NEAR(speak(c.languageId, text).seconds(), pausedSeconds, 0.05);
        }
    }
    // A line break stays what it was: a blank to the voice, no pause.
    EXPECT_EQ(engine.phonemes(1040, QStringLiteral("salu\r\nton amiko")), engine.phonemes(1040, QStringLiteral("salu ton amiko")));
}
