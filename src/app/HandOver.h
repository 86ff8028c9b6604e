#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// A second start of LIRAVO hands its file to the copy that runs: one line, the file's
// absolute path in UTF-8, or an empty line that only brings the running window forward.
namespace handOver {

// The longest path taken, in bytes (a path of the system is at most this long).
inline constexpr qsizetype longestPath = 4096;

// The line for a path (empty: only the window forward).
QByteArray message(const QString& path);

// The path a whole message names (empty for the window alone); nothing when the message
// is not such a line: no line end, more after it, a path that is not absolute, longer
// than longestPath, not UTF-8 or holding a control character.
std::optional<QString> pathOf(QByteArrayView message);

// What the running copy answers when it takes a message.
inline constexpr QByteArrayView taken = "ok\n";

} // namespace handOver
