#pragma once

#include "character/CharacterProfile.h"

#include <QString>

// What the character looks like on screen: the parrot, its balloon and gestures.
//
// Threading: every method is called on the user-interface thread. The speech
// character calls them in the order of its queue, through queued calls from its own
// thread, so a balloon appears as its utterance starts and a hide comes after the
// utterances queued before it.
class CharacterView {
public:
    virtual ~CharacterView() = default;

    // The character file was read: name and balloon settings.
    virtual void setProfile(const CharacterProfile& profile) = 0;

    virtual void show() = 0;
    virtual void hide() = 0;

    // The text the voice is saying now; empty closes the balloon.
    virtual void setBalloon(const QString& text) = 0;

    // "Greet" (a greeting that lasts the gesture's time) or "restpose" (the neutral
    // pose, also after a stop). Unknown names leave the pose as it is.
    virtual void gesture(const QString& name) = 0;
};
