#pragma once

#include "base/AppState.h"
#include "base/Languages.h"
#include "base/Tables.h"

#include <QString>
#include <array>
#include <string_view>
#include <type_traits>
#include <vector>

// A field of the state as the settings file, the menus and the report see it: a number
// (a flag 0 or 1, a choice by its index).
struct SettingField {
    int (*get)(const AppState&);
    void (*set)(AppState&, int);
};

template <auto field>
inline constexpr SettingField asNumber = {
    [](const AppState& s) { return static_cast<int>(s.*field); },
    [](AppState& s, int value) { s.*field = static_cast<std::remove_cvref_t<decltype(s.*field)>>(value); },
};

// How the settings report ("設定状況") shows a setting's value.
enum class ReportForm {
    language, // the language's name
    speed,    // the speed table's entry, "標準" for the voice's own
    pitch,    // the pitch table's entry, likewise
    choice,   // one text for 0, another for any other value
    number,   // the number itself
    checkBox, // the box's state as the window shows it
};

// One setting: where it lives in memory, how the settings file stores it, which of the
// window's controls sets it, what the reset "初期化" makes of it and how the settings
// report shows it. Whatever reads, stores, offers, resets or reports the settings loops
// over the table below, so each fact about a setting is written here once.
struct Setting {
    std::u16string_view key = {}; // in the settings file; empty for a check box, which lives in memory only
    SettingField field;
    int defaultValue = 0; // what a first start has, and what a missing or unusable stored value gives
    int low = 0;          // the values the file may hold and the menu offers
    int high = 1;
    const char* control = nullptr;   // the window's menu of its values, or its check box
    const char* checkItem = nullptr; // a check item of the settings menu that turns it on (1) and off (0)
    int resetStep = 0;             // the reset's n-th step (1 first); 0 when the reset leaves it
    int resetValue = 0;
    int reportLine = 0; // its line in the settings report (1 first); 0 when the report leaves it out
    std::u16string_view reportLabel = {};
    ReportForm reportForm = ReportForm::number;
    std::u16string_view whenZero = {}; // for ReportForm::choice
    std::u16string_view otherwise = {};

    QString keyText() const { return QString::fromUtf16(key.data(), qsizetype(key.size())); }
    int valueIn(const AppState& s) const { return field.get(s); }
    void setIn(AppState& s, int value) const { field.set(s, value); }
    constexpr bool stored() const { return !key.empty(); }
};

