#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <string_view>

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

// The five vowels a e i o u, lower case only: inside the conversions an upper-case
// letter is an accented one (U is ŭ, no vowel of its own).
constexpr bool isVowel(QChar c)
{
    return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u';
}

constexpr bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The CJK ideographs, with their extensions and compatibility forms.
constexpr bool isKanji(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x3FFFF)
           || (c >= 0xF900 && c <= 0xFAFF);
}

// A UTF-16 unit of the Japanese scripts: kana (with their half-width forms), kanji (a
// high surrogate of the planes of the rarer ideographs counts), the full-width forms and
// the Japanese punctuation and symbols ("。", "「", "※", "㈱"). Latin letters with accents,
// typographic quotes, dashes and the no-break space are no Japanese at all.
constexpr bool isJapaneseScript(char16_t c)
{
    return (c >= 0x3000 && c <= 0x30FF)     // CJK punctuation, hiragana, katakana
           || (c >= 0x3190 && c <= 0x33FF)  // kanbun, katakana extension, enclosed and squared forms
           || isKanji(c)
           || (c >= 0xD840 && c <= 0xD8BF)  // first half of an ideograph beyond U+FFFF
           || (c >= 0xFE30 && c <= 0xFE4F)  // CJK compatibility forms
           || (c >= 0xFF00 && c <= 0xFFEF)  // full-width and half-width forms
           || c == u'※' || c == u'‥';
}

// True when the text is one of the set's texts.
template <std::size_t N>
bool isOneOf(QStringView text, const std::array<std::u16string_view, N>& set)
{
    return std::any_of(set.begin(), set.end(), [text](std::u16string_view s) {
        return text == QStringView(s.data(), qsizetype(s.size()));
    });
}

// Every backslash becomes the full-width yen sign, since the character takes a
// backslash as the start of a speech tag.
QString backslashToYen(const QString& text);

// 1 when the character can begin a word of its own, 0 after which a phrase goes on:
// hiragana and the closing punctuation ".,?!？！、。．）」" give 0; every other
// character, and the empty text, 1. The readers cut long pieces only before a word head.
int isWordHead(QStringView character);

// 0 for a blank text (empty once ASCII spaces are trimmed), 2 when any character
// lies above U+007F, otherwise 1 (plain ASCII).
int asciiKind(QStringView text);
