// The same contract for the recording fake that the logic tests use and for the real
// speech character, so that the fake cannot drift from what the program really gets.

#include "base/Languages.h"
#include "character/SpeechCharacter.h"
#include "character/ToneEngine.h"
#include "character/UnpacedNullSink.h"
#include "support/Fakes.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// The character file in the source tree's data folder, reached from the test data folder that the
// build defines; both rigs load this same path.
const QString characterFile = QDir::cleanPath(QStringLiteral(LIRAVO_TEST_DATA "/../../data/papago.chr"));
// An absolute path in a folder that does not exist, so the lookup has nowhere else to try.
const QString missingFile = QStringLiteral("/nonexistent/papago.chr");

// Each rig gives the character and what it has carried out so far, in one vocabulary:
// "show", "hide", "play:Greet", "speak 1040:text".
struct FakeRig {
    RecordingCharacter character;

    CharacterResult load() { return character.load(QStringLiteral("Papago"), characterFile); }
    CharacterResult loadMissing()
    {
        // The fake reads no file, so the failure is forced and the flag is reset at once, letting
        // later loads succeed just as in the real rig.
        character.loadFails = true;
        const CharacterResult result = character.load(QStringLiteral("Papago"), missingFile);
        character.loadFails = false;
        return result;
    }
    QStringList performed() { return character.performed; }
};

// What the real character shows, in the order the view is driven.
class ContractView : public CharacterView {
public:
    QStringList log;
    void setProfile(const CharacterProfile&) override {}
    void show() override { log << QStringLiteral("show"); }
    void hide() override { log << QStringLiteral("hide"); }
    // Empty texts are left out, so the log holds only what was said, one entry per speak, which
    // matches the fake.
    void setBalloon(const QString& text) override
    {
        if (!text.isEmpty())
            log << QStringLiteral("speak:") + text;
    }
    void gesture(const QString& name) override { log << QStringLiteral("play:") + name; }
};

struct RealRig {
    ToneEngine engine;
    UnpacedNullSink sink;
    ContractView view;
    // Declared after the engine, sink and view, so those exist before the character is built on
    // them and are destroyed after it.
    SpeechCharacter character{engine, sink, &view};

    CharacterResult load() { return character.load(QStringLiteral("Papago"), characterFile); }
    CharacterResult loadMissing() { return character.load(QStringLiteral("Papago"), missingFile); }

    // The balloon says what was spoken, the engine in which language.
    QStringList performed()
    {
        // Waits in 5 ms steps, for at most about 2000 rounds, until the queue is idle, processing
        // events in between so that queued view calls arrive. The two extra rounds deliver calls
        // queued at the very end.
        for (int turns = 0; !character.waitUntilIdle(5) && turns < 2000; ++turns)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Maps each synthesised text to its language ID; a text synthesised twice keeps the last
        // ID, and a balloon text the engine never received gets 0.
        QMap<QString, int> languageOf;
        for (const ToneEngine::Call& call : engine.callsSoFar())
            languageOf.insert(call.text, call.languageId);
        QStringList performed;
        for (const QString& entry : view.log) {
            if (entry.startsWith(QStringLiteral("speak:"))) {
                // 6 is the length of "speak:", so what remains is the balloon text.
                const QString text = entry.mid(6);
                performed << QStringLiteral("speak %1:%2").arg(languageOf.value(text)).arg(text);
            } else {
                performed << entry;
            }
        }
        return performed;
    }
};

// Typed fixture: each test below runs once with FakeRig and once with RealRig, and uses only the
// Character interface.
template <typename Rig> class CharacterContract : public ::testing::Test {
protected:
    Rig rig;
    Character& character() { return rig.character; }
};

using Rigs = ::testing::Types<FakeRig, RealRig>;
TYPED_TEST_SUITE(CharacterContract, Rigs);

} // namespace

TYPED_TEST(CharacterContract, NothingButLoadWorksBeforeALoadAndEachFailureIsAnOtherError)
{
    Character& c = this->character();
    // Every call is made before any load; the name in each pair labels the failing expectation.
    const QList<std::pair<const char*, CharacterResult>> results = {
        {"setLanguageId", c.setLanguageId(languageId::italian)},
        {"speak", c.speak(QStringLiteral("saluton"))},
        {"play", c.play(QStringLiteral("Greet"))},
        {"show", c.show()},
        {"hide", c.hide()},
        {"stop", c.stop()},
        {"pause", c.pause()},
        {"resume", c.resume()},
    };
    for (const auto& [operation, result] : results) {
        EXPECT_EQ(result.kind, CharacterResult::OtherError) << operation;
        EXPECT_FALSE(result.description.isEmpty()) << operation;
    }
    // Refused requests leave no trace in either rig.
    EXPECT_EQ(this->rig.performed(), QStringList());
}

