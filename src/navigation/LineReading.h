#pragma once

struct Context;

// F2 ("改行まで後方向に読上げ"): reads from where the last line segment ended (or
// from the caret, after a key in the text box) down to the next line break; the
// empty lines after it are read with it. At the end the character says "最後です。".
void F2_Click(Context& ctx);

// F3 ("改行まで前方向に読み上げ"): reads the line before the segment read last, with
// the empty lines after it. At the top the character says "先頭です。".
void F3_Click(Context& ctx);
