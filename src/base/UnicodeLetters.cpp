#include "base/UnicodeLetters.h"

namespace {

constexpr char16_t combiningCircumflex = u'\u0302';
constexpr char16_t combiningBreve = u'\u0306';

std::u16string_view esperantoNotation(char16_t unit)
{
    for (std::size_t i = 0; i < unicodeLetters::esperantoLetterRows; ++i)
        if (unicodeLetters::uniEspConv[i].unit == unit)
            return unicodeLetters::uniEspConv[i].notation;
    return {};
}

// The base letters that carry each combining mark in Esperanto.
bool takesMark(QChar letter, char16_t mark)
{
    if (mark == combiningCircumflex)
        return QStringView(u"cghjsCGHJS").contains(letter);
    return mark == combiningBreve && (letter == u'u' || letter == u'U');
}

bool mayChange(char16_t unit)
{
    return (unit >= u'\u0108' && unit <= u'\u016D') || unit == u'\u01D4' || unit == combiningCircumflex
           || unit == combiningBreve;
}

} // namespace

QString esperantoLettersToX(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && !mayChange(text.at(first).unicode()))
        ++first;
    if (first == text.size())
        return text;
    if (first > 0)
        --first; // a combining mark belongs to the letter before it
    QString out;
    out.reserve(text.size() + 16);
    out += QStringView(text).left(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const std::u16string_view notation = esperantoNotation(c.unicode());
        if (!notation.empty()) {
            out += QStringView(notation.data(), qsizetype(notation.size()));
            continue;
        }
        const char16_t next = i + 1 < text.size() ? text.at(i + 1).unicode() : 0;
        if ((next == combiningCircumflex || next == combiningBreve) && takesMark(c, next)) {
            out += c;
            out += u'x';
            ++i; // the mark is spelled by the x
            continue;
        }
        out += c;
    }
    return out;
}
