#pragma once

#include <QString>

struct Context;

// The main window's caption: program and version, the language in force, the open
// file's path and, for a file shown in blocks, which block of how many.
void setCaption(Context& ctx);

// The four status boxes: text length, reading start, chunk length, characters per read.
void showStatus(Context& ctx);

// Fits the text box to the window; a window too small for it leaves that side alone.
void CHANGSIZ(Context& ctx);

// Closing the window by its close box: says so, then ends. Nothing is saved here,
// every setting was stored when it changed.
void Form_QueryUnload(Context& ctx);

// The menu entry "終了(&X)": ends at once.
void fimigi_Click(Context& ctx, int index);
