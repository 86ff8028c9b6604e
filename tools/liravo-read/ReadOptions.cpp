/*
 * Turns liravo-read's argument list into a ReadOptions value and builds its help text. One table
 * of option rows feeds both the QCommandLineParser and the help listing. parse checks --help
 * first, then parser errors and --version, and then picks one of three modes: --commands, a whole
 * text without --say, or --say with --id. Each mode turns away the options of the others, and all
 * three share the --timeout, --wav, --out and --title checks in readOutput. A bad command line
 * never throws: it comes back as a ReadOptions whose action is badUsage and whose error holds one
 * line.
 */
#include "ReadOptions.h"

#include "base/Languages.h"
#include "character/SoundFileSink.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace {

// Each row becomes one QCommandLineOption and one help entry; names are split on the comma, so
// "h,help" yields both -h and --help.
struct OptionRow {
    const char* names;     // "say", or "h,help"
    const char* valueName; // nullptr for a switch
    const char* helpLines; // lines after the first are indented under it
};

// Every option of liravo-read. The parser and the help text are both made from
// this table, so the help cannot leave an option out.
constexpr OptionRow optionRows[] = {
    {"say", "TEXT", "text to speak; - reads standard input, one utterance per line"},
    {"id", "LANGID", "language ID of the voice (see below)"},
    {"wav", "FILE", "write the speech to a WAV file instead of the sound device;\n"
                    "- writes a WAV stream to standard output"},
    {"out", "FILE", "write the speech to a sound file, mono, in the format that its\n"
                    "extension names: .ogg or .oga (Ogg Vorbis), .opus (Ogg Opus),\n"
                    ".mp3, .flac or .wav; a file of that name is replaced only\n"
                    "once the whole speech is in it"},
    {"title", "TEXT", "the title tag of the --out file (default: the name of the\n"
                      "text file, or of the --out file)"},
    {"jobs", "N", "with --out: how many processes say the text at once, each a run of\n"
                  "its chunks, joined in order (default: one per core, at most 8)"},
    {"progress", nullptr, "with --out: print \"progress DONE TOTAL\" lines while saving, in\n"
                          "characters of the text, and \"failed KIND\" when the save fails\n"
                          "(disk-full, folder-gone, not-writable, interrupted or other)"},
    {"commands", "FILE", "say a command stream as --print writes it (- for standard input):\n"
                         "its language choices and utterances, in order"},
    {"join-end", nullptr, "with --commands: end the sound in at least 2048 samples of\n"
                          "silence, on a whole number of 256, so that the Ogg Vorbis\n"
                          "sound of another run can be joined after it (as --out does\n"
                          "for the runs of its jobs)"},
    {"phonemes", nullptr, "print what the voice will say, in IPA, one line per utterance,\n"
                          "instead of speaking"},
    {"timeout", "SECONDS", "give up when the speech has not ended after this long\n"
                           "(default: four times what the text takes at the slowest speed,\n"
                           "plus half a minute)"},
    {"lang", "N", "read a whole text in this language: 0-10, or its name (see below);\n"
                  "default mixed"},
    {"word-by-word", nullptr, "say one word at a time (\"単語単位\")"},
    {"balloon-converted", nullptr, "the balloon shows the converted text (\"変換後\")"},
    {"ignore-quote", nullptr, "drop the \">\" quote marks of quoted mail (\">無視\")"},
    {"chars-per-read", "N", "characters per chunk, 500-5000 (default 2000)"},
    {"speed", "I", "speed of the foreign voices, 0-11 (0: the voice's own; 1-8: 60 to 230\n"
                      "words a minute; 9-11: 280, 350, 450)"},
    {"pitch", "I", "pitch of the foreign voices, 0-6"},
    {"speedj", "I", "speed of the Japanese voice, 0-11"},
    {"pitchj", "I", "pitch of the Japanese voice, 0-6"},
    {"start-message", nullptr, "say the start message at every chunk"},
    {"no-end-message", nullptr, "no end message after a chunk"},
    {"blocks", nullptr, "read FILE as the window shows a text file: in blocks of about\n"
                        "20,000 characters, each with its end marker and read from its\n"
                        "top in turn (UTF-8, UTF-16 or Shift-JIS)"},
    {"split-on-dashes", nullptr, "with --blocks: a line of nine hyphens ends a block too (\"区切る\")"},
    {"print", nullptr, "instead of speaking, print every command that reaches the\n"
                       "character as one JSON object per line:\n"
                       "{\"tag\": \"*Speak \", \"text\": \"...\"} (tags *ID, *Speak, *Play,\n"
                       "*Stop, *Show, *Hide, each with its blank), and every message\n"
                       "as {\"tag\": \"msgbox\", \"text\": \"...\"}"},
    {"h,help", nullptr, "print this help and exit"},
    {"v,version", nullptr, "print the version and exit"},
};

