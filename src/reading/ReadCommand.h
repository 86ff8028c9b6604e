#pragma once

#include <QString>

struct Context;

// The Read, Continue and Stop commands and the chunk they read.

// Read ("読む(&Y)"): the selection, or one chunk from the caret.
void hen_Click(Context& ctx);

// Continue ("続き(&N)"): the chunk after the one read last.
void modosu_Click(Context& ctx);

// Stop ("中止(&A)"). Every command that changes the text or the reading position
// calls it first, so the character never goes on about text that has gone.
void Chushi_Click(Context& ctx);

// The pause button "一時停止(&P)" (Alt+P): holds the voice where it is, the parrot
// staying up; pressed again ("再開(&P)") it goes on from the same sample. Read, Stop, an
// arrow key, F2 or F3 during a pause do what they always do, and the pause ends.
void Ichiji_Click(Context& ctx);

// Follows the character as it speaks: the words being said are marked in the text box
// while "読んでいる所を表示" is on, and the place of each is known for "中止した所".
void followSpeech(Context& ctx);

// Sets stopFlag (a reader still preparing utterances abandons its chunk at its next
// test), silences the character at once and hides it when it is shown only while
// reading; then text1Focus.
void chushiSub(Context& ctx);

// The body of Read and Continue: stop, fix readStart at the caret, read through the
// dispatch, and record where Continue goes on.
void HenSub(Context& ctx);

// The text to read: the selection, or from readStart at least charsPerRead characters
// ending at a line end (blank lines are never split off). Sets readLength (text box
// positions) and noNotationMarks. The chunk's Esperanto letters come back in
// x-notation; the text box keeps what the user wrote.
QString getdata(Context& ctx);

// At the end of the text: 0 to go on (after moving to the top when the user agrees),
// 1 when the user declined. Asks only once a key has reached the text box.
int asktop(Context& ctx);

// Puts the caret at readStart with the text after it in view.
void moveCursor(Context& ctx);

// Focuses the text box and, when the "ESC" setting is on, sends one Esc key press
// and lets pending events run.
void text1Focus(Context& ctx);

// Puts the caret and every reading position back to the top.
void resetReadPosition(Context& ctx);
