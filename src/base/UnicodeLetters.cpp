#include "base/UnicodeLetters.h"

#include <algorithm>
#include <cstdint>

namespace {

using unicodeLetters::Rows;
using unicodeLetters::uniEspConv;

// Every unit below this one passes unchanged: the fast path of a mostly ASCII text.
constexpr char16_t firstTableUnit = u'\u00C2';
// Units below this one are looked up directly; the few above it by search.
constexpr char16_t directUnits = u'\u0200';

constexpr auto directRows = [] {
    std::array<std::int8_t, directUnits> rows{};
    rows.fill(-1);
    for (std::size_t i = 0; i < uniEspConv.size(); ++i)
        if (uniEspConv[i].unit < directUnits)
            rows[uniEspConv[i].unit] = std::int8_t(i);
    return rows;
}();
static_assert(uniEspConv.size() < 128);

std::size_t rowCount(Rows rows)
{
    return rows == Rows::All ? uniEspConv.size() : unicodeLetters::esperantoLetterRows;
}

// The table row of a unit (at or above firstTableUnit) among the first `count` rows, or -1.
int rowOf(char16_t unit, std::size_t count)
{
    int row = -1;
    if (unit < directUnits) {
        row = directRows[unit];
    } else {
        for (std::size_t i = unicodeLetters::esperantoLetterRows; i < uniEspConv.size() && row < 0; ++i)
            if (uniEspConv[i].unit == unit)
                row = int(i);
    }
    return row >= 0 && std::size_t(row) < count ? row : -1;
}

bool isMark(char16_t unit)
{
    return unit == unicodeLetters::combiningCircumflex || unit == unicodeLetters::combiningBreve;
}

} // namespace

QString lettersToNotation(const QString& text, Rows rows, bool* changed, AddedUnits* added)
{
    if (added)
        added->clear();
    const std::size_t count = rowCount(rows);
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    QString out;
    qsizetype copied = 0; // text before this position is in out already
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit < firstTableUnit)
            continue;
        const int row = rowOf(unit, count);
        // A mark on its letter: the letter (plain ASCII) has passed unchanged, the mark becomes the x.
        const bool markedLetter = row < 0 && isMark(unit) && i > 0 && unicodeLetters::takesMark(units[i - 1], unit);
        if (row < 0 && !markedLetter)
            continue;
        if (out.isNull())
            out.reserve(size + size / 8 + 16);
        out.append(QStringView(units + copied, i - copied));
        if (markedLetter) {
            out.append(u'x');
        } else {
            const std::u16string_view notation = uniEspConv[std::size_t(row)].notation;
            if (added)
                for (qsizetype extra = 1; extra < qsizetype(notation.size()); ++extra)
                    added->push_back(out.size() + extra);
            out.append(QStringView(notation.data(), qsizetype(notation.size())));
        }
        copied = i + 1;
    }
    if (changed)
        *changed = !out.isNull();
    if (out.isNull())
        return text;
    out.append(QStringView(units + copied, size - copied));
    return out;
}

QString esperantoLettersToX(const QString& text, AddedUnits* added)
{
    return lettersToNotation(text, Rows::EsperantoLetters, nullptr, added);
}

qsizetype positionBeforeNotation(const AddedUnits& added, qsizetype position)
{
    return position - (std::lower_bound(added.begin(), added.end(), position) - added.begin());
}
