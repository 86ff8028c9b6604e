/*
 * Holds the fixed table of conversion routines the converter tool offers, each with a name, a help
 * line and a function from the context and one line to the converted text. Routines of other
 * shapes are wrapped into that shape. intoResult adapts routines that fill an output argument, and
 * spelled adapts the in-place address spelling. findConversionRoutine searches the table by exact
 * name.
 */
#include "ConversionRoutines.h"

#include "base/Context.h"
#include "esperanto/AddressSpelling.h"
#include "esperanto/ItalianRespelling.h"
#include "esperanto/NumberWords.h"
#include "esperanto/WordConversion.h"
#include "japanese/NumberKana.h"
#include "japanese/VortK.h"
#include "japanese/VortR.h"

namespace {

using Routine = std::function<QString(Context&, const QString&)>;

// A routine that fills a result argument, called as a function of the line.
template <typename F>
Routine intoResult(F routine)
{
    // The context is ignored and the routine is handed an empty result string to fill, which is
    // then returned.
    return [routine](Context&, const QString& line) {
        QString result;
        routine(line, result);
        return result;
    };
}

QString spelled(Context& ctx, const QString& text)
{
    // spellAddress rewrites its argument in place under the state's conversion mode, so a copy of
    // the line is passed and returned.
    QString result = text;
    spellAddress(ctx.state.convMode, result);
    return result;
}

} // namespace

std::span<const ConversionRoutine> conversionRoutines()
{
    // A function-local static, built on the first call; the span returned points into it and stays
    // valid for the rest of the program.
    static const ConversionRoutine routines[] = {
        {"henkan1", "a piece of Esperanto as the Italian voice says it",
         [](Context& c, const QString& w) { return henkan(c, w, ConvMode::italian, italianRespelling); }},
        {"henkan0", "a piece of Esperanto as the Japanese voice says it, in katakana",
         [](Context& c, const QString& w) { return henkan(c, w, ConvMode::japanese, katakanaTranscription); }},
        {"vortTAP", "one Esperanto word respelled for the Italian voice, stress marked",
         [](Context& c, const QString& w) { return vortTAP(w, c.state.noNotationMarks); }},
        {"vortK", "one Esperanto word in katakana",
         [](Context& c, const QString& w) { return vortK(w, c.state.noNotationMarks); }},
        {"vortR", "one word of romanised Japanese in katakana", [](Context&, const QString& w) { return vortR(w); }},
        {"numberWords", "a whole number in Esperanto words",
         intoResult([](const QString& w, QString& r) { numberWords(w, r); })},
        {"numberKana", "a whole number in Esperanto words, in katakana",
         intoResult([](const QString& w, QString& r) { numberKana(w, r); })},
        {"spellAddress", "a web or e-mail address spelled character by character", spelled},
        {"charName", "the Esperanto name of one letter, digit or symbol",
         [](Context&, const QString& text) { return charName(text); }},
    };
    return routines;
}

const ConversionRoutine* findConversionRoutine(std::string_view name)
{
    // Linear search with exact comparison; if two entries shared a name, the earlier one would be
    // found.
    for (const ConversionRoutine& routine : conversionRoutines())
        if (routine.name == name)
            return &routine;
    return nullptr;
}
