#pragma once

#include <QString>

// Control characters in a text to be spoken. A NUL ends the text for espeak-ng (it takes a
// C string), and the others are read out or dropped unpredictably by the voices, so none of
// them reaches an engine: each run of them is spoken as a short pause, the pause of a comma.
//
// Controls are C0 (U+0000..U+001F), DEL (U+007F) and C1 (U+0080..U+009F), except the
// line feed and the carriage return, which the voices already take as blanks and the
// readers cut at.
class ControlCharacters {
public:
    // What stands for a run of controls: a comma is a pause in every voice, Japanese too.
    static constexpr QStringView pause = u", ";

    static bool isControl(QChar c);
    static bool contains(const QString& text);

    // The text with every run of controls replaced by the pause.
    static QString spokenAsPauses(const QString& text);
};