// A row with a valueName becomes an option that takes a value; without one it is a switch, and
// only isSet matters for it.
QCommandLineOption makeOption(const OptionRow& row)
{
    const QStringList names = QString::fromLatin1(row.names).split(u',');
    if (row.valueName)
        return {names, QString::fromUtf8(row.helpLines), QString::fromLatin1(row.valueName)};
    return {names, QString::fromUtf8(row.helpLines)};
}

// "  -h, --help", "  --say TEXT"
QString optionTitle(const OptionRow& row)
{
    // A one-letter name gets a single dash and any longer one gets two, so "h,help" becomes "-h,
    // --help"; the value name follows after a space.
    QStringList shown;
    for (const QString& name : QString::fromLatin1(row.names).split(u','))
        shown << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString title = QStringLiteral("  ") + shown.join(QStringLiteral(", "));
    if (row.valueName)
        title += u' ' + QString::fromLatin1(row.valueName);
    return title;
}

QString optionsHelp()
{
    // Titles are padded to 21 characters plus one space, so every first help line starts at column
    // 22 and continuation lines are indented by 22 spaces. leftJustified pads but does not cut, so
    // a longer title would push its text to the right; "  --balloon-converted" is exactly 21.
    constexpr int column = 22;
    QString text;
    for (const OptionRow& row : optionRows) {
        // The first line of helpLines sits beside the title; each later line is indented under it.
        const QStringList lines = QString::fromUtf8(row.helpLines).split(u'\n');
        text += optionTitle(row).leftJustified(column - 1) + u' ' + lines.first() + u'\n';
        for (qsizetype i = 1; i < lines.size(); ++i)
            text += QString(column, u' ') + lines.at(i) + u'\n';
    }
    return text;
}

// The language of the voice table that each voice is there for: the foreign-language
// reader's language, or Japanese for the Japanese voice.
QString voiceLanguage(int id)
{
    // The first table entry with this language ID and a Foreign or Japanese reader wins; with no
    // match the result is empty, which leaves the third column of that voice's help line blank.
    for (int index = 0; index < lang::count; ++index) {
        const Language& language = languageTable.at(std::size_t(index));
        if (language.languageId == id && (language.reader == Reader::Foreign || language.reader == Reader::Japanese))
            return languageName(index);
    }
    return {};
}

QString languageIdsHelp()
{
    QString text;
    for (const Voice& voice : voiceTable) {
        // The tag is built from its data and size, so it does not need a terminating null. In the
        // line, arg(…, 4) right-aligns the ID in four places and arg(…, -6) left-aligns the tag in
        // six.
        const QString tag = QString::fromLatin1(voice.tag.data(), qsizetype(voice.tag.size()));
        text += QStringLiteral("  %1  %2 %3\n").arg(voice.languageId, 4).arg(tag, -6).arg(voiceLanguage(voice.languageId));
    }
    return text;
}

QString languagesHelp()
{
    // languageNames is one ", "-joined list; names.value(index) gives an empty string for an index
    // beyond it instead of failing.
    const QStringList names = TextOptions::languageNames().split(QStringLiteral(", "));
    QString text;
    for (int index = 0; index < lang::count; ++index)
        text += QStringLiteral("  %1  %2 %3\n").arg(index, 2).arg(names.value(index), -7).arg(languageName(index));
    return text;
}

// Whitespace is trimmed before parsing, so " 1.5 " gives 1500 ms. 0, negatives, inf, nan and
// anything above 1e9 seconds give nullopt. A tiny positive value such as 0.0001 rounds to 0 ms and
// is raised to 1 ms. The 1e9 cap keeps seconds * 1000 well inside long long for llround.
std::optional<std::chrono::milliseconds> parseSeconds(const QString& text)
{
    bool numeric = false;
    const double seconds = text.trimmed().toDouble(&numeric);
    if (!numeric || !std::isfinite(seconds) || seconds <= 0 || seconds > 1e9)
        return std::nullopt;
    return std::chrono::milliseconds(std::max<long long>(1, std::llround(seconds * 1000)));
}

