#pragma once

#include <QString>

// Rewrites the accented letters of one lower-case word, whatever notation the text
// used (cx, c^, u~, and ch/gh/hh/jh/sh in a chunk without x or circumflex marks), as
// the upper-case letters C G H J S U. An x that is not a notation mark becomes X;
// an x or ^ in first position is never a notation mark and stays. noNotationMarks:
// the chunk holds none of "^", "x", "X".
void markAccentedLetters(bool noNotationMarks, QString& word);
