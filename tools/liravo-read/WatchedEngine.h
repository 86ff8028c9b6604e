#pragma once

#include "character/SpeechEngine.h"

#include <atomic>

// The engine as liravo-read uses it: every call goes through to the real engine,
// and the utterances it refuses are counted, so that a voice that failed does not
// pass for one that spoke.
class WatchedEngine final : public SpeechEngine {
public:
    explicit WatchedEngine(SpeechEngine& engine)
        : engine_(engine)
    {
    }

    bool hasLanguage(int languageId) const override { return engine_.hasLanguage(languageId); }
    int sampleRate() const override { return engine_.sampleRate(); }

    // Utterances the engine could not speak so far.
    int refused() const { return refused_.load(); }

protected:
    QString phonemesOfText(int languageId, const QString& text) override { return engine_.phonemes(languageId, text); }

    bool synthesizeText(int languageId, const QString& text, const Prosody& prosody, const SampleSink& sink) override
    {
        const bool spoken = engine_.synthesize(languageId, text, prosody, sink);
        if (!spoken)
            ++refused_;
        return spoken;
    }

private:
    SpeechEngine& engine_;
    std::atomic<int> refused_{0};
};