// The most processes --jobs starts.
constexpr int maxJobs = 32;

// Shared by usageLine and helpText, so the short usage and the help show the same three forms.
constexpr const char* synopsis =
    "liravo-read --say TEXT|- --id LANGID [--wav FILE|- | --out FILE | --phonemes] [--timeout SECONDS]\n"
    "       liravo-read [--lang N] [options] [--wav FILE|- | --out FILE [--jobs N] | --print] [FILE|-]\n"
    "       liravo-read --commands FILE|- [--wav FILE|- | --out FILE]";

// A fresh ReadOptions with every other field at its default; callers return it at once, so
// whatever they had filled in so far is dropped.
ReadOptions usageError(const QString& why)
{
    ReadOptions options;
    options.action = ReadOptions::Action::badUsage;
    options.error = why;
    return options;
}

// --timeout and --wav, in both modes; the reason when one is bad.
QString readOutput(const QCommandLineParser& parser, ReadOptions& result)
{
    // The checks run in this order and the first failure is returned. The result may by then be
    // partly filled, which the callers discard.
    if (parser.isSet(QStringLiteral("timeout"))) {
        const QString seconds = parser.value(QStringLiteral("timeout"));
        result.timeout = parseSeconds(seconds);
        if (!result.timeout)
            return QStringLiteral("--timeout needs a number of seconds above 0, not \"%1\"").arg(seconds);
    }
    if (parser.isSet(QStringLiteral("wav"))) {
        result.wavPath = parser.value(QStringLiteral("wav"));
        // "--wav=" with an empty value is refused; "-" is the only way to ask for standard output.
        if (result.wavPath.isEmpty())
            return QStringLiteral("--wav needs a file name, or - for standard output");
    }
    if (parser.isSet(QStringLiteral("out"))) {
        // outPath is stored before the conflict with --wav is checked; readSaving later relies on
        // outPath being set whenever --out was given.
        result.outPath = parser.value(QStringLiteral("out"));
        if (parser.isSet(QStringLiteral("wav")))
            return QStringLiteral("--out and --wav exclude each other");
        // The extension alone decides whether the name is accepted, here and in SoundFileSink.
        if (!SoundFileSink::isSoundFileName(result.outPath))
            return QStringLiteral("--out needs a file name ending in .ogg, .oga, .opus, .mp3, .flac or .wav, not \"%1\"")
                .arg(result.outPath);
    }
    if (parser.isSet(QStringLiteral("title"))) {
        // --title is accepted only with --out, in every mode that calls readOutput.
        if (!parser.isSet(QStringLiteral("out")))
            return QStringLiteral("--title goes with --out FILE");
        result.title = parser.value(QStringLiteral("title"));
    }
    return {};
}

// --jobs and --progress, which go with a whole text saved with --out.
QString readSaving(const QCommandLineParser& parser, ReadOptions& result)
{
    // outPath is empty unless readOutput saw --out, so readOutput must run first; parseWholeText
    // calls them in that order.
    for (const char* option : {"jobs", "progress"})
        if (parser.isSet(QString::fromLatin1(option)) && result.outPath.isEmpty())
            return QStringLiteral("--%1 goes with --out FILE").arg(QLatin1StringView(option));
    result.progress = parser.isSet(QStringLiteral("progress"));
    // jobs gets the default even when --jobs is absent, so a readText result always holds a usable
    // count.
    result.jobs = ReadOptions::defaultJobs();
    if (parser.isSet(QStringLiteral("jobs"))) {
        bool numeric = false;
        result.jobs = parser.value(QStringLiteral("jobs")).trimmed().toInt(&numeric);
        // toInt refuses "4.5" and "x". The accepted range reaches maxJobs (32), above the
        // default's cap of 8.
        if (!numeric || result.jobs < 1 || result.jobs > maxJobs)
            return QStringLiteral("--jobs takes a whole number from 1 to %1, not \"%2\"")
                .arg(maxJobs)
                .arg(parser.value(QStringLiteral("jobs")));
    }
    return {};
}

