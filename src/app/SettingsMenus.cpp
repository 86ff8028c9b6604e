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

QString keyText(std::u16string_view key)
{
    return QString::fromUtf16(key.data(), qsizetype(key.size()));
}

// The entries of a menu whose entry index is the stored value: as many as the key has values.
constexpr int entriesOf(std::u16string_view key)
{
    for (const NumberKey& k : numberKeys)
        if (k.key == key)
            return k.high + 1;
    return 0;
}

// Sets a setting whose menu entry is its value, stores it at once and gives the text
// box the focus back (with the Esc key press when that is set, the new value already
// counting). An index that no entry of the menu has changes nothing.
void choose(Context& ctx, int AppState::*setting, std::u16string_view key, int index)
{
    const NumberKey* k = numberKeyOf(key);
    if (!k || index < k->low || index > k->high)
        return;
    ctx.state.*setting = index;
    writeIniNum(ctx, keyText(key), index);
    text1Focus(ctx);
}

void focusTextBox(Context& ctx)
{
    if (ctx.textBox)
        ctx.textBox->setFocus();
}

// A ticked box is unticked, and its click handling runs as if the user had done it;
// an unticked one is left alone and runs nothing.
void untick(Context& ctx, const CheckBoxControl& box, void (*click)(Context&))
{
    if (checkBoxValue(ctx, box) == 0)
        return;
    if (ctx.view)
        ctx.view->setCheckBoxValue(QString::fromLatin1(box.name), 0);
    else
        ctx.state.*box.setting = 0;
    click(ctx);
}

struct ResetValue {
    int AppState::*setting;
    std::u16string_view key;
    int value;
};

// The reset stores these in this order. Its speeds and pitches are not the ones a first
// start uses (the voices' own): the foreign voice gets 80 and 150, the Japanese 130.
constexpr std::array<ResetValue, 11> resetValues = {{
    {&AppState::languageSetting,     u"言語",   lang::mixed},
    {&AppState::sendEsc,             u"ESC",    0},
    {&AppState::foreignSpeed,        u"speed",  2},
    {&AppState::foreignPitch,        u"pit",    3},
    {&AppState::japaneseSpeed,       u"speedj", 4},
    {&AppState::japanesePitch,       u"pitj",   0},
    {&AppState::endMessage,          u"gxis",   0},
    {&AppState::startMessage,        u"KAISI",  0},
    {&AppState::characterVisibility, u"PEEDY",  0},
    {&AppState::splitOnDashes,       u"区切",   0},
    {&AppState::charsPerRead,        u"文字数", 2000},
}};

// "初期化" after the user agreed. The balloon option, the arrow-key unit, the file
// selection's speech mode and last folder stay as they are, and the parrot is neither
// shown nor hidden.
void resetSettings(Context& ctx)
{
    AppState& s = ctx.state;
    s.lineSegmentEnd = 0;
    s.lineSegmentStart = 0;
    s.helpMode = 0;
    if (s.characterShown == 1)
        genieSUB(ctx, QStringLiteral("Stop"), QString(), QStringLiteral("settei"));
    untick(ctx, slowlyBox, slowly_Click);
    untick(ctx, dainariBox, dainari_Click);
    for (const ResetValue& r : resetValues) {
        s.*r.setting = r.value;
        writeIniNum(ctx, keyText(r.key), r.value);
    }
    showStatus(ctx);
    setCaption(ctx);
}

int charsPerReadEntry(const AppState& s)
{
    const auto* found = std::find(charsPerReadTable.begin(), charsPerReadTable.end(), s.charsPerRead);
    return found == charsPerReadTable.end() ? -1 : int(found - charsPerReadTable.begin());
}

} // namespace

int checkBoxValue(const Context& ctx, const CheckBoxControl& box)
{
    return ctx.view ? ctx.view->checkBoxValue(QString::fromLatin1(box.name)) : ctx.state.*box.setting;
}

