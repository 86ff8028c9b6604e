#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

// The speed and pitch tables of the voices, shared by the settings and the character
// command routine.
namespace tables {

// Speech speed (words per minute) and pitch (Hz) by the index the settings store;
// index 0 = the voice's own. The speeds past 230 are for listeners used to fast speech;
// they come after the others, so that a stored index keeps its speed.
inline constexpr std::array<int, 12> speedTable = {0, 60, 80, 100, 130, 160, 180, 200, 230, 280, 350, 450};
inline constexpr std::array<int, 8> pitchTable = {0, 100, 120, 150, 180, 200, 230, 250};

inline constexpr int lastSpeedIndex = int(speedTable.size()) - 1;
// The pitch menus stop one short of the table: 250 Hz is there, but no menu offers it.
inline constexpr int lastPitchMenuIndex = int(pitchTable.size()) - 2;

// The entry at a stored index; an index outside the table gives its nearest end.
template <std::size_t N>
constexpr int entryAt(const std::array<int, N>& table, int index)
{
    return table[std::size_t(std::clamp(index, 0, int(N) - 1))];
}

} // namespace tables
