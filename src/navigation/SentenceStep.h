#pragma once

#include <QStringView>

struct Context;

// Sentence stepping for the arrow keys in sentence mode. Both run inside the text
// box's key handling, before the box applies the arrow key: they leave the caret
// and selection so that the key's own step lands on a sentence start.

// How many characters, counted from c1, end a sentence there; 0 when c1 ends none.
// c1 is the character under test ("" past the end of the text), c2 and c4 the two
// and four characters after it (fewer near the end). Japanese end marks end a
// sentence wherever they stand, Western ones only before a blank or a line break,
// and a blank line ends one in any case.
int bunend(QStringView c1, QStringView c2, QStringView c4);

// Reads the sentence after the caret (after the selection, if there is one): a lone
// visible character by name, anything longer through the dispatch. Leaves the
// selection so that the Right key's step puts the caret on the next sentence.
void bundown(Context& ctx);

// Puts the caret one past the start of the sentence that holds the caret, or of the
// one before when the caret already stands at a start, so that the Left key's step
// lands on it. Reads nothing.
void bunup(Context& ctx);
