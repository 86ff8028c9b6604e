#pragma once

#include <QString>

struct Context;

// Text files shown in blocks: the File menu's commands.

// "開く(ｺﾓﾝﾀﾞｲｱﾛｸﾞﾎﾞｯｸｽ)": stops any reading, asks for a text file in the file
// chooser and opens it (openChosenFile). Cancelling changes nothing.
void hiraku_Click(Context& ctx);

// What follows the chooser's answer: stop any reading, then the opening steps. The
// program's command line opens its file this way too.
void openChosenFile(Context& ctx, const QString& path);

// The opening steps, shared with the file-selection window: the file's tables are
// built and its first block shown (maketable2). A file that cannot be read or is larger
// than 1 GiB is not opened: its message is shown and the text box, the file shown
// before and its tables stay as they were. True when the file was opened.
// The file shown before is left first (its place stored), and the new one offers to
// go on where it was last read (offerLastPlace).
bool openFile(Context& ctx, const QString& path);

// A file handed over by a second start of the program: opened as the chooser's answer
// is, and its name then said as the file-selection window says what it reaches (by
// "mesflg": on the clipboard for a screen reader, by the parrot, or not at all).
void openHandedOverFile(Context& ctx, const QString& path);

// Reads the file filePath into the line and block tables and shows its first block.
// False when the file could not be read or was too large (after the message).
bool maketable2(Context& ctx);

// Shows block blockIndex; past the last block, the end-of-data text alone.
void readfl(Context& ctx);

// "続きを表示(&N)": the next block, read from the top.
void readN_Click(Context& ctx);

// Read and Continue as the window's buttons run them. With "区切りの終わりで次へ" on and
// a text file open, at the end of a block that is not the file's last they show the
// next block and read it from its top: no end-of-text question, no "終わりです". Else
// they are hen_Click and modosu_Click.
void readOrNextBlock(Context& ctx);
void continueOrNextBlock(Context& ctx);

// "番号を入力して表示": asks for a block number (full-width digits are taken too) and
// shows that block.
void FLbango_Click(Context& ctx);

// "区切らない" (0) and "区切る" (1) under "ﾏｲﾅｽ記号列": whether files opened from now
// on also end a block at a line holding the dash run. Stored at once.
void kugiri_Click(Context& ctx, int index);

// The number at the start of an answer, as a classic Val reads it: blanks anywhere
// are skipped, then an optional sign, digits, a decimal point and an exponent; 0
// when there is no number.
double numberValue(const QString& answer);

// Full-width ASCII characters and the ideographic space as their half-width forms.
QString narrow(const QString& text);
