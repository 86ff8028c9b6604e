#include "character/espeak/EspeakEngine.h"

#include "base/Languages.h"
#include "character/espeak/EspeakProsody.h"
#include "character/espeak/ItalianVoiceText.h"

#include <espeak-ng/espeak_ng.h>

#include <array>
#include <atomic>

namespace {

// espeak-ng names its voices by language tag.
constexpr const char* japaneseVoice = "ja";
static_assert(voiceOf(languageId::japanese)->tag == japaneseVoice);

// Latin words inside Japanese text are said by this voice.
constexpr const char* latinVoice = voiceOf(languageId::english)->tag.data();

// Raises the pitch span of a voice so that the pitch table reaches 100-250 Hz.
constexpr const char* pitchSpanLine = "pitch 118 165";

const char* languageFor(int id)
{
    const Voice* voice = voiceOf(id);
    return voice ? voice->tag.data() : nullptr;
}

// What one synthesize() call hands to espeak-ng's callback through user_data.
struct SinkCall {
    const SpeechEngine::SampleSink* sink;
    bool aborted = false;
};

int synthCallback(short* samples, int count, espeak_EVENT* events)
{
    if (!events || !events->user_data)
        return 0;
    auto* call = static_cast<SinkCall*>(events->user_data);
    if (call->aborted)
        return 1;
    if (samples && count > 0 && !(*call->sink)(samples, count)) {
        call->aborted = true;
        return 1;
    }
    return 0;
}

QString statusText(espeak_ng_STATUS status)
{
    char buffer[256] = {};
    espeak_ng_GetStatusCodeMessage(status, buffer, sizeof buffer);
    return QString::fromLocal8Bit(buffer);
}

} // namespace

// espeak-ng's state is the process's, so the claim on it is too: the one flag of this kind.
bool EspeakEngine::claimProcess()
{
    static std::atomic<bool> claimed{false};
    return !claimed.exchange(true);
}

EspeakEngine::EspeakEngine()
    : voiceFiles_(pitchSpanLine)
{
    if (!claimProcess()) {
        error_ = QStringLiteral("espeak-ng runs once per process and this process has already started it: "
                                "use the one speech engine");
        return;
    }
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    if (status == ENS_OK)
        status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    espeak_ng_ClearErrorContext(&context);
    if (status != ENS_OK) {
        error_ = QStringLiteral("espeak-ng could not start: ") + statusText(status);
        return;
    }
    started_ = true;
    sampleRate_ = espeak_ng_GetSampleRate();
    espeak_SetSynthCallback(synthCallback);
}

EspeakEngine::~EspeakEngine()
{
    if (started_)
        espeak_ng_Terminate();
}

bool EspeakEngine::hasLanguage(int languageId) const
{
    return error_.isEmpty() && languageFor(languageId) != nullptr;
}

QList<EspeakEngine::Run> EspeakEngine::preparedRuns(int languageId, const QString& text)
{
    const char* language = languageFor(languageId);
    if (languageId == languageId::italian) {
        const VoiceRun run = ItalianVoiceText::prepare(text);
        return {{language, run.text, run.phonemeInput}};
    }
    if (languageId != languageId::japanese)
        return {{language, text}};
    QList<Run> runs;
    const auto mnemonics = [this, language](const QString& kana) { return voiceMnemonics(language, kana); };
    for (const VoiceRun& run : japanese_.prepare(text, mnemonics))
        runs.append({run.latin ? latinVoice : language, run.text, run.phonemeInput});
    return runs;
}

void EspeakEngine::prepare(int languageId)
{
    if (hasLanguage(languageId))
        selectVoice(languageFor(languageId));
}

bool EspeakEngine::selectVoice(const char* language)
{
    if (currentLanguage_ == language)
        return true;
    // When no voice file of our own can be written the stock voice speaks, with its
    // narrower pitch span.
    const QByteArray file = voiceFiles_.fileFor(language);
    espeak_ng_STATUS status = ENS_VOICE_NOT_FOUND;
    if (!file.isEmpty())
        status = espeak_ng_SetVoiceByFile(file.constData());
    if (status != ENS_OK)
        status = espeak_ng_SetVoiceByName(language);
    currentLanguage_ = status == ENS_OK ? QByteArray(language) : QByteArray();
    return status == ENS_OK;
}

