#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Arbitrary UTF-16: every two bytes are one code unit, lone surrogates and
// control characters included; an odd last byte is dropped.
inline QString fuzzText(const std::uint8_t* data, std::size_t size)
{
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text[static_cast<qsizetype>(i / 2)] = QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    return text;
}
