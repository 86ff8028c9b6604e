#pragma once

#include <QString>

#include <array>
#include <string_view>

// The Esperanto words with which the Italian voice reads characters and numbers.

// The Esperanto name of one letter, digit or symbol ("b" -> "bo", "C" -> "cyo",
// "@" -> "heliko"); any other text comes back unchanged.
QString charName(const QString& text);

// One digit as the Italian engine reads it directly, with a trailing blank
// ("4" -> "kvar "); anything else gives " ".
QString digitWord(const QString& digit);
QString digitWord(QChar digit);

// The words a voice says whole numbers with: each digit's word followed by a blank,
// and the place words of tens, hundreds and thousands, each followed by a blank.
struct NumberNames {
    std::array<std::u16string_view, 10> digits;
    std::u16string_view ten;
    std::u16string_view hundred;
    std::u16string_view thousand;
};

// A string of digits said with the names: up to four digits with place words, longer
// ones digit by digit. In a number said with place words a zero adds nothing, not even
// its place (2024 has no hundreds), and a one before a place word is not said (10 is
// "dek", not "unu dek"). A digit word from 2 to 9 takes a second blank; anything but a
// digit is said as a blank. The result is trimmed of blanks.
void sayNumber(QStringView digits, const NumberNames& names, QString& result);

// A whole number (digits, the first 1 to 9): up to four digits with "mil",
// "zzento" and "dek", longer ones digit by digit. Leading and trailing blanks are
// removed; the blanks inside stay as built (two after a digit word from 2 to 9).
void numberWords(const QString& digits, QString& result);

// A number with a decimal point or comma, read digit by digit. True when the word
// was such a number (result set); false leaves result untouched.
bool decimalWords(const QString& word, QString& result);

// A whole number, or an ordinal such as "3a", "3an", "3," or "3.". Clears result;
// true when the word was handled.
bool numberWithSuffix(const QString& word, QString& result);

// A non-empty run of the ASCII digits 0-9.
bool isNumber(QStringView text);