bool EspeakEngine::speakRun(const Run& run, const EspeakSettings& settings, bool last, const SampleSink& sink,
                            bool& aborted)
{
    if (!selectVoice(run.language))
        return false;
    espeak_ng_SetParameter(espeakRATE, settings.rate, 0);
    const bool kana = run.language == QByteArrayView(japaneseVoice);
    espeak_ng_SetParameter(espeakWORDGAP, kana ? settings.kanaWordGap : settings.wordGap, 0);
    espeak_ng_SetParameter(espeakPITCH, settings.pitch, 0);
    espeak_ng_SetParameter(espeakRANGE, settings.range, 0);
    const QByteArray utf8 = run.text.toUtf8();
    SinkCall call{&sink};
    // Only the end of the whole utterance gets a sentence pause, not a Latin word inside it.
    const unsigned flags = espeakCHARS_UTF8 | (last ? espeakENDPAUSE : 0) | (run.phonemeInput ? espeakPHONEMES : 0);
    const espeak_ng_STATUS status =
        espeak_ng_Synthesize(utf8.constData(), utf8.size() + 1, 0, POS_CHARACTER, 0, flags, nullptr, &call);
    aborted = call.aborted;
    return status == ENS_OK || aborted;
}

bool EspeakEngine::synthesizeText(int languageId, const QString& text, const Prosody& prosody, const SampleSink& sink)
{
    if (!hasLanguage(languageId))
        return false;
    const EspeakSettings settings = EspeakProsody::settingsFor(prosody);
    const QList<Run> runs = preparedRuns(languageId, text);
    for (qsizetype i = 0; i < runs.size(); ++i) {
        bool aborted = false;
        if (!speakRun(runs.at(i), settings, i + 1 == runs.size(), sink, aborted))
            return false;
        if (aborted)
            return true;
    }
    return true;
}

QString EspeakEngine::phonemesOfText(int languageId, const QString& text)
{
    if (!hasLanguage(languageId))
        return {};
    QStringList clauses;
    for (const Run& run : preparedRuns(languageId, text))
        clauses.append(runPhonemes(run));
    clauses.removeAll(QString());
    return clauses.join(u' ');
}

QString EspeakEngine::phonemesAsIs(const char* language, const QString& text)
{
    if (!error_.isEmpty())
        return {};
    return runPhonemes({language, text});
}

// The voice's own phoneme mnemonics for a word ("s\ihp'ai"), as phoneme input reads them.
QString EspeakEngine::voiceMnemonics(const char* language, const QString& word)
{
    if (!selectVoice(language))
        return {};
    const QByteArray utf8 = word.toUtf8();
    const void* rest = utf8.constData();
    QStringList clauses;
    while (rest) {
        const char* mnemonics = espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, 0);
        if (mnemonics && *mnemonics)
            clauses.append(QString::fromUtf8(mnemonics).trimmed());
    }
    return clauses.join(u' ');
}

// espeak-ng gives the phonemes one clause at a time.
QString EspeakEngine::runPhonemes(const Run& run)
{
    if (!selectVoice(run.language))
        return {};
    readPhonemeInput(run.phonemeInput);
    QStringList clauses;
    const QByteArray utf8 = run.text.toUtf8();
    const void* rest = utf8.constData();
    while (rest) {
        const char* ipa = espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (ipa && *ipa)
            clauses.append(QString::fromUtf8(ipa).trimmed());
    }
    return clauses.join(u' ');
}

// espeak_TextToPhonemes takes no flags: it reads [[ ]] as phonemes when the last synthesis
// was told to, so an empty synthesis sets the switch first.
void EspeakEngine::readPhonemeInput(bool on)
{
    const unsigned flags = espeakCHARS_UTF8 | (on ? espeakPHONEMES : 0);
    espeak_ng_Synthesize("", 1, 0, POS_CHARACTER, 0, flags, nullptr, nullptr);
}
