/*
 * Describes the main window as constant tables read by name. controls lists every button, frame,
 * option, check box, label, status box and the text box with its rectangle. menus lists the menu
 * bar as a flat sequence whose entries point to their parent menu by name. Two small name-to-text
 * tables give screen-reader names and descriptions. Everything is constexpr, so spokenIn lookups
 * can run at compile time, and entries are tied together only by matching strings: a frame, buddy
 * or parent must be spelled exactly as the entry it refers to.
 */
#pragma once

#include <array>
#include <string_view>

// The main window's controls and menus as data: names, captions (blanks and
// half-width kana are part of them), positions and sizes in twips (15 twips are
// one pixel at 96 dpi), relative to the window's client area or to the frame
// that holds them.
namespace formLayout {

// Converting to pixels divides by this: the text box's 9200 by 4100 twips is about 613 by 273
// pixels, and the usual 255-twip button height is 17 pixels. Values such as 9200 are not multiples
// of 15, so pixel sizes are fractional before any rounding.
inline constexpr int twipsPerPixel = 15;

// The kind alone says which widget an entry of controls is, since names are not examined. Frame
// entries hold others through their name, only Label entries carry a buddy, and StatusBox and
// TextBox entries have empty captions.
enum class Kind { Button, Frame, Option, Check, Label, StatusBox, TextBox };

// A plain aggregate of pointers to string literals, so the table can be constexpr and needs no
// storage beyond the literals; nothing here is owned.
struct Control {
    Kind kind;
    // Unique within controls, and the key by which frame, buddy, spokenNames and statusMeanings
    // refer to a control. Options of one frame share a stem and differ by the number in
    // parentheses, as OPTF1(0) and OPTF1(1) do.
    const char* name;
    // UTF-16 text with & before the mnemonic letter, as in 読む(&Y); an empty string for status
    // boxes and the text box.
    const char16_t* caption;
    // Must equal the name of a Frame entry. When set, left and top count from the frame's corner:
    // OPTF1(0) at 120,240 inside Fukidasi at 3840,0 sits at 3960,240 in the client area.
    const char* frame; // the frame that holds the control, or nullptr
    // Twips. Text1's 9200 by 4100 is the same size sizeWindow sets from a 9600 by 6300 window
    // (9600 − 400 and 6300 − 2200), so the two must be changed together to agree. The row's last
    // button, CommandRIGHT, ends at 9315 + 255 = 9570, inside the 9600 width.
    int left, top, width, height;
    // Only Label entries set it, and each label's left plus width equals its box's left: Label2 at
    // 120 with width 600 ends at 720, where textV starts, and skptL's 1815 + 720 = 2535 is skptV's
    // left.
    const char* buddy; // a label's status box, or nullptr
};

// In tab order. The labels have no size of their own: each reaches to its box. The
// status boxes of the text's length, the reading start and the length read are wide
// enough for eight digits (a text of tens of millions of characters).
inline constexpr std::array controls = {
    Control{Kind::Button,    "pst",          u"消去(&D)・貼付",             nullptr,    120,  120, 1380, 255, nullptr},
    Control{Kind::Button,    "hen",          u"読む(&Y)",                   nullptr,   1680,  120,  900, 255, nullptr},
    Control{Kind::Button,    "modosu",       u"続き(&N)",                   nullptr,   2760,  120,  765, 255, nullptr},
    Control{Kind::Check,     "slowly",       u"単語単位(&V)",               nullptr,    240,  480, 1300, 200, nullptr},
    Control{Kind::Check,     "dainari",      u">無視(&Q)",                  nullptr,   1800,  480, 1200, 200, nullptr},
    Control{Kind::Frame,     "Fukidasi",     u"吹き出し",                   nullptr,   3840,    0, 1815, 615, nullptr},
    Control{Kind::Option,    "OPTF1(0)",     u"原文",                       "Fukidasi", 120,  240,  735, 285, nullptr},
    Control{Kind::Option,    "OPTF1(1)",     u"変換後",                     "Fukidasi", 840,  240,  900, 265, nullptr},
    Control{Kind::Frame,     "Frame1",       u"左右矢印キーでの読み上げ",   nullptr,   5760,    0, 3135, 615, nullptr},
    Control{Kind::Option,    "OptionY(0)",   u"文字(&M)",                   "Frame1",   120,  240, 1020, 180, nullptr},
    Control{Kind::Option,    "OptionY(1)",   u"単語(&T)",                   "Frame1",  1200,  240,  900, 255, nullptr},
    Control{Kind::Option,    "OptionY(2)",   u"文(&B)",                     "Frame1",  2160,  240,  825, 255, nullptr},
    Control{Kind::Label,     "Label2",       u"文字数",                     nullptr,    120,  885,  600, 240, "textV"},
    Control{Kind::StatusBox, "textV",        u"",                           nullptr,    720,  840, 1065, 270, nullptr},
    Control{Kind::Label,     "skptL",        u"開始位置",                   nullptr,   1815,  885,  720, 240, "skptV"},
    Control{Kind::StatusBox, "skptV",        u"",                           nullptr,   2535,  840, 1065, 270, nullptr},
    Control{Kind::Label,     "Label1",       u"読み上げ文字数",             nullptr,   3630,  885, 1260, 240, "readszV"},
    Control{Kind::StatusBox, "readszV",      u"",                           nullptr,   4890,  840, 1065, 270, nullptr},
    Control{Kind::Label,     "Label3",       u"設定値",                     nullptr,   5985,  885,  540, 240, "mojisuV"},
    Control{Kind::StatusBox, "mojisuV",      u"",                           nullptr,   6525,  840,  615, 240, nullptr},
    Control{Kind::Button,    "Chushi",       u"中止(&A)",                   nullptr,   7170,  840,  735, 255, nullptr},
    // The pause beside Stop; the arrow buttons, which hold one arrow each, narrower to make
    // room for it in the window's width.
    Control{Kind::Button,    "Ichiji",       u"一時停止(&P)",               nullptr,   7935,  840, 1080, 255, nullptr},
    Control{Kind::Button,    "CommandLEFT",  u"←",                         nullptr,   9045,  840,  255, 255, nullptr},
    Control{Kind::Button,    "CommandRIGHT", u"→ ",                        nullptr,   9315,  840,  255, 255, nullptr},
    Control{Kind::TextBox,   "Text1",        u"",                           nullptr,    120, 1320, 9200, 4100, nullptr},
};

// What a screen reader calls a control whose caption does not say what it is for: the
// arrow buttons show an arrow, and "設定値" does not say which setting.
struct SpokenName {
    // Must match a Control name exactly; spokenIn compares the whole string.
    const char* name;
    // In spokenNames it stands in for the caption; in statusMeanings it describes what the box
    // shows.
    const char16_t* spoken;
};
// mojisuV appears here and in statusMeanings, so its spoken name and its description are separate
// texts. Only the first entry with a given name is ever found, so a duplicate further down has no
// effect.
inline constexpr std::array spokenNames = {
    SpokenName{"CommandLEFT",  u"前を読む"},
    SpokenName{"CommandRIGHT", u"次を読む"},
    SpokenName{"mojisuV",      u"設定値（1回に読む文字数）"},
};

// What each status box counts, as a screen reader describes it.
inline constexpr std::array statusMeanings = {
    SpokenName{"textV",   u"テキスト全体の文字数"},
    SpokenName{"skptV",   u"次に読み始める位置"},
    SpokenName{"readszV", u"前回読み上げた文字数"},
    SpokenName{"mojisuV", u"1回に読み上げる文字数の設定"},
};

// One lookup for both tables; n comes from the array's type, so adding an entry needs no other
// change.
template <std::size_t n>
constexpr const char16_t* spokenIn(const std::array<SpokenName, n>& table, std::string_view name)
{
    // A linear scan in table order. Each stored name is turned into a string_view for the
    // comparison, so every name in a table must be non-null.
    for (const SpokenName& s : table)
        if (name == s.name)
            return s.spoken;
    // Returned when no entry matches; spokenName passes it on to mean the caption is the control's
    // name.
    return nullptr;
}

// The control's name for screen readers, or nullptr when its caption is its name.
constexpr const char16_t* spokenName(std::string_view name)
{
    // nullptr for every control but the three listed: spokenName("hen") is nullptr, and the
    // caption 読む(&Y) is what a screen reader says.
    return spokenIn(spokenNames, name);
}

// For the four status boxes, what the number in them counts; unlike spokenName it never returns
// nullptr.
constexpr const char16_t* statusMeaning(std::string_view name)
{
    const char16_t* meaning = spokenIn(statusMeanings, name);
    // An unknown name gives an empty UTF-16 string, so the result can be used as text without a
    // null check; an empty result does not tell an unlisted control from a listed one.
    return meaning ? meaning : u"";
}

// One menu or menu item; the tree is rebuilt from parent names, which works because each parent
// appears before its entries.
struct MenuEntry {
    // Unique across menus, since parent fields refer to it. The items of one submenu share a stem
    // with an index in parentheses: the speed menus run from 0 to 11, twelve items, and the pitch
    // menus from 0 to 6, seven items, each beginning with 標準.
    const char* name;
    // May be empty: the eight saikinMN slots, whose text is made as the File menu opens, and fkMB,
    // a top-level menu with no caption.
    const char16_t* caption;
    // Must be the name of an earlier entry whose submenu is true; bar marks an entry of the menu
    // bar itself.
    const char* parent;   // nullptr for the menu bar
    // Only F1, F2 and F3 under fkMB have one, written as the key's name, such as "F1".
    const char* shortcut; // a key sequence, or nullptr
    // True for menus that hold entries, including nested ones such as kugiriM inside fileM and
    // srMB inside the settings menu; false for items that run a command.
    bool submenu;
    // The starting visibility. False only for the eight saikinMN slots, the mesflgMB submenu and
    // testMB; Startup later calls setTestMenuVisible with what showsTestMenu finds in the
    // program's folder.
    bool visible;
};

// An alias for nullptr, so that top-level entries read as bar in the parent column; comparing a
// parent with bar is comparing it with nullptr.
inline constexpr const char* bar = nullptr;

// The menu bar in order, each menu followed by its entries.
inline constexpr std::array menus = {
    MenuEntry{"fileM",        u"ﾌｧｲﾙ(&F)",                    bar,            nullptr, true,  true},
    MenuEntry{"hiraku",       u"開く(ｺﾓﾝﾀﾞｲｱﾛｸﾞﾎﾞｯｸｽ)",       "fileM",        nullptr, false, true},
    MenuEntry{"hiraku2",      u"開く(音声対応)",              "fileM",        nullptr, false, true},
    // The files used last, the latest first; their captions are made as the File menu opens.
    MenuEntry{"saikinM",      u"最近使ったファイル",          "fileM",        nullptr, true,  true},
    MenuEntry{"saikinMN(0)",  u"",                            "saikinM",      nullptr, false, false},
    MenuEntry{"saikinMN(1)",  u"",                            "saikinM",      nullptr, false, false},
    MenuEntry{"saikinMN(2)",  u"",                            "saikinM",      nullptr, false, false},
    MenuEntry{"saikinMN(3)",  u"",                            "saikinM",      nullptr, false, false},
    MenuEntry{"saikinMN(4)",  u"",                            "saikinM",      nullptr, false, false},
    MenuEntry{"saikinMN(5)",  u"",                            "saikinM",      nullptr, false, false},
    MenuEntry{"saikinMN(6)",  u"",                            "saikinM",      nullptr, false, false},
    MenuEntry{"saikinMN(7)",  u"",                            "saikinM",      nullptr, false, false},
    MenuEntry{"readN",        u"続きを表示(&N)",              "fileM",        nullptr, false, true},
    MenuEntry{"FLbango",      u"番号を入力して表示",          "fileM",        nullptr, false, true},
    MenuEntry{"kugiriM",      u"ﾏｲﾅｽ記号列",                  "fileM",        nullptr, true,  true},
    MenuEntry{"kugiri(0)",    u"区切らない",                  "kugiriM",      nullptr, false, true},
    MenuEntry{"kugiri(1)",    u"区切る",                      "kugiriM",      nullptr, false, true},
    MenuEntry{"onseiHozon",   u"音声ファイルに保存(&W)...",   "fileM",        nullptr, false, true},
    MenuEntry{"fimigi(0)",    u"終了(&X)",                    "fileM",        nullptr, false, true},

    MenuEntry{"kotoba",       u"言語（&L）",                  bar,            nullptr, true,  true},
    MenuEntry{"LINgvo(0)",    u"日本語・ｴｽﾍﾟﾗﾝﾄ(&N)",         "kotoba",       nullptr, false, true},
    MenuEntry{"LINgvo(1)",    u"日本語(&J)",                  "kotoba",       nullptr, false, true},
    MenuEntry{"LINgvo(2)",    u"エスペラント(&E)",            "kotoba",       nullptr, false, true},
    MenuEntry{"LINgvo(3)",    u"イタリア語(&I)",              "kotoba",       nullptr, false, true},
    MenuEntry{"LINgvo(4)",    u"英語(&A)",                    "kotoba",       nullptr, false, true},
    MenuEntry{"LINgvo(5)",    u"ドイツ語",                    "kotoba",       nullptr, false, true},
    MenuEntry{"LINgvo(6)",    u"フランス語",                  "kotoba",       nullptr, false, true},
    MenuEntry{"LINgvo(7)",    u"スペイン語",                  "kotoba",       nullptr, false, true},
    MenuEntry{"LINgvo(8)",    u"ポルトガル語",                "kotoba",       nullptr, false, true},
    MenuEntry{"LINgvo(9)",    u"オランダ語",                  "kotoba",       nullptr, false, true},
    MenuEntry{"LINgvo(10)",   u"ローマ字",                    "kotoba",       nullptr, false, true},

    MenuEntry{"ichi",         u"開始位置(&I)",                bar,            nullptr, true,  true},
    MenuEntry{"ichiMN(0)",    u"先頭 ",                       "ichi",         nullptr, false, true},
    MenuEntry{"ichiMN(1)",    u" 1/6",                        "ichi",         nullptr, false, true},
    MenuEntry{"ichiMN(2)",    u" 2/6",                        "ichi",         nullptr, false, true},
    MenuEntry{"ichiMN(3)",    u" 3/6 ",                       "ichi",         nullptr, false, true},
    MenuEntry{"ichiMN(4)",    u" 4/6",                        "ichi",         nullptr, false, true},
    MenuEntry{"ichiMN(5)",    u" 5/6 ",                       "ichi",         nullptr, false, true},
    MenuEntry{"ichiMN(6)",    u"前回位置",                    "ichi",         nullptr, false, true},
    MenuEntry{"ichiMN(7)",    u"中止した所",                  "ichi",         nullptr, false, true},

    MenuEntry{"mojisuMENU",   u"文字数(&M)",                  bar,            nullptr, true,  true},
    MenuEntry{"mojiMN(0)",    u" 500",                        "mojisuMENU",   nullptr, false, true},
    MenuEntry{"mojiMN(1)",    u"1000 ",                       "mojisuMENU",   nullptr, false, true},
    MenuEntry{"mojiMN(2)",    u"1500",                        "mojisuMENU",   nullptr, false, true},
    MenuEntry{"mojiMN(3)",    u"2000 ",                       "mojisuMENU",   nullptr, false, true},
    MenuEntry{"mojiMN(4)",    u"2500",                        "mojisuMENU",   nullptr, false, true},
    MenuEntry{"mojiMN(5)",    u"3000 ",                       "mojisuMENU",   nullptr, false, true},

    MenuEntry{"kensaku",      u"検索(&K)",                    bar,            nullptr, true,  true},
    MenuEntry{"kensakuM(0)",  u"新規検索",                    "kensaku",      nullptr, false, true},
    MenuEntry{"kensakuM(1)",  u"次を検索",                    "kensaku",      nullptr, false, true},

    MenuEntry{"munuSmian(0)", u"設定(&S)",                    bar,            nullptr, true,  true},
    MenuEntry{"mesflgMB",     u"ﾌｧｲﾙ選択時読み上げ",          "munuSmian(0)", nullptr, true,  false},
    MenuEntry{"mesflgM(0)",   u"しない",                      "mesflgMB",     nullptr, false, true},
    MenuEntry{"mesflgM(1)",   u"ｽｸﾘｰﾝﾘｰﾀﾞ",                   "mesflgMB",     nullptr, false, true},
    MenuEntry{"mesflgM(2)",   u"ｵｳﾑ（このｿﾌﾄで）",            "mesflgMB",     nullptr, false, true},
    MenuEntry{"menus(0)",     u"外国語速度",                  "munuSmian(0)", nullptr, true,  true},
    MenuEntry{"menuGspdT(0)", u"標準",                        "menus(0)",     nullptr, false, true},
    MenuEntry{"menuGspdT(1)", u"60",                          "menus(0)",     nullptr, false, true},
    MenuEntry{"menuGspdT(2)", u"80",                          "menus(0)",     nullptr, false, true},
    MenuEntry{"menuGspdT(3)", u"100",                         "menus(0)",     nullptr, false, true},
    MenuEntry{"menuGspdT(4)", u"130",                         "menus(0)",     nullptr, false, true},
    MenuEntry{"menuGspdT(5)", u"160",                         "menus(0)",     nullptr, false, true},
    MenuEntry{"menuGspdT(6)", u"180",                         "menus(0)",     nullptr, false, true},
    MenuEntry{"menuGspdT(7)", u"200",                         "menus(0)",     nullptr, false, true},
    MenuEntry{"menuGspdT(8)", u"230",                         "menus(0)",     nullptr, false, true},
    MenuEntry{"menuGspdT(9)", u"280",                         "menus(0)",     nullptr, false, true},
    MenuEntry{"menuGspdT(10)", u"350",                        "menus(0)",     nullptr, false, true},
    MenuEntry{"menuGspdT(11)", u"450",                        "menus(0)",     nullptr, false, true},
    MenuEntry{"menus(1)",     u"外国語ﾋﾟｯﾁ",                  "munuSmian(0)", nullptr, true,  true},
    MenuEntry{"menuGPItT(0)", u"標準",                        "menus(1)",     nullptr, false, true},
    MenuEntry{"menuGPItT(1)", u"100",                         "menus(1)",     nullptr, false, true},
    MenuEntry{"menuGPItT(2)", u"120",                         "menus(1)",     nullptr, false, true},
    MenuEntry{"menuGPItT(3)", u"150",                         "menus(1)",     nullptr, false, true},
    MenuEntry{"menuGPItT(4)", u"180",                         "menus(1)",     nullptr, false, true},
    MenuEntry{"menuGPItT(5)", u"200",                         "menus(1)",     nullptr, false, true},
    MenuEntry{"menuGPItT(6)", u"230",                         "menus(1)",     nullptr, false, true},
    MenuEntry{"menus(2)",     u"日本語速度",                  "munuSmian(0)", nullptr, true,  true},
    MenuEntry{"menuJsdt(0)",  u"標準",                        "menus(2)",     nullptr, false, true},
    MenuEntry{"menuJsdt(1)",  u"60",                          "menus(2)",     nullptr, false, true},
    MenuEntry{"menuJsdt(2)",  u"80",                          "menus(2)",     nullptr, false, true},
    MenuEntry{"menuJsdt(3)",  u"100",                         "menus(2)",     nullptr, false, true},
    MenuEntry{"menuJsdt(4)",  u"130",                         "menus(2)",     nullptr, false, true},
    MenuEntry{"menuJsdt(5)",  u"160",                         "menus(2)",     nullptr, false, true},
    MenuEntry{"menuJsdt(6)",  u"180",                         "menus(2)",     nullptr, false, true},
    MenuEntry{"menuJsdt(7)",  u"200",                         "menus(2)",     nullptr, false, true},
    MenuEntry{"menuJsdt(8)",  u"230",                         "menus(2)",     nullptr, false, true},
    MenuEntry{"menuJsdt(9)",  u"280",                         "menus(2)",     nullptr, false, true},
    MenuEntry{"menuJsdt(10)", u"350",                         "menus(2)",     nullptr, false, true},
    MenuEntry{"menuJsdt(11)", u"450",                         "menus(2)",     nullptr, false, true},
    MenuEntry{"menus(3)",     u"日本語ﾋﾟｯﾁ",                  "munuSmian(0)", nullptr, true,  true},
    MenuEntry{"menuJpiT(0)",  u"標準",                        "menus(3)",     nullptr, false, true},
    MenuEntry{"menuJpiT(1)",  u"100",                         "menus(3)",     nullptr, false, true},
    MenuEntry{"menuJpiT(2)",  u"120",                         "menus(3)",     nullptr, false, true},
    MenuEntry{"menuJpiT(3)",  u"150",                         "menus(3)",     nullptr, false, true},
    MenuEntry{"menuJpiT(4)",  u"180",                         "menus(3)",     nullptr, false, true},
    MenuEntry{"menuJpiT(5)",  u"200",                         "menus(3)",     nullptr, false, true},
    MenuEntry{"menuJpiT(6)",  u"230",                         "menus(3)",     nullptr, false, true},
    MenuEntry{"menus(4)",     u"オウムの表示",                "munuSmian(0)", nullptr, true,  true},
    MenuEntry{"peedyMN(0)",   u"常時",                        "menus(4)",     nullptr, false, true},
    MenuEntry{"peedyMN(1)",   u"読上げ時",                    "menus(4)",     nullptr, false, true},
    MenuEntry{"menus(5)",     u"開始ﾒｯｾｰｼﾞ有無",              "munuSmian(0)", nullptr, true,  true},
    MenuEntry{"kaisiMN(0)",   u"なし",                        "menus(5)",     nullptr, false, true},
    MenuEntry{"kaisiMN(1)",   u"あり",                        "menus(5)",     nullptr, false, true},
    MenuEntry{"menus(6)",     u"終了ﾒｯｾｰｼﾞ有無",              "munuSmian(0)", nullptr, true,  true},
    MenuEntry{"owariMN(0)",   u"なし",                        "menus(6)",     nullptr, false, true},
    MenuEntry{"owariMN(1)",   u"あり",                        "menus(6)",     nullptr, false, true},
    MenuEntry{"menus(7)",     u"Esc送信有無",                 "munuSmian(0)", nullptr, true,  true},
    MenuEntry{"ESCMN(0)",     u"なし",                        "menus(7)",     nullptr, false, true},
    MenuEntry{"ESCMN(1)",     u"あり",                        "menus(7)",     nullptr, false, true},
    MenuEntry{"kanjiyomi",    u"漢字の読みを添える",          "munuSmian(0)", nullptr, false, true},
    MenuEntry{"kugiriTugi",   u"区切りの終わりで次へ",        "munuSmian(0)", nullptr, false, true},
    MenuEntry{"hyouji",       u"読んでいる所を表示",          "munuSmian(0)", nullptr, false, true},
    // Beside a screen reader: by itself when one runs, always, or never.
    MenuEntry{"srMB",         u"スクリーンリーダー対応",      "munuSmian(0)", nullptr, true,  true},
    MenuEntry{"srMN(0)",      u"自動",                        "srMB",         nullptr, false, true},
    MenuEntry{"srMN(1)",      u"する",                        "srMB",         nullptr, false, true},
    MenuEntry{"srMN(2)",      u"しない",                      "srMB",         nullptr, false, true},
    MenuEntry{"menus(8)",     u"初期化",                      "munuSmian(0)", nullptr, false, true},

    MenuEntry{"helpmain",     u"ｶﾞｲﾄﾞ(&G)",                   bar,            nullptr, true,  true},
    MenuEntry{"helpsb(0)",    u"読み上げるデータ",            "helpmain",     nullptr, false, true},
    MenuEntry{"helpsb(1)",    u"テキストファイルの場合",      "helpmain",     nullptr, false, true},
    MenuEntry{"helpsb(2)",    u"読み上げ方法",                "helpmain",     nullptr, false, true},
    MenuEntry{"helpsb(3)",    u"左右矢印キーでの読み上げ",    "helpmain",     nullptr, false, true},
    MenuEntry{"helpsb(4)",    u"検索",                        "helpmain",     nullptr, false, true},
    MenuEntry{"helpsb(5)",    u"言語の設定",                  "helpmain",     nullptr, false, true},
    MenuEntry{"helpsb(6)",    u"読み上げ関係の設定",          "helpmain",     nullptr, false, true},
    MenuEntry{"helpsb(7)",    u"設定状況",                    "helpmain",     nullptr, false, true},

    MenuEntry{"fkMB",         u"",                            bar,            nullptr, true,  true},
    MenuEntry{"F1",           u"クリア＆貼り付け",            "fkMB",         "F1",    false, true},
    MenuEntry{"F2",           u"改行まで後方向に読上げ",      "fkMB",         "F2",    false, true},
    MenuEntry{"F3",           u"改行まで前方向に読み上げ",    "fkMB",         "F3",    false, true},

    MenuEntry{"testMB",       u"test",                        bar,            nullptr, true,  false},
    MenuEntry{"openM",        u"open",                        "testMB",       nullptr, false, true},
    MenuEntry{"openM2",       u"open 2",                      "testMB",       nullptr, false, true},
    MenuEntry{"closeM",       u"close",                       "testMB",       nullptr, false, true},
};

} // namespace formLayout
