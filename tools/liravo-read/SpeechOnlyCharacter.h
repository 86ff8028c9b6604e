#pragma once

#include "platform/Character.h"

// The character as a sound file hears it: the language and the utterances reach the
// speech character, in order; stops, pauses, gestures, showing and hiding make no sound
// and a file keeps no time, so they do nothing. A reading written to a file therefore holds
// every chunk whole, as a listener who presses Continue after each one hears it.
class SpeechOnlyCharacter final : public Character {
public:
    explicit SpeechOnlyCharacter(Character& character) : character_(character) {}

    CharacterResult load(const QString& name, const QString& file) override { return character_.load(name, file); }
    CharacterResult setLanguageId(int languageId) override { return character_.setLanguageId(languageId); }
    CharacterResult speak(const QString& text) override { return character_.speak(text); }
    CharacterResult play(const QString&) override { return CharacterResult::success(); }
    CharacterResult stop() override { return CharacterResult::success(); }
    CharacterResult pause() override { return CharacterResult::success(); }
    CharacterResult resume() override { return CharacterResult::success(); }
    CharacterResult show() override { return CharacterResult::success(); }
    CharacterResult hide() override { return CharacterResult::success(); }

private:
    Character& character_;
};
