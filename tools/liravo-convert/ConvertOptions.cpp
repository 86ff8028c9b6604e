/*
 * Reads the converter's command line with QCommandLineParser and writes its help text. The table
 * numberOptions drives both. parse registers and checks each state option from it, and optionsHelp
 * prints each option's help lines, range and default from the same entries, reading the default
 * from a default-constructed AppState. parse decides in a fixed order: help, then a parse error,
 * version, the routine name, and last the numeric values, stopping at the first problem. Problems
 * come back as a ConvertOptions whose action stays badUsage and whose error holds a one-line
 * message.
 */
#include "ConvertOptions.h"

#include "ConversionRoutines.h"

#include "base/Languages.h"

#include <QCommandLineParser>

namespace {

// One numeric state option. get and set translate between the option's number and the AppState
// field, so help can show the default as the number the option would take.
struct NumberOption {
    const char* name;
    const char* helpLines; // lines after the first go under it
    // low and high are both inclusive and are checked in parse before set is called.
    int low;
    int high;
    // The field as the number the option gives, and the number as the field.
    int (*get)(const AppState&);
    // get and set need not round-trip: convMode set from 7 reads back as 1, since only 3 and every
    // other value are told apart.
    void (*set)(AppState&, int);
};

// The number of the Japanese voice's conversion; any other number is the Italian voice's.
constexpr int japaneseConvMode = 3;

// The state options: each sets one field of the state the lines are converted from.
constexpr NumberOption numberOptions[] = {
    {"convMode", "3 converts for the Japanese voice,\nany other value for the Italian voice", -1000000, 1000000,
     [](const AppState& s) { return s.convMode == ConvMode::japanese ? japaneseConvMode : 1; },
     [](AppState& s, int n) { s.convMode = n == japaneseConvMode ? ConvMode::japanese : ConvMode::italian; }},
    {"languageSetting", "the language chosen in the program (see below)", 0, lang::count - 1,
     [](const AppState& s) { return s.languageSetting; }, [](AppState& s, int n) { s.languageSetting = n; }},
    {"noNotationMarks", "1 reads ch, gh, hh, jh, sh as accented letters,\nas in a text without ^ and x", 0, 1,
     [](const AppState& s) { return s.noNotationMarks ? 1 : 0; }, [](AppState& s, int n) { s.noNotationMarks = n != 0; }},
};

constexpr const char* synopsis = "liravo-convert ROUTINE [--convMode N] [--languageSetting N] [--noNotationMarks 0|1]";

// action keeps its default of badUsage, so only the message has to be filled in.
ConvertOptions usageError(const QString& why)
{
    ConvertOptions options;
    options.error = why;
    return options;
}

QString routinesHelp()
{
    QString text;
    for (const ConversionRoutine& routine : conversionRoutines()) {
        // The names are Latin-1 text and the help lines UTF-8; lengths are passed because a
        // string_view need not end in a null.
        const QString name = QString::fromLatin1(routine.name.data(), qsizetype(routine.name.size()));
        // A field width of -14 pads the name on the right to 14 characters, so the help texts line
        // up.
        text += QStringLiteral("  %1 %2\n").arg(name, -14).arg(QString::fromUtf8(routine.help.data(), qsizetype(routine.help.size())));
    }
    return text;
}

// "  --convMode N        help..." with the help lines in a column of their own.
QString optionLines(const QString& title, const QStringList& lines)
{
    constexpr int column = 24;
    // The title is padded to 23 characters plus a space, so the first help line starts at column
    // 24 like the rest; a longer title pushes only its own line out. lines must not be empty,
    // since first() is taken.
    QString text = title.leftJustified(column - 1) + u' ' + lines.first() + u'\n';
    for (qsizetype i = 1; i < lines.size(); ++i)
        text += QString(column, u' ') + lines.at(i) + u'\n';
    return text;
}

QString optionsHelp()
{
    QString text;
    for (const NumberOption& option : numberOptions) {
        QStringList lines = QString::fromUtf8(option.helpLines).split(u'\n');
        // The range and the default, read through get from a default-constructed state, are added
        // as one more help line.
        lines << QStringLiteral("(%1 to %2; default %3)").arg(option.low).arg(option.high).arg(option.get(AppState()));
        text += optionLines(QStringLiteral("  --%1 N").arg(QLatin1StringView(option.name)), lines);
    }
    text += optionLines(QStringLiteral("  -h, --help"), {QStringLiteral("print this help and exit")});
    text += optionLines(QStringLiteral("  -v, --version"), {QStringLiteral("print the version and exit")});
    return text;
}

QString languagesHelp()
{
    QString text;
    // The index is right-aligned in two columns and each language is followed by the voice's
    // language ID it maps to.
    for (int index = 0; index < lang::count; ++index)
        text += QStringLiteral("  %1  %2 (voice %3)\n").arg(index, 2).arg(languageName(index)).arg(languageIdOf(index));
    return text;
}

} // namespace

