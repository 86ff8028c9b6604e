#pragma once

#include <QString>

struct Context;

// The character command routine: the one way utterances, language requests,
// gestures, stop, show and hide reach the speech character. The command is compared
// in lower case. For "speak" the argument receives the tagged text that was spoken.
void genieSUB(Context& ctx, const QString& command, QString& argument, const QString& callerTag);

// "pause" holds the voice where it is and "resume" goes on from there; "stop" (and
// genieSTOP) ends a pause. The state's pause flag and the window's pause button follow.

// Convenience for callers whose argument need not come back.
void genieSUB(Context& ctx, const QString& command, const QString& argument, const QString& callerTag);

// After every stop of the voice: the place of what was being said is kept for "中止した所",
// the mark of the words being said goes, and a pause ends.
void noteStop(Context& ctx);

// Records whether the voice is paused, for the program and the window's pause button.
void notePause(Context& ctx, bool paused);

// A command that says something without stopping the voice first (F2 at the end, F3 or
// Left at the top) ends a pause by letting the voice go on: what it says comes after.
void resumeIfPaused(Context& ctx, const QString& callerTag);

// Reads a language ID text such as " 1041" or "&H411 "; false when it is not a number.
bool parseLanguageId(const QString& text, int& id);
