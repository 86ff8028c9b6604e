#pragma once

#include <QString>
#include <string>

// One row of a conversion table: the input and the expected output.
struct Case {
    const char16_t* in;
    const char16_t* out;
};

inline QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Texts are compared as UTF-8 so that a failure message shows them readably, with
// their blanks. Surrogate code units are written as \uXXXX, so that two different
// lone surrogates never compare equal.
inline std::string u8(const QString& text)
{
    std::string out;
    for (const QChar c : text) {
        if (c.isSurrogate())
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toStdString();
        else
            out += QString(c).toStdString();
    }
    return out;
}
