/*
 * For every language sample, presses Stop at each of the first 16 event turns of a reading. It
 * checks that the first call after Stop is "stop" and that nothing is spoken after it. Stop at
 * turn 1 must mean nothing is spoken at all, and pressing Read during a reading starts it again
 * from the top. callsAfterStopAt hooks the fake event loop's onTurn and splits the recorded calls
 * at the moment Stop was pressed.
 */
#include "reading/ReadCommand.h"
#include "support/TestText.h"
#include "support/Utterances.h"

#include <gtest/gtest.h>

namespace {

struct Sample {
    int language;
    const char16_t* text;
};

// Several utterances in every language, with addresses where the reader spells them.
const Sample samples[] = {
    {0, u"今日は。Saluton, kara amiko! Vidu http://example.com - 明日も。\r\nDankon. Ĝis revido."},
    {0, u"Saluton. Kiel vi fartas? Bone, dankon. Vidu http://www.example.org. Gxis!"},
    {1, u"今日は。明日も。http://example.com 明後日も。"},
    {2, u"Unu. Du. Tri. Kvar: kvin. Skribu al info@uea.org. Ses."},
    {3, u"Ciao. Come stai? Bene, grazie. Scrivi a info@example.it per favore."},
    {4, u"Hello. How are you? See http://example.com now. Fine, thanks. 50% done."},
    {5, u"Hallo. Wie geht es? Gut, danke. Bis bald."},
    {6, u"Salut. Ça va? Très bien, merci. À bientôt."},
    {7, u"Hola. ¿Qué tal? Bien, gracias. Hasta luego."},
    {8, u"Olá. Tudo bem? Sim, obrigado. Até logo."},
    {9, u"Hallo. Hoe gaat het? Goed, dank je. Tot ziens."},
    {10, u"Konnichiwa. Ogenki desu ka? Hai, genki desu. Sayounara."},
};

// Reads the sample with Stop pressed at the given event turn; returns the calls that
// reached the character after the Stop.
QStringList callsAfterStopAt(const Sample& sample, int turn, int* spokenBefore)
{
    FakeWorld w;
    AppState& st = w.ctx.state;
    st.characterShown = 1;
    st.endMessage = 1;
    st.startMessage = 1;
    st.languageSetting = sample.language;
    w.textBox.setText(QString::fromUtf16(sample.text));
    // pressedAt stays -1 until Stop is pressed. It then holds the number of calls made before, so
    // Stop is pressed only once and the split point is exact.
    qsizetype pressedAt = -1;
    w.events.onTurn = [&] {
        if (w.events.turns == turn && pressedAt < 0) {
            pressedAt = w.character.calls.size();
            Chushi_Click(w.ctx);
        }
    };
    hen_Click(w.ctx);
    if (pressedAt < 0)
        return {QStringLiteral("<the reading ended before the Stop>")};
    QStringList before = w.character.calls.mid(0, pressedAt);
    *spokenBefore = int(std::count_if(before.cbegin(), before.cend(), [](const QString& c) { return c.startsWith(u"speak:"); }));
    return w.character.calls.mid(pressedAt);
}

} // namespace

TEST(Stop, NothingIsSaidAfterStopInAnyLanguageAtAnyPoint)
{
    for (const Sample& sample : samples) {
        for (int turn = 1; turn <= 16; ++turn) {
            int spokenBefore = 0;
            const QStringList after = callsAfterStopAt(sample, turn, &spokenBefore);
            if (after.size() == 1 && after.front().startsWith(u'<'))
                continue; // a short reading has fewer turns
            ASSERT_FALSE(after.isEmpty());
            // Stop's own silencing must come before any other call.
            EXPECT_EQ(after.front(), QStringLiteral("stop"));
            for (const QString& call : after)
                EXPECT_FALSE(call.startsWith(QStringLiteral("speak:")))
                    << "language " << sample.language << ", Stop at turn " << turn << ": " << u8(call);
        }
    }
}

TEST(Stop, StopWhileTheReadingOpensMeansNothingIsSaid)
{
    // Turn 1 is the opening's own event turn, before the start message and the first
    // utterance: neither is said, nor the end phrase.
    for (const Sample& sample : samples) {
        int spokenBefore = -1;
        const QStringList after = callsAfterStopAt(sample, 1, &spokenBefore);
        EXPECT_EQ(spokenBefore, 0) << sample.language;
        EXPECT_EQ(after.filter(QStringLiteral("speak:")), QStringList()) << sample.language;
    }
}

TEST(Stop, ReadPressedDuringAReadingReplacesIt)
{
    FakeWorld w;
    w.ctx.state.characterShown = 1;
    w.ctx.state.endMessage = 0;
    w.ctx.state.languageSetting = 2;
    w.textBox.setText(QStringLiteral("Unu. Du. Tri. Kvar."));
    bool pressed = false;
    w.events.onTurn = [&] {
        // The second Read restarts from the top, so "Unu." is spoken twice: one utterance before
        // the press, then four more.
        if (w.events.turns == 2 && !pressed) { // after "Unu."
            pressed = true;
            hen_Click(w.ctx);
        }
    };
    hen_Click(w.ctx);
    const QStringList spoken = spokenTexts(w.character);
    ASSERT_EQ(spoken.size(), 5);
    EXPECT_TRUE(spoken.at(0).endsWith(QStringLiteral("\"=\"Unu.\"\\")));
    EXPECT_TRUE(spoken.at(1).endsWith(QStringLiteral("\"=\"Unu.\"\\")));
    EXPECT_TRUE(spoken.at(4).endsWith(QStringLiteral("\"=\"Kvar.\"\\")));
    EXPECT_EQ(w.ctx.state.continuePos, 19);
    // Both readings, the replaced one and the one that replaced it, are closed by the end.
    EXPECT_EQ(w.ctx.reader.readingDepth, 0);
}
