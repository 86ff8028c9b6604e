/*
 * Tests how a reading chooses its voice and its reader from the language setting and the chunk's
 * characters, and when the continuation marker is appended. It also covers getdata2's chunk
 * clean-up, help mode, speakSB and how a failing reader ends a reading. Each test drives leguSB,
 * getdata2 or speakSB on a FakeWorld. It then compares the calls the recording character received,
 * or the text the trace shows was handed to the Japanese-voice reader.
 */
#include "reading/Dispatch.h"
#include "reading/ReadCommand.h"
#include "support/TestText.h"
#include "support/TraceCapture.h"
#include "support/Utterances.h"

#include <QRegularExpression>
#include <stdexcept>
#include <gtest/gtest.h>

namespace {

struct Dispatch : ::testing::Test {
    FakeWorld w;
    AppState& st = w.ctx.state;

    Dispatch()
    {
        // A shown character and no end message keep the recorded calls down to the reading itself.
        st.characterShown = 1;
        st.endMessage = 0;
    }
    void type(const QString& text)
    {
        w.textBox.setText(text);
        w.textBox.setSelection(0, 0);
    }
    // The chunk as the Japanese-voice reader received it, from the trace.
    QString chunkGivenToNihongo(const QString& trace)
    {
        const QString tag = QStringLiteral("jihonngo ");
        const qsizetype at = trace.indexOf(tag);
        if (at < 0)
            return QStringLiteral("<nihongo not called>");
        // The chunk is the trace text from just after the tag up to the next "  ++++".
        const qsizetype end = trace.indexOf(QStringLiteral("  ++++"), at);
        return trace.mid(at + tag.size(), end - at - tag.size());
    }
};

} // namespace

TEST_F(Dispatch, MixedSettingChoosesTheReaderAndTheContinuationMarker)
{
    struct Row {
        const char16_t* chunk;
        const char* firstVoice; // the engine of the first utterance
        bool nihongo;
        const char16_t* marker; // appended when more text follows
    };
    // Each chunk is followed by a line break and 600 characters of 'a', so more text always
    // follows and the marker applies whenever the Japanese-voice reader is chosen.
    const Row rows[] = {
        {u"saluton", "id:1040", false, nullptr},                    // plain ASCII: Esperanto, no marker
        {u"cxu vi vidis la au~toj{n}?", "id:1041", true, u"*Tsuzuku*"}, // caret notation
        {u"la amiko’s：", "id:1041", true, u"*Tsuzuku*"},
        {u"今日はsaluton", "id:1041", true, u"*つづく*"},             // one kanji
        {u"la amiko：", "id:1041", true, u"*Tsuzuku*"},
        {u"sxi diris: «saluton»", "id:1040", false, nullptr},         // typographic marks are no Japanese
        {u"„bonan tagon“ – © 2020 {x|y}", "id:1040", false, nullptr},
        {u"la\u00A0kafo° kostas 5 €, ½ × 3 ² ™ ® § • ·", "id:1040", false, nullptr},
        {u"café naïve", "id:1040", false, nullptr},
        {u"„saluton“ en au~to", "id:1041", true, u"*Tsuzuku*"},      // still caret notation
        {u"«カメラ»", "id:1041", true, u"*つづく*"},                   // kana
        {u"«ｶﾒﾗ»", "id:1041", true, u"*つづく*"},                     // half-width kana
        {u"la ＡＢＣ", "id:1041", true, u"*つづく*"},                  // full-width forms
        {u"la 「libro」", "id:1041", true, u"*つづく*"},               // Japanese punctuation
        {u"la\u3000libro ※", "id:1041", true, u"*つづく*"},
        {u"la 𠮷 libro", "id:1041", true, u"*つづく*"},                // a kanji beyond U+FFFF
    };
    for (const Row& r : rows) {
        FakeWorld world;
        world.ctx.state.characterShown = 1;
        world.textBox.setText(s(r.chunk) + QStringLiteral("\r\n") + QString(600, u'a'));
        world.textBox.setSelection(0, 0);
        // The chunk ends at the first line break: more text follows.
        world.ctx.state.charsPerRead = 1;
        const QString trace = traceOf(world.ctx, [&] { leguSB(world.ctx); });
        const QStringList calls = world.character.calls;
        // Calls before the first voice request are stops, so the first "id:" entry is the voice of
        // the first utterance.
        const qsizetype firstId = calls.indexOf(QRegularExpression(QStringLiteral("id:.*")));
        ASSERT_GE(firstId, 0) << u8(s(r.chunk)) << u8(calls.join(u'|'));
        EXPECT_EQ(calls.at(firstId), QString::fromLatin1(r.firstVoice)) << u8(s(r.chunk));
        if (r.nihongo) {
            // The marker goes after a blank line: "今日はsaluton" becomes
            // "今日はsaluton\r\n\r\n*つづく*\r\n". Rows with kana or kanji get "*つづく*", while caret
            // notation gets "*Tsuzuku*".
            const QString expected = s(r.chunk) + QStringLiteral("\r\n\r\n") + s(r.marker) + QStringLiteral("\r\n");
            EXPECT_EQ(u8(chunkGivenToNihongo(trace)), u8(expected));
        } else {
            EXPECT_FALSE(trace.contains(QStringLiteral("jihonngo "))) << u8(s(r.chunk));
        }
    }
}

