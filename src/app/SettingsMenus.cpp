#include "app/SettingsMenus.h"

#include "base/Context.h"
#include "base/Ini.h"
#include "base/Languages.h"
#include "base/Text.h"
#include "platform/Character.h"
#include "platform/Dialogs.h"
#include "platform/MainView.h"
#include "platform/TextBox.h"
#include "reading/ReadCommand.h"
#include "reading/WindowStatus.h"
#include "speech/Bracket.h"
#include "speech/Genie.h"

#include <algorithm>

namespace {

constexpr const Setting& languageRow = settingSetBy("LINgvo");
constexpr const Setting& charsPerReadRow = settingSetBy("mojiMN");
constexpr const Setting& screenReaderRow = settingSetBy("srMN");

void focusTextBox(Context& ctx)
{
    ctx.textBox->setFocus();
}

// A ticked box is unticked, and its click handling runs as if the user had done it;
// an unticked one is left alone and runs nothing.
void untick(Context& ctx, const Setting& box)
{
    if (checkBoxValue(ctx, box) == 0)
        return;
    ctx.view->setCheckBoxValue(QString::fromLatin1(box.control), 0);
    if (&box == &slowlyBox)
        slowly_Click(ctx);
    else
        dainari_Click(ctx);
}

// One step of the reset: a check box is unticked, a stored setting gets its reset value
// and is stored.
void resetSetting(Context& ctx, const Setting& setting)
{
    if (!setting.stored()) {
        untick(ctx, setting);
        return;
    }
    setting.setIn(ctx.state, setting.resetValue);
    writeIniNum(ctx, setting.keyText(), setting.resetValue);
}

// "初期化" after the user agreed. The balloon option, the arrow-key unit, the file
// selection's speech mode and last folder stay as they are, and the parrot is neither
// shown nor hidden.
void resetSettings(Context& ctx)
{
    AppState& s = ctx.state;
    s.lineSegmentEnd = 0;
    s.lineSegmentStart = 0;
    s.helpMode = false;
    if (s.characterShown)
        genieSUB(ctx, QStringLiteral("Stop"), QString(), QStringLiteral("settei"));
    for (const Setting* setting : settingsInOrder(&Setting::resetStep))
        resetSetting(ctx, *setting);
    showStatus(ctx);
    setCaption(ctx);
}

int charsPerReadEntry(const AppState& s)
{
    const auto* found = std::find(charsPerReadTable.begin(), charsPerReadTable.end(), s.charsPerRead);
    return found == charsPerReadTable.end() ? -1 : int(found - charsPerReadTable.begin());
}

constexpr std::size_t menuCount()
{
    std::size_t count = 0;
    for (const Setting& s : settingsTable)
        count += s.stored() && s.control ? 1 : 0;
    return count;
}

constexpr int entryCountOf(const Setting& setting)
{
    return &setting == &charsPerReadRow ? int(charsPerReadTable.size()) : setting.high + 1;
}

constexpr std::array<SettingsMenu, menuCount()> menusOfTheTable()
{
    std::array<SettingsMenu, menuCount()> menus{};
    std::size_t next = 0;
    for (const Setting& s : settingsTable)
        if (s.stored() && s.control)
            menus[next++] = {s.control, entryCountOf(s), {&s}, {&s}};
    return menus;
}

} // namespace

void chooseSetting(Context& ctx, const Setting& setting, int index)
{
    if (index < setting.low || index > setting.high)
        return;
    setting.setIn(ctx.state, index);
    writeIniNum(ctx, setting.keyText(), index);
    text1Focus(ctx);
}

int checkBoxValue(const Context& ctx, const Setting& box)
{
    return ctx.view->checkBoxValue(QString::fromLatin1(box.control));
}

void MenuChoice::operator()(Context& ctx, int index) const
{
    if (setting == &languageRow)
        lingvo_Click(ctx, index);
    else if (setting == &charsPerReadRow)
        mojiMN_Click(ctx, index);
    else if (setting == &screenReaderRow)
        srMN_Click(ctx, index);
    else
        chooseSetting(ctx, *setting, index);
}

