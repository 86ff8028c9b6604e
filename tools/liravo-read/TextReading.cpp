/*
 * Reads a whole text from the first-start state in one of three ways, chosen in run: saved to
 * --out by SoundFileSave, printed as the character's command lines with --print, or spoken by
 * espeak-ng into a WAV file or the sound device. run builds a Context from an in-memory text box,
 * console dialogs and an event pump that flushes both streams. It sets the state from the options
 * before the document opens, and uses a SilentCharacter until speak puts a speaking one in place.
 * The exit code is 0 on success, 1 when speaking or writing fails, and 2 when the text cannot be
 * read.
 */
#include "TextReading.h"

#include "CommandLines.h"
#include "ConsolePorts.h"
#include "DocumentReading.h"
#include "Interruption.h"
#include "MemoryTextBox.h"
#include "SoundFileSave.h"
#include "ReadOptions.h"
#include "SpeechOnlyCharacter.h"
#include "SpeechOutput.h"
#include "SpeechWait.h"
#include "WatchedEngine.h"
#include "SilentCharacter.h"

#include "base/Context.h"
#include "character/SpeechCharacter.h"
#include "character/espeak/EspeakEngine.h"
#include "reading/ReadCommand.h"
#include "sources/TextFileReader.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <optional>

namespace {

constexpr int succeeded = 0;
constexpr int speakingFailed = 1;
constexpr int unreadable = 2;

// Only the commands that reach the character are printed.
constexpr int characterOperations = 2;

} // namespace

TextReading::TextReading(QTextStream& out, QTextStream& err)
    : out_(out)
    , err_(err)
{
}

// The text is decoded as the window decodes a file (sources/TextFileReader): UTF-8,
// UTF-16, Latin-3 Esperanto, Shift-JIS..., each line followed by CR LF.
bool TextReading::load(const QString& file, QString& text, QString& why, qint64& badBytes)
{
    // optional lets the two constructors, one from the bytes of standard input and one from a
    // path, share the steps that follow.
    std::optional<TextFileReader> reader;
    if (file == QLatin1StringView("-")) {
        QFile source;
        if (!source.open(stdin, QIODevice::ReadOnly)) {
            why = QStringLiteral("cannot read standard input");
            return false;
        }
        reader.emplace(source.readAll());
    } else {
        // A folder is refused early with its own message, before the reader tries to open it.
        if (QFileInfo(file).isDir()) {
            why = QStringLiteral("%1 is a folder, not a text file").arg(file);
            return false;
        }
        reader.emplace(file);
    }
    const QString name = file == QLatin1StringView("-") ? QStringLiteral("standard input") : file;
    if (!reader->open()) {
        why = QStringLiteral("cannot read %1: %2").arg(name, reader->errorString());
        return false;
    }
    QString line;
    // Every line, the last included, is followed by CR LF, so a text of two lines becomes
    // "a\r\nb\r\n".
    while (reader->readLine(line)) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    // readLine returning false can mean either the end or an error; a non-empty errorString tells
    // them apart.
    if (!reader->errorString().isEmpty()) {
        why = QStringLiteral("cannot read %1: %2").arg(name, reader->errorString());
        return false;
    }
    // Bytes that were not valid UTF-8 are passed back to the caller and do not make the load fail.
    badBytes = reader->badUtf8Bytes();
    return true;
}

