/*
 * Tests the paste path. convClipUni turns Esperanto letters and some quotes in the clipboard's
 * Unicode text into x notation and plain quotes. convClipAnsi turns Latin-3 bytes from the raw
 * clipboard into circumflex notation, and convClip tries the Unicode form first and the bytes only
 * when that changed nothing. The two converters give no value when nothing changed, while convClip
 * then gives the text back unchanged; none of them writes the clipboard. F1_Click and pst_Click
 * put the result into the text box and reset the reading state, and uniEspConv and latin3EspConv
 * are the per-character tables beneath.
 */
#include "sources/Latin3Letters.h"
#include "sources/Paste.h"
#include "support/Fakes.h"
#include "support/TestText.h"
#include "support/Utterances.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// clipboard aliases the fake clipboard: unicode and raw are the text and byte forms the converters
// read, and written records any write.
struct Paste : ::testing::Test {
    FakeWorld w;
    FakeClipboard& clipboard = w.clipboard;
};

TEST_F(Paste, UnicodeLettersBecomeXNotationAndTheClipboardStays)
{
    // Each case pairs clipboard text with its expected result: curly double quotes of several
    // kinds become a plain quote while curly single quotes stay, a combining circumflex or breve
    // after a letter converts like the precomposed letter, and the text around the letters, line
    // breaks included, is kept.
    const Case cases[] = {
        {u"ĉu vi parolas", u"cxu vi parolas"},
        {u"Ŭ", u"Ux"},
        {u"ĈĉĜĝĤĥĴĵŜŝŬŭǔ", u"CxcxGxgxHxhxJxjxSxsxUxuxux"},
        {u"âîûêô ÂÎÛÊÔ", u"a^i^u^e^o^ A^I^U^E^O^"},
        {u"“ŝi” „diris‟ ‘jes’", u"\"sxi\" \"diris\" ‘jes’"}, // curly single quotes stay
        {u"c\u0302u au\u0306 S\u0302", u"cxu aux Sx"},         // decomposed letters
        {u"Ǔ ĉ", u"Ǔ cx"},
        {u"日本語とĝi\r\n", u"日本語とgxi\r\n"},
    };
    for (const Case& c : cases) {
        clipboard.unicode = s(c.in);
        // The input is streamed after a failure so the failing case can be told apart.
        EXPECT_EQ(convClipUni(w.ctx), std::optional<QString>(s(c.out))) << u8(s(c.in));
    }
    EXPECT_TRUE(clipboard.written.isEmpty());
}

TEST_F(Paste, TextWithoutLettersIsPastedAsItIs)
{
    // None of these contains anything to convert, including circumflex marks combined with e and
    // u, so convClipUni gives no value and convClip returns the text as it was, the empty text
    // included.
    for (const char16_t* text : {u"saluton cxu", u"日本語です。", u"e\u0302 u\u0302 ñ", u""}) {
        clipboard.unicode = s(text);
        EXPECT_FALSE(convClipUni(w.ctx)) << u8(s(text));
        EXPECT_EQ(convClip(w.ctx), std::optional<QString>(s(text))) << u8(s(text));
    }
    // With no text form on the clipboard at all, both give no value.
    clipboard.unicode.reset();
    EXPECT_FALSE(convClipUni(w.ctx));
    EXPECT_FALSE(convClip(w.ctx)); // no text at all
    EXPECT_TRUE(clipboard.written.isEmpty());
}

TEST_F(Paste, TheWholeOfALongTextIsConverted)
{
    // Far beyond 45,001 units; the last letter comes at the very end.
    QString text;
    // The text grows in steps of seven units past 200,000, and a single ŭ is appended last so a
    // conversion that stopped early would miss it.
    while (text.size() < 200000)
        text += QStringLiteral(u"ĉu vi? ");
    text += QStringLiteral(u"ŭ");
    clipboard.unicode = text;
    const QString out = convClipUni(w.ctx).value_or(QString());
    EXPECT_TRUE(out.endsWith(QStringLiteral("cxu vi? ux")));
    // Each ĉ grows by one unit to cx and the final ŭ grows by one to ux, hence the size is the
    // input size plus the count of ĉ plus one.
    EXPECT_EQ(out.count(QStringLiteral("cxu")), text.count(QStringLiteral(u"ĉu")));
    EXPECT_EQ(out.size(), text.size() + text.count(QStringLiteral(u"ĉ")) + 1);
}

