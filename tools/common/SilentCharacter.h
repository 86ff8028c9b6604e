#pragma once

#include "platform/Character.h"

// The conversion sends the character its language requests; this tool has no
// character to speak, so every request succeeds and does nothing.
class SilentCharacter : public Character {
public:
    CharacterResult load(const QString&, const QString&) override { return CharacterResult::success(); }
    CharacterResult setLanguageId(int) override { return CharacterResult::success(); }
    CharacterResult speak(const QString&) override { return CharacterResult::success(); }
    CharacterResult play(const QString&) override { return CharacterResult::success(); }
    CharacterResult stop() override { return CharacterResult::success(); }
    CharacterResult pause() override { return CharacterResult::success(); }
    CharacterResult resume() override { return CharacterResult::success(); }
    CharacterResult show() override { return CharacterResult::success(); }
    CharacterResult hide() override { return CharacterResult::success(); }
};
