// liravo-convert ROUTINE [--convMode N] [--languageSetting N] [--noNotationMarks 0|1]
//
// Runs one conversion routine on every line of standard input (UTF-8, taken as
// it stands but for its line end) and writes each result as a JSON string on a
// line of its own, for scripts and for comparing conversions with other tools.

#include "JsonString.h"
#include "SilentCharacter.h"

#include "base/Context.h"
#include "base/Languages.h"
#include "esperanto/AddressSpelling.h"
#include "esperanto/ItalianRespelling.h"
#include "esperanto/NumberWords.h"
#include "esperanto/WordConversion.h"
#include "japanese/NumberKana.h"
#include "japanese/VortK.h"
#include "japanese/VortR.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>

namespace {

using Routine = std::function<QString(Context&, const QString&)>;

struct NamedRoutine {
    std::string_view name;
    Routine run;
};

// A routine that fills a result argument, called as a function of the line.
template <typename F>
Routine intoResult(F routine)
{
    return [routine](Context& ctx, const QString& line) {
        QString result;
        routine(ctx, line, result);
        return result;
    };
}

const NamedRoutine* findRoutine(std::string_view name)
{
    static const NamedRoutine routines[] = {
        {"henkan1", intoResult([](Context& c, const QString& w, QString& r) { henkan(c, w, r, 1, vortTAP); })},
        {"henkan0", intoResult([](Context& c, const QString& w, QString& r) { henkan(c, w, r, 0, vortK); })},
        {"vortTAP", intoResult([](Context& c, const QString& w, QString& r) { vortTAP(c, w, r); })},
        {"vortK", intoResult([](Context& c, const QString& w, QString& r) { vortK(c, w, r); })},
        {"vortR", intoResult([](Context& c, const QString& w, QString& r) { vortR(c, w, r); })},
        {"numberWords", intoResult([](Context&, const QString& w, QString& r) { numberWords(w, r); })},
        {"numberKana", intoResult([](Context&, const QString& w, QString& r) { numberKana(w, r); })},
        {"spellAddress", [](Context& c, const QString& text) {
             QString spelled = text;
             spellAddress(c.state, spelled);
             return spelled;
         }},
        {"charName", [](Context&, const QString& text) { return charName(text); }},
    };
    for (const auto& routine : routines)
        if (routine.name == name)
            return &routine;
    return nullptr;
}

constexpr const char* usage =
    "usage: liravo-convert ROUTINE [--convMode N] [--languageSetting N] [--noNotationMarks 0|1]\n"
    "  ROUTINE: henkan1 (Italian voice), henkan0 (Japanese voice), vortTAP, vortK, vortR,\n"
    "           numberWords, numberKana, spellAddress, charName\n"
    "  Reads UTF-8 lines from standard input; writes one JSON string per line.\n";

[[noreturn]] void badUsage(const std::string& why)
{
    std::cerr << "liravo-convert: " << why << "\n" << usage;
    std::exit(2);
}

int parseNumber(const std::string& option, const char* text, int low, int high)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high)
        badUsage(option + " needs a whole number from " + std::to_string(low) + " to "
                 + std::to_string(high) + ", not \"" + text + "\"");
    return static_cast<int>(value);
}

AppState parseState(int argc, char** argv)
{
    AppState state;
    for (int i = 2; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            badUsage(option + " needs a value");
        if (option == "--convMode")
            state.convMode = parseNumber(option, argv[i + 1], -1000000, 1000000);
        else if (option == "--languageSetting")
            state.languageSetting = parseNumber(option, argv[i + 1], 0, lang::count - 1);
        else if (option == "--noNotationMarks")
            state.noNotationMarks = parseNumber(option, argv[i + 1], 0, 1);
        else
            badUsage("unknown option \"" + option + "\"");
    }
    return state;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        badUsage("no routine given");
    const NamedRoutine* routine = findRoutine(argv[1]);
    if (!routine)
        badUsage(std::string("unknown routine \"") + argv[1] + "\"");
    const AppState initial = parseState(argc, argv);

    std::ios::sync_with_stdio(false);
    SilentCharacter character;
    Context ctx;
    ctx.character = &character;
    std::string line;
    while (std::getline(std::cin, line)) {
        // A CR before the LF belongs to the line end of a Windows text file.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Every line is converted from the same state, so lines do not affect each other.
        ctx.state = initial;
        const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        std::cout << jsonString(routine->run(ctx, text)) << '\n';
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
