#include "base/NarrowForms.h"

#include <array>
#include <utility>

namespace {

constexpr char16_t fullWidthFirst = u'！'; // U+FF01, the full-width "!"
constexpr char16_t fullWidthLast = u'～';  // U+FF5E, the full-width "~"
constexpr char16_t fullWidthShift = fullWidthFirst - u'!';

// The Japanese punctuation and marks that have a half-width form of their own.
constexpr std::array<std::pair<char16_t, char16_t>, 9> narrowMarks = {{
    {u'　', u' '},
    {u'、', u'､'},
    {u'。', u'｡'},
    {u'「', u'｢'},
    {u'」', u'｣'},
    {u'・', u'･'},
    {u'ー', u'ｰ'},
    {u'゛', u'ﾞ'},
    {u'゜', u'ﾟ'},
}};

char16_t narrow(char16_t c)
{
    if (c >= fullWidthFirst && c <= fullWidthLast)
        return char16_t(c - fullWidthShift);
    for (const auto& [wide, half] : narrowMarks)
        if (c == wide)
            return half;
    return c;
}

} // namespace

QString narrowForms(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(narrow(text.at(i).unicode()));
    return out;
}