int TextReading::run(const ReadOptions& options)
{
    MemoryTextBox textBox;
    ConsoleDialogs dialogs([this, print = options.text.print](const QString& message) {
        // With --print, dialog messages become "msgbox" lines on standard output, in the same form
        // as the commands; otherwise they go to standard error.
        if (print)
            printLine(QStringLiteral("msgbox"), message);
        else
            err_ << "liravo-read: " << message << Qt::endl;
    });
    ConsoleEventPump events([this] {
        out_.flush();
        err_.flush();
    });
    Context ctx;
    ctx.textBox = &textBox;
    ctx.dialogs = &dialogs;
    ctx.events = &events;
    // The state is set before document.open, so the document opens with the options already in
    // place.
    firstStart(ctx, options);
    SilentCharacter character;
    ctx.character = &character;
    DocumentReading document(ctx);
    QString why;
    if (!document.open(options.text, why))
        return fail(unreadable, why);
    if (!options.outPath.isEmpty()) {
        // Interruptions are watched only for a save, which checks them while it runs.
        watchInterruptions();
        return SoundFileSave(out_, err_).run(ctx, options, document);
    }
    if (!options.text.print)
        return speak(ctx, options, document);
    // Only commands at the character's level are printed; the trace is closed before the final
    // flush.
    ctx.trace.observe(characterOperations, [this](const QString& tag, const QString& line) { printLine(tag, line); });
    document.readAll();
    ctx.trace.close();
    out_.flush();
    // A write to standard output that failed shows in the stream status and gives exit code 1.
    return out_.status() == QTextStream::Ok ? succeeded : fail(speakingFailed, QStringLiteral("cannot write to standard output"));
}

// The state after a first start without a settings file, the options put in.
void TextReading::firstStart(Context& ctx, const ReadOptions& options) const
{
    const TextOptions& o = options.text;
    AppState& s = ctx.state;
    // Both the language setting and the current reading language take --lang.
    s.languageSetting = s.readingLanguage = o.language;
    s.charsPerRead = o.charsPerRead;
    s.wordByWord = o.wordByWord;
    s.balloonMode = o.balloonConverted ? BalloonMode::converted : BalloonMode::source;
    s.ignoreQuoteMark = o.ignoreQuote;
    s.foreignSpeed = o.speed;
    s.foreignPitch = o.pitch;
    s.japaneseSpeed = o.speedj;
    s.japanesePitch = o.pitchj;
    s.startMessage = o.startMessage;
    s.endMessage = o.endMessage;
    s.characterShown = true; // the character stays on screen
}

void TextReading::printLine(const QString& tag, const QString& text)
{
    out_ << commandLine(tag, text) << '\n';
}

int TextReading::speak(Context& ctx, const ReadOptions& options, DocumentReading& document)
{
    EspeakEngine espeak;
    if (!espeak.errorText().isEmpty())
        return fail(speakingFailed, espeak.errorText());
    WatchedEngine engine(espeak);
    SpeechOutput output;
    QString why;
    if (!output.open(options, engine.sampleRate(), why))
        return fail(speakingFailed, why);
    SpeechCharacter character(engine, output.sink());
    const CharacterResult loaded = character.load(QStringLiteral("Papago"), QStringLiteral("papago.chr"));
    if (!loaded.ok())
        return fail(speakingFailed, loaded.description);
    SpeechOnlyCharacter speechOnly(character);
    // For a file, the speech-only wrapper drops gestures and pauses, while the waits still watch
    // the speaking character underneath.
    ctx.character = output.isFile() ? static_cast<Character*>(&speechOnly) : &character;
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole document, unless --timeout is given. For example, 1000
    // characters give 30000 + 4 × 200 × 1000 = 830000 ms.
    const Clock::time_point deadline = Clock::now() + options.timeout.value_or(speakingBound(document.length()));
    SpeechEnd end;
    const auto heard = [&] {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The time left is clamped at zero, so a chunk that comes after the deadline gets a zero
        // bound rather than a negative one.
        end = waitUntilSpoken(character, output, engine, std::max(left, std::chrono::milliseconds(0)));
        return end.heard;
    };
    document.readAll(heard);
    // If no wait has failed, one last wait lets the final chunk finish before the file is
    // completed.
    if (end.heard)
        heard();
    // The context's pointer is cleared before the characters on this stack go out of scope.
    ctx.character = nullptr;
    if (end.heard && !output.finish(why))
        return fail(speakingFailed, why);
    if (end.heard)
        return succeeded;
    // A failure the WAV sink has already written to standard error returns code 1 without a second
    // message.
    return end.reported ? speakingFailed : fail(speakingFailed, end.why);
}

int TextReading::fail(int code, const QString& message)
{
    err_ << "liravo-read: " << message << Qt::endl;
    return code;
}