TEST_F(Paste, Latin3BytesBecomeCircumflexNotation)
{
    struct Row {
        QByteArray bytes;
        const char16_t* out;
    };
    // Each row pairs raw clipboard bytes with the notation they must give; the last row checks
    // that trailing zero bytes are dropped.
    const Row rows[] = {
        {QByteArray("\xDD"), u"U~"},
        {QByteArray("\xE6u vi \xFEi \xFD"), u"c^u vi s^i u~"},
        {QByteArray("\xA6\xAC\xB6\xBC\xC6\xD8\xDE\xF8"), u"H^J^h^j^C^G^S^g^"},
        {QByteArray("\xE6i\0\0", 4), u"c^i"}, // zeros at the end only end the text
    };
    for (const Row& r : rows) {
        clipboard.raw = r.bytes;
        // On failure the bytes are printed in hex.
        EXPECT_EQ(convClipAnsi(w.ctx), std::optional<QString>(s(r.out))) << r.bytes.toHex().toStdString();
    }
    EXPECT_TRUE(clipboard.written.isEmpty());
}

TEST_F(Paste, EightBitTextInAnotherEncodingIsNeverRewritten)
{
    // The Shift-JIS row is built with a real encoder, so it is genuine Japanese text with one
    // extra byte appended.
    QStringEncoder shiftJis("Shift_JIS");
    const QByteArray japanese = shiftJis(QStringLiteral(u"日本語の文"));
    const QByteArray rows[] = {
        japanese + QByteArray("\xE6"),                 // Shift-JIS, even with a table byte in it
        QByteArray("\xE6\xE9t\xE9"),                    // Latin-1 é is no Esperanto letter
        QStringLiteral(u"\u062C \u062C").toUtf8(),     // valid UTF-8 (bytes D8 AC) is the Unicode text itself
        QByteArray("\xE6u\0vi", 5),                     // a zero byte inside: not text
        QByteArray("plain ascii"),
        QByteArray(),
    };
    for (const QByteArray& bytes : rows) {
        clipboard.raw = bytes;
        // Every row gives no value, and the clipboard is never written.
        EXPECT_FALSE(convClipAnsi(w.ctx)) << bytes.toHex().toStdString();
    }
    EXPECT_TRUE(clipboard.written.isEmpty());
}

TEST_F(Paste, EightBitTextIsTriedOnlyWhenTheUnicodeTextHadNothing)
{
    // What a desktop clipboard shows for Latin-3 bytes: the Unicode form has no letters.
    clipboard.unicode = QStringLiteral(u"\uFFFDu vi");
    clipboard.raw = QByteArray("\xE6u vi");
    EXPECT_EQ(convClip(w.ctx), std::optional<QString>(QStringLiteral("c^u vi")));

    // Once the Unicode form has a letter it wins, even though the raw bytes from before are still
    // on the fake clipboard.
    clipboard.unicode = QStringLiteral(u"ĉu");
    EXPECT_EQ(convClip(w.ctx), std::optional<QString>(QStringLiteral("cxu")));
    EXPECT_TRUE(clipboard.written.isEmpty());
}

TEST_F(Paste, TheTablesHoldTheirRows)
{
    // Spot checks of both tables: uniEspConv takes two byte arguments and latin3EspConv one byte,
    // and each gives an empty string where there is no row.
    EXPECT_EQ(uniEspConv(0x01, 0x09), QStringLiteral("cx"));
    EXPECT_EQ(uniEspConv(0x01, 0x6C), QStringLiteral("Ux"));
    EXPECT_EQ(uniEspConv(0x20, 0x1F), QStringLiteral("\""));
    EXPECT_EQ(uniEspConv(0x01, 0xD3), QString());
    EXPECT_EQ(uniEspConv(0x00, 0x63), QString());
    EXPECT_EQ(latin3EspConv(0xDD), QStringLiteral("U~"));
    EXPECT_EQ(latin3EspConv(0xFD), QStringLiteral("u~"));
    EXPECT_EQ(latin3EspConv(0xE6), QStringLiteral("c^"));
    EXPECT_EQ(latin3EspConv(0xE9), QString());
    EXPECT_EQ(latin3EspConv('c'), QString());
}

