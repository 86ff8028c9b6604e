/*
 * Tests getdata's chunk boundaries, its Esperanto conversion and its notation decision. It also
 * covers the Read (hen_Click), Continue (modosu_Click), moveCursor, Stop (Chushi_Click) and
 * resetReadPosition commands, and what each leaves in AppState, the view status, the dialogs and
 * the character's calls. The fixture reads in Esperanto with no end message.
 */
#include "reading/ReadCommand.h"
#include "support/TestText.h"
#include "support/TraceCapture.h"
#include "support/Utterances.h"

#include <gtest/gtest.h>

namespace {

// A text box, the character on screen, no end message: a reading sends only what
// the reader says.
struct ReadCommand : ::testing::Test {
    FakeWorld w;
    AppState& st = w.ctx.state;

    ReadCommand()
    {
        st.characterShown = 1;
        st.endMessage = 0;
        st.languageSetting = st.readingLanguage = 2; // Esperanto
    }
    void type(const QString& text, int caret = 0)
    {
        w.textBox.setText(text);
        w.textBox.setSelection(caret, 0);
    }
};

QString repeated(QChar c, int n)
{
    return QString(n, c);
}

} // namespace

TEST_F(ReadCommand, ChunkEndsAtTheLineEndAfterCharsPerRead)
{
    struct Row {
        QString text;
        int readStart;
        int readLength;
    };
    const QString a1989 = repeated(u'a', 1989);
    // The default charsPerRead is 2000, and a chunk runs on past it up to the next line end.
    // Worked case, fourth row: from offset 3 the text holds 1997 'a', CRLF and 'b', exactly 2000
    // characters.
    const Row rows[] = {
        // a line break before the limit only: the whole text, however long
        {a1989 + "\r\n" + repeated(u'b', 509), 0, 2500},
        // a line break at 2000 with two blank lines after it: all three line feeds
        {repeated(u'a', 1999) + "\r\n\r\n\r\n" + repeated(u'b', 500), 0, 2005},
        {repeated(u'a', 1999) + "\r\nb\r\n" + repeated(u'b', 500), 0, 2001},
        // exactly charsPerRead characters: no cut needed
        {repeated(u'a', 2000) + "\r\nb", 3, 2000},
        // counted from readStart
        {repeated(u'x', 100) + repeated(u'a', 2100) + "\r\n" + repeated(u'b', 10), 100, 2102},
        // a text that ends on the line break
        {repeated(u'a', 2100) + "\r", 0, 2101},
    };
    for (const Row& r : rows) {
        type(r.text);
        st.readStart = r.readStart;
        const QString chunk = getdata(w.ctx);
        // readLength counts from readStart. In the fifth row, 2100 characters of 'a' plus CRLF
        // give 2102.
        EXPECT_EQ(st.readLength, r.readLength) << r.text.size();
        EXPECT_EQ(chunk, r.text.mid(r.readStart, r.readLength));
    }
}

TEST_F(ReadCommand, ChunkOfASelectionIsTheSelection)
{
    type(QStringLiteral("Saluton kara amiko"));
    st.readStart = 3;
    w.textBox.setSelection(8, 4);
    // Selection 8 to 4 is "kara"; the selection wins over readStart 3.
    EXPECT_EQ(getdata(w.ctx), QStringLiteral("kara"));
    EXPECT_EQ(st.readLength, 4);
}

TEST_F(ReadCommand, NotationMarksAreDecidedOnTheConvertedChunk)
{
    // Only the first row has no notation marks, because "ŝ" has already been converted to "sx"
    // when the decision is made.
    const Case rows[] = {
        {u"sh estas ch", u"1"},
        {u"Xavero", u"0"},
        {u"c^u", u"0"},
        {u"ŝi", u"0"}, // ŝ comes as sx
        {u"ŝ", u"0"},
    };
    for (const Case& r : rows) {
        type(s(r.in));
        getdata(w.ctx);
        EXPECT_EQ(QString::number(st.noNotationMarks), s(r.out)) << u8(s(r.in));
    }
}

