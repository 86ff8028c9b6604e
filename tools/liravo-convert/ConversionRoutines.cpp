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
    return [routine](Context& ctx, const QString& line) {
        QString result;
        routine(ctx, line, result);
        return result;
    };
}

QString spelled(Context& ctx, const QString& text)
{
    QString result = text;
    spellAddress(ctx.state, result);
    return result;
}

} // namespace

std::span<const ConversionRoutine> conversionRoutines()
{
    static const ConversionRoutine routines[] = {
        {"henkan1", "a piece of Esperanto as the Italian voice says it",
         intoResult([](Context& c, const QString& w, QString& r) { henkan(c, w, r, 1, vortTAP); })},
        {"henkan0", "a piece of Esperanto as the Japanese voice says it, in katakana",
         intoResult([](Context& c, const QString& w, QString& r) { henkan(c, w, r, 0, vortK); })},
        {"vortTAP", "one Esperanto word respelled for the Italian voice, stress marked",
         intoResult([](Context& c, const QString& w, QString& r) { vortTAP(c, w, r); })},
        {"vortK", "one Esperanto word in katakana",
         intoResult([](Context& c, const QString& w, QString& r) { vortK(c, w, r); })},
        {"vortR", "one word of romanised Japanese in katakana",
         intoResult([](Context& c, const QString& w, QString& r) { vortR(c, w, r); })},
        {"numberWords", "a whole number in Esperanto words",
         intoResult([](Context&, const QString& w, QString& r) { numberWords(w, r); })},
        {"numberKana", "a whole number in Esperanto words, in katakana",
         intoResult([](Context&, const QString& w, QString& r) { numberKana(w, r); })},
        {"spellAddress", "a web or e-mail address spelled character by character", spelled},
        {"charName", "the Esperanto name of one letter, digit or symbol",
         [](Context&, const QString& text) { return charName(text); }},
    };
    return routines;
}

const ConversionRoutine* findConversionRoutine(std::string_view name)
{
    for (const ConversionRoutine& routine : conversionRoutines())
        if (routine.name == name)
            return &routine;
    return nullptr;
}
