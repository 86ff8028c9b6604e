/*
 * Builds the text of each guide-menu entry and puts it in the text box. A section is joined from
 * the lines of its table, each line followed by CRLF. The last entry instead builds a settings
 * report: it walks the settings in report order and turns each into a line by its report form.
 * helpsb_Click checks the index, replaces the text box's contents, then sets helpMode.
 */
#include "app/Guide.h"

#include "app/GuideTexts.h"
#include "app/SettingsMenus.h"
#include "base/Context.h"
#include "base/Languages.h"
#include "base/Tables.h"
#include "base/Text.h"
#include "platform/MainView.h"
#include "platform/TextBox.h"

namespace {

const QString lineBreak = QStringLiteral("\r\n");

// Ties the number of sections to settingsReportEntry, so that guideText's two index checks leave
// no gap and no overlap: every index below the report entry is a section.
static_assert(guideSections::sections.size() == std::size_t(settingsReportEntry), "the report follows the sections");

QString fromView(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// Every line, the last one included, gets a trailing CRLF; the report joins its lines instead, so
// only its last line ends without one.
QString section(int index)
{
    QString text;
    for (std::u16string_view line : guideSections::sections.at(std::size_t(index)))
        text += fromView(line) + lineBreak;
    return text;
}

} // namespace

QString valueOrDefault(int tableValue)
{
    return tableValue == 0 ? QStringLiteral(u"標準") : numText(tableValue);
}

QString johosb(const QString& label, int checkBoxValue)
{
    if (checkBoxValue == 1)
        return label + QStringLiteral(u"チェックマーク　あり ");
    if (checkBoxValue == 0)
        return label + QStringLiteral(u"チェックマーク　なし");
    return label;
}

// The report form picks how the stored value becomes text; speed and pitch are first looked up in
// their tables with tables::entryAt, so the line shows the table's entry rather than the stored
// index.
QString reportLine(const Context& ctx, const Setting& setting)
{
    const int value = setting.valueIn(ctx.state);
    const QString label = fromView(setting.reportLabel);
    switch (setting.reportForm) {
    case ReportForm::language:
        // A value that is no language index gives the label alone.
        return label + (isLanguageIndex(value) ? languageName(value) : QString());
    case ReportForm::speed:
        return label + valueOrDefault(tables::entryAt(tables::speedTable, value));
    case ReportForm::pitch:
        return label + valueOrDefault(tables::entryAt(tables::pitchTable, value));
    case ReportForm::choice:
        return label + fromView(value == 0 ? setting.whenZero : setting.otherwise);
    case ReportForm::number:
        return label + numText(value);
    case ReportForm::checkBox:
        // The report reads the box as the window shows it.
        return johosb(label, checkBoxValue(ctx, setting));
    }
    return label;
}

QString settingsReport(const Context& ctx)
{
    QStringList lines = {QStringLiteral(u"●現在の設定値")};
    for (const Setting* setting : settingsInOrder(&Setting::reportLine))
        lines << reportLine(ctx, *setting);
    return lines.join(lineBreak);
}

// The report entry is tested before the range check, and it is built fresh from ctx on each call,
// so it shows the settings as they are when the entry is chosen.
QString guideText(const Context& ctx, int index)
{
    if (index == settingsReportEntry)
        return settingsReport(ctx);
    if (index < 0 || index >= int(guideSections::sections.size()))
        return {};
    return section(index);
}

void helpsb_Click(Context& ctx, int index)
{
    // An index outside the menu leaves both the text box and helpMode unchanged.
    if (index < 0 || index >= guideEntryCount)
        return;
    ctx.textBox->setText(guideText(ctx, index));
    ctx.state.helpMode = true;
}