TEST_F(ReadCommand, UnicodeEsperantoLettersAreReadInXNotationAndTheTextBoxKeepsThem)
{
    // The 'u' with a combining breve (U+0306) also becomes "ux", and "être" is left unchanged.
    type(QStringLiteral(u"ĉu vi? Ŝi au\u0306das. être"));
    QString chunk;
    const QString trace = traceOf(w.ctx, [&] { chunk = getdata(w.ctx); });
    EXPECT_EQ(u8(chunk), u8(QStringLiteral(u"cxu vi? Sxi auxdas. être")));
    // The converted chunk differs in length from the box text, but readLength still measures the
    // box text, combining mark included.
    EXPECT_EQ(st.readLength, w.textBox.length()); // positions in the text box
    EXPECT_EQ(w.textBox.content, QStringLiteral(u"ĉu vi? Ŝi au\u0306das. être"));
    EXPECT_TRUE(trace.contains(QStringLiteral(u"getdata-outcxu vi? Sxi auxdas. être")));
}

TEST_F(ReadCommand, ReadStopsFixesTheStartReadsAndRecordsWhereContinueGoesOn)
{
    type(QStringLiteral("Saluton"));
    hen_Click(w.ctx);
    // Read stops three times before the voice request, then speaks the chunk and closes the
    // reading.
    EXPECT_EQ(u8s(w.character.calls),
              u8s({"stop", "stop", "stop", "id:1040", "speak:\\map=\"saluu'ton  \"=\"Saluton\"\\", "play:Greet",
                   "play:restpose"}));
    EXPECT_EQ(st.readStart, 0);
    EXPECT_EQ(st.readLength, 7);
    EXPECT_EQ(st.continuePos, 7);
    EXPECT_EQ(st.readUnit, ReadUnit::chunk);
    EXPECT_EQ(w.view.status, (QStringList{" 7", " 0", " 7", " 2000"}));
}

TEST_F(ReadCommand, ContinueReadsChunkAfterChunkThenSaysItIsTheEnd)
{
    st.charsPerRead = 5;
    // With charsPerRead 5, the first chunk runs to the line end after "Unu.", giving continuePos
    // 6. From offset 6 there is no line break after five characters, so the second chunk runs to
    // the end at 15.
    type(QStringLiteral("Unu.\r\nDu.\r\nTri."), 0);
    hen_Click(w.ctx);
    EXPECT_EQ(st.continuePos, 6);
    EXPECT_EQ(st.lastReadCaret, 0);
    w.character.calls.clear();
    w.textBox.setSelection(2, 0); // the caret moved meanwhile: Continue still goes on after the chunk
    modosu_Click(w.ctx);
    EXPECT_EQ(st.readStart, 6);
    EXPECT_EQ(st.lastReadCaret, 2);
    EXPECT_EQ(st.continuePos, 15);
    EXPECT_EQ(spokenTexts(w.character).size(), 2); // "Du." and "Tri."
    // At the end, Continue beeps, shows the end message and resets continuePos to 0.
    modosu_Click(w.ctx);
    EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral(u"終わりです")});
    EXPECT_EQ(w.dialogs.beeps, 1);
    EXPECT_EQ(st.continuePos, 0);
}

TEST_F(ReadCommand, ReadOnAnEmptyTextBoxSaysItIsTheEnd)
{
    type(QString());
    hen_Click(w.ctx);
    EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral(u"終わりです")});
    EXPECT_TRUE(w.dialogs.questions.isEmpty());
    EXPECT_EQ(st.continuePos, 0);
    EXPECT_TRUE(spokenTexts(w.character).isEmpty());
}