int MenuValue::operator()(const AppState& s) const
{
    return setting == &charsPerReadRow ? charsPerReadEntry(s) : setting->valueIn(s);
}

void lingvo_Click(Context& ctx, int index)
{
    if (!isLanguageIndex(index))
        return;
    genieSUB(ctx, QStringLiteral("ID"), numText(languageIdOf(index)), QStringLiteral("lingvo"));
    AppState& s = ctx.state;
    if (s.languageSetting != index) {
        s.languageSetting = index;
        writeIniNum(ctx, languageRow.keyText(), index);
    }
    setCaption(ctx);
}

void mojiMN_Click(Context& ctx, int index)
{
    if (index < 0 || index >= int(charsPerReadTable.size()))
        return;
    chushiSub(ctx);
    ctx.state.charsPerRead = charsPerReadTable[std::size_t(index)];
    showStatus(ctx);
    writeIniNum(ctx, charsPerReadRow.keyText(), ctx.state.charsPerRead);
}

void toggleSetting(Context& ctx, const Setting& setting)
{
    const bool on = setting.valueIn(ctx.state) == 0;
    setting.setIn(ctx.state, on ? 1 : 0);
    writeIniNum(ctx, setting.keyText(), on ? 1 : 0);
    if (!ctx.state.showReadingPlace) // the mark of the words being said goes at once
        ctx.textBox->setHighlight(0, 0);
    text1Focus(ctx);
}

std::vector<const Setting*> settingsWithCheckItems()
{
    std::vector<const Setting*> rows;
    for (const Setting& s : settingsTable)
        if (s.checkItem)
            rows.push_back(&s);
    return rows;
}

void menuS_Click(Context& ctx, int index)
{
    if (index == resetEntry && ctx.dialogs->question(QStringLiteral(u"設定を初期値にしますか")))
        resetSettings(ctx);
    text1Focus(ctx);
}

void OptionY_Click(Context& ctx, int index)
{
    if (index < 0 || index >= arrowKeyUnitCount)
        return;
    AppState& s = ctx.state;
    s.stopFlag = false;
    GenieLoad(ctx);
    // Straight to the character, past the command routine: the arrow keys read in
    // Japanese from here. The routine's record of the voice in force is left as it
    // was, so the next chunk reading sets its own voice again. A missing Japanese
    // voice is not this command's to report: the first Japanese utterance does.
    ctx.character->setLanguageId(languageId::japanese);
    focusTextBox(ctx);
    s.readUnit = static_cast<ReadUnit>(index + 1); // the units follow the chunk in order
}

void OPTF1_Click(Context& ctx, int index)
{
    if (index < 0 || index >= balloonOptionCount)
        return;
    ctx.state.balloonMode = static_cast<BalloonMode>(index);
    focusTextBox(ctx);
}

// This box hands the focus back to the text box only while no Esc key press is set,
// unlike the quote-mark box below.
void slowly_Click(Context& ctx)
{
    ctx.state.wordByWord = checkBoxValue(ctx, slowlyBox);
    if (!ctx.state.sendEsc)
        text1Focus(ctx);
}

void dainari_Click(Context& ctx)
{
    ctx.state.ignoreQuoteMark = checkBoxValue(ctx, dainariBox);
    text1Focus(ctx);
}

void srMN_Click(Context& ctx, int index)
{
    chooseSetting(ctx, screenReaderRow, index);
    updateScreenReaderMode(ctx);
}

void updateScreenReaderMode(Context& ctx)
{
    AppState& s = ctx.state;
    const bool on = s.screenReaderSetting == ScreenReaderSetting::on
                    || (s.screenReaderSetting == ScreenReaderSetting::automatic && s.screenReaderRunning);
    if (on == s.screenReader)
        return;
    s.screenReader = on;
    ctx.view->setScreenReaderMode(on);
}

void noteScreenReaderRunning(Context& ctx, bool running)
{
    ctx.state.screenReaderRunning = running;
    updateScreenReaderMode(ctx);
}

const std::array<SettingsMenu, 11> settingsMenus = menusOfTheTable();