TYPED_TEST(CharacterContract, AMissingCharacterFileIsAnOtherErrorAndLeavesItUnloaded)
{
    EXPECT_EQ(this->rig.loadMissing().kind, CharacterResult::OtherError);
    EXPECT_EQ(this->character().setLanguageId(languageId::italian).kind, CharacterResult::OtherError);
    // After a failed load a good load still succeeds, so the failure leaves nothing that blocks
    // it.
    ASSERT_TRUE(this->rig.load().ok());
    EXPECT_TRUE(this->character().setLanguageId(languageId::italian).ok());
}

TYPED_TEST(CharacterContract, EveryVoiceOfTheTableIsThereAndOtherIdsFailAsPlatformErrors)
{
    Character& c = this->character();
    ASSERT_TRUE(this->rig.load().ok());
    // Both rigs must accept the language ID of every voice in the table.
    for (const Voice& voice : voiceTable)
        EXPECT_TRUE(c.setLanguageId(voice.languageId).ok()) << voice.languageId;
    // Zero, a negative value and IDs the test takes to lie outside the table are refused as
    // PlatformError, unlike the OtherError returned before a load.
    for (int id : {0, -1, 1034, 1042, 1049, 2052}) {
        const CharacterResult result = c.setLanguageId(id);
        EXPECT_EQ(result.kind, CharacterResult::PlatformError) << id;
        EXPECT_FALSE(result.description.isEmpty()) << id;
    }
    // A refused ID leaves the engine chosen before it.
    ASSERT_TRUE(c.setLanguageId(languageId::english).ok());
    // The speak that follows proves that English is still in force after this refusal.
    EXPECT_FALSE(c.setLanguageId(1049).ok());
    ASSERT_TRUE(c.speak(QStringLiteral("hello")).ok());
    EXPECT_EQ(this->rig.performed(), QStringList{QStringLiteral("speak %1:hello").arg(languageId::english)});
}

// The character is loaded but no language has been set yet, so speech is refused and nothing is
// performed.
TYPED_TEST(CharacterContract, SpeechNeedsALanguage)
{
    ASSERT_TRUE(this->rig.load().ok());
    EXPECT_EQ(this->character().speak(QStringLiteral("saluton")).kind, CharacterResult::OtherError);
    EXPECT_EQ(this->rig.performed(), QStringList());
}

TYPED_TEST(CharacterContract, RequestsAreCarriedOutInTheOrderMadeEachInTheLanguageOfItsTime)
{
    Character& c = this->character();
    ASSERT_TRUE(this->rig.load().ok());
    ASSERT_TRUE(c.setLanguageId(languageId::italian).ok());
    EXPECT_TRUE(c.show().ok());
    EXPECT_TRUE(c.speak(QStringLiteral("unu")).ok());
    EXPECT_TRUE(c.play(QStringLiteral("Greet")).ok());
    // The language changes between the two speaks; each utterance keeps the language in force when
    // it was requested.
    ASSERT_TRUE(c.setLanguageId(languageId::japanese).ok());
    EXPECT_TRUE(c.speak(QStringLiteral("du")).ok());
    EXPECT_TRUE(c.play(QStringLiteral("restpose")).ok());
    EXPECT_TRUE(c.hide().ok());
    EXPECT_EQ(this->rig.performed(), (QStringList{"show", QStringLiteral("speak %1:unu").arg(languageId::italian),
                                                  "play:Greet", QStringLiteral("speak %1:du").arg(languageId::japanese),
                                                  "play:restpose", "hide"}));
}

TYPED_TEST(CharacterContract, RequestsAfterAStopAreCarriedOut)
{
    Character& c = this->character();
    ASSERT_TRUE(this->rig.load().ok());
    ASSERT_TRUE(c.setLanguageId(languageId::italian).ok());
    // Its result goes unchecked, because the stop may land before, during or after this utterance.
    c.speak(QStringLiteral("antaux"));
    EXPECT_TRUE(c.stop().ok());
    EXPECT_TRUE(c.speak(QStringLiteral("poste")).ok());
    const QStringList performed = this->rig.performed();
    ASSERT_FALSE(performed.isEmpty());
    // Only the last entry is compared, since how much of the first utterance was performed differs
    // from run to run.
    EXPECT_EQ(performed.last(), QStringLiteral("speak %1:poste").arg(languageId::italian));
}
