#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <string_view>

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

} // namespace unicodeLetters

// Puts the Esperanto letters of a text into x-notation: ĉ ĝ ĥ ĵ ŝ ŭ and their capitals
// (and ǔ, written for ŭ), as one unit or as a letter followed by the combining
// circumflex (c g h j s) or breve (u). Nothing else changes: circumflex vowels, curly
// quotes and every other character stay as they are.
QString esperantoLettersToX(const QString& text);
