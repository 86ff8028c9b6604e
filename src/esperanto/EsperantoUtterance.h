#pragma once

#include "base/AppState.h"

#include <QString>

struct Context;

// The utterance builder every Esperanto-converting reader speaks through (the
// Esperanto reader, and the Japanese-voice readers with their katakana).

// Builds the utterance for a converted text whose source is in reader.sourcePiece:
// the voice says the converted text while the balloon shows the source (a \map tag),
// unless the two are the same or the balloon is set to show the converted text.
// Sets reader.lastSourceChar.
void paroliESP(Context& ctx, QString converted);

// Cleans the utterance up and sends it with "speak", then lets pending events run
// so that a Stop can arrive. After a Stop it sends nothing.
void paroliESP2(Context& ctx, QString utterance);

// What every utterance of the readers goes through last, its blanks trimmed already:
// leading commas and full stops are dropped; for the Japanese voice (ConvMode::japanese) a final full stop too,
// and a short utterance gets an ideographic space after it, since the voice clips very
// short ones. Empty when nothing is left to say: a lone mark is not said.
QString cleanUtterance(QString utterance, ConvMode convMode);
