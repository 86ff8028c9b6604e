#pragma once

#include <QString>

struct Context;

// The bracket around a reading. GenieLoad opens it: stop whatever is still being
// said, request the reading's engine, send Esc if set, let pending events run
// (a Stop pressed now is seen before the first utterance), show the character,
// speak the start message if set (not when a Stop came in that event turn). It
// returns 0, or the stage at which one of its own steps failed (1 stop, 2 language, 3 Esc, 4 show, 5 start message) after
// showing "読上げエラー　" and the stage; the dispatch then ends the program.
int GenieLoad(Context& ctx);

// Closes a reading: end phrase if set (not after a Stop), greeting gesture, rest pose,
// and hiding when the character is shown only while reading. All queued behind the
// last utterance.
void GenieUnload(Context& ctx);

// Stops the character at once, without the command routine (Stop button, arrow
// keys, sentence stepping). The tag names the caller in the trace.
void genieSTOP(Context& ctx, const QString& tag);