void lingvo_Click(Context& ctx, int index)
{
    if (!isLanguageIndex(index))
        return;
    genieSUB(ctx, QStringLiteral("ID"), numText(languageIdOf(index)), QStringLiteral("lingvo"));
    AppState& s = ctx.state;
    if (s.languageSetting != index) {
        s.languageSetting = index;
        writeIniNum(ctx, keyText(u"言語"), index);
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
    writeIniNum(ctx, keyText(u"文字数"), ctx.state.charsPerRead);
}

void menuGspdT_Click(Context& ctx, int index)
{
    choose(ctx, &AppState::foreignSpeed, u"speed", index);
}

void menuGPItT_Click(Context& ctx, int index)
{
    choose(ctx, &AppState::foreignPitch, u"pit", index);
}

void menuJsdt_Click(Context& ctx, int index)
{
    choose(ctx, &AppState::japaneseSpeed, u"speedj", index);
}

void menuJpiT_Click(Context& ctx, int index)
{
    choose(ctx, &AppState::japanesePitch, u"pitj", index);
}

void peedyMN_Click(Context& ctx, int index)
{
    choose(ctx, &AppState::characterVisibility, u"PEEDY", index);
}

void kaisiMN_Click(Context& ctx, int index)
{
    choose(ctx, &AppState::startMessage, u"KAISI", index);
}

void owariMN_Click(Context& ctx, int index)
{
    choose(ctx, &AppState::endMessage, u"gxis", index);
}

void ESCMN_Click(Context& ctx, int index)
{
    choose(ctx, &AppState::sendEsc, u"ESC", index);
}

void menuS_Click(Context& ctx, int index)
{
    if (index == resetEntry && ctx.dialogs && ctx.dialogs->question(QStringLiteral(u"設定を初期値にしますか")))
        resetSettings(ctx);
    text1Focus(ctx);
}

void OptionY_Click(Context& ctx, int index)
{
    if (index < 0 || index >= arrowKeyUnitCount)
        return;
    AppState& s = ctx.state;
    s.stopFlag = 0;
    GenieLoad(ctx);
    // Straight to the character, past the command routine: the arrow keys read in
    // Japanese from here. The routine's record of the voice in force is left as it
    // was, so the next chunk reading sets its own voice again. A missing Japanese
    // voice is not this command's to report: the first Japanese utterance does.
    if (ctx.character)
        ctx.character->setLanguageId(languageId::japanese);
    focusTextBox(ctx);
    s.readUnit = index + 1;
}

void OPTF1_Click(Context& ctx, int index)
{
    if (index < 0 || index >= balloonOptionCount)
        return;
    ctx.state.balloonMode = index;
    focusTextBox(ctx);
}

// This box hands the focus back to the text box only while no Esc key press is set,
// unlike the quote-mark box below.
void slowly_Click(Context& ctx)
{
    ctx.state.wordByWord = checkBoxValue(ctx, slowlyBox);
    if (ctx.state.sendEsc == 0)
        text1Focus(ctx);
}

void dainari_Click(Context& ctx)
{
    ctx.state.ignoreQuoteMark = checkBoxValue(ctx, dainariBox);
    text1Focus(ctx);
}

const std::array<SettingsMenu, 10> settingsMenus = {{
    {"LINgvo", lang::count, lingvo_Click, [](const AppState& s) { return s.languageSetting; }},
    {"mojiMN", int(charsPerReadTable.size()), mojiMN_Click, charsPerReadEntry},
    {"menuGspdT", entriesOf(u"speed"), menuGspdT_Click, [](const AppState& s) { return s.foreignSpeed; }},
    {"menuGPItT", entriesOf(u"pit"), menuGPItT_Click, [](const AppState& s) { return s.foreignPitch; }},
    {"menuJsdt", entriesOf(u"speedj"), menuJsdt_Click, [](const AppState& s) { return s.japaneseSpeed; }},
    {"menuJpiT", entriesOf(u"pitj"), menuJpiT_Click, [](const AppState& s) { return s.japanesePitch; }},
    {"peedyMN", entriesOf(u"PEEDY"), peedyMN_Click, [](const AppState& s) { return s.characterVisibility; }},
    {"kaisiMN", entriesOf(u"KAISI"), kaisiMN_Click, [](const AppState& s) { return s.startMessage; }},
    {"owariMN", entriesOf(u"gxis"), owariMN_Click, [](const AppState& s) { return s.endMessage; }},
    {"ESCMN", entriesOf(u"ESC"), ESCMN_Click, [](const AppState& s) { return s.sendEsc; }},
}};
