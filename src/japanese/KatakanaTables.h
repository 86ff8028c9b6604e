#pragma once

#include "base/RuleTable.h"

// The katakana spelling of Esperanto, keyed on a word whose accented letters are
// single upper-case letters (C = ĉ, G = ĝ, H = ĥ, J = ĵ, S = ŝ, U = ŭ). Entries
// are kept exactly as the Japanese voice needs them, down to the half-width
// voicing marks that make it voice "da", "ji", "pa", "pi", "pu" and "v".

// Consonant + j or y + vowel, and a few more.
inline constexpr RuleTable katakanaThree(std::array<Rule, 53>{{
    {u"bja", u"ビャ"}, {u"bju", u"ビュ"}, {u"bjo", u"ビョ"}, {u"bya", u"ビャ"}, {u"byu", u"ビュ"}, {u"byo", u"ビョ"},
    {u"gja", u"ギャ"}, {u"gju", u"ギュ"}, {u"gjo", u"ギョ"}, {u"gya", u"ギャ"}, {u"gyu", u"ギュ"}, {u"gyo", u"ギョ"},
    {u"hja", u"ヒャ"}, {u"hju", u"ヒュ"}, {u"hjo", u"ヒョ"}, {u"hya", u"ヒャ"}, {u"hyu", u"ヒュ"}, {u"hyo", u"ヒョ"},
    {u"kja", u"キャ"}, {u"kju", u"キュ"}, {u"kjo", u"キョ"}, {u"kya", u"キャ"}, {u"kyu", u"キュ"}, {u"kyo", u"キョ"},
    {u"mja", u"ミャ"}, {u"mju", u"ミュ"}, {u"mjo", u"ミョ"}, {u"mya", u"ミャ"}, {u"myu", u"ミュ"}, {u"myo", u"ミョ"},
    {u"nja", u"ニャ"}, {u"nju", u"ニュ"}, {u"njo", u"ニョ"}, {u"nya", u"ニャ"}, {u"nyu", u"ニュ"}, {u"nyo", u"ニョ"},
    {u"pja", u"ピャ"}, {u"pju", u"ピュ"}, {u"pjo", u"ピョ"}, {u"pya", u"ピャ"}, {u"pyu", u"ピュ"}, {u"pyo", u"ピョ"},
    {u"rja", u"リャ"}, {u"rju", u"リュ"}, {u"rjo", u"リョ"}, {u"rya", u"リャ"}, {u"ryu", u"リュ"}, {u"ryo", u"リョ"},
    {u"vje", u"ヴェ"}, {u"vjo", u"ヴョ"}, {u"zya", u"ジャ"}, {u"zyu", u"ジュ"}, {u"zyo", u"ジョ"},
}});