TEST_F(Paste, F1EmptiesTheBoxResetsTheStateAndPastesConvertedText)
{
    AppState& st = w.ctx.state;
    // Every field set here is off its default, so the assertions below show that F1 resets each
    // one.
    w.textBox.setText(QStringLiteral("old text"));
    st.filePath = QStringLiteral("/home/u/a.txt");
    st.blockCount = 3;
    st.blockIndex = 1;
    st.readStart = 5;
    st.lineSegmentEnd = 7;
    st.lineSegmentStart = 2;
    st.helpMode = 1;
    clipboard.unicode = QStringLiteral(u"ĉu vi parolas\r\nEsperanton?");
    // F1 pastes the converted text into an emptied box with the caret at 0 and nothing selected.
    F1_Click(w.ctx);
    EXPECT_EQ(w.textBox.content, QStringLiteral("cxu vi parolas\r\nEsperanton?"));
    EXPECT_TRUE(clipboard.written.isEmpty()); // the clipboard stays as the other program left it
    EXPECT_EQ(w.textBox.start, 0);
    EXPECT_EQ(w.textBox.selected, 0);
    EXPECT_EQ(st.filePath, QString());
    EXPECT_EQ(st.blockCount, 0);
    EXPECT_EQ(st.readStart, 0);
    // lineSegmentFromTop becomes 1 while the other segment positions become 0; stopFlag is set to
    // 1 and the character is told to stop.
    EXPECT_EQ(st.lineSegmentFromTop, 1);
    EXPECT_EQ(st.lineSegmentEnd, 0);
    EXPECT_EQ(st.lineSegmentStart, 0);
    EXPECT_EQ(st.helpMode, 0);
    EXPECT_EQ(st.stopFlag, 1);
    EXPECT_TRUE(w.character.calls.contains(QStringLiteral("stop")));
    // The caption no longer names a file, matching the cleared filePath.
    EXPECT_EQ(w.view.caption, QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "));
    EXPECT_EQ(w.view.status.value(0), QStringLiteral(" 27"));
}

TEST_F(Paste, TheAccessKeyOnlyClears)
{
    // The access key empties the box but pastes nothing, even with convertible text on the
    // clipboard.
    w.textBox.setText(QStringLiteral("old"));
    clipboard.unicode = QStringLiteral(u"ĉu");
    pst_AccessKey(w.ctx);
    EXPECT_EQ(w.textBox.content, QString());
    EXPECT_TRUE(clipboard.written.isEmpty());
    EXPECT_EQ(w.ctx.state.lineSegmentFromTop, 1);
}

// An image, an empty text or nothing at all: the text box, the open file and the reading
// start stay, and the Japanese voice says that there was no text.
TEST_F(Paste, WithoutTextOnTheClipboardTheBoxStaysAndTheVoiceSaysWhy)
{
    // Both a missing text form and an empty one are tried, each in a fresh FakeWorld so that calls
    // from the first pass cannot satisfy the second.
    for (const std::optional<QString>& onClipboard : {std::optional<QString>(), std::optional<QString>(QString())}) {
        FakeWorld world;
        world.textBox.setText(QStringLiteral("old text"));
        world.textBox.setSelection(4, 0);
        world.ctx.state.filePath = QStringLiteral("/home/u/a.txt");
        world.ctx.state.readStart = 4;
        world.clipboard.unicode = onClipboard;
        pst_Click(world.ctx);
        EXPECT_EQ(world.textBox.content, QStringLiteral("old text"));
        EXPECT_EQ(world.textBox.start, 4);
        EXPECT_EQ(world.ctx.state.filePath, QStringLiteral("/home/u/a.txt"));
        EXPECT_EQ(world.ctx.state.readStart, 4);
        ASSERT_FALSE(world.character.calls.isEmpty());
        // The Japanese voice must be chosen, and the last character call must end with
        // noTextMessage.
        EXPECT_TRUE(world.character.calls.contains(QStringLiteral("id:1041"))) << u8s(world.character.calls).front();
        EXPECT_TRUE(world.character.calls.last().endsWith(QString::fromUtf16(noTextMessage.data(), qsizetype(noTextMessage.size()))))
            << u8(world.character.calls.last());
    }
}

} // namespace
