#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <string_view>

// The Esperanto letters of ISO 8859-3 (Latin-3), as older mail programs put them on
// the clipboard: each byte becomes the letter in circumflex notation (ŭ with a tilde).
namespace latin3Letters {

struct Row {
    unsigned char byte;
    std::u16string_view notation;
};

inline constexpr std::array<Row, 12> latin3EspConv = {{
    {0xA6, u"H^"}, // Ĥ
    {0xAC, u"J^"}, // Ĵ
    {0xB6, u"h^"}, // ĥ
    {0xBC, u"j^"}, // ĵ
    {0xC6, u"C^"}, // Ĉ
    {0xD8, u"G^"}, // Ĝ
    {0xDD, u"U~"}, // Ŭ
    {0xDE, u"S^"}, // Ŝ
    {0xE6, u"c^"}, // ĉ
    {0xF8, u"g^"}, // ĝ
    {0xFD, u"u~"}, // ŭ
    {0xFE, u"s^"}, // ŝ
}};

constexpr bool bytesAreUnique()
{
    for (std::size_t i = 0; i < latin3EspConv.size(); ++i)
        for (std::size_t j = i + 1; j < latin3EspConv.size(); ++j)
            if (latin3EspConv[i].byte == latin3EspConv[j].byte)
                return false;
    return true;
}
static_assert(bytesAreUnique());

} // namespace latin3Letters

// The notation of one byte, or the empty text when the table has none.
QString latin3EspConv(unsigned char byte);

// 8-bit clipboard text with its Latin-3 Esperanto letters in notation. Nothing when
// there is no such letter, or when any other byte of 0x80 or above shows that the
// text is in another encoding (Shift-JIS Japanese, as a rule), which must not be
// touched; nothing either for valid UTF-8 (the Unicode text itself) or when a zero
// byte stands inside the text (it is not text then). Zero bytes at the end only end
// the text.
std::optional<QString> latin3ToNotation(QByteArrayView bytes);