// Without --say: a whole text through the readers.
ReadOptions parseWholeText(const QCommandLineParser& parser)
{
    // --id and --phonemes belong to --say only, so they are refused before the text options are
    // read.
    for (const char* sayOnly : {"id", "phonemes"})
        if (parser.isSet(QString::fromLatin1(sayOnly)))
            return usageError(QStringLiteral("--%1 goes with --say TEXT").arg(QString::fromLatin1(sayOnly)));
    ReadOptions result;
    QString error;
    // The whole-text options, and FILE among the positional arguments, are read into result.text;
    // its error message is passed through unchanged.
    if (!TextOptions::parse(parser, result.text, error))
        return usageError(error);
    if (const QString error = readOutput(parser, result); !error.isEmpty())
        return usageError(error);
    if (const QString error = readSaving(parser, result); !error.isEmpty())
        return usageError(error);
    result.action = ReadOptions::Action::readText;
    return result;
}

// --commands FILE: a command stream said into the output.
ReadOptions parseCommands(const QCommandLineParser& parser)
{
    // firstGiven names the first whole-text option on the command line; any such option is refused
    // with that name in the message.
    if (const QString given = TextOptions::firstGiven(parser); !given.isEmpty())
        return usageError(given + QStringLiteral(" is for reading a whole text, not for --commands"));
    for (const char* other : {"id", "phonemes", "jobs", "progress"})
        if (parser.isSet(QString::fromLatin1(other)))
            return usageError(QStringLiteral("--%1 does not go with --commands").arg(QLatin1StringView(other)));
    // The command stream is named by --commands itself, so any FILE argument is refused.
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    ReadOptions result;
    if (const QString error = readOutput(parser, result); !error.isEmpty())
        return usageError(error);
    // The empty-name check comes after readOutput, so an error in the output options is reported
    // first.
    result.commands = parser.value(QStringLiteral("commands"));
    result.joinEnd = parser.isSet(QStringLiteral("join-end"));
    if (result.commands.isEmpty())
        return usageError(QStringLiteral("--commands needs a file name, or - for standard input"));
    result.action = ReadOptions::Action::commands;
    return result;
}

} // namespace

QString ReadOptions::usageLine()
{
    return QStringLiteral("usage: ") + QLatin1StringView(synopsis);
}

QString ReadOptions::helpText()
{
    // The exit-status paragraph also gives code 2 for a text file that cannot be read, besides a
    // bad command line.
    return QStringLiteral("Usage: ") + QLatin1StringView(synopsis)
           + QStringLiteral("\n\n"
                          "Speaks text with the voices of LIRAVO's speech character, without a window,\n"
                          "and waits until it has been heard.\n"
                          "\n"
                          "With --say the text is said as it stands, with the speech tags \\Spd=n\\,\n"
                          "\\Pit=n\\ and \\Map=\"spoken\"=\"shown\"\\; Esperanto must already be rewritten\n"
                          "for the voice (liravo-convert shows how LIRAVO does it).\n"
                          "\n"
                          "Without --say, liravo-read reads a whole text (FILE, or standard input\n"
                          "for - or no FILE) exactly as LIRAVO's window does when the caret is at the top\n"
                          "and Read and then Continue are pressed until the end: cut into chunks, each\n"
                          "read by the reader of the language, Esperanto respelled or in katakana. It\n"
                          "starts from the settings of a first start (no settings file is read or written)\n"
                          "with the options below changed. The text is decoded as the window decodes a\n"
                          "file: UTF-8, UTF-16 with its byte-order mark, Latin-3 Esperanto, EUC-JP or\n"
                          "Shift-JIS; lines may end in LF, CR LF or CR. A file that is no text is refused.\n"
                          "\n"
                          "With --out FILE the reading is saved as a sound file to listen to later, in\n"
                          "the format that the name's extension chooses. The text is read through the\n"
                          "readers in this process first; then --jobs copies of liravo-read say it, each\n"
                          "a run of its chunks, and their sound is joined in order: the same samples\n"
                          "whatever the number of jobs. FILE appears only when the whole reading is in\n"
                          "it; a failure or an interruption (Ctrl+C) leaves no file behind.\n"
                          "\n"
                          "With --commands, liravo-read says a command stream that --print wrote.\n"
                          "\n"
                          "Options:\n")
           + optionsHelp()
           + QStringLiteral("\nLanguages of --lang (index, name, reader):\n") + languagesHelp()
           + QStringLiteral("\nLanguage IDs of --id (voice, language):\n") + languageIdsHelp()
           + QStringLiteral("\nExit status: 0 when everything was spoken; 1 when speaking failed (no voice,\n"
                            "a file that cannot be written or is full, no sound device, time out);\n"
                            "2 for a bad command line or a text file that cannot be read.\n");
}

