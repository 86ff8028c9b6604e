/*
 * Turns the whole-text mode's command-line options into TextOptions. Flags are copied as set or
 * not set, conflicting combinations are refused, and then --lang and the numeric options are
 * checked in turn. Each numeric option is bounded by the range the settings table gives for its
 * key, so the command line takes the same values as the settings file. Parsing stops at the first
 * bad option, with the reason in error.
 */
#include "TextOptions.h"

#include "base/Settings.h"

#include <QCommandLineParser>
#include <array>

namespace {

// The names --lang takes, in the order of the language indexes.
constexpr std::array<const char*, lang::count> languageCodes = {
    "mixed", "ja", "eo", "it", "en", "de", "fr", "es", "pt", "nl", "romaji"};

// firstGiven reports the first of these that is set, in this order; --wav and --out are not among
// them.
constexpr std::array<const char*, 14> modeOptions = {
    "lang", "word-by-word", "balloon-converted", "ignore-quote", "chars-per-read", "speed",
    "pitch", "speedj", "pitchj", "start-message", "no-end-message", "print", "blocks", "split-on-dashes"};

// A whole number within the range the settings file allows for the key.
bool readNumber(const QCommandLineParser& parser, const char* option, std::u16string_view key, int& value,
                QString& error)
{
    const QString name = QString::fromLatin1(option);
    // An option that is not given leaves the value at its default and counts as good.
    if (!parser.isSet(name))
        return true;
    // Dereferenced without a check, so every key passed here must be one the settings table knows.
    const Setting& range = *settingOf(key);
    bool numeric = false;
    // Surrounding spaces are dropped, so " 3" reads as 3; a value such as "abc" leaves numeric
    // false and gets the range message.
    const int number = parser.value(name).trimmed().toInt(&numeric);
    if (!numeric || number < range.low || number > range.high) {
        // The message quotes the value exactly as given, spaces included.
        error = QStringLiteral("--%1 takes a whole number from %2 to %3, not \"%4\"")
                    .arg(name)
                    .arg(range.low)
                    .arg(range.high)
                    .arg(parser.value(name));
        return false;
    }
    value = number;
    return true;
}

bool readLanguage(const QCommandLineParser& parser, int& language, QString& error)
{
    if (!parser.isSet(QStringLiteral("lang")))
        return true;
    const QString given = parser.value(QStringLiteral("lang")).trimmed();
    // Names are matched first, ignoring case, so "JA" or "ja" gives index 1 and "en" gives 4.
    for (int index = 0; index < lang::count; ++index) {
        if (given.compare(QLatin1StringView(languageCodes.at(std::size_t(index))), Qt::CaseInsensitive) == 0) {
            language = index;
            return true;
        }
    }
    bool numeric = false;
    // A number is also taken if it is a valid language index: "3" gives 3, the same as "it".
    const int index = given.toInt(&numeric);
    if (numeric && isLanguageIndex(index)) {
        language = index;
        return true;
    }
    error = QStringLiteral("--lang takes 0 to %1 or one of %2, not \"%3\"")
                .arg(lang::count - 1)
                .arg(TextOptions::languageNames(), parser.value(QStringLiteral("lang")));
    return false;
}

} // namespace

QString TextOptions::languageNames()
{
    QStringList names;
    for (const char* code : languageCodes)
        names << QString::fromLatin1(code);
    return names.join(QStringLiteral(", "));
}

QString TextOptions::firstGiven(const QCommandLineParser& parser)
{
    for (const char* option : modeOptions)
        if (parser.isSet(QString::fromLatin1(option)))
            return QStringLiteral("--") + QString::fromLatin1(option);
    return {};
}

bool TextOptions::parse(const QCommandLineParser& parser, TextOptions& options, QString& error)
{
    const QStringList files = parser.positionalArguments();
    // Only one text at a time; the message names the first two files given.
    if (files.size() > 1) {
        error = QStringLiteral("one text at a time, not \"%1\" and \"%2\"").arg(files.at(0), files.at(1));
        return false;
    }
    // With no file, the text comes from standard input, written "-".
    options.file = files.isEmpty() ? QStringLiteral("-") : files.first();
    const auto isSet = [&parser](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    options.wordByWord = isSet("word-by-word");
    options.balloonConverted = isSet("balloon-converted");
    options.ignoreQuote = isSet("ignore-quote");
    options.startMessage = isSet("start-message");
    // The end message is on unless --no-end-message is given.
    options.endMessage = !isSet("no-end-message");
    options.print = isSet("print");
    options.blocks = isSet("blocks");
    options.splitOnDashes = isSet("split-on-dashes");
    // The combinations are checked before any value: --split-on-dashes needs --blocks, --blocks
    // needs a real file, and --print excludes both outputs.
    if (options.splitOnDashes && !options.blocks) {
        error = QStringLiteral("--split-on-dashes goes with --blocks");
        return false;
    }
    if (options.blocks && options.file == QLatin1StringView("-")) {
        error = QStringLiteral("--blocks needs a text FILE, not standard input");
        return false;
    }
    for (const char* output : {"wav", "out"}) {
        if (options.print && isSet(output)) {
            error = QStringLiteral("--print and --%1 exclude each other").arg(QLatin1StringView(output));
            return false;
        }
    }
    // && stops at the first bad option, so only that one is reported and the later ones keep their
    // defaults.
    return readLanguage(parser, options.language, error)
           && readNumber(parser, "chars-per-read", u"文字数", options.charsPerRead, error)
           && readNumber(parser, "speed", u"speed", options.speed, error)
           && readNumber(parser, "pitch", u"pit", options.pitch, error)
           && readNumber(parser, "speedj", u"speedj", options.speedj, error)
           && readNumber(parser, "pitchj", u"pitj", options.pitchj, error);
}
