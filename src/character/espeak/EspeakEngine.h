#pragma once

#include "character/espeak/EspeakVoiceFiles.h"
#include "character/espeak/JapaneseVoiceText.h"
#include "character/SpeechEngine.h"

#include <QByteArray>

struct EspeakSettings;

// The speech engine on libespeak-ng, in process, one espeak-ng voice per Windows language ID.
//
// espeak-ng keeps its voice, parameters and output in process-wide state that is not
// thread-safe, and hangs when it is started a second time in a process that has spoken. So
// one EspeakEngine per process starts espeak-ng: any later one, alive or after the first
// has gone, fails at once (errorText() says why) and speaks nothing. Never call the engine
// from two threads at once; it may be built on one thread and then used only on another,
// as the speech character does. espeak-ng runs synchronously here: synthesize() returns
// when the text is spoken to the sink or the sink aborted it.
//
// Each voice is the language's own espeak-ng voice with its pitch span raised to
// 118-165 Hz ("pitch 118 165" in a voice file written at first use, EspeakVoiceFiles), because the stock voices
// reach only about 65-170 Hz while the pitch tag asks for 100-250 Hz.
class EspeakEngine final : public SpeechEngine {
public:
    EspeakEngine();
    ~EspeakEngine() override;
    EspeakEngine(const EspeakEngine&) = delete;
    EspeakEngine& operator=(const EspeakEngine&) = delete;

    // Empty when espeak-ng is ready; otherwise why nothing can be spoken.
    QString errorText() const { return error_; }
    // Empty when kanji can be read; otherwise why the Japanese voice will not read them.
    QString japaneseErrorText() const { return japanese_.errorText(); }

    bool hasLanguage(int languageId) const override;
    void prepare(int languageId) override;
    int sampleRate() const override { return sampleRate_; }

    // The IPA phonemes of the text as it stands in any espeak-ng voice ("eo", "it"), with no
    // preparation: the reference for checks and benchmarks of the prepared text.
    QString phonemesAsIs(const char* language, const QString& text);

protected:
    bool synthesizeText(int languageId, const QString& text, const Prosody& prosody, const SampleSink& sink) override;
    QString phonemesOfText(int languageId, const QString& text) override;

private:
    struct Run {
        const char* language; // espeak-ng language of the voice that says the text
        QString text;
        bool phonemeInput = false; // the text holds phoneme input in [[ ]]
    };

    QList<Run> preparedRuns(int languageId, const QString& text);
    bool selectVoice(const char* language);
    QString runPhonemes(const Run& run);
    QString voiceMnemonics(const char* language, const QString& word);
    void readPhonemeInput(bool on);
    bool speakRun(const Run& run, const EspeakSettings& settings, bool last, const SampleSink& sink, bool& aborted);

    static bool claimProcess();

    QString error_;
    bool started_ = false; // this engine started espeak-ng and shuts it down
    int sampleRate_ = 0;
    EspeakVoiceFiles voiceFiles_;
    QByteArray currentLanguage_;
    JapaneseVoiceText japanese_;
};
