#pragma once

#include <QString>

struct Context;

// The guide menu "ｶﾞｲﾄﾞ(&G)": seven usage sections and a report of the settings in
// force. An entry replaces the text box's contents and puts the program in help
// mode, in which Read speaks the text line by line in Japanese whatever the
// language. Nothing is spoken, stopped or moved when the entry is chosen.

// The entries of the guide menu: sections 0 to 6, then the settings report.
inline constexpr int guideEntryCount = 8;
inline constexpr int settingsReportEntry = guideEntryCount - 1;

// The text of an entry: a section with a line break after every line, or the report
// (no line break after its last line). Empty for an index outside the menu.
QString guideText(const Context& ctx, int index);

// The report of the current settings, one "label：value" line each, in the order of
// the settings table's report lines.
QString settingsReport(const Context& ctx);

// A check box's line of the report: the label and the box's state (1 ticked, 0 not;
// any other value, a box in neither state, gives the label alone).
QString johosb(const QString& label, int checkBoxValue);

// A speed or pitch as the report shows it: "標準" for the voice's own (0), else the
// number with its leading blank.
QString valueOrDefault(int tableValue);

// The guide menu's entry: the text goes into the text box, helpMode becomes 1.
void helpsb_Click(Context& ctx, int index);
