#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// A number in Japanese text as a Japanese speaker says it, for the Japanese voice, which on
// its own reads "1887" as いち せん はちひゃく... and "10,000" as じゅう れいれいれい.
//
// Digits (with or without thousands separators, with a decimal part) and kanji numerals
// (三百, 千八百八十七, 3万) are said with the units 万, 億 and 兆 and the sound changes of
// 百 and 千 (サンビャク, ハッピャク, サンゼン, ハッセン). A counter after a number takes the
// sound changes of the two together: a doubled consonant (一本 イッポン, 十分 ジュップン),
// voicing after ン (三本 サンボン, 何階 ナンガイ) and the irregular readings (一人 ヒトリ,
// 二十日 ハツカ, 四時 ヨジ). Both come from the one table of counters in the .cpp.
struct SpokenNumber {
    QString kana;
    qsizetype lastStart = 0; // where the reading of the last numeral begins
    QChar last;              // that numeral (一..九, 十, 百, 千, 万, 億, 兆, 何); null when none
    qint64 value = -1;       // the number, when it is a whole number read as one

    // Adds a numeral's reading as the new last one.
    void append(QStringView reading, QChar numeral);
};

class JapaneseNumbers {
public:
    // The reading of a number as written ("12,800", "3.14", "007", "三百", "2万5千", "何"),
    // or nothing when the text is not one number.
    static std::optional<SpokenNumber> read(QStringView number);

    // Digits said one by one ("03" as ゼロサン), as in a telephone number.
    static QString digits(QStringView digits);

    // True when the word is a counter of the table (its sound changes are known).
    static bool isCounter(QStringView word);

    // Every counter of the table, in its order.
    static QStringList counters();

    // The number said with the counter after it; `afterMonth` when a month came right
    // before (5月1日: the first is ツイタチ). The counter must be one of the table.
    static QString withCounter(const SpokenNumber& number, QStringView counter, bool afterMonth = false);
};
