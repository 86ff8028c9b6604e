/*
 * Builds and checks the one-line message by which a second start passes a path to the running
 * copy: message appends '\n' to the UTF-8 path, and pathOf accepts only that exact shape.
 */
#include "app/HandOver.h"

#include <algorithm>

namespace handOver {

QByteArray message(const QString& path)
{
    return path.toUtf8() + '\n';
}

std::optional<QString> pathOf(QByteArrayView message)
{
    if (message.isEmpty() || message.back() != '\n')
        return std::nullopt;
    // Only the final newline is dropped; an earlier newline stays in path and is refused below as
    // a control character.
    const QByteArrayView path = message.chopped(1);
    if (path.size() > longestPath || !path.isValidUtf8())
        return std::nullopt;
    if (std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return std::nullopt; // a second line, a NUL, any other control character
    if (!path.isEmpty() && !path.startsWith('/'))
        return std::nullopt;
    return QString::fromUtf8(path);
}

} // namespace handOver
