#include "app/Guide.h"

#include "app/GuideTexts.h"
#include "base/Context.h"
#include "base/Languages.h"
#include "base/Tables.h"
#include "base/Text.h"
#include "platform/MainView.h"
#include "platform/TextBox.h"

namespace {

const QString lineBreak = QStringLiteral("\r\n");

static_assert(guideSections::sections.size() == std::size_t(settingsReportEntry), "the report follows the sections");

QString fromView(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

QString section(int index)
{
    QString text;
    for (std::u16string_view line : guideSections::sections.at(std::size_t(index)))
        text += fromView(line) + lineBreak;
    return text;
}

// The report reads the check boxes as the window shows them; without a window, the
// settings they set stand in.
int checkBoxValue(const Context& ctx, const QString& name, int setting)
{
    return ctx.view ? ctx.view->checkBoxValue(name) : setting;
}

QString choice(int value, const char16_t* whenZero, const char16_t* otherwise)
{
    return QString::fromUtf16(value == 0 ? whenZero : otherwise);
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

QString settingsReport(const Context& ctx)
{
    const AppState& s = ctx.state;
    using tables::entryAt;
    const QString language = isLanguageIndex(s.languageSetting) ? languageName(s.languageSetting) : QString();
    const QStringList lines = {
        QStringLiteral(u"●現在の設定値"),
        QStringLiteral(u"対象言語：") + language,
        QStringLiteral(u"外国語速度：") + valueOrDefault(entryAt(tables::speedTable, s.foreignSpeed)),
        QStringLiteral(u"外国語ピッチ：") + valueOrDefault(entryAt(tables::pitchTable, s.foreignPitch)),
        QStringLiteral(u"日本語速度：") + valueOrDefault(entryAt(tables::speedTable, s.japaneseSpeed)),
        QStringLiteral(u"日本語ピッチ：") + valueOrDefault(entryAt(tables::pitchTable, s.japanesePitch)),
        QStringLiteral(u"オウムの表示：") + choice(s.characterVisibility, u"常時", u"読み上げる時"),
        QStringLiteral(u"読み上げ開始メッセージ：") + choice(s.startMessage, u"なし", u"あり"),
        QStringLiteral(u"読み上げ終了メッセージ：") + choice(s.endMessage, u"なし", u"あり"),
        QStringLiteral(u"Esc送信：") + choice(s.sendEsc, u"しない", u"する"),
        johosb(QStringLiteral(u"単語単位："), checkBoxValue(ctx, QStringLiteral("slowly"), s.wordByWord)),
        johosb(QStringLiteral(u"'>'無視："), checkBoxValue(ctx, QStringLiteral("dainari"), s.ignoreQuoteMark)),
        QStringLiteral(u"読み上げ文字数：") + numText(s.charsPerRead),
        QStringLiteral(u"ﾌｧｲﾙ内のﾏｲﾅｽ記号列：") + choice(s.splitOnDashes, u"区切らない", u"区切る"),
    };
    return lines.join(lineBreak);
}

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
    if (index < 0 || index >= guideEntryCount)
        return;
    if (ctx.textBox)
        ctx.textBox->setText(guideText(ctx, index));
    ctx.state.helpMode = 1;
}