// In the order of the window's settings menus. The reset's speeds and pitches are not
// the ones a first start uses (the voices' own): the foreign voice gets 80 and 150, the
// Japanese 130.
inline constexpr std::array<Setting, 18> settingsTable = {{
    {.key = u"言語", .field = asNumber<&AppState::languageSetting>, .defaultValue = lang::mixed, .high = lang::count - 1,
     .control = "LINgvo", .resetStep = 3, .resetValue = lang::mixed,
     .reportLine = 1, .reportLabel = u"対象言語：", .reportForm = ReportForm::language},
    {.key = u"文字数", .field = asNumber<&AppState::charsPerRead>, .defaultValue = 2000, .low = 500, .high = 5000,
     .control = "mojiMN", .resetStep = 13, .resetValue = 2000,
     .reportLine = 12, .reportLabel = u"読み上げ文字数：", .reportForm = ReportForm::number},
    {.key = u"speed", .field = asNumber<&AppState::foreignSpeed>, .high = tables::lastSpeedIndex,
     .control = "menuGspdT", .resetStep = 5, .resetValue = 2,
     .reportLine = 2, .reportLabel = u"外国語速度：", .reportForm = ReportForm::speed},
    {.key = u"pit", .field = asNumber<&AppState::foreignPitch>, .high = tables::lastPitchMenuIndex,
     .control = "menuGPItT", .resetStep = 6, .resetValue = 3,
     .reportLine = 3, .reportLabel = u"外国語ピッチ：", .reportForm = ReportForm::pitch},
    {.key = u"speedj", .field = asNumber<&AppState::japaneseSpeed>, .high = tables::lastSpeedIndex,
     .control = "menuJsdt", .resetStep = 7, .resetValue = 4,
     .reportLine = 4, .reportLabel = u"日本語速度：", .reportForm = ReportForm::speed},
    {.key = u"pitj", .field = asNumber<&AppState::japanesePitch>, .high = tables::lastPitchMenuIndex,
     .control = "menuJpiT", .resetStep = 8, .resetValue = 0,
     .reportLine = 5, .reportLabel = u"日本語ピッチ：", .reportForm = ReportForm::pitch},
    {.key = u"PEEDY", .field = asNumber<&AppState::characterVisibility>,
     .control = "peedyMN", .resetStep = 11, .resetValue = 0,
     .reportLine = 6, .reportLabel = u"オウムの表示：", .reportForm = ReportForm::choice,
     .whenZero = u"常時", .otherwise = u"読み上げる時"},
    {.key = u"KAISI", .field = asNumber<&AppState::startMessage>,
     .control = "kaisiMN", .resetStep = 10, .resetValue = 0,
     .reportLine = 7, .reportLabel = u"読み上げ開始メッセージ：", .reportForm = ReportForm::choice,
     .whenZero = u"なし", .otherwise = u"あり"},
    {.key = u"gxis", .field = asNumber<&AppState::endMessage>, .defaultValue = 1,
     .control = "owariMN", .resetStep = 9, .resetValue = 0,
     .reportLine = 8, .reportLabel = u"読み上げ終了メッセージ：", .reportForm = ReportForm::choice,
     .whenZero = u"なし", .otherwise = u"あり"},
    {.key = u"ESC", .field = asNumber<&AppState::sendEsc>,
     .control = "ESCMN", .resetStep = 4, .resetValue = 0,
     .reportLine = 9, .reportLabel = u"Esc送信：", .reportForm = ReportForm::choice,
     .whenZero = u"しない", .otherwise = u"する"},
    // Its menu "ﾏｲﾅｽ記号列" belongs to the file menu, which shows it as a check mark.
    {.key = u"区切", .field = asNumber<&AppState::splitOnDashes>,
     .resetStep = 12, .resetValue = 0,
     .reportLine = 13, .reportLabel = u"ﾌｧｲﾙ内のﾏｲﾅｽ記号列：", .reportForm = ReportForm::choice,
     .whenZero = u"区切らない", .otherwise = u"区切る"},
    // How the file-selection window says where it is; set in that window's own menu.
    {.key = u"mesflg", .field = asNumber<&AppState::listSpeechMode>, .defaultValue = 1, .high = 2},
    // The check boxes "単語単位(&V)" and ">無視(&Q)": the session's only, unticked by the reset first.
    {.field = asNumber<&AppState::wordByWord>, .control = "slowly", .resetStep = 1,
     .reportLine = 10, .reportLabel = u"単語単位：", .reportForm = ReportForm::checkBox},
    {.field = asNumber<&AppState::ignoreQuoteMark>, .control = "dainari", .resetStep = 2,
     .reportLine = 11, .reportLabel = u"'>'無視：", .reportForm = ReportForm::checkBox},
    // "漢字の読みを添える", a check item of the settings menu: the arrow keys' character unit
    // says a kanji with its readings. The reset leaves it as it is.
    {.key = u"kanjiyomi", .field = asNumber<&AppState::kanjiReadings>, .checkItem = "kanjiyomi",
     .reportLine = 14, .reportLabel = u"漢字の読み：", .reportForm = ReportForm::choice,
     .whenZero = u"添えない", .otherwise = u"添える"},
    // "区切りの終わりで次へ", a check item of the settings menu: Read and Continue at the end
    // of a block of a text file show the next block and read on, so that a whole file is
    // read without the block menu. Off, as a first start has it, the block ends the
    // reading; the reset leaves it as it is.
    {.key = u"区切次", .field = asNumber<&AppState::nextBlockAtEnd>, .checkItem = "kugiriTugi",
     .reportLine = 15, .reportLabel = u"区切りの終わりで次へ：", .reportForm = ReportForm::choice,
     .whenZero = u"しない", .otherwise = u"する"},
    // "読んでいる所を表示", a check item of the settings menu: the words being said are marked
    // in the text box. On at a first start; the reset leaves it as it is.
    {.key = u"hyouji", .field = asNumber<&AppState::showReadingPlace>, .defaultValue = 1, .checkItem = "hyouji",
     .reportLine = 16, .reportLabel = u"読んでいる所の表示：", .reportForm = ReportForm::choice,
     .whenZero = u"しない", .otherwise = u"する"},
    // "スクリーンリーダー対応": 0 by itself when a screen reader runs on the desktop, 1 always,
    // 2 never. The reset leaves it as it is.
    {.key = u"screenreader", .field = asNumber<&AppState::screenReaderSetting>, .high = 2, .control = "srMN"},
}};

// The one text key: the folder (or file) last used in the file selection.
inline constexpr std::u16string_view lastFolderKey = u"zenkai";

// The row of a stored setting, or nullptr.
const Setting* settingOf(std::u16string_view key);

// The row of the setting a window control sets (its menu or check box), found while
// compiling: a control that the table does not name does not compile.
consteval const Setting& settingSetBy(std::string_view control)
{
    for (const Setting& s : settingsTable)
        if (s.control && std::string_view(s.control) == control)
            return s;
    throw "no setting is set by this control";
}

// The row of the setting a check item of the settings menu turns on and off.
consteval const Setting& settingTickedBy(std::string_view item)
{
    for (const Setting& s : settingsTable)
        if (s.checkItem && std::string_view(s.checkItem) == item)
            return s;
    throw "no setting is ticked by this item";
}

// The rows that have a place in the order `place` gives (Setting::resetStep or
// Setting::reportLine), in that order.
std::vector<const Setting*> settingsInOrder(int Setting::*place);
