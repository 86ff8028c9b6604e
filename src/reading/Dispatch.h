#pragma once

#include <QString>

struct Context;

// Reads the selection or the chunk at readStart: opens the reading, cuts and cleans
// the chunk, hands it to the reader of the language setting (after requesting that
// reader's voice) and closes a chunk reading. A guide text or the settings report in
// the text box (help mode) is read line by line in Japanese instead.
void leguSB(Context& ctx);

// Cleans a chunk in place: three lines of a lone double quote become two, the quote
// marks of quoted mail are dropped when ">無視(&Q)" is ticked, and a run of four or
// more equal separator characters ("-=+*－＝~_/／・￣") is shortened to three.
void getdata2(Context& ctx, QString& chunk);

// One line of a guide text, in Japanese; backslashes are shown as " ￥" and the line
// break is not spoken. The kind is only written to the trace.
void HelpSpeak(Context& ctx, QString line, int kind);

// Says `spoken` while the balloon shows `shown`.
void speakSB(Context& ctx, const QString& shown, const QString& spoken);
