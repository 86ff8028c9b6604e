#pragma once

#include <QChar>
#include <QString>

// Numbers written in digits, said as Esperanto number words in katakana for the
// Japanese voice. A number is a non-empty run of the ASCII digits 0-9.

// The katakana word of one digit followed by a space ("ドゥ "); " " for any other
// character.
QString digitKana(QChar digit);

// The number words of a string of digits: with place words (ミル, チェント, デク)
// up to four digits, digit by digit from five digits on. Trimmed of blanks.
void numberKana(const QString& digits, QString& result);

// A word of digits with decimal points or commas, read digit by digit with
// "punkto" and "komo": returns 1 and writes the katakana into `result`, or
// returns 0 and leaves `result` as it was.
int decimalKana(const QString& word, QString& result);

// A whole number, or an ordinal (5a, 5an, "5." and "5,"): clears `result`, then
// returns 1 with the katakana written into it, or 0.
int wholeNumberKana(const QString& word, QString& result);
