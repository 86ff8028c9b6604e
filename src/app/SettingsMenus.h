#pragma once

#include "base/Settings.h"

#include <array>
#include <vector>

struct Context;

// The commands of the main window that change a setting: the language, characters
// per read, speed, pitch, parrot, start and end message and Esc menus, the reset, the
// arrow-key unit and balloon options and the two check boxes. Each menu stores its
// setting the moment it changes; nothing is saved at the end. The options and check
// boxes live in memory only and start afresh at every start. Most commands end by
// giving the text box the focus (text1Focus, with its Esc key press when set).

// What the entries of the characters-per-read menu set. From the third entry on it is
// not the number in the caption: "1500" sets 2000, "3000 " sets 5000.
inline constexpr std::array<int, 6> charsPerReadTable = {500, 1000, 2000, 3000, 4000, 5000};

// The language menu: requests the language's voice; stores "言語" only when the
// language changed, but rebuilds the caption either way.
void lingvo_Click(Context& ctx, int index);
// Characters per read: stops the character first, so that no chunk changes its
// length under a running reading.
void mojiMN_Click(Context& ctx, int index);
// A menu whose entry is the setting's value: sets it, stores it at once and gives the
// text box the focus back (with the Esc key press when that is set, the new value
// already counting). An index that no entry of the menu has changes nothing.
void chooseSetting(Context& ctx, const Setting& setting, int index);

// Speed and pitch of the foreign and the Japanese voice: the entry is the table index.
inline void menuGspdT_Click(Context& ctx, int index) { chooseSetting(ctx, settingSetBy("menuGspdT"), index); }
inline void menuGPItT_Click(Context& ctx, int index) { chooseSetting(ctx, settingSetBy("menuGPItT"), index); }
inline void menuJsdt_Click(Context& ctx, int index) { chooseSetting(ctx, settingSetBy("menuJsdt"), index); }
inline void menuJpiT_Click(Context& ctx, int index) { chooseSetting(ctx, settingSetBy("menuJpiT"), index); }
// The parrot always shown (0) or only while reading (1); takes effect at the next
// reading or Stop, not at once.
inline void peedyMN_Click(Context& ctx, int index) { chooseSetting(ctx, settingSetBy("peedyMN"), index); }
// The start and end messages, and the Esc key press when a reading opens.
inline void kaisiMN_Click(Context& ctx, int index) { chooseSetting(ctx, settingSetBy("kaisiMN"), index); }
inline void owariMN_Click(Context& ctx, int index) { chooseSetting(ctx, settingSetBy("owariMN"), index); }
inline void ESCMN_Click(Context& ctx, int index) { chooseSetting(ctx, settingSetBy("ESCMN"), index); }
// A check item of the settings menu: turns its setting on or off, stores it at once and
// gives the text box the focus back.
void toggleSetting(Context& ctx, const Setting& setting);
// "漢字の読みを添える": the character unit of the arrow keys says a kanji with its readings.
inline void kanjiyomi_Click(Context& ctx) { toggleSetting(ctx, settingTickedBy("kanjiyomi")); }
// "区切りの終わりで次へ": Read and Continue go on from the end of a block into the next.
inline void kugiriTugi_Click(Context& ctx) { toggleSetting(ctx, settingTickedBy("kugiriTugi")); }
// "読んでいる所を表示": the words being said marked in the text box; turned off, the mark goes at once.
inline void hyouji_Click(Context& ctx) { toggleSetting(ctx, settingTickedBy("hyouji")); }
// "スクリーンリーダー対応": 0 by itself when a screen reader runs, 1 always, 2 never.
// Stored at once; the mode in force follows at once.
void srMN_Click(Context& ctx, int index);
// The mode beside a screen reader in force, from the setting and whether a screen reader
// runs: the window is told when it changes.
void updateScreenReaderMode(Context& ctx);
// A screen reader started or ended on the desktop.
void noteScreenReaderRunning(Context& ctx, bool running);
// The settings menu's own entries; 8 is the reset "初期化", which asks first.
void menuS_Click(Context& ctx, int index);
// The arrow-key unit: 0 character, 1 word, 2 sentence. Opens a reading and sets the
// Japanese voice at once, ready for the arrow keys.
void OptionY_Click(Context& ctx, int index);
// The balloon shows the source text (0) or the converted text (1).
void OPTF1_Click(Context& ctx, int index);
// The check boxes "単語単位(&V)" and ">無視(&Q)": take the box's new state.
void slowly_Click(Context& ctx);
void dainari_Click(Context& ctx);

// The settings menu's entry "初期化".
inline constexpr int resetEntry = 8;

// The arrow-key units of OptionY: ReadUnit::character, word, sentence.
inline constexpr int arrowKeyUnitCount = 3;
// The balloon options of OPTF1: the source text, the converted text.
inline constexpr int balloonOptionCount = 2;

// The two check boxes, rows of the settings table named by the window's name for each.
inline constexpr const Setting& slowlyBox = settingSetBy("slowly");
inline constexpr const Setting& dainariBox = settingSetBy("dainari");

// A check box's state as the window shows it (0 unticked, 1 ticked); without a
// window, the setting it sets stands in.
int checkBoxValue(const Context& ctx, const Setting& box);

// What an entry of a settings menu does: a menu whose entry index is the value chooses
// it; the language and characters-per-read menus run their own commands.
struct MenuChoice {
    const Setting* setting;
    void operator()(Context& ctx, int index) const;
};

// The entry that shows the value in force, -1 when no entry does.
struct MenuValue {
    const Setting* setting;
    int operator()(const AppState& s) const;
};

// A menu whose entries name the values of one setting, for the window: the entries are
// named entry + "(0)", entry + "(1)"..., `click` is their command and `current` the
// entry that shows the value in force. One for each setting of the table with a menu,
// in the table's order.
struct SettingsMenu {
    const char* entry;
    int entryCount;
    MenuChoice click;
    MenuValue current;
};
extern const std::array<SettingsMenu, 11> settingsMenus;

// The settings that a check item of the settings menu turns on and off, in the table's
// order, for the window.
std::vector<const Setting*> settingsWithCheckItems();
