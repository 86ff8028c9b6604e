#pragma once

#include <QtGlobal>

struct Context;

// The start-position menu "開始位置(&I)": 0 the top, 1 to 5 a sixth-part of the text
// (1/6 ... 5/6), 6 where the last Read or Continue began ("前回位置"). Stops any
// reading, moves the reading start and the caret to the start of the line there
// (past empty lines) and reads nothing.
void ichiMN_Click(Context& ctx, int index);

// The menu's entries.
inline constexpr int startPositionCount = 7;

// numerator / denominator made whole: to the nearest whole number, an exact half to
// the even one. Both non-negative; the denominator above 0.
qint64 roundedQuotient(qint64 numerator, qint64 denominator);
