#include "ReadCommand.h"

#include "character/espeak/EspeakEngine.h"
#include "character/SpeechCharacter.h"
#include "character/SpeechTags.h"
#include "character/WavFileSink.h"
#include "character/qt/DeviceSink.h"

#include <QCommandLineParser>
#include <memory>

namespace {

constexpr int badUsage = 2;
constexpr int noVoice = 1;

} // namespace

ReadCommand::ReadCommand(QTextStream& in, QTextStream& out, QTextStream& err)
    : in_(in)
    , out_(out)
    , err_(err)
{
}

int ReadCommand::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Speaks text with the LIRAVO speech character."));
    const QCommandLineOption say(QStringLiteral("say"), QStringLiteral("Text to speak; - reads lines from standard input."),
                                 QStringLiteral("TEXT"));
    const QCommandLineOption id(QStringLiteral("id"), QStringLiteral("Windows language ID of the voice (1040, 1041...)."),
                                QStringLiteral("LANGID"));
    const QCommandLineOption wav(QStringLiteral("wav"), QStringLiteral("Write the speech to this WAV file."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption phonemes(QStringLiteral("phonemes"), QStringLiteral("Print the IPA phonemes, one line per utterance."));
    parser.addOptions({say, id, wav, phonemes});
    if (!parser.parse(arguments))
        return fail(badUsage, parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(badUsage, QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    if (!parser.isSet(say) || !parser.isSet(id))
        return fail(badUsage, QStringLiteral("--say TEXT and --id LANGID are needed"));
    if (parser.isSet(wav) && parser.isSet(phonemes))
        return fail(badUsage, QStringLiteral("--wav and --phonemes exclude each other"));
    bool numeric = false;
    const int languageId = parser.value(id).trimmed().toInt(&numeric);
    if (!numeric)
        return fail(badUsage, QStringLiteral("the language ID \"%1\" is not a number").arg(parser.value(id)));

    const QStringList lines = utterances(parser.value(say));
    if (parser.isSet(phonemes))
        return printPhonemes(lines, languageId);
    return speakAll(lines, languageId, parser.value(wav));
}

int ReadCommand::fail(int code, const QString& message)
{
    err_ << "liravo-read: " << message << Qt::endl;
    if (code == badUsage)
        err_ << "usage: liravo-read --say TEXT|- --id LANGID [--wav FILE | --phonemes]" << Qt::endl;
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

int ReadCommand::printPhonemes(const QStringList& lines, int languageId)
{
    EspeakEngine engine;
    if (!engine.errorText().isEmpty())
        return fail(noVoice, engine.errorText());
    if (!engine.hasLanguage(languageId))
        return fail(badUsage, QStringLiteral("no speech engine for language ID %1").arg(languageId));
    for (const QString& line : lines)
        out_ << engine.phonemes(languageId, SpeechTags::parse(line).spoken) << '\n';
    out_.flush();
    return 0;
}

int ReadCommand::speakAll(const QStringList& lines, int languageId, const QString& wavPath)
{
    EspeakEngine engine;
    if (!engine.errorText().isEmpty())
        return fail(noVoice, engine.errorText());
    std::unique_ptr<AudioSink> sink;
    if (wavPath.isEmpty()) {
        sink = std::make_unique<DeviceSink>();
    } else {
        auto file = std::make_unique<WavFileSink>(wavPath);
        if (!file->open())
            return fail(badUsage, QStringLiteral("cannot write %1: %2").arg(wavPath, file->errorString()));
        sink = std::move(file);
    }
    SpeechCharacter character(engine, *sink);
    const CharacterResult loaded = character.load(QStringLiteral("Papago"), QStringLiteral("papago.chr"));
    if (!loaded.ok())
        return fail(noVoice, loaded.description);
    const CharacterResult chosen = character.setLanguageId(languageId);
    if (!chosen.ok())
        return fail(badUsage, chosen.description);
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty())
            character.speak(line);
    }
    while (!character.waitUntilIdle(1000)) {
    }
    return 0;
}
