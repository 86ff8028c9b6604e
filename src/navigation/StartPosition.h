#pragma once

#include <QtGlobal>

struct Context;

// The start-position menu "開始位置(&I)": 0 the top, 1 to 5 a sixth-part of the text
// (1/6 ... 5/6), 6 where the last Read or Continue began ("前回位置"). Stops any
// reading, moves the reading start and the caret to the start of the line there
// (past empty lines) and reads nothing.
void ichiMN_Click(Context& ctx, int index);

// The entry "中止した所": the start of the utterance that was being said when the voice was
// last stopped (Stop, or the stop a Read, an arrow key or F2 makes first), where Read then
// goes on. The top when no stop came in a reading, or the text there has changed since.
inline constexpr int stopPlaceEntry = 7;

// The menu's entries.
inline constexpr int startPositionCount = 8;

// numerator / denominator made whole: to the nearest whole number, an exact half to
// the even one. Both non-negative; the denominator above 0.
qint64 roundedQuotient(qint64 numerator, qint64 denominator);
