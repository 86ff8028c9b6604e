/*
 * Tests how numerals become katakana readings and how the voice then says them.
 * JapaneseNumbers::read takes Arabic digits (with comma groups and decimal points) or kanji
 * numerals and returns an optional result whose kana field holds the reading.
 * JapaneseNumbers::withCounter takes that result and a counter and applies the sound changes
 * between them. The last two tests run whole text through the shared espeak engine and compare it,
 * through soundsOf, with the engine's reading of the expected kana.
 */
#include "EspeakTestSupport.h"
#include "base/Languages.h"
#include "character/espeak/JapaneseNumbers.h"

#include <gtest/gtest.h>

namespace {

// Turns a char16_t literal into a QString so the tables below can be compared with QString results
// and printed on failure.
QString u16(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// One input and the katakana expected for it; both point at string literals, so the tables need no
// ownership.
struct Said {
    const char16_t* text;
    const char16_t* kana;
};

} // namespace

TEST(JapaneseNumbers, NumbersAreSaidWithTheirUnitsAndSoundChanges)
{
    // Long or zero-led digit strings are read digit by digit: 007 gives ゼロゼロナナ, and so does the
    // 17-digit case. Digits after a point are also read one by one, so 3.14 gives サン, テン, イチ, ヨン.
    // Kanji units mix with digits, as in 2万5千.
    const Said cases[] = {
        {u"0", u"ゼロ"},
        {u"7", u"ナナ"},
        {u"10", u"ジュウ"},
        {u"19", u"ジュウキュウ"},
        {u"300", u"サンビャク"},
        {u"600", u"ロッピャク"},
        {u"800", u"ハッピャク"},
        {u"3000", u"サンゼン"},
        {u"8000", u"ハッセン"},
        {u"1887", u"センハッピャクハチジュウナナ"},
        {u"10000", u"イチマン"},
        {u"10,000", u"イチマン"},
        {u"12,800", u"イチマンニセンハッピャク"},
        {u"1,000,000", u"ヒャクマン"},
        {u"100000000", u"イチオク"},
        {u"1000000000000", u"イッチョー"},
        {u"3.14", u"サンテンイチヨン"},
        {u"1.2.3", u"イチテンニテンサン"},
        {u"007", u"ゼロゼロナナ"},
        {u"12345678901234567", u"イチニサンヨンゴロクナナハチキュウゼロイチニサンヨンゴロクナナ"},
        {u"三百", u"サンビャク"},
        {u"千八百八十七", u"センハッピャクハチジュウナナ"},
        {u"2万5千", u"ニマンゴセン"},
        {u"112兆5,717億", u"ヒャクジュウニチョーゴセンナナヒャクジュウナナオク"},
        {u"十", u"ジュウ"},
        {u"何", u"ナン"},
    };
    // ASSERT rather than EXPECT, because the next line dereferences the optional and must not run
    // when read found no number.
    for (const Said& c : cases) {
        const auto number = JapaneseNumbers::read(u16(c.text));
        ASSERT_TRUE(number.has_value()) << qPrintable(u16(c.text));
        EXPECT_EQ(number->kana, u16(c.kana)) << qPrintable(u16(c.text));
    }
}

TEST(JapaneseNumbers, WhatIsNotOneNumberIsLeftToTheDictionary)
{
    // None of these is one number. 12,34 breaks the three-digit grouping, 二三 is two numerals side
    // by side, 万 is a unit with no number, 3. ends on its point, and the empty string has no
    // digits.
    for (const char16_t* text : {u"1,2,3", u"12,34", u"5,71億", u"二三", u"数", u"万", u"3.", u""})
        EXPECT_FALSE(JapaneseNumbers::read(u16(text)).has_value()) << qPrintable(u16(text));
}

TEST(JapaneseNumbers, ACounterChangesWithTheNumberBeforeIt)
{
    struct Counted {
        const char16_t* number;
        const char16_t* counter;
        const char16_t* kana;
    };
    // Sound changes go both ways. The number shortens (六 and 匹 give ロッピキ), the counter's consonant
    // changes (三本 gives サンボン), and 300本 changes like 百本. Some pairs have whole-word readings: 1人
    // ヒトリ, 二十日 ハツカ, 20歳 ハタチ.
    const Counted cases[] = {
        {u"三", u"本", u"サンボン"},       {u"六", u"匹", u"ロッピキ"},       {u"八", u"歳", u"ハッサイ"},
        {u"十", u"分", u"ジュップン"},     {u"一", u"冊", u"イッサツ"},       {u"一", u"歩", u"イッポ"},
        {u"何", u"本", u"ナンボン"},       {u"何", u"階", u"ナンガイ"},       {u"三", u"階", u"サンガイ"},
        {u"四", u"本", u"ヨンホン"},       {u"四", u"分", u"ヨンプン"},       {u"三", u"分", u"サンプン"},
        {u"六", u"冊", u"ロクサツ"},       {u"百", u"本", u"ヒャッポン"},     {u"千", u"本", u"センボン"},
        {u"300", u"本", u"サンビャッポン"}, {u"21", u"本", u"ニジュウイッポン"}, {u"1", u"杯", u"イッパイ"},
        {u"3", u"足", u"サンゾク"},        {u"8", u"個", u"ハッコ"},          {u"10", u"回", u"ジュッカイ"},
        {u"1", u"人", u"ヒトリ"},          {u"2", u"人", u"フタリ"},          {u"4", u"人", u"ヨニン"},
        {u"11", u"人", u"ジュウイチニン"}, {u"3,000", u"人", u"サンゼンニン"}, {u"二十", u"日", u"ハツカ"},
        {u"14", u"日", u"ジュウヨッカ"},   {u"1", u"日", u"イチニチ"},        {u"七", u"時", u"シチジ"},
        {u"9", u"時", u"クジ"},            {u"4", u"月", u"シガツ"},          {u"20", u"歳", u"ハタチ"},
        {u"10,000", u"円", u"イチマンエン"}, {u"12,800", u"円", u"イチマンニセンハッピャクエン"},
        {u"1887", u"年", u"センハッピャクハチジュウナナネン"}, {u"3", u"か月", u"サンカゲツ"},
        {u"6", u"ヶ月", u"ロッカゲツ"},    {u"10", u"パーセント", u"ジュッパーセント"}, {u"3", u"つ", u"ミッツ"},
    };
    for (const Counted& c : cases) {
        const auto number = JapaneseNumbers::read(u16(c.number));
        ASSERT_TRUE(number.has_value()) << qPrintable(u16(c.number));
        // The failure message joins number and counter so the failing pair can be read at once.
        EXPECT_EQ(JapaneseNumbers::withCounter(*number, u16(c.counter)), u16(c.kana))
            << qPrintable(u16(c.number) + u16(c.counter));
    }
    // With the third argument true, 1日 reads as the date ツイタチ. The default gives the span イチニチ, as
    // in the table above.
    EXPECT_EQ(JapaneseNumbers::withCounter(*JapaneseNumbers::read(u"1"), u"日", true), u16(u"ツイタチ"));
}

// Words of the dictionary written as a numeral and a counter keep their reading as words;
// what follows them shows where they count (後, 半, time passing), and a numeral and a
// counter that MeCab takes for an organisation's name count wherever they stand.
TEST(JapaneseNumbers, DictionaryWordsOfANumeralAndACounterCountOnlyWhereTheContextSays)
{
    EspeakEngine& engine = sharedEspeak();
    // Each text and its kana go through the engine separately and are compared by soundsOf, not as
    // raw phoneme strings.
    const Said cases[] = {
        {u"意見が二分された", u"イケンガ ニブン サレタ"}, {u"九分九厘", u"クブクリン"},
        {u"九分通り", u"クブドーリ"},                     {u"何分よろしく", u"ナニブン ヨロシク"},
        {u"十分です", u"ジューブンデス"},                 {u"千歳空港", u"チトセクーコー"},
        {u"百足が出た", u"ムカデガ デタ"},                {u"何時までも", u"イツマデモ"},
        {u"二分後に", u"ニフンゴニ"},                     {u"九分後", u"キューフンゴ"},
        {u"十分後", u"ジュップンゴ"},                     {u"二分半", u"ニフンハン"},
        {u"二分かかる", u"ニフン カカル"},                {u"何分かかりますか", u"ナンプン カカリマスカ"},
        {u"何分経った", u"ナンプン タッタ"},              {u"八頭の馬", u"ハットーノ ウマ"},
    };
    for (const Said& c : cases) {
        // The engine's phonemes come first in the failure message, so a mismatch shows what was
        // said.
        const QString said = engine.phonemes(languageId::japanese, u16(c.text));
        EXPECT_EQ(soundsOf(said), soundsOf(engine.phonemes(languageId::japanese, u16(c.kana))))
            << qPrintable(u16(c.text) + QStringLiteral(": ") + said);
    }
}

// In running text, through MeCab, on what the voice says: each as a Japanese speaker says
// it, compared with the voice's reading of that kana.
TEST(JapaneseNumbers, TheVoiceSaysNumbersAndCountersAsJapaneseDoes)
{
    EspeakEngine& engine = sharedEspeak();
    // Running text adds what read alone does not: full-width digits and comma, 〜 between numbers
    // read as カラ, % as パーセント, times read with 時 and 分, and a phone number's hyphen read as ノ.
    const Said cases[] = {
        {u"三本", u"サンボン"},          {u"六匹", u"ロッピキ"},          {u"八歳", u"ハッサイ"},
        {u"十分", u"ジュップン"},        {u"一冊", u"イッサツ"},          {u"三百", u"サンビャク"},
        {u"六百", u"ロッピャク"},        {u"八百", u"ハッピャク"},        {u"一歩", u"イッポ"},
        {u"10,000円", u"イチマンエン"},  {u"3,000人", u"サンゼンニン"},   {u"１２，８００円", u"イチマンニセンハッピャクエン"},
        {u"1887年", u"センハッピャクハチジュウナナネン"}, {u"5月1日", u"ゴガツ ツイタチ"},
        {u"何月何日", u"ナンガツ ナンニチ"}, // not the pronoun ナニ and the moon ツキ
        {u"3.5キロ", u"サンテンゴ キロ"}, {u"50%", u"ゴジュッパーセント"}, {u"$100", u"ヒャクドル"},
        {u"3〜5人", u"サン カラ ゴニン"}, {u"-5℃", u"マイナス ゴド"}, {u"1,2", u"イチ、ニ"},
        {u"37兆7,193億円", u"サンジュウナナチョー ナナセンヒャクキュウジュウサンオクエン"},
        {u"9:00〜17:30", u"クジ カラ ジュウシチジ サンジュップン"}, {u"TEL：03-1234", u"TEL、ゼロサンノイチニサンヨン"},
    };
    for (const Said& c : cases) {
        const QString said = engine.phonemes(languageId::japanese, u16(c.text));
        EXPECT_EQ(soundsOf(said), soundsOf(engine.phonemes(languageId::japanese, u16(c.kana))))
            << qPrintable(u16(c.text) + QStringLiteral(": ") + said);
    }
}
