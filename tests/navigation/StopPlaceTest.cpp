#include "base/Context.h"
#include "base/SpokenPlaces.h"
#include "navigation/StartPosition.h"
#include "reading/ReadCommand.h"
#include "support/Utterances.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    int language;
    const char16_t* text;
    std::initializer_list<const char16_t*> places; // the text box's words under each utterance
};

// A paragraph in each reader's language, read from the caret at the top.
const Row rows[] = {
    {2, u"Saluton, amiko! Kiel vi fartas?\r\nMi fartas bone.", {u"Saluton, amiko!", u"Kiel vi fartas?", u"Mi fartas bone."}},
    {0, u"今日は晴れです。Saluton, amiko! 明日も。", {u"今日は晴れです。", u"Saluton,", u"amiko!", u"明日も。"}},
    {1, u"今日は晴れです。明日は雨です。", {u"今日は晴れです。", u"明日は雨です。"}},
    {4, u"Hello there. How are you?\r\nFine, thanks.", {u"Hello there.", u"How are you?", u"Fine, thanks."}},
    {10, u"Konnichiwa. Ogenki desu ka?", {u"Konnichiwa.", u"Ogenki desu ka?"}},
    // The Esperanto letters as typed or read from a UTF-8 file, composed and decomposed:
    // the readers get them in x-notation, the places count the text box's characters.
    {2, u"Ĉu vi ŝatas ĝin? Jes, ĉiam ŝi.\r\nĤoro ĵaŭdon, Ŭa.", {u"Ĉu vi ŝatas ĝin?", u"Jes, ĉiam ŝi.", u"Ĥoro ĵaŭdon, Ŭa."}},
    {2, u"C\u0302u vi s\u0302atas? Jes, c\u0302iam u\u0306.", {u"C\u0302u vi s\u0302atas?", u"Jes, c\u0302iam u\u0306."}},
    {0, u"今日は。Ĉu vi ŝatas ĝin? 明日も。", {u"今日は。", u"Ĉu vi ŝatas ĝin?", u"明日も。"}},
};

struct Places : ::testing::Test {
    FakeWorld w;
    AppState& st = w.ctx.state;

    Places()
    {
        st.characterShown = 1;
        st.endMessage = 0;
    }
    void read(const Row& row)
    {
        st.languageSetting = st.readingLanguage = row.language;
        w.textBox.setText(QString::fromUtf16(row.text));
        w.textBox.setSelection(0, 0);
        w.character.calls.clear();
        hen_Click(w.ctx);
    }
    // What the text box holds under each utterance, as the character begins to say it.
    QStringList heardPlaces()
    {
        QStringList places;
        for (const QString& utterance : spokenTexts(w.character)) {
            const SpokenPlaces::Range r = w.ctx.places.heard(utterance);
            if (r.valid())
                places << w.textBox.content.mid(r.start, r.length).trimmed();
        }
        return places;
    }
};

} // namespace

// Every reader's utterances are found where they come from in the text box, in order.
TEST_F(Places, EachUtteranceOfEveryReaderIsFoundWhereItComesFrom)
{
    for (const Row& row : rows) {
        read(row);
        EXPECT_EQ(u8s(heardPlaces()), u8s(textsOf(row.places))) << "language " << row.language;
    }
}

// Stop in the middle of a reading, then "中止した所" and Read: the reading goes on with the
// utterance that was being said.
TEST_F(Places, ReadAfterTheStopPlaceBeginsWithTheStoppedUtterance)
{
    for (const Row& row : rows) {
        read(row);
        const QStringList first = spokenTexts(w.character);
        ASSERT_GE(first.size(), 2) << "language " << row.language;
        w.ctx.places.heard(first[0]);
        w.ctx.places.heard(first[1]); // the second one is being said
        Chushi_Click(w.ctx);
        ichiMN_Click(w.ctx, stopPlaceEntry);
        EXPECT_EQ(w.textBox.selStart(), w.textBox.content.indexOf(QString::fromUtf16(*(row.places.begin() + 1))))
            << "language " << row.language;
        w.character.calls.clear();
        hen_Click(w.ctx);
        const QStringList again = spokenTexts(w.character);
        ASSERT_FALSE(again.isEmpty());
        EXPECT_EQ(u8(shownText(again[0])), u8(shownText(first[1]))) << "language " << row.language;
    }
}

// Without a stop in a reading, or once the text has changed under it, the entry leaves the
// reading start at the top.
TEST_F(Places, TheStopPlaceHoldsOnlyForTheTextItCameFrom)
{
    read(rows[0]);
    Chushi_Click(w.ctx); // nothing was being said
    w.textBox.setSelection(10, 0);
    ichiMN_Click(w.ctx, stopPlaceEntry);
    EXPECT_EQ(w.textBox.selStart(), 0);

    read(rows[0]);
    w.ctx.places.heard(spokenTexts(w.character).at(1));
    Chushi_Click(w.ctx);
    w.textBox.setText(QStringLiteral("Tute alia teksto, pli longa ol la unua."));
    ichiMN_Click(w.ctx, stopPlaceEntry);
    EXPECT_EQ(w.textBox.selStart(), 0);
    EXPECT_EQ(st.readStart, 0);
}
