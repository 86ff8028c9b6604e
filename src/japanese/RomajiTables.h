/*
 * Tables that turn romanised Japanese into katakana, grouped by key length. transcribeRomaji in
 * VortR passes them to longestMatch in the order four, three, two, so a longer key takes
 * precedence: in "matcha", "ma" gives マ and "tcha" gives ッチャ, which makes マッチャ. Hepburn and Kunrei
 * spellings of the same syllable share a value, so "shi" and "si" both give シ. Doubled consonants
 * are spelled out as keys, so "kitte" reads "ki" as キ and "tte" as ッテ, giving キッテ. A letter that
 * matches no key here falls through to VortR's one-letter rules.
 */
#pragma once

#include "base/RuleTable.h"

// Romanised Japanese (Hepburn and Kunrei) to katakana, keyed on lower-case
// letters. A doubled consonant is the small ッ before the syllable it begins.

// Doubled consonant, or "tc", before a palatal syllable.
inline constexpr RuleTable romajiFour(std::array<Rule, 45>{{
    {u"bbya", u"ッビャ"}, {u"bbyu", u"ッビュ"}, {u"bbyo", u"ッビョ"},
    {u"ccya", u"ッチャ"}, {u"ccyu", u"ッチュ"}, {u"ccyo", u"ッチョ"},
    {u"ccha", u"ッチャ"}, {u"cchu", u"ッチュ"}, {u"ccho", u"ッチョ"}, {u"cchi", u"ッチ"}, {u"cche", u"ッチェ"},
    {u"ggya", u"ッギャ"}, {u"ggyu", u"ッギュ"}, {u"ggyo", u"ッギョ"},
    {u"hhya", u"ッヒャ"}, {u"hhyu", u"ッヒュ"}, {u"hhyo", u"ッヒョ"},
    {u"kkya", u"ッキャ"}, {u"kkyu", u"ッキュ"}, {u"kkyo", u"ッキョ"},
    {u"mmya", u"ッミャ"}, {u"mmyu", u"ッミュ"}, {u"mmyo", u"ッミョ"},
    {u"ppya", u"ッピャ"}, {u"ppyu", u"ッピュ"}, {u"ppyo", u"ッピョ"},
    {u"ssya", u"ッシャ"}, {u"ssyu", u"ッシュ"}, {u"ssyo", u"ッショ"},
    {u"sshi", u"ッシ"},   {u"ssha", u"ッシャ"}, {u"sshu", u"ッシュ"}, {u"ssho", u"ッショ"},
    {u"tcya", u"ッチャ"}, {u"tcyu", u"ッチュ"}, {u"tcyo", u"ッチョ"},
    {u"tcha", u"ッチャ"}, {u"tchu", u"ッチュ"}, {u"tchi", u"ッチ"},   {u"tche", u"ッチェ"}, {u"tcho", u"ッチョ"},
    {u"ttsu", u"ッツ"},
    {u"zzya", u"ッジャ"}, {u"zzyu", u"ッジュ"}, {u"zzyo", u"ッジョ"},
}});

// Palatal syllables (columns ya, yu, yo, ye); "ch", "sh" and doubled consonants
// before a vowel (columns a, i, u, e, o); "tsu"; and the long o before a
// consonant, of which vortR consumes only the "oh".
inline constexpr RuleTable romajiThree(std::array<Rule, 112>{{
    {u"bya", u"ビャ"}, {u"byu", u"ビュ"}, {u"byo", u"ビョ"}, {u"bye", u"ビェ"},
    {u"cya", u"チャ"}, {u"cyu", u"チュ"}, {u"cyo", u"チョ"}, {u"cye", u"チェ"},
    {u"gya", u"ギャ"}, {u"gyu", u"ギュ"}, {u"gyo", u"ギョ"}, {u"gye", u"ギェ"},
    {u"hya", u"ヒャ"}, {u"hyu", u"ヒュ"}, {u"hyo", u"ヒョ"}, {u"hye", u"ヒェ"},
    {u"kya", u"キャ"}, {u"kyu", u"キュ"}, {u"kyo", u"キョ"}, {u"kye", u"キェ"},
    {u"mya", u"ミャ"}, {u"myu", u"ミュ"}, {u"myo", u"ミョ"}, {u"mye", u"ミェ"},
    {u"nya", u"ニャ"}, {u"nyu", u"ニュ"}, {u"nyo", u"ニョ"}, {u"nye", u"ニェ"},
    {u"pya", u"ピャ"}, {u"pyu", u"ピュ"}, {u"pyo", u"ピョ"}, {u"pye", u"ピェ"},
    {u"rya", u"リャ"}, {u"ryu", u"リュ"}, {u"ryo", u"リョ"}, {u"rye", u"リェ"},
    {u"sya", u"シャ"}, {u"syu", u"シュ"}, {u"syo", u"ショ"}, {u"sye", u"シェ"},
    {u"tya", u"チャ"}, {u"tyu", u"チュ"}, {u"tyo", u"チョ"}, {u"tye", u"チェ"},
    {u"zya", u"ジャ"}, {u"zyu", u"ジュ"}, {u"zyo", u"ジョ"}, {u"zye", u"ジェ"},

    {u"cha", u"チャ"},   {u"chi", u"チ"},   {u"chu", u"チュ"}, {u"che", u"チェ"}, {u"cho", u"チョ"},
    {u"sha", u"シャ"},   {u"shi", u"シ"},   {u"shu", u"シュ"}, {u"she", u"シェ"}, {u"sho", u"ショ"},
    {u"bba", u"ッバ"},   {u"bbi", u"ッビ"}, {u"bbu", u"ッブ"}, {u"bbe", u"ッベ"}, {u"bbo", u"ッボ"},
    {u"dda", u"ッダ"},   {u"ddi", u"ッデ"}, {u"ddu", u"ッデ"}, {u"dde", u"ッデ"}, {u"ddo", u"ッド"},
    {u"gga", u"ッガ"},   {u"ggi", u"ッギ"}, {u"ggu", u"ッグ"}, {u"gge", u"ッゲ"}, {u"ggo", u"ッゴ"},
    {u"kka", u"ッカ"},   {u"kki", u"ッキ"}, {u"kku", u"ック"}, {u"kke", u"ッケ"}, {u"kko", u"ッコ"},
    {u"ppa", u"ッパ"},   {u"ppi", u"ッピ"}, {u"ppu", u"ップ"}, {u"ppe", u"ッペ"}, {u"ppo", u"ッポ"},
    {u"ssa", u"ッサ"},   {u"ssi", u"ッシ"}, {u"ssu", u"ッス"}, {u"sse", u"ッセ"}, {u"sso", u"ッソ"},
    {u"tta", u"ッタ"},   {u"tti", u"ッチ"}, {u"ttu", u"ッツ"}, {u"tte", u"ッテ"}, {u"tto", u"ット"},
    {u"zza", u"ッザ"},   {u"zzi", u"ッジ"}, {u"zzu", u"ッズ"}, {u"zze", u"ッゼ"}, {u"zzo", u"ッゾ"},

    {u"tsu", u"ツ"},

    {u"ohk", u"オオ"}, {u"ohs", u"オオ"}, {u"oht", u"オオ"}, {u"ohn", u"オオ"}, {u"ohm", u"オオ"},
    {u"ohy", u"オオ"}, {u"ohr", u"オオ"}, {u"ohw", u"オオ"}, {u"ohg", u"オオ"}, {u"ohz", u"オオ"},
    {u"ohd", u"オオ"}, {u"ohb", u"オオ"}, {u"ohp", u"オオ"},
}});

