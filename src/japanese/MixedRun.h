#pragma once

#include <QString>

struct Context;

// A piece of mixed text, split into its Japanese and Esperanto parts.

// Speaks the Japanese parts as written and the Esperanto parts in katakana, each with
// its own text in the balloon. Empties the piece.
void splitMixedRun(Context& ctx, QString& piece);

// Hands one part on to the utterance builder: `shown` (trimmed in place) is its text
// as written, `spoken` what the voice says. A short code such as "A)" or "NHK" is
// said after its conversion as written, which the Japanese voice reads in its own way.
void JAPsub8(Context& ctx, QString& shown, const QString& spoken);

// The katakana the Japanese voice says for an Esperanto run; a unit written after a
// number ("3km") stays as it is.
QString kanaForRun(Context& ctx, const QString& text);

// Non-zero when `c`, after `previous` (empty at the start of a piece), belongs to an
// Esperanto word: a Latin letter, "^" after c g h j s, or "~" after u.
int isEsperantoLetter(QChar c, QStringView previous);
