#pragma once

#include <QString>

// One entry of the character's queue. Every request carries an id, counted up from
// 1, so that work for a request that a stop has cancelled can be recognised and
// dropped.
struct CharacterRequest {
    enum class Kind { Speak, Play, Show, Hide };

    quint64 id = 0;
    Kind kind = Kind::Speak;
    QString text;       // Speak: the utterance with its tags; Play: the gesture name
    int languageId = 0; // Speak: the engine chosen when it was queued

    // "#7 speak 1040 \"\\Spd=130\\ saluton\"", "#8 play Greet", "#9 hide".
    QString toString() const;
};
