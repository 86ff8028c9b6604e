#include "sources/Latin3Letters.h"

#include <algorithm>

namespace {

std::u16string_view notationOf(unsigned char byte)
{
    for (const latin3Letters::Row& row : latin3Letters::latin3EspConv)
        if (row.byte == byte)
            return row.notation;
    return {};
}

constexpr unsigned char firstHighByte = 0x80;

} // namespace

QString latin3EspConv(unsigned char byte)
{
    const std::u16string_view notation = notationOf(byte);
    return QString::fromUtf16(notation.data(), qsizetype(notation.size()));
}

std::optional<QString> latin3ToNotation(QByteArrayView bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == '\0')
        --end;
    // Plain ASCII has no letter to convert: the common case is answered without a copy.
    const auto high = [](char c) { return static_cast<unsigned char>(c) >= firstHighByte; };
    if (std::none_of(bytes.begin(), bytes.begin() + end, high))
        return std::nullopt;
    // Valid UTF-8 is the Unicode text itself, as the desktop's programs offer it; a
    // Latin-3 letter among ASCII never is.
    if (bytes.first(end).isValidUtf8())
        return std::nullopt;
    QString out;
    out.reserve(end + 16);
    bool changed = false;
    for (qsizetype i = 0; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte != 0 && byte < firstHighByte) {
            out.append(QChar(byte));
            continue;
        }
        const std::u16string_view notation = notationOf(byte);
        if (notation.empty())
            return std::nullopt;
        out.append(QStringView(notation.data(), qsizetype(notation.size())));
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    return out;
}
