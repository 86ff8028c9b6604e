#pragma once

#include <QString>

struct Context;

// The hidden test menu that switches the trace log on and off. The log is
// "HozonFL.txt" in the program's folder, started empty each time; when that folder
// is not writable tracing stays off.
QString traceLogPath(const QString& programFolder);

// "open": every call is written.
void openM_Click(Context& ctx, const QString& programFolder);
// "open 2": only the operations sent to the speech character.
void openM2_Click(Context& ctx, const QString& programFolder);
// "close": ends tracing in either mode.
void closeM_Click(Context& ctx);