TEST_F(Dispatch, NoMarkerAtTheEndOfTheTextOrForASelection)
{
    // A chunk that ends the text gets no marker.
    type(QStringLiteral(u"今日は"));
    QString trace = traceOf(w.ctx, [&] { leguSB(w.ctx); });
    EXPECT_EQ(u8(chunkGivenToNihongo(trace)), u8(QStringLiteral(u"今日は")));
    type(QStringLiteral(u"今日は。明日も。"));
    // Selection 0 to 4 covers "今日は。" exactly; a selected chunk gets no marker even though text
    // follows.
    w.textBox.setSelection(0, 4);
    trace = traceOf(w.ctx, [&] { leguSB(w.ctx); });
    EXPECT_EQ(u8(chunkGivenToNihongo(trace)), u8(QStringLiteral(u"今日は。")));
}

TEST_F(Dispatch, EachLanguageRequestsItsVoiceBeforeItsReader)
{
    struct Row {
        int language;
        const char16_t* text;
        const char* voice;
        int readingLanguage; // after the reading
    };
    const Row rows[] = {
        {0, u"saluton", "id:1040", 0}, {1, u"今日は。", "id:1041", 1}, {2, u"saluton", "id:1040", 2},
        {3, u"ciao", "id:1040", 3},    {4, u"hello", "id:1033", 4},    {5, u"hallo", "id:1031", 5},
        {6, u"salut", "id:1036", 6},   {7, u"hola", "id:3082", 7},     {8, u"olá", "id:1046", 8},
        {9, u"hallo", "id:1043", 9},   {10, u"konnichiwa", "id:1041", 10},
    };
    for (const Row& r : rows) {
        FakeWorld world;
        world.ctx.state.characterShown = 1;
        world.ctx.state.endMessage = 0;
        world.ctx.state.languageSetting = r.language;
        world.textBox.setText(s(r.text));
        world.textBox.setSelection(0, 0);
        leguSB(world.ctx);
        const QStringList calls = world.character.calls;
        // The foreign reader opens the reading a second time: one more stop.
        const qsizetype stops = r.language >= 3 && r.language <= 9 ? 2 : 1;
        ASSERT_GE(calls.size(), stops + 2) << r.language;
        EXPECT_EQ(calls.mid(0, stops), QStringList(stops, QStringLiteral("stop"))) << r.language;
        EXPECT_EQ(calls.at(stops), QString::fromLatin1(r.voice)) << r.language;
        EXPECT_TRUE(calls.at(stops + 1).startsWith(QStringLiteral("speak:"))) << r.language;
        // Every reading ends with Greet and then restpose, whatever the language.
        EXPECT_EQ(calls.mid(calls.size() - 2), (QStringList{"play:Greet", "play:restpose"})) << r.language;
        EXPECT_EQ(world.ctx.state.readingLanguage, r.readingLanguage) << r.language;
    }
}

TEST_F(Dispatch, ChunkCleanUpShortensSeparatorRunsAndQuoteLines)
{
    // The rows show separator runs longer than three cut to three, alternating marks and short
    // runs kept, and four quote lines ending in LF cut to two, while the same lines ending in CRLF
    // are kept.
    const Case rows[] = {
        {u"==========", u"==="},
        {u"--", u"--"},
        {u"----------==========", u"---==="},
        {u"a----b＝＝＝＝＝c~~~~/////", u"a---b＝＝＝c~~~///"},
        {u"-=-=-=-=", u"-=-=-=-="},
        {u"aaaaaa....", u"aaaaaa...."}, // not separators
        {u"\"\n\"\n\"\n\"\nx", u"\"\n\"\nx"},
        {u"\"\n\"\nx", u"\"\n\"\nx"},
        {u"\"\r\n\"\r\n\"\r\n", u"\"\r\n\"\r\n\"\r\n"},
        {u"", u""},
    };
    for (const Case& r : rows) {
        QString chunk = s(r.in);
        getdata2(w.ctx, chunk);
        EXPECT_EQ(u8(chunk), u8(s(r.out))) << u8(s(r.in));
    }
}

TEST_F(Dispatch, QuoteMarksOfMailAreDroppedOnlyWhenIgnored)
{
    const QString mail = QStringLiteral(">> a > b\r\n> c\r\n>>> d\r\nx > y");
    QString chunk = mail;
    getdata2(w.ctx, chunk);
    EXPECT_EQ(chunk, mail);
    // The expected text shows marks after a line break removed entirely, only one of the two marks
    // at the very start removed, and '>' inside a line kept.
    st.ignoreQuoteMark = 1;
    getdata2(w.ctx, chunk);
    EXPECT_EQ(u8(chunk), u8(QStringLiteral("> a > b\r\n c\r\n d\r\nx > y")));
}

