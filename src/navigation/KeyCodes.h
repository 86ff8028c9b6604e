#pragma once

// The key codes the arrow-key reading works with and writes to the trace: the
// classic virtual-key numbers (37 Left, 39 Right, 86 V), whatever the widget
// toolkit calls the keys.
namespace keyCode {
inline constexpr int escape = 27;
inline constexpr int left = 37;
inline constexpr int right = 39;
inline constexpr int v = 86;
} // namespace keyCode

// The virtual-key number of a Qt::Key value; 0 for a key that has none.
int keyCodeOf(int qtKey);
