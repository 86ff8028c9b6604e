#pragma once

#include "base/FileTables.h"

#include <QString>
#include <string_view>

class TextFileReader;

// A text file is shown in blocks of about 20,000 characters. Each block but the last
// ends with a marker line that tells the listener that more follows, in Esperanto or,
// when a line of the block holds "。", in Japanese; the last block ends with the
// end-of-data marker.
namespace fileBlocks {

inline constexpr std::u16string_view esperantoMarker = u"  daurigota";
inline constexpr std::u16string_view japaneseMarker = u"\u3000* つづく *\u3000";
// The end-of-data marker as the line table holds it: a line break before it.
inline constexpr std::u16string_view endMarkerLine = u"\r\n    * データ終わり\u3000*";
// The end-of-data text alone, as the text box shows it after the last block.
inline constexpr std::u16string_view endOfData = u"* データ終わり\u3000*";
// A line holding it ends its block when files are split at dash lines.
inline constexpr std::u16string_view dashRun = u"---------";

// A block ends after the line that takes its count (each line's length plus two for
// its line break) past this.
inline constexpr int blockSize = 20000;

// The tables grow with the file; a file larger than this is refused before it is read.
inline constexpr qint64 largestFile = qint64(1) << 30;

} // namespace fileBlocks

// The outcome of reading a file into blocks.
struct FileBlocks {
    enum class Outcome { Built, TooMuchData, ReadFailed };
    Outcome outcome = Outcome::Built;
    FileTables tables;
    // The first block as it is shown: its lines each followed by a line break, and,
    // when more blocks follow, an empty line and the block's marker.
    QString firstBlock;
    QString error; // why reading failed

    int blockCount() const { return int(tables.blockTable.size()) - 1; }
};

// Reads the opened file to its end.
FileBlocks maketable(TextFileReader& reader, bool splitOnDashes);
