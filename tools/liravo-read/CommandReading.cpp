/*
 * Plays back a command stream through the eSpeak engine. run opens the file or standard input,
 * then sets up the engine, the speech output and a SpeechCharacter loaded as Papago. It reads the
 * lines one by one: *ID lines choose the language, *Speak lines queue utterances, and other tags
 * are read and skipped. Queued speech is waited for after every queuedAtMost utterances and once
 * at the end. After that the join end is closed if asked, and the output is finished. Every
 * failure passes through fail, which writes the message to the error stream and returns the exit
 * code.
 */
#include "CommandReading.h"

#include "CommandLines.h"
#include "JoinEnd.h"
#include "ReadOptions.h"
#include "SpeechOutput.h"
#include "SpeechWait.h"
#include "WatchedEngine.h"

#include "character/SpeechCharacter.h"
#include "character/espeak/EspeakEngine.h"
#include "speech/Genie.h"

#include <QFile>

namespace {

constexpr int succeeded = 0;
constexpr int speakingFailed = 1;
constexpr int unreadable = 2;

// Utterances queued before the reading waits for them to be said, so that a long
// stream is never held in memory whole.
constexpr int queuedAtMost = 256;

} // namespace

CommandReading::CommandReading(QTextStream& err)
    : err_(err)
{
}

int CommandReading::run(const ReadOptions& options)
{
    QFile source;
    // "-" means standard input; name is used only in messages.
    const QString name = options.commands == QLatin1StringView("-") ? QStringLiteral("standard input") : options.commands;
    const bool opened = options.commands == QLatin1StringView("-")
                            ? source.open(stdin, QIODevice::ReadOnly)
                            : (source.setFileName(options.commands), source.open(QIODevice::ReadOnly));
    if (!opened)
        return fail(unreadable, QStringLiteral("cannot read %1: %2").arg(name, source.errorString()));
    EspeakEngine espeak;
    if (!espeak.errorText().isEmpty())
        return fail(speakingFailed, espeak.errorText());
    WatchedEngine engine(espeak);
    SpeechOutput output;
    QString why;
    if (!output.open(options, engine.sampleRate(), why))
        return fail(speakingFailed, why);
    JoinEnd joinEnd(output.sink());
    // JoinEnd is built either way, but the character writes through it only with the joinEnd
    // option, and only then is end called.
    SpeechCharacter character(engine, options.joinEnd ? static_cast<AudioSink&>(joinEnd) : output.sink());
    const CharacterResult loaded = character.load(QStringLiteral("Papago"), QStringLiteral("papago.chr"));
    if (!loaded.ok())
        return fail(speakingFailed, loaded.description);

    qsizetype pending = 0; // characters queued since the last wait
    int queued = 0;
    const auto said = [&] {
        // Without --timeout, the wait bound is derived from the characters queued since the last
        // wait.
        const SpeechEnd end = waitUntilSpoken(character, output, engine, options.timeout.value_or(speakingBound(pending)));
        pending = 0;
        queued = 0;
        // A failure not already reported is reported here; either way the callers see false and
        // stop with speakingFailed.
        if (!end.heard && !end.reported)
            fail(speakingFailed, end.why);
        return end.heard;
    };
    QTextStream lines(&source);
    lines.setEncoding(QStringConverter::Utf8);
    QString line;
    for (int number = 1; lines.readLineInto(&line); ++number) {
        if (line.trimmed().isEmpty())
            continue;
        QString tag;
        QString text;
        if (!parseCommandLine(line, tag, text))
            return fail(unreadable, QStringLiteral("line %1 of %2 is not a command: %3").arg(number).arg(name, line.left(80)));
        // Tags are compared without surrounding spaces, so "*ID " and "*ID" are the same command.
        const QString command = tag.trimmed();
        if (command == QLatin1StringView("*ID")) {
            int id = 0;
            if (!parseLanguageId(text, id))
                return fail(unreadable, QStringLiteral("line %1 of %2: \"%3\" is no language ID").arg(number).arg(name, text));
            const CharacterResult chosen = character.setLanguageId(id);
            if (!chosen.ok())
                return fail(speakingFailed, chosen.description);
        } else if (command == QLatin1StringView("*Speak")) {
            const CharacterResult spoken = character.speak(text);
            if (!spoken.ok())
                return fail(speakingFailed, QStringLiteral("line %1 of %2: %3").arg(number).arg(name, spoken.description));
            pending += text.size();
            // said resets the count to 0, so after every 256 utterances the reading waits before
            // queuing more.
            if (++queued == queuedAtMost && !said())
                return speakingFailed;
        }
    }
    // The last wait covers whatever is still queued, and it also runs when nothing was queued at
    // all.
    if (!said())
        return speakingFailed;
    if (options.joinEnd)
        joinEnd.end();
    if (!output.finish(why))
        return fail(speakingFailed, why);
    return succeeded;
}

int CommandReading::fail(int code, const QString& message)
{
    err_ << "liravo-read: " << message << Qt::endl;
    return code;
}
