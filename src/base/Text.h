#pragma once

#include <QString>

// Substring helpers that never fail on out-of-range arguments. Positions are
// 1-based, as everywhere inside texts.
QString safeLeft(const QString& text, qsizetype n);
QString safeRight(const QString& text, qsizetype n);
QString safeMidFrom(const QString& text, qsizetype start);
QString safeMid(const QString& text, qsizetype start, qsizetype n);

// A non-negative number in decimal with one leading blank (" 1041").
QString numText(qint64 number);

// Removes leading and trailing ASCII spaces (U+0020) only.
QString trimBlanks(const QString& text);

// Every backslash becomes the full-width yen sign, since the character takes a
// backslash as the start of a speech tag.
QString backslashToYen(const QString& text);
