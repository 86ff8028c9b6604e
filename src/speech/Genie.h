#pragma once

#include <QString>

struct Context;

// The character command routine: the one way utterances, language requests,
// gestures, stop, show and hide reach the speech character. The command is compared
// in lower case. For "speak" the argument receives the tagged text that was spoken.
void genieSUB(Context& ctx, const QString& command, QString& argument, const QString& callerTag);

// Convenience for callers whose argument need not come back.
void genieSUB(Context& ctx, const QString& command, const QString& argument, const QString& callerTag);

// Reads a language ID text such as " 1041" or "&H411 "; false when it is not a number.
bool parseLanguageId(const QString& text, int& id);
