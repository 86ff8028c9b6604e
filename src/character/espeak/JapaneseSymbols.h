#pragma once

#include <QString>

// Symbols in Japanese text, for the Japanese voice. Left to itself the voice says "*", "+",
// "/", "=", "#", "%", "&", "@" and "~" by their English names, spells a whole word as
// "Japanese letter"s when a "・" or "." stands in it, and passes over ※, 〒, ℃, arrows and
// brackets without a sound. Here each sign gets its Japanese name, and punctuation and
// brackets become a short pause (、) that leaves the words around them whole.
//
// Both steps work on text folded by NFKC, so that a full-width sign (＊, ／) and a half-width
// one (･, ｢) are looked up by one key.
class JapaneseSymbols {
public:
    // Before the text is split into Latin words and Japanese: a bullet at a line start
    // (*, +, -, ・, ※ ...) becomes a pause, and °C and °F become 度 and 華氏 before the
    // letter is taken for a Latin word.
    static QString bulletsAndDegrees(const QString& folded);

    // The signs of a Japanese run by their names, with a blank on either side; a currency
    // sign before a number is said after it ("$100" as 100 ドル), "-" before a number as
    // マイナス, a tilde between numbers as カラ; "." and "," inside a number stay for the
    // number to be read, a "." elsewhere ends a sentence, and one standing alone, as in a
    // spelled address, is ドット.
    // A time of day ("9:30") and a telephone number or postal code ("03-1234-5678") are
    // said as such; a row of one sign ("=====") is one pause.
    static QString name(const QString& japanese);

private:
    static QString timesOfDay(const QString& text);
    static QString digitChains(const QString& text);
};
