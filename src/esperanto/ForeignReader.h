#pragma once

#include <QString>

struct Context;

// The reader for the languages the voices speak natively (Italian, English, German,
// French, Spanish, Portuguese, Dutch). The caller has requested the language's voice.

// Reads a chunk: opens the reading again, cuts the chunk into utterances at sentence
// ends, short lines, blank lines and quote marks of mail, and speaks each. Does
// nothing for a blank chunk. Ends early after a Stop.
void yomiage(Context& ctx, const QString& text);

// Speaks one utterance; its first "http://" or "https://" URL and its first e-mail address are
// spelled, the text around them said as text.
void paroliSBY(Context& ctx, QString text);

// Cleans one utterance up, names its symbols (the balloon shows them as written) and
// sends it; then lets pending events run. Sends nothing after a Stop or for a blank
// utterance or a lone punctuation mark.
void paroliSB(Context& ctx, QString utterance);
