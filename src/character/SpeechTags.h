#pragma once

#include "character/SpeechEngine.h"

#include <QString>

// One utterance with its speech tags taken out: what the voice says, what the
// balloon shows and how fast and high the voice speaks.
struct TaggedUtterance {
    QString spoken;
    QString shown;
    Prosody prosody;
};

// Reads the speech tags of an utterance. Three tags are known, their names in any
// letter case:
//   \Spd=n\                  speed in words per minute (kept within 60..450)
//   \Pit=n\                  pitch in hertz (kept within 100..250)
//   \Map="spoken"="shown"\   the voice says the first text, the balloon shows the second
// Text outside the tags goes to both voice and balloon, blanks included, so the blank
// that callers write after a tag's closing backslash stays as text. Several tags may
// stand in one text; for speed and pitch the last one wins (a phrase's own pitch tag
// follows the one put in front of every utterance and overrides it). A value of 0
// means the voice's default.
//
// A backslash that does not open one of these tags, complete with its closing
// backslash, is kept as plain text: "\Spd=fast\", "\Vol=5\" and an unclosed
// "\Map=" are spoken and shown as written. Nothing is ever dropped.
class SpeechTags {
public:
    static TaggedUtterance parse(const QString& text);

private:
    static qsizetype readNumberTag(const QString& text, qsizetype at, int& value);
    static qsizetype readMapTag(const QString& text, qsizetype at, QString& spoken, QString& shown);
};
