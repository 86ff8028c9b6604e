#pragma once

#include "base/AppState.h"

#include <QString>

struct Context;

// The routine that rewrites one word for a voice: vortTAP for the Italian voice, vortK
// for the Japanese one (in the katakana transcription, which builds on this folder and
// hands itself in). The trace shows each call under the routine's name, with the word
// and what the word before it became.
struct VortRoutine {
    QString (*convert)(const QString& word, bool noNotationMarks);
    const char16_t* traceTag;
};

// Turns one lower-case piece of Esperanto text into what a voice reads: the elided
// article, "!", brackets and quotes, addresses, symbols, commas and full stops are
// rewritten first; then every word has its abbreviation expanded, its hyphens
// joined, and is converted by `vort`. The mode (the voice the piece is converted for)
// chooses how the words are joined and which voice is requested with "ID" before each
// word. Never fails; characters no rule knows pass through.
QString henkan(Context& ctx, const QString& text, ConvMode mode, VortRoutine vort);

// Pass 1 turns double quotes and brackets into full stops; any other pass gives
// the symbols @ : / * % = + # | $ > < their spoken names. The text is trimmed of
// blanks as it goes.
void symbolPass(QString& text, int pass);

// "s-ro" -> "sinjoro", and so on; a word of up to four consonants that is no
// known abbreviation is spelled by letter names ("kg" -> "ko go ").
void expandAbbreviation(QString& word);

// Joins hyphenated words ("cxi-tie" -> "cxitie", "3-a" -> "3a"); a hyphen before a
// digit is read ("5-10" -> "5 streko 10"); a final hyphen stays.
void joinHyphens(QString& word);
