#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

// Unicode letters that the readers understand only in ASCII notation. The paste turns
// them into notation on the clipboard; every chunk that is read goes through the
// Esperanto-letter rows as well, since text typed with a compose key or read from a
// UTF-8 file holds the letters themselves.
namespace unicodeLetters {

struct Row {
    char16_t unit;
    std::u16string_view notation;
};

// uniEspConv: one UTF-16 unit and its notation. The first rows are the Esperanto
// letters (x-notation); then the circumflex vowels (French, Portuguese) and the
// typographic double quotes.
inline constexpr std::array<Row, 27> uniEspConv = {{
    {u'\u0108', u"Cx"}, // Ĉ
    {u'\u0109', u"cx"}, // ĉ
    {u'\u011C', u"Gx"}, // Ĝ
    {u'\u011D', u"gx"}, // ĝ
    {u'\u0124', u"Hx"}, // Ĥ
    {u'\u0125', u"hx"}, // ĥ
    {u'\u0134', u"Jx"}, // Ĵ
    {u'\u0135', u"jx"}, // ĵ
    {u'\u015C', u"Sx"}, // Ŝ
    {u'\u015D', u"sx"}, // ŝ
    {u'\u016C', u"Ux"}, // Ŭ
    {u'\u016D', u"ux"}, // ŭ
    {u'\u01D4', u"ux"}, // ǔ, u with caron, written for ŭ
    {u'\u00E2', u"a^"}, // â
    {u'\u00EE', u"i^"}, // î
    {u'\u00FB', u"u^"}, // û
    {u'\u00EA', u"e^"}, // ê
    {u'\u00F4', u"o^"}, // ô
    {u'\u00C2', u"A^"}, // Â
    {u'\u00CE', u"I^"}, // Î
    {u'\u00DB', u"U^"}, // Û
    {u'\u00CA', u"E^"}, // Ê
    {u'\u00D4', u"O^"}, // Ô
    {u'\u201C', u"\""}, // typographic double quotes
    {u'\u201D', u"\""},
    {u'\u201E', u"\""},
    {u'\u201F', u"\""},
}};

// The rows above that are Esperanto letters.
inline constexpr std::size_t esperantoLetterRows = 13;

constexpr bool unitsAreUnique()
{
    for (std::size_t i = 0; i < uniEspConv.size(); ++i)
        for (std::size_t j = i + 1; j < uniEspConv.size(); ++j)
            if (uniEspConv[i].unit == uniEspConv[j].unit)
                return false;
    return true;
}
static_assert(unitsAreUnique());
static_assert(uniEspConv[esperantoLetterRows - 1].unit == u'\u01D4' && uniEspConv[esperantoLetterRows].notation == u"a^");

// The notation of one unit, or the empty view when the table has none.
constexpr std::u16string_view notationOf(char16_t unit)
{
    for (const Row& row : uniEspConv)
        if (row.unit == unit)
            return row.notation;
    return {};
}

// Some programs write the Esperanto letters decomposed: c g h j s (and capitals)
// followed by the combining circumflex, u and U by the combining breve.
inline constexpr char16_t combiningCircumflex = u'\u0302';
inline constexpr char16_t combiningBreve = u'\u0306';

constexpr bool takesMark(char16_t letter, char16_t mark)
{
    if (mark == combiningCircumflex)
        return std::u16string_view(u"cghjsCGHJS").find(letter) != std::u16string_view::npos;
    return mark == combiningBreve && (letter == u'u' || letter == u'U');
}

// Which rows of the table a conversion uses.
enum class Rows { EsperantoLetters, All };

} // namespace unicodeLetters

// Where a text put into notation holds units that the text it came from has not: the
// positions, in the notation, of the second unit of each two-unit notation of one
// letter (the x of "cx" for ĉ), ascending. A decomposed letter adds none: its mark
// becomes the x.
using AddedUnits = std::vector<qsizetype>;

// Puts the letters of the chosen rows into their notation, the Esperanto letters
// also when they are written decomposed (the letter, then the combining mark): the
// mark becomes the x. Everything else stays as it is. Sets changed (when given) to
// whether anything was put into notation, and added (when given) to the units the
// notation added; an unchanged text comes back as it was, without a copy. One pass,
// however long the text.
QString lettersToNotation(const QString& text, unicodeLetters::Rows rows, bool* changed = nullptr,
                          AddedUnits* added = nullptr);

// The Esperanto letters of a text in x-notation: ĉ ĝ ĥ ĵ ŝ ŭ and their capitals
// (and ǔ, written for ŭ), composed or decomposed. Circumflex vowels, curly quotes and
// every other character stay as they are.
QString esperantoLettersToX(const QString& text, AddedUnits* added = nullptr);

// The position in the original text of a position in its notation.
qsizetype positionBeforeNotation(const AddedUnits& added, qsizetype position);
