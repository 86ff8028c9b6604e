#pragma once

#include <QString>

struct Context;

// Turns one lower-case piece of Esperanto text into what a voice reads: the elided
// article, "!", brackets and quotes, addresses, symbols, commas and full stops are
// rewritten first; then every word has its abbreviation expanded, its hyphens
// joined, and is converted by vortTAP (mode 1, Italian voice) or vortK (any other
// mode, Japanese voice). Before each word the voice's language is requested with
// "ID". Never fails; characters no rule knows pass through.
void henkan(Context& ctx, const QString& text, QString& result, int mode);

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
