/*
 * Turns liravo-read's parsed options into one action and an exit code. Help and version print to
 * standard output; bad usage is reported on standard error with the usage line. Phonemes print an
 * espeak-ng transcription per line. Text and command readings go to their own classes. The speak
 * action, the only one that leaves the switch, speaks the utterances through the character into
 * the chosen output and waits until they are heard or the time bound runs out.
 */
#include "ReadCommand.h"

#include "CommandReading.h"
#include "Interruption.h"
#include "SpeechOutput.h"
#include "SpeechWait.h"
#include "TextReading.h"
#include "WatchedEngine.h"

#include "character/SpeechCharacter.h"
#include "character/SpeechTags.h"
#include "character/espeak/EspeakEngine.h"

#include <QCoreApplication>


ReadCommand::ReadCommand(QTextStream& in, QTextStream& out, QTextStream& err)
    : in_(in)
    , out_(out)
    , err_(err)
{
}

int ReadCommand::run(const QStringList& arguments)
{
    const ReadOptions options = ReadOptions::parse(arguments);
    switch (options.action) {
    case ReadOptions::Action::help:
        out_ << ReadOptions::helpText();
        out_.flush();
        return succeeded;
    case ReadOptions::Action::version:
        out_ << "liravo-read " << QCoreApplication::applicationVersion() << '\n' << LIRAVO_LICENCE << '\n';
        out_.flush();
        return succeeded;
    case ReadOptions::Action::badUsage:
        return fail(badUsage, options.error);
    case ReadOptions::Action::phonemes:
        return printPhonemes(options, utterances(options.say));
    case ReadOptions::Action::readText:
        return TextReading(out_, err_).run(options);
    case ReadOptions::Action::commands:
        // Signals are caught only when a file is written, so that an interruption can stop the run
        // and remove its output; without a path they keep their default effect.
        if (!options.outPath.isEmpty())
            watchInterruptions();
        return CommandReading(err_).run(options);
    case ReadOptions::Action::speak:
        break;
    }
    return speakAll(options, utterances(options.say));
}

int ReadCommand::fail(int code, const QString& message)
{
    err_ << "liravo-read: " << message << Qt::endl;
    // Only bad usage adds the usage line; other failures print the message alone.
    if (code == badUsage)
        err_ << ReadOptions::usageLine() << Qt::endl;
    return code;
}

QStringList ReadCommand::utterances(const QString& say)
{
    // Any value other than "-" is a single utterance; "-" reads standard input as UTF-8, one
    // utterance per line, blank lines included.
    if (say != QLatin1StringView("-"))
        return {say};
    in_.setEncoding(QStringConverter::Utf8);
    QStringList lines;
    QString line;
    while (in_.readLineInto(&line))
        lines << line;
    return lines;
}

int ReadCommand::printPhonemes(const ReadOptions& options, const QStringList& lines)
{
    EspeakEngine engine;
    if (!engine.errorText().isEmpty())
        return fail(speakingFailed, engine.errorText());
    if (!engine.hasLanguage(options.languageId))
        return fail(speakingFailed, QStringLiteral("espeak-ng has no voice for language ID %1").arg(options.languageId));
    for (const QString& line : lines)
        out_ << engine.phonemes(options.languageId, SpeechTags::parse(line).spoken) << '\n';
    out_.flush();
    // The status is checked after the flush, so that a failed write to standard output turns into
    // an error instead of a success.
    if (out_.status() != QTextStream::Ok)
        return fail(speakingFailed, QStringLiteral("cannot write to standard output"));
    return succeeded;
}

int ReadCommand::speakAll(const ReadOptions& options, const QStringList& lines)
{
    EspeakEngine espeak;
    if (!espeak.errorText().isEmpty())
        return fail(speakingFailed, espeak.errorText());
    if (!espeak.hasLanguage(options.languageId))
        return fail(speakingFailed, QStringLiteral("espeak-ng has no voice for language ID %1").arg(options.languageId));
    WatchedEngine engine(espeak);
    SpeechOutput output;
    QString why;
    // Installed before the output is opened, so that an interruption while the file is open is
    // noticed.
    if (!options.outPath.isEmpty())
        watchInterruptions();
    if (!output.open(options, engine.sampleRate(), why))
        return fail(speakingFailed, why);
    SpeechCharacter character(engine, output.sink());
    const CharacterResult loaded = character.load(QStringLiteral("Papago"), QStringLiteral("papago.chr"));
    if (!loaded.ok())
        return fail(speakingFailed, loaded.description);
    const CharacterResult chosen = character.setLanguageId(options.languageId);
    if (!chosen.ok())
        return fail(speakingFailed, chosen.description);
    for (const QString& line : lines) {
        // Blank lines are not spoken, but every line's length still counts toward the time bound,
        // which applies only when no timeout was given.
        if (!line.trimmed().isEmpty())
            character.speak(line);
    }
    qsizetype characters = 0;
    for (const QString& line : lines)
        characters += line.size();
    return waitUntilSpoken(character, output, engine, options.timeout.value_or(speakingBound(characters)));
}

int ReadCommand::waitUntilSpoken(SpeechCharacter& character, SpeechOutput& output, const WatchedEngine& engine,
                                 std::chrono::milliseconds bound)
{
    // The scope operator calls the free function of the same name; without it, this member would
    // call itself.
    const SpeechEnd end = ::waitUntilSpoken(character, output, engine, bound);
    QString why;
    // The output is finished only when the speech was heard, and an error in finishing still fails
    // the run.
    if (end.heard && !output.finish(why))
        return fail(speakingFailed, why);
    if (end.heard)
        return succeeded;
    // When the failure has already been reported, only the code is returned, so the message is not
    // printed twice.
    return end.reported ? speakingFailed : fail(speakingFailed, end.why);
}