QString ConvertOptions::usageLine()
{
    return QStringLiteral("usage: ") + QLatin1StringView(synopsis);
}

QString ConvertOptions::helpText()
{
    return QStringLiteral("Usage: ") + QLatin1StringView(synopsis)
           + QStringLiteral("\n\n"
                            "Shows how LIRAVO rewrites text for its voices: runs one conversion routine on\n"
                            "every line of standard input (UTF-8) and writes each result as a JSON string\n"
                            "on a line of its own. Every line is converted from the same state.\n"
                            "\nRoutines:\n")
           + routinesHelp() + QStringLiteral("\nOptions:\n") + optionsHelp()
           + QStringLiteral("\nLanguages of --languageSetting (language ID of the voice):\n") + languagesHelp()
           + QStringLiteral("\nExit status: 0 when every line was converted; 1 when the output could not be\n"
                            "written; 2 for a bad command line.\n");
}

ConvertOptions ConvertOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOptions({help, version});
    for (const NumberOption& option : numberOptions)
        parser.addOption({QLatin1StringView(option.name), QString::fromUtf8(option.helpLines), QStringLiteral("N")});
    // The result is kept rather than acted on at once, because a request for help wins even over a
    // command line that fails to parse.
    const bool parsed = parser.parse(arguments);

    ConvertOptions result;
    // Help is given whatever else the command line holds.
    if (parser.isSet(help)) {
        result.action = Action::help;
        return result;
    }
    // Parse errors are checked before version, so --version together with an unknown option is
    // refused.
    if (!parsed)
        return usageError(parser.errorText());
    if (parser.isSet(version)) {
        result.action = Action::version;
        return result;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(QStringLiteral("no routine given"));
    // The routine name must match a table entry exactly, case included.
    result.routine = findConversionRoutine(positional.first().toStdString());
    if (!result.routine)
        return usageError(QStringLiteral("unknown routine \"%1\" (liravo-convert --help lists them)").arg(positional.first()));
    // Extra arguments are refused only after the first has been found as a routine, so an unknown
    // name is reported first.
    if (positional.size() > 1)
        return usageError(QStringLiteral("unexpected argument \"%1\": one routine at a time").arg(positional.at(1)));

    for (const NumberOption& option : numberOptions) {
        const QString name = QLatin1StringView(option.name);
        if (!parser.isSet(name))
            continue;
        const QString text = parser.value(name);
        bool numeric = false;
        // toInt fails on empty or non-numeric text and on values outside int. The range check then
        // holds the value inside the table's bounds, so --noNotationMarks 2 is refused.
        const int value = text.toInt(&numeric);
        if (!numeric || value < option.low || value > option.high)
            return usageError(QStringLiteral("--%1 needs a whole number from %2 to %3, not \"%4\"")
                                  .arg(name).arg(option.low).arg(option.high).arg(text));
        // Values are applied in table order to result.state; options not given keep AppState's
        // defaults.
        option.set(result.state, value);
    }
    result.action = Action::convert;
    return result;
}
