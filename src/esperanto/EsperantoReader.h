#pragma once

#include "base/CharSet.h"

#include <QString>

struct Context;

// The Esperanto reader for the Italian voice. The caller has requested the Italian
// voice with "ID".

// Reads a chunk: cuts it into pieces at sentence ends, short lines, colons, quote
// marks, URLs and e-mail addresses (and, word by word, at blanks and commas) and
// speaks each. Returns when the chunk is used up or after a Stop.
void Espsub1(Context& ctx, const QString& text);

// Word by word, a piece joined from two lines is said as its first word and the rest.
// Empties the piece.
void Espsub2(Context& ctx, QString& piece);

// The hand-off that the romaji reader shares: word by word, the piece is said as its
// first word and the rest, otherwise whole. Empties the piece.
void speakWordByWord(Context& ctx, QString& piece, void (*speak)(Context& ctx, QString& piece));

// A piece as the conversions take it: lower case, ideographic spaces and line breaks
// as blanks, trimmed; one of `loneMarks` standing alone says nothing.
QString pieceToConvert(const QString& piece, const CharSet& loneMarks);

// Converts one piece for the Italian voice and speaks it with the piece as written
// in the balloon. Empties the piece.
void Espsub3(Context& ctx, QString& piece);
