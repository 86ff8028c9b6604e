#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// How fast and how high a voice speaks; 0 means the engine's default.
struct Prosody {
    int wordsPerMinute = 0; // 60..450 from the speed tag
    int pitchHz = 0;        // 100..250 from the pitch tag
};

// Turns the spoken text of one utterance into sound for one Windows language ID:
// 1040 Italian, 1033 English, 1031 German, 1036 French, 3082 Spanish,
// 1046 Portuguese (Brazil), 1043 Dutch, 1041 Japanese. The text has no speech
// tags left; the engine prepares it for its voice (kanji readings, stress marks).
//
// Every text passes one gate before an engine sees it: control characters become
// pauses (ControlCharacters), for speech and for phonemes alike, so no engine can be cut
// short by a NUL or read out an escape.
//
// Threading: called on the speech character's own thread only, one call at a time.
class SpeechEngine {
public:
    // Receives 16-bit mono samples at sampleRate(); returning false aborts the
    // synthesis within a fraction of a millisecond.
    using SampleSink = std::function<bool(const int16_t* samples, int count)>;

    virtual ~SpeechEngine() = default;

    virtual bool hasLanguage(int languageId) const = 0;
    virtual int sampleRate() const = 0;

    // Loads a language's voice ahead of its first utterance (an engine that loads nothing
    // ignores it).
    virtual void prepare(int languageId) { (void)languageId; }

    // Synthesises the text; returns false when the language has no voice or the
    // engine failed, true when it finished or was aborted by the sink.
    bool synthesize(int languageId, const QString& text, const Prosody& prosody, const SampleSink& sink);

    // The IPA phonemes the voice will say for the text, after the text has been
    // prepared for the voice.
    QString phonemes(int languageId, const QString& text);

protected:
    // The engine's own work, on text free of control characters.
    virtual bool synthesizeText(int languageId, const QString& text, const Prosody& prosody,
                                const SampleSink& sink) = 0;
    virtual QString phonemesOfText(int languageId, const QString& text) = 0;
};
