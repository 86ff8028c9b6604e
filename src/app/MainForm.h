#pragma once

#include <QString>

struct Context;

// Fits the text box to the window; a window too small for it leaves that side alone.
void CHANGSIZ(Context& ctx);

// Closing the window by its close box: says so, then ends. Nothing is saved here,
// every setting was stored when it changed.
void Form_QueryUnload(Context& ctx);

// The menu entry "終了(&X)": ends at once.
void fimigi_Click(Context& ctx, int index);
