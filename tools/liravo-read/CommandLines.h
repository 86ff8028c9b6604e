#pragma once

#include "platform/Character.h"

#include <QString>
#include <QStringList>

// The command stream of liravo-read: one JSON object per line, as --print writes it
// and --commands reads it back: {"tag": "*Speak ", "text": "..."}, with the tags of
// the trace log ("*ID ", "*Speak ", "*Play ", "*Stop ", "*Show ", "*Hide ") and
// "msgbox" for a message.

// One line, without its line end.
QString commandLine(const QString& tag, const QString& text);

// The tag and text of a line; false when the line is not such an object.
bool parseCommandLine(const QString& line, QString& tag, QString& text);

// A character that keeps, as command lines, what makes sound: the language and the
// utterances. Stops, pauses, gestures, showing and hiding make none and are left out.
class CommandRecorder final : public Character {
public:
    CharacterResult load(const QString&, const QString&) override { return CharacterResult::success(); }
    CharacterResult setLanguageId(int languageId) override;
    CharacterResult speak(const QString& text) override;
    CharacterResult play(const QString&) override { return CharacterResult::success(); }
    CharacterResult stop() override { return CharacterResult::success(); }
    CharacterResult pause() override { return CharacterResult::success(); }
    CharacterResult resume() override { return CharacterResult::success(); }
    CharacterResult show() override { return CharacterResult::success(); }
    CharacterResult hide() override { return CharacterResult::success(); }

    // The lines kept since the last call, each ending in a line break; the next
    // lines begin by choosing the language in force, so that they stand on their own.
    QString takeLines();
    // Characters of the utterances kept since the last takeLines.
    qsizetype spokenCharacters() const { return spoken_; }

private:
    QString lines_;
    qsizetype spoken_ = 0;
    int languageId_ = 0;
};
