#include "SpeechWait.h"

#include "Interruption.h"
#include "SpeechOutput.h"
#include "WatchedEngine.h"

#include "character/SpeechCharacter.h"

namespace {

using std::chrono::milliseconds;

// How often the wait looks at the output, so that a full file ends the run soon.
constexpr int checkEveryMs = 100;

SpeechEnd lost(const QString& why)
{
    return {false, false, why};
}

} // namespace

// Four times what the text takes at the slowest speed (about five characters a
// second, a kanji said as several kana included), plus half a minute for the voices
// to start.
milliseconds speakingBound(qsizetype characters)
{
    constexpr qint64 slowestMsPerCharacter = 200;
    constexpr qint64 generosity = 4;
    constexpr milliseconds margin(30000);
    return margin + milliseconds(generosity * slowestMsPerCharacter * characters);
}

SpeechEnd waitUntilSpoken(SpeechCharacter& character, const SpeechOutput& output, const WatchedEngine& engine,
                          milliseconds bound)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + bound;
    while (!character.waitUntilIdle(checkEveryMs)) {
        if (output.fileFailed())
            break; // no point saying the rest into a file that takes no more
        if (interrupted()) {
            character.stop();
            return lost(QStringLiteral("interrupted: the speech was not said to its end"));
        }
        if (Clock::now() >= deadline) {
            character.stop();
            return lost(QStringLiteral("gave up after %1 s: the speech had not ended (--timeout sets the limit)")
                            .arg(double(bound.count()) / 1000.0));
        }
    }
    if (output.fileFailed())
        character.stop();
    if (output.failureReported())
        return {false, true, QString()};
    if (!output.failure().isEmpty())
        return lost(output.failure());
    if (engine.refused() > 0)
        return lost(QStringLiteral("the voice could not speak %1 utterance(s)").arg(engine.refused()));
    return {};
}