// Consonant + vowel; columns a, i, u, e, o ("wu" and "we" have no key).
inline constexpr RuleTable romajiTwo(std::array<Rule, 83>{{
    {u"ba", u"バ"},   {u"bi", u"ビ"},   {u"bu", u"ブ"},   {u"be", u"ベ"},   {u"bo", u"ボ"},
    {u"da", u"ダﾞ"},  {u"di", u"ヂ"},   {u"du", u"ヅ"},   {u"de", u"デ"},   {u"do", u"ド"},
    {u"fa", u"ファ"}, {u"fi", u"フィ"}, {u"fu", u"フ"},   {u"fe", u"フェ"}, {u"fo", u"フォ"},
    {u"ga", u"ガ"},   {u"gi", u"ギ"},   {u"gu", u"グ"},   {u"ge", u"ゲ"},   {u"go", u"ゴ"},
    {u"ha", u"ハ"},   {u"hi", u"ヒ"},   {u"hu", u"フ"},   {u"he", u"ヘ"},   {u"ho", u"ホ"},
    {u"ja", u"ジャ"}, {u"ji", u"ジﾞ"},  {u"ju", u"ジュ"}, {u"je", u"ジェ"}, {u"jo", u"ジョ"},
    {u"ka", u"カ"},   {u"ki", u"キ"},   {u"ku", u"ク"},   {u"ke", u"ケ"},   {u"ko", u"コ"},
    {u"ma", u"マ"},   {u"mi", u"ミ"},   {u"mu", u"ム"},   {u"me", u"メ"},   {u"mo", u"モ"},
    {u"na", u"ナ"},   {u"ni", u"ニ"},   {u"nu", u"ヌ"},   {u"ne", u"ネ"},   {u"no", u"ノ"},
    {u"pa", u"パ"},   {u"pi", u"ピ"},   {u"pu", u"プ"},   {u"pe", u"ペ"},   {u"po", u"ポ"},
    {u"ra", u"ラ"},   {u"ri", u"リ"},   {u"ru", u"ル"},   {u"re", u"レ"},   {u"ro", u"ロ"},
    {u"sa", u"サ"},   {u"si", u"シ"},   {u"su", u"ス"},   {u"se", u"セ"},   {u"so", u"ソ"},
    {u"ta", u"タ"},   {u"ti", u"チ"},   {u"tu", u"ツ"},   {u"te", u"テ"},   {u"to", u"ト"},
    {u"va", u"ヴァ"}, {u"vi", u"ヴィ"}, {u"vu", u"ヴ"},   {u"ve", u"ヴェ"}, {u"vo", u"ヴォ"},
    {u"wa", u"ワ"},   {u"wi", u"イ"},                                       {u"wo", u"ヲ"},
    {u"ya", u"ヤ"},   {u"yi", u"イ"},   {u"yu", u"ユ"},   {u"ye", u"エ"},   {u"yo", u"ヨ"},
    {u"za", u"ザ"},   {u"zi", u"ジ"},   {u"zu", u"ズ"},   {u"ze", u"ゼ"},   {u"zo", u"ゾ"},
}});

// Checked at compile time: if romajiFour fails isSound, or its keyLength() is not 4, the build
// stops.
static_assert(romajiFour.isSound() && romajiFour.keyLength() == 4);
// The "oh" + consonant keys are why this table is three letters long. transcribeRomaji advances
// only two characters after one of them, so "ohta" gives オオ, then "ta" gives タ.
static_assert(romajiThree.isSound() && romajiThree.keyLength() == 3);
// The two-letter table is the last one longestMatch tries before the one-letter rules. Its key
// length is checked here so that the lookup order stays four, three, two.
static_assert(romajiTwo.isSound() && romajiTwo.keyLength() == 2);