ReadOptions ReadOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    QList<QCommandLineOption> options;
    for (const OptionRow& row : optionRows)
        options << makeOption(row);
    parser.addOptions(options);
    // The parse result is held back so that --help wins over any error: "--help --bogus" still
    // prints the help.
    const bool parsed = parser.parse(arguments);

    ReadOptions result;
    // Help is given whatever else the command line holds.
    if (parser.isSet(QStringLiteral("help"))) {
        result.action = Action::help;
        return result;
    }
    // Errors come before --version, so "--version --bogus" is a usage error.
    if (!parsed)
        return usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("version"))) {
        result.action = Action::version;
        return result;
    }
    if (parser.isSet(QStringLiteral("commands"))) {
        if (parser.isSet(QStringLiteral("say")))
            return usageError(QStringLiteral("--say and --commands exclude each other"));
        return parseCommands(parser);
    }
    // --join-end is only checked here, after the --commands branch, where it is allowed.
    if (parser.isSet(QStringLiteral("join-end")))
        return usageError(QStringLiteral("--join-end goes with --commands FILE"));
    // Without --say the whole-text mode takes over; it is the only mode that accepts a positional
    // FILE.
    if (!parser.isSet(QStringLiteral("say")))
        return parseWholeText(parser);
    if (const QString given = TextOptions::firstGiven(parser); !given.isEmpty())
        return usageError(given + QStringLiteral(" is for reading a whole text, not for --say"));
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    if (!parser.isSet(QStringLiteral("id")))
        return usageError(QStringLiteral("--say TEXT and --id LANGID are needed"));
    // --jobs and --progress are refused in --say mode by name, before readOutput runs.
    for (const char* option : {"jobs", "progress"})
        if (parser.isSet(QString::fromLatin1(option)))
            return usageError(QStringLiteral("--%1 is for reading a whole text, not for --say").arg(QLatin1StringView(option)));
    const bool phonemes = parser.isSet(QStringLiteral("phonemes"));
    // --phonemes prints text, so it cannot be combined with either sound destination.
    for (const char* output : {"wav", "out"})
        if (parser.isSet(QString::fromLatin1(output)) && phonemes)
            return usageError(QStringLiteral("--%1 and --phonemes exclude each other").arg(QLatin1StringView(output)));

    const QString id = parser.value(QStringLiteral("id"));
    bool numeric = false;
    // Trimming lets " 12 " through; "abc" or "" sets numeric to false.
    result.languageId = id.trimmed().toInt(&numeric);
    if (!numeric)
        return usageError(QStringLiteral("the language ID \"%1\" is not a number").arg(id));
    // The message quotes the trimmed text as typed, not the parsed number.
    if (!voiceOf(result.languageId))
        return usageError(QStringLiteral("no voice has the language ID %1 (liravo-read --help lists them)").arg(id.trimmed()));

    // readOutput runs only after the ID is known to be valid, so a bad ID is reported before a bad
    // --timeout or --wav.
    if (const QString error = readOutput(parser, result); !error.isEmpty())
        return usageError(error);
    result.say = parser.value(QStringLiteral("say"));
    // --say "-" is stored as given; turning it into lines of standard input is left to
    // ReadCommand.
    result.action = phonemes ? Action::phonemes : Action::speak;
    return result;
}

QString ReadOptions::soundTitle() const
{
    // For example, readText from "notes.v2.txt" gives "notes.v2", since completeBaseName drops
    // only the last suffix. Standard input ("-") or --say falls back to the --out name, so
    // "/tmp/talk.ogg" gives "talk".
    if (!title.isEmpty())
        return title;
    if (action == Action::readText && !text.file.isEmpty() && text.file != QLatin1StringView("-"))
        return QFileInfo(text.file).completeBaseName();
    return QFileInfo(outPath).completeBaseName();
}

int ReadOptions::defaultJobs()
{
    // With 16 cores the result is 8; a count below 1 is raised to 1.
    return std::clamp(QThread::idealThreadCount(), 1, 8);
}
