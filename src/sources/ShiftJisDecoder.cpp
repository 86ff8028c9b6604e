/*
 * Decodes Shift-JIS bytes into UTF-16 by looking them up in two tables built once from Qt's
 * Shift_JIS decoder. One table has an entry per single byte, with lead bytes marked, and the other
 * has an entry per lead-and-second-byte pair. decode walks each chunk, copies runs of ASCII in
 * bulk, and keeps a lead byte that ends a chunk in pendingLead_ so it pairs with the next chunk's
 * first byte. finish must follow the last chunk to flush such a byte.
 */
#include "sources/ShiftJisDecoder.h"

#include <QStringDecoder>

#include <array>
#include <memory>

namespace {

constexpr char16_t replacement = u'\uFFFD';
// Marks a byte that begins a pair in the single-byte table.
constexpr char16_t leadMark = u'\uFFFF';

constexpr bool isLeadByte(int byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

constexpr bool isTrailByte(int byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// The code page's characters, looked up once from the system's converter (ICU's,
// through Qt): one per single byte, one per pair of lead and second byte.
struct CodePage {
    std::array<char16_t, 256> single{};
    std::array<char16_t, 0x10000> pair{};
};

char16_t decodeAlone(QByteArrayView bytes)
{
    QStringDecoder decoder("Shift_JIS");
    if (!decoder.isValid())
        return bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < 0x80 ? char16_t(bytes[0]) : replacement;
    const QString text = decoder(bytes);
    // A result other than exactly one UTF-16 unit, or a decoder error, counts as no character.
    return text.size() == 1 && !decoder.hasError() ? text.at(0).unicode() : replacement;
}

std::unique_ptr<CodePage> buildCodePage()
{
    auto page = std::make_unique<CodePage>();
    // Pairs that the loop below skips, because their second byte is out of range, stay U+FFFD.
    page->pair.fill(replacement);
    for (int byte = 0; byte < 0x100; ++byte) {
        const char c = char(byte);
        page->single[std::size_t(byte)] = isLeadByte(byte) ? leadMark : decodeAlone(QByteArrayView(&c, 1));
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLeadByte(lead))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!isTrailByte(trail))
                continue;
            const char bytes[2] = {char(lead), char(trail)};
            page->pair[std::size_t(lead << 8 | trail)] = decodeAlone(QByteArrayView(bytes, 2));
        }
    }
    return page;
}

// Built at the first use and never changed afterwards.
const CodePage& codePage()
{
    static const std::unique_ptr<CodePage> page = buildCodePage();
    return *page;
}

} // namespace

void ShiftJisDecoder::decode(QByteArrayView chunk, QString& out)
{
    const CodePage& page = codePage();
    // Each byte adds at most one unit, plus one U+FFFD for a lead byte left over from the previous
    // chunk.
    out.reserve(out.size() + chunk.size() + 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(chunk.data());
    qsizetype i = 0;
    const qsizetype size = chunk.size();
    if (pendingLead_ >= 0 && size > 0) {
        const int lead = pendingLead_;
        pendingLead_ = -1;
        if (isTrailByte(bytes[0])) {
            out.append(QChar(page.pair[std::size_t(lead << 8 | bytes[0])]));
            i = 1;
        } else {
            // i stays 0, so the first byte is read again on its own: lead 0x82 ending one chunk
            // and 0x0A starting the next give U+FFFD and then LF.
            out.append(QChar(replacement));
        }
    }
    while (i < size) {
        const unsigned char byte = bytes[i];
        if (byte < 0x80) {
            qsizetype end = i + 1;
            while (end < size && bytes[end] < 0x80)
                ++end;
            out.append(QLatin1StringView(chunk.data() + i, end - i));
            i = end;
            continue;
        }
        const char16_t single = page.single[byte];
        if (single != leadMark) {
            out.append(QChar(single));
            ++i;
        } else if (i + 1 == size) {
            // The lead byte waits for the next chunk or for finish instead of being decoded alone.
            pendingLead_ = byte;
            ++i;
        } else if (isTrailByte(bytes[i + 1])) {
            out.append(QChar(page.pair[std::size_t(byte << 8 | bytes[i + 1])]));
            i += 2;
        } else {
            // Only the lead byte is consumed; the next byte is read again on the next turn.
            out.append(QChar(replacement));
            ++i;
        }
    }
}

void ShiftJisDecoder::finish(QString& out)
{
    if (pendingLead_ >= 0)
        out.append(QChar(replacement));
    pendingLead_ = -1;
}
