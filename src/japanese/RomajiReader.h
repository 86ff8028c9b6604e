#pragma once

#include <QString>

struct Context;

// The reader of romanised Japanese: the Japanese voice says each word in katakana
// while the balloon shows the romaji. The caller has requested the Japanese voice.

// Reads a chunk: cuts it at sentence ends, blank lines, dashes, quotes and Japanese
// punctuation; single line breaks inside a paragraph are joined. Ends early after a Stop.
void romajiReader(Context& ctx, const QString& text);

// Word by word, a piece is said as its first word and the rest. Empties the piece.
void romajiHandOff(Context& ctx, QString& piece);

// Converts one piece to katakana and speaks it. Empties the piece.
void romajiSpeak(Context& ctx, QString& piece);

// The katakana of a lower-case romaji piece, word by word; for the Japanese voice
// (ConvMode::japanese) the words are joined by ", " and a piece that starts with a character
// after "z" (kana) stays as it is.
QString romajiToKana(Context& ctx, const QString& text);