TEST_F(Dispatch, HelpModeReadsLineByLineInJapaneseWhateverTheLanguage)
{
    st.languageSetting = 3; // Italian
    st.helpMode = 1;
    st.endMessage = 1;
    // The expected calls show the blank line skipped, each backslash spoken as "￥" with a space,
    // and the end phrase at pitch 200 because endMessage is set.
    type(QStringLiteral(u"ガイド\r\n\r\nC:\\liravo\\ のフォルダ\r\n最後"));
    leguSB(w.ctx);
    EXPECT_EQ(u8s(w.character.calls),
              u8s({"stop", "id:1041", QStringLiteral(u"speak:ガイド"), QStringLiteral(u"speak:C: ￥liravo ￥ のフォルダ"),
                   QStringLiteral(u"speak:最後"), QStringLiteral(u"speak:\\pit=200\\読み上げ終了"), "play:Greet",
                   "play:restpose"}));
    EXPECT_EQ(st.readingLanguage, 1);
}

TEST_F(Dispatch, HelpModeFromReadStartOrTheSelection)
{
    st.helpMode = 1;
    type(QStringLiteral(u"一\r\n二\r\n三"));
    // Offset 3 is just past "一\r\n", so the reading starts at "二".
    st.readStart = 3;
    leguSB(w.ctx);
    EXPECT_EQ(u8s(spokenTexts(w.character)), u8s({QStringLiteral(u"二"), QStringLiteral(u"三")}));
    w.character.calls.clear();
    // A selection takes precedence over readStart: only "一" is read.
    w.textBox.setSelection(0, 1);
    leguSB(w.ctx);
    EXPECT_EQ(u8s(spokenTexts(w.character)), u8s({QStringLiteral(u"一")}));
}

TEST_F(Dispatch, WordByWordArrowReadingAnnouncesABlank)
{
    st.readUnit = ReadUnit::word;
    st.languageSetting = 2;
    for (const QString& blank : {QStringLiteral("   "), QStringLiteral("\r\n"), QStringLiteral(" \r\n ")}) {
        FakeWorld world;
        world.ctx.state.readUnit = ReadUnit::word;
        world.ctx.state.characterShown = 1;
        world.textBox.setText(blank);
        // The selection spans the whole blank, so the word read is only whitespace. It is
        // announced in the Japanese voice, with no Greet or restpose after it.
        world.textBox.setSelection(0, blank.size());
        leguSB(world.ctx);
        // Announced with a blank in the balloon; the reading is not closed.
        EXPECT_EQ(u8s(world.character.calls),
                  u8s({"stop", "id:1041", QStringLiteral(u"speak:\\Map=\"ｽﾍﾟｰｽまたは改行\"=\" \"\\ ")}))
            << u8(blank);
    }
}

TEST_F(Dispatch, SpeakSBSaysOneThingAndShowsAnother)
{
    st.requestedLanguageId = QStringLiteral(" 1041");
    st.japanesePitch = 1;
    speakSB(w.ctx, QStringLiteral("shown"), QStringLiteral("spoken"));
    // With japanesePitch set, the call opens with a pitch tag; the spoken text comes first in the
    // Map tag and the shown text second.
    EXPECT_EQ(w.character.calls.last(), QStringLiteral("speak:\\Pit=100\\ \\Map=\"spoken\"=\"shown\"\\ "));
}

TEST_F(Dispatch, EsperantoInTheMixedSettingEndsWithTheJapanesePhraseInTheJapaneseVoice)
{
    st.endMessage = 1;
    type(QStringLiteral("Saluton"));
    leguSB(w.ctx);
    // The Esperanto utterance and the end phrase use different voices, so the voice is requested
    // again before the end phrase.
    EXPECT_EQ(u8s(w.character.calls),
              u8s({"stop", "id:1040", "speak:\\map=\"saluu'ton  \"=\"Saluton\"\\", "id:1041",
                   QStringLiteral(u"speak:\\pit=200\\読み上げ終了"), "play:Greet", "play:restpose"}));
}

// A reader that fails ends the reading with the reason, and the reading is not closed.
TEST_F(Dispatch, AReaderThatFailsEndsTheReadingWithItsReason)
{
    struct FailingCharacter : RecordingCharacter {
        // Every speak throws, so the reading fails at its first utterance.
        CharacterResult speak(const QString&) override { throw std::runtime_error("no room for the utterance"); }
    } failing;
    failing.loaded = true;
    w.ctx.character = &failing;
    st.languageSetting = 2;
    type(QStringLiteral("Unu. Du."));
    leguSB(w.ctx);
    EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral(u"読み上げ中にエラーが起きました（no room for the utterance）。")});
    EXPECT_FALSE(failing.calls.contains(QStringLiteral("play:Greet")));
    // The depth returns to 0 even though the reading was not closed with Greet, so no reading is
    // left open.
    EXPECT_EQ(w.ctx.reader.readingDepth, 0);
}
