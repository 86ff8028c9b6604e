/*
 * Both public calls filter the text through ControlCharacters::spokenAsPauses and then hand it to
 * the subclass's protected virtual; the language, prosody and sink pass through unchanged.
 */
#include "character/SpeechEngine.h"

#include "character/ControlCharacters.h"

bool SpeechEngine::synthesize(int languageId, const QString& text, const Prosody& prosody, const SampleSink& sink)
{
    // The subclass's result is returned as is, so whether a sink abort counts as success is up to
    // synthesizeText.
    return synthesizeText(languageId, ControlCharacters::spokenAsPauses(text), prosody, sink);
}

QString SpeechEngine::phonemes(int languageId, const QString& text)
{
    return phonemesOfText(languageId, ControlCharacters::spokenAsPauses(text));
}
