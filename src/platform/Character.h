#pragma once

#include <QString>
#include <functional>

// The outcome of one operation on the speech character. The two kinds of failure
// are handled differently by the character command routine: an error reported by
// the speech platform ends the program, any other failure is shown and reading
// goes on.
struct CharacterResult {
    enum Kind { Ok, PlatformError, OtherError };
    Kind kind = Ok;
    QString description;

    bool ok() const { return kind == Ok; }
    static CharacterResult success() { return {}; }
    static CharacterResult platformError(const QString& why) { return {PlatformError, why}; }
    static CharacterResult otherError(const QString& why) { return {OtherError, why}; }
};

// The speech character: a parrot window with a speech balloon and one speech engine
// per Windows language ID.
//
// Threading and ordering: every method is called on the user-interface thread and
// returns at once. speak, play, show and hide are queued and carried out in call
// order on the character's own thread, so a hide queued after an utterance happens
// after that utterance has been heard. stop empties the queue and silences the voice
// at once; requests made after it are played again.
class Character {
public:
    virtual ~Character() = default;

    // Loads the character's artwork and voices. Fails with OtherError when the
    // character file is missing or unreadable; nothing else works before it.
    virtual CharacterResult load(const QString& name, const QString& file) = 0;

    // Chooses the engine for later speech. Fails at once with PlatformError for an
    // ID that has no engine; the previous engine then stays in force.
    virtual CharacterResult setLanguageId(int languageId) = 0;

    // Queues one utterance. The text may hold the tags \Spd=n\, \Pit=n\ and
    // \Map="spoken"="shown"\ (also \map=); the balloon shows the shown text while
    // the voice says the spoken one. A malformed tag is spoken or shown as text,
    // never an error.
    virtual CharacterResult speak(const QString& text) = 0;

    // Queues a gesture: "Greet" (a greeting) or "restpose" (the neutral pose).
    virtual CharacterResult play(const QString& animation) = 0;

    // Empties the queue and silences the voice at once; a pause ends with it.
    virtual CharacterResult stop() = 0;

    // Holds the voice where it is: the utterance being heard goes silent at once and the
    // queue waits (a gesture under way plays out), until resume goes on from where the voice
    // stopped. Requests made meanwhile are queued. Pausing twice, or resuming without a
    // pause, changes nothing.
    virtual CharacterResult pause() = 0;
    virtual CharacterResult resume() = 0;

    // Queue the character's appearing and disappearing.
    virtual CharacterResult show() = 0;
    virtual CharacterResult hide() = 0;

    // Called on the user-interface thread as the character begins to say an utterance (the
    // text as given to speak), and with an empty text when it has nothing more to say. A
    // character that cannot tell never calls it.
    using UtteranceHook = std::function<void(const QString& utterance)>;
    virtual void setUtteranceHook(UtteranceHook hook) { (void)hook; }
};
