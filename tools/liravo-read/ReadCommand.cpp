#include "ReadCommand.h"

#include "SpeechOutput.h"
#include "WatchedEngine.h"

#include "character/SpeechCharacter.h"
#include "character/SpeechTags.h"
#include "character/espeak/EspeakEngine.h"

#include <QCoreApplication>

namespace {

using std::chrono::milliseconds;

// How long the speech may take before liravo-read gives up: four times what the
// text takes at the slowest speed (about five characters a second, a kanji said
// as several kana included), plus half a minute for the voices to start.
milliseconds speakingBound(const QStringList& lines)
{
    constexpr qint64 slowestMsPerCharacter = 200;
    constexpr qint64 generosity = 4;
    constexpr milliseconds margin(30000);
    qint64 characters = 0;
    for (const QString& line : lines)
        characters += line.size();
    return margin + milliseconds(generosity * slowestMsPerCharacter * characters);
}

// How often the wait looks at the output, so that a full WAV file ends the run soon.
constexpr int checkEveryMs = 100;

} // namespace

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
        out_ << "liravo-read " << QCoreApplication::applicationVersion() << '\n';
        out_.flush();
        return succeeded;
    case ReadOptions::Action::badUsage:
        return fail(badUsage, options.error);
    case ReadOptions::Action::phonemes:
        return printPhonemes(options, utterances(options.say));
    case ReadOptions::Action::speak:
        break;
    }
    return speakAll(options, utterances(options.say));
}

int ReadCommand::fail(int code, const QString& message)
{
    err_ << "liravo-read: " << message << Qt::endl;
    if (code == badUsage)
        err_ << ReadOptions::usageLine() << Qt::endl;
    return code;
}

QStringList ReadCommand::utterances(const QString& say)
{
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
    if (!output.open(options.wavPath, why))
        return fail(speakingFailed, why);
    SpeechCharacter character(engine, output.sink());
    const CharacterResult loaded = character.load(QStringLiteral("Papago"), QStringLiteral("papago.chr"));
    if (!loaded.ok())
        return fail(speakingFailed, loaded.description);
    const CharacterResult chosen = character.setLanguageId(options.languageId);
    if (!chosen.ok())
        return fail(speakingFailed, chosen.description);
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty())
            character.speak(line);
    }
    return waitUntilSpoken(character, output, engine, options.timeout.value_or(speakingBound(lines)));
}

// Waits for the character to finish, and tells whether everything was heard.
int ReadCommand::waitUntilSpoken(SpeechCharacter& character, const SpeechOutput& output, const WatchedEngine& engine,
                                 milliseconds bound)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + bound;
    while (!character.waitUntilIdle(checkEveryMs)) {
        if (output.failureReported())
            break; // no point saying the rest into a file that takes no more
        if (Clock::now() >= deadline) {
            character.stop();
            return fail(speakingFailed, QStringLiteral("gave up after %1 s: the speech had not ended (--timeout sets the limit)")
                                            .arg(double(bound.count()) / 1000.0));
        }
    }
    if (output.failureReported()) {
        character.stop();
        return speakingFailed; // the WAV sink has said why on standard error
    }
    if (!output.failure().isEmpty())
        return fail(speakingFailed, output.failure());
    if (engine.refused() > 0)
        return fail(speakingFailed, QStringLiteral("the voice could not speak %1 utterance(s)").arg(engine.refused()));
    return succeeded;
}
