/*
 * Checks the settings table while compiling and finds its rows at run time. The static_assert
 * stops the build on a repeated key, control or place, or on a default or reset value outside
 * low..high. The lookups then scan the table row by row.
 */
#include "base/Settings.h"

#include <algorithm>

namespace {

// Each key, control and place is the table's once, and every value a first start or the
// reset gives is one the file may hold.
constexpr bool tableIsSound()
{
    for (std::size_t i = 0; i < settingsTable.size(); ++i) {
        const Setting& a = settingsTable[i];
        if (a.defaultValue < a.low || a.defaultValue > a.high || a.resetValue < a.low || a.resetValue > a.high)
            return false;
        for (std::size_t j = i + 1; j < settingsTable.size(); ++j) {
            const Setting& b = settingsTable[j];
            // Check-box rows all have an empty key and may share it. A zero step or line means
            // none, so only nonzero ones must differ.
            if ((a.stored() && a.key == b.key) || (a.resetStep && a.resetStep == b.resetStep)
                || (a.reportLine && a.reportLine == b.reportLine)
                || (a.control && b.control && std::string_view(a.control) == std::string_view(b.control))
                || (a.checkItem && b.checkItem && std::string_view(a.checkItem) == std::string_view(b.checkItem)))
                return false;
        }
    }
    return true;
}
static_assert(tableIsSound(), "a key, control or place twice, or a default or reset value out of range");

} // namespace

const Setting* settingOf(std::u16string_view key)
{
    for (const Setting& s : settingsTable)
        if (s.stored() && s.key == key)
            return &s;
    return nullptr;
}

std::vector<const Setting*> settingsInOrder(int Setting::*place)
{
    std::vector<const Setting*> rows;
    for (const Setting& s : settingsTable)
        if (s.*place > 0)
            rows.push_back(&s);
    // The check above keeps each place unique, so this order is the same on every call.
    std::sort(rows.begin(), rows.end(), [place](const Setting* a, const Setting* b) { return a->*place < b->*place; });
    return rows;
}