TEST_F(ReadCommand, AtTheEndTheQuestionComesOnlyOnceAKeyHasBeenPressed)
{
    // Caret 7 is the end of "Saluton".
    type(QStringLiteral("Saluton"), 7);
    hen_Click(w.ctx); // no key yet: straight to the end message
    EXPECT_TRUE(w.dialogs.questions.isEmpty());
    EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral(u"終わりです")});

    st.askTopAtEnd = 1;
    w.dialogs.messages.clear();
    w.textBox.setSelection(7, 0);
    // Answers are used in order; this one refuses the question.
    w.dialogs.answers = {false};
    w.character.calls.clear();
    hen_Click(w.ctx); // No: nothing happens
    EXPECT_EQ(w.dialogs.questions, QStringList{QStringLiteral(u"カーソルを先頭に移動しますか？")});
    EXPECT_TRUE(w.character.calls.isEmpty());
    EXPECT_TRUE(w.dialogs.messages.isEmpty());

    w.dialogs.answers = {true};
    hen_Click(w.ctx); // Yes: read from the top
    EXPECT_EQ(st.readStart, 0);
    EXPECT_EQ(spokenTexts(w.character).size(), 1);
}

TEST_F(ReadCommand, ASelectionIsReadAndContinueGoesOnAfterIt)
{
    type(QStringLiteral("Saluton kara amiko. Dankon."));
    st.readStart = 3;
    w.textBox.setSelection(8, 10);
    hen_Click(w.ctx);
    EXPECT_EQ(u8s(spokenTexts(w.character)), u8s({"\\map=\"kaa'ra , amii'ko \"=\"kara amiko\"\\"}));
    EXPECT_EQ(st.continuePos, 18);
    EXPECT_EQ(st.readStart, 3);
}

TEST_F(ReadCommand, MoveCursorShowsTheChunkStartAndKeepsFarLinePositions)
{
    type(repeated(u'a', 50000));
    st.lineSegmentEnd = st.lineSegmentStart = 7;
    st.readStart = 40000;
    // At readStart 40000 the line positions stay at 7; at 20000 both follow the new start.
    moveCursor(w.ctx);
    EXPECT_EQ(w.textBox.selStart(), 40000);
    EXPECT_EQ(w.textBox.selLength(), 0);
    EXPECT_EQ(st.lineSegmentEnd, 7);
    st.readStart = 20000;
    moveCursor(w.ctx);
    EXPECT_EQ(st.lineSegmentEnd, 20000);
    EXPECT_EQ(st.lineSegmentStart, 20000);
}

TEST_F(ReadCommand, StopSilencesHidesAndSendsEsc)
{
    st.characterVisibility = CharacterVisibility::whileReading;
    st.sendEsc = 1;
    // Stop sets stopFlag, silences the voice, hides a character shown only while reading, sends
    // ESC, and runs one event turn.
    Chushi_Click(w.ctx);
    EXPECT_EQ(st.stopFlag, 1);
    EXPECT_EQ(w.character.calls, (QStringList{"stop", "hide"}));
    EXPECT_EQ(st.characterShown, 0);
    EXPECT_EQ(w.keys.sent, QStringList{"{ESC}"});
    EXPECT_EQ(w.events.turns, 1);
    Chushi_Click(w.ctx); // already hidden: only the stop
    EXPECT_EQ(w.character.calls, (QStringList{"stop", "hide", "stop"}));
}

TEST_F(ReadCommand, ResetPutsEverythingBackToTheTop)
{
    type(QStringLiteral("Saluton kara amiko"), 9);
    st.readStart = 5;
    st.readLength = 4;
    st.lineSegmentEnd = st.lineSegmentStart = 9;
    // Reset puts the caret and every read position back to 0, refocuses the box, and sends no
    // keys.
    resetReadPosition(w.ctx);
    EXPECT_EQ(w.textBox.selStart(), 0);
    EXPECT_EQ(st.readStart + st.readLength + st.lineSegmentEnd + st.lineSegmentStart, 0);
    EXPECT_EQ(w.view.status, (QStringList{" 18", " 0", " 0", " 2000"}));
    EXPECT_GT(w.textBox.focusCount, 0);
    EXPECT_TRUE(w.keys.sent.isEmpty());
}