// Consonant + vowel; columns a, i, u, e, o.
inline constexpr RuleTable katakanaTwo(std::array<Rule, 125>{{
    {u"ba", u"バ"},   {u"bi", u"ビ"},   {u"bu", u"ブ"},   {u"be", u"ベ"},   {u"bo", u"ボ"},
    {u"ca", u"ツァ"}, {u"ci", u"ツィ"}, {u"cu", u"ツ"},   {u"ce", u"ツェ"}, {u"co", u"ツォ"},
    {u"Ca", u"チャ"}, {u"Ci", u"チ"},   {u"Cu", u"チュ"}, {u"Ce", u"チェ"}, {u"Co", u"チョ"},
    {u"da", u"ダﾞ"},  {u"di", u"ディ"}, {u"du", u"ドゥ"}, {u"de", u"デ"},   {u"do", u"ド"},
    {u"fa", u"ファ"}, {u"fi", u"フィ"}, {u"fu", u"フ"},   {u"fe", u"フェ"}, {u"fo", u"フォ"},
    {u"ga", u"ガ"},   {u"gi", u"ギ"},   {u"gu", u"グ"},   {u"ge", u"ゲ"},   {u"go", u"ゴ"},
    {u"Ga", u"ヂャ"}, {u"Gi", u"ヂ"},   {u"Gu", u"ヂュ"}, {u"Ge", u"ヂェ"}, {u"Go", u"ヂョ"},
    {u"ha", u"ハ"},   {u"hi", u"ヒ"},   {u"hu", u"フ"},   {u"he", u"ヘ"},   {u"ho", u"ホ"},
    {u"Ha", u"ハ"},   {u"Hi", u"ヒ"},   {u"Hu", u"フ"},   {u"He", u"ヘ"},   {u"Ho", u"ホ"},
    {u"ja", u"ヤ"},   {u"ji", u"イﾞ"},  {u"ju", u"ユ"},   {u"je", u"イエ"}, {u"jo", u"ヨ"},
    {u"Ja", u"ジャ"}, {u"Ji", u"ジ"},   {u"Ju", u"ジュ"}, {u"Je", u"ジェ"}, {u"Jo", u"ジョ"},
    {u"ka", u"カ"},   {u"ki", u"キ"},   {u"ku", u"ク"},   {u"ke", u"ケ"},   {u"ko", u"コ"},
    {u"la", u"ラ"},   {u"li", u"リ"},   {u"lu", u"ル"},   {u"le", u"レ"},   {u"lo", u"ロ"},
    {u"ma", u"マ"},   {u"mi", u"ミ"},   {u"mu", u"ム"},   {u"me", u"メ"},   {u"mo", u"モ"},
    {u"na", u"ナ"},   {u"ni", u"ニ"},   {u"nu", u"ヌ"},   {u"ne", u"ネ"},   {u"no", u"ノ"},
    {u"pa", u"パﾟ"},  {u"pi", u"ピﾟ"},  {u"pu", u"プﾟ"},  {u"pe", u"ペ"},   {u"po", u"ポ"},
    {u"ra", u"ラ"},   {u"ri", u"リ"},   {u"ru", u"ル"},   {u"re", u"レ"},   {u"ro", u"ロ"},
    {u"sa", u"サ"},   {u"si", u"シ"},   {u"su", u"ス"},   {u"se", u"セ"},   {u"so", u"ソ"},
    {u"Sa", u"シャ"}, {u"Si", u"シィ"}, {u"Su", u"シュ"}, {u"Se", u"シェ"}, {u"So", u"ショ"},
    {u"ta", u"タ"},   {u"ti", u"ティ"}, {u"tu", u"トゥ"}, {u"te", u"テ"},   {u"to", u"ト"},
    {u"Ua", u"ワ"},   {u"Ui", u"ウィ"}, {u"Uu", u"ウゥ"}, {u"Ue", u"ウェ"}, {u"Uo", u"ウォ"},
    {u"va", u"ヴァ"}, {u"vi", u"ヴィ"}, {u"vu", u"ヴ"},   {u"ve", u"ヴェ"}, {u"vo", u"ヴォ"},
    {u"wa", u"ワ"},   {u"wi", u"ウィ"}, {u"wu", u"ウ"},   {u"we", u"ウェ"}, {u"wo", u"ウォ"},
    {u"ya", u"ヤ"},   {u"yi", u"イ"},   {u"yu", u"ユ"},   {u"ye", u"エ"},   {u"yo", u"ヨ"},
    {u"za", u"ザ"},   {u"zi", u"ジ"},   {u"zu", u"ズ"},   {u"ze", u"ゼ"},   {u"zo", u"ゾ"},
}});

// Single letters. "x" and "y" are said by the Esperanto name of x; the hyphen
// lengthens the vowel before it; a backslash is named as the yen sign that a
// Japanese keyboard shows for it.
inline constexpr RuleTable katakanaOne(std::array<Rule, 34>{{
    {u"a", u"ア"},   {u"j", u"イ"},   {u"t", u"トゥ"},
    {u"b", u"ブ"},   {u"J", u"ジュ"}, {u"u", u"ウ"},
    {u"c", u"ツ"},   {u"k", u"ク"},   {u"U", u"ウ"},
    {u"C", u"チュ"}, {u"l", u"ル"},   {u"v", u"ヴﾞ"},
    {u"d", u"ドゥ"}, {u"m", u"ム"},   {u"w", u"ウ"},
    {u"e", u"エ"},   {u"n", u"ン"},   {u"x", u"イクソ"},
    {u"f", u"フ"},   {u"o", u"オ"},   {u"y", u"イクソ"},
    {u"g", u"グ"},   {u"p", u"プ"},   {u"z", u"ズ"},
    {u"G", u"ヂュ"}, {u"q", u"クォ"}, {u"-", u"ー"},
    {u"h", u"フ"},   {u"r", u"ル"},   {u"\\", u"えんじるし"},
    {u"H", u"フ"},   {u"s", u"ス"},
    {u"i", u"イ"},   {u"S", u"シュ"},
}});

static_assert(katakanaThree.isSound() && katakanaThree.keyLength() == 3);
static_assert(katakanaTwo.isSound() && katakanaTwo.keyLength() == 2);
static_assert(katakanaOne.isSound() && katakanaOne.keyLength() == 1);
