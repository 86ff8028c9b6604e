/*
 * Stores every line in one string with each line's end offset; a line is the view between the
 * previous end and its own.
 */
#include "base/FileTables.h"

#include <limits>

QStringView FileTables::line(int index) const
{
    const qsizetype start = index > 0 ? qsizetype(lineEnds_.at(index - 1)) : 0;
    return QStringView(text_).sliced(start, qsizetype(lineEnds_.at(index)) - start);
}

bool FileTables::appendLine(QStringView line)
{
    // Offsets are stored as quint32, so the text may not pass its maximum.
    if (text_.size() + line.size() > qsizetype(std::numeric_limits<quint32>::max()))
        return false;
    text_.append(line);
    lineEnds_.append(quint32(text_.size()));
    return true;
}

void FileTables::squeeze()
{
    text_.squeeze();
    lineEnds_.squeeze();
}
