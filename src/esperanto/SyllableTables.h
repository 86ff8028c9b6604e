#pragma once

#include "base/RuleTable.h"

// How the Italian engine is made to say Esperanto syllables. Inside a word the
// accented letters are the upper-case C G H J S U (ĉ ĝ ĥ ĵ ŝ ŭ). Keys compare
// exactly; three letters are tried before two, two before the one-letter rules.
namespace syllables {

// A consonant with j or y and a vowel; the j-form and the y-form read alike.
inline constexpr RuleTable threeLetterTable(std::array<Rule, 96>{{
    {u"bja", u"bya"},  {u"bya", u"bya"},  {u"bju", u"byu"},  {u"byu", u"byu"},  {u"bjo", u"byo"},  {u"byo", u"byo"},
    {u"cja", u"cya"},  {u"cya", u"cya"},  {u"cju", u"cyu"},  {u"cyu", u"cyu"},  {u"cjo", u"cyo"},  {u"cyo", u"cyo"},
    {u"Cja", u"cya"},  {u"Cya", u"cya"},  {u"Cju", u"cyu"},  {u"Cyu", u"cyu"},  {u"Cjo", u"cyo"},  {u"Cyo", u"cyo"},
    {u"Cie", u"ci'e"},
    {u"dja", u"dya"},  {u"dya", u"dya"},  {u"dju", u"dyu"},  {u"dyu", u"dyu"},  {u"djo", u"dyo"},  {u"dyo", u"dyo"},
    {u"gja", u"gya"},  {u"gya", u"gya"},  {u"gju", u"gyu"},  {u"gyu", u"gyu"},  {u"gjo", u"gyo"},  {u"gyo", u"gyo"},
    {u"hja", u"hya"},  {u"hya", u"hya"},  {u"hju", u"hyu"},  {u"hyu", u"hyu"},  {u"hjo", u"hyo"},  {u"hyo", u"hyo"},
    {u"kja", u"kya"},  {u"kya", u"kya"},  {u"kju", u"kyu"},  {u"kyu", u"kyu"},  {u"kjo", u"kyo"},  {u"kyo", u"kyo"},
    {u"lja", u"lya"},  {u"lya", u"lya"},  {u"lju", u"lyu"},  {u"lyu", u"lyu"},  {u"ljo", u"lyo"},  {u"lyo", u"lyo"},
    {u"mja", u"mya"},  {u"mya", u"mya"},  {u"mju", u"myu"},  {u"myu", u"myu"},  {u"mjo", u"myo"},  {u"myo", u"myo"},
    {u"nja", u"nja"},  {u"nya", u"nja"},  {u"nju", u"nju"},  {u"nyu", u"nju"},  {u"njo", u"njo"},  {u"nyo", u"njo"},
    {u"pja", u"pya"},  {u"pya", u"pya"},  {u"pju", u"pyu"},  {u"pyu", u"pyu"},  {u"pjo", u"pyo"},  {u"pyo", u"pyo"},
    {u"rja", u"rya"},  {u"rya", u"rya"},  {u"rju", u"ryu"},  {u"ryu", u"ryu"},  {u"rjo", u"ryo"},  {u"ryo", u"ryo"},
    {u"sja", u"ssya"}, {u"sya", u"ssya"}, {u"sju", u"ssyu"}, {u"syu", u"ssyu"}, {u"sjo", u"ssyo"}, {u"syo", u"ssyo"},
    {u"Sja", u"ssya"}, {u"Sya", u"ssya"}, {u"Sju", u"ssyu"}, {u"Syu", u"ssyu"}, {u"Sjo", u"ssyo"}, {u"Syo", u"ssyo"},
    {u"tja", u"tya"},  {u"tya", u"tya"},  {u"tju", u"tyu"},  {u"tyu", u"tyu"},  {u"tjo", u"tyo"},  {u"tyo", u"tyo"},
    {u"ttt", u"tototo"},
    {u"zya", u"zya"},  {u"zyu", u"zyu"},  {u"zyo", u"zyo"},
    {u"www", u"duablavo duablavo duablavo"},
}});

// A consonant and one of the vowels a i u e o. The plain s has no rows: its
// reading depends on its neighbours (one-letter rules).
inline constexpr RuleTable twoLetterTable(std::array<Rule, 120>{{
    {u"ba", u"ba"},   {u"bi", u"bi"},   {u"bu", u"bu"},   {u"be", u"be"},   {u"bo", u"bo"},
    {u"da", u"da"},   {u"di", u"di"},   {u"du", u"du"},   {u"de", u"de"},   {u"do", u"do"},
    {u"fa", u"fa"},   {u"fi", u"fi"},   {u"fu", u"fu"},   {u"fe", u"fe"},   {u"fo", u"fo"},
    {u"ja", u"ja"},   {u"ji", u"ji"},   {u"ju", u"ju"},   {u"je", u"je"},   {u"jo", u"jo"},
    {u"ka", u"ka"},   {u"ki", u"ki"},   {u"ku", u"ku"},   {u"ke", u"ke"},   {u"ko", u"ko"},
    {u"la", u"la"},   {u"li", u"li"},   {u"lu", u"lu"},   {u"le", u"le"},   {u"lo", u"lo"},
    {u"ma", u"ma"},   {u"mi", u"mi"},   {u"mu", u"mu"},   {u"me", u"me"},   {u"mo", u"mo"},
    {u"na", u"na"},   {u"ni", u"ni"},   {u"nu", u"nu"},   {u"ne", u"ne"},   {u"no", u"no"},
    {u"pa", u"pa"},   {u"pi", u"pi"},   {u"pu", u"pu"},   {u"pe", u"pe"},   {u"po", u"po"},
    {u"ra", u"ra"},   {u"ri", u"ri"},   {u"ru", u"ru"},   {u"re", u"re"},   {u"ro", u"ro"},
    {u"ta", u"ta"},   {u"ti", u"ti"},   {u"tu", u"tu"},   {u"te", u"te"},   {u"to", u"to"},
    {u"va", u"va"},   {u"vi", u"vi"},   {u"vu", u"vu"},   {u"ve", u"ve"},   {u"vo", u"vo"},
    {u"wa", u"wa"},   {u"wi", u"wi"},   {u"wu", u"wu"},   {u"we", u"we"},   {u"wo", u"wo"},
    {u"ca", u"tzza"}, {u"ci", u"tzzi"}, {u"cu", u"tzzu"}, {u"ce", u"tzze"}, {u"co", u"tzzo"},
    {u"Ca", u"cya"},  {u"Ci", u"ci"},   {u"Cu", u"cyu"},  {u"Ce", u"ce"},   {u"Co", u"cyo"},
    {u"ga", u"ga"},   {u"gi", u"ghi"},  {u"gu", u"gu"},   {u"ge", u"ghe"},  {u"go", u"go"},
    {u"Ga", u"gya"},  {u"Gi", u"gi"},   {u"Gu", u"gyu"},  {u"Ge", u"ge"},   {u"Go", u"gyo"},
    {u"ha", u"hfa"},  {u"hi", u"fhi"},  {u"hu", u"fu"},   {u"he", u"hfe"},  {u"ho", u"hfo"},
    {u"Ha", u"hfa"},  {u"Hi", u"fhi"},  {u"Hu", u"fu"},   {u"He", u"hfe"},  {u"Ho", u"hfo"},
    {u"Ja", u"zja"},  {u"Ji", u"zji"},  {u"Ju", u"zju"},  {u"Je", u"zje"},  {u"Jo", u"zjo"},
    {u"Sa", u"sha"},  {u"Si", u"shi"},  {u"Su", u"shu"},  {u"Se", u"she"},  {u"So", u"sho"},
    {u"Ua", u"wa"},   {u"Ui", u"ui"},   {u"Uu", u"uu"},   {u"Ue", u"ue"},   {u"Uo", u"uo"},
    {u"ya", u"ja"},   {u"yi", u"ji"},   {u"yu", u"ju"},   {u"ye", u"je"},   {u"yo", u"jo"},
    {u"za", u"hza"},  {u"zi", u"hzi"},  {u"zu", u"hzu"},  {u"ze", u"hze"},  {u"zo", u"hzo"},
}});

// One-letter rules that do not look at the neighbours; "g", "s" and the digits
// are decided in code, and any other character stands for itself.
inline constexpr RuleTable oneLetterTable(std::array<Rule, 34>{{
    {u"a", u"a"}, {u"b", u"b"}, {u"d", u"d"}, {u"e", u"e"}, {u"f", u"f"}, {u"i", u"i"},
    {u"k", u"k"}, {u"l", u"l"}, {u"m", u"m"}, {u"n", u"n"}, {u"o", u"o"}, {u"p", u"p"},
    {u"r", u"r"}, {u"t", u"t"}, {u"v", u"v"}, {u"y", u"y"}, {u"z", u"z"},
    {u"c", u"tzzu"},
    {u"C", u"cyo"},
    {u"G", u"gyo"},
    {u"h", u"fh"}, {u"H", u"fh"},
    {u"j", u"i"},
    {u"J", u"zjo"},
    {u"q", u"kuo"},
    {u"S", u"sh"},
    {u"u", u"u"}, {u"U", u"u"}, {u"w", u"u"},
    {u"x", u"ikso"},
    {u"-", u" stree'ko "},
    {u"~", u" til'do "},
    {u"^", u" zzirkomflekso "},
    {u"\\", u" eeno "},
}});

static_assert(threeLetterTable.isSound() && threeLetterTable.keyLength() == 3);
static_assert(twoLetterTable.isSound() && twoLetterTable.keyLength() == 2);
static_assert(oneLetterTable.isSound() && oneLetterTable.keyLength() == 1);

} // namespace syllables
