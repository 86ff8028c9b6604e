/*
 * Reads a text file line by line into the line tables and closes a block after a line that holds
 * the dash run (when splitting is on) or that takes the block's count past blockSize. Each closed
 * block gets its marker line, and blockTable then records the line count. While blockTable has one
 * entry, the lines belong to the first block, whose text is also collected in firstBlock so it can
 * be shown at once. Reaching the end adds the end-of-data marker.
 */
#include "sources/FileBlocks.h"

#include "sources/TextFileReader.h"

namespace {

QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

const QString lineBreak = QStringLiteral("\r\n");

// The block being read: its character count and whether it is Japanese.
struct Block {
    int count = 0;
    bool japanese = false;
};

bool endsAtDashes(const QString& line, bool splitOnDashes)
{
    return splitOnDashes && !line.isEmpty() && line.contains(view(fileBlocks::dashRun));
}

QStringView markerOf(const Block& block)
{
    return view(block.japanese ? fileBlocks::japaneseMarker : fileBlocks::esperantoMarker);
}

} // namespace

FileBlocks maketable(TextFileReader& reader, bool splitOnDashes)
{
    FileBlocks result;
    FileTables& tables = result.tables;
    QList<int>& blocks = tables.blockTable;
    const auto add = [&](QStringView line) {
        // A refusal by appendLine ends the build with TooMuchData, and the partial tables are
        // returned as they stand.
        if (tables.appendLine(line))
            return true;
        result.outcome = FileBlocks::Outcome::TooMuchData;
        return false;
    };
    Block block;
    QString line;
    while (reader.readLine(line)) {
        if (!add(line))
            return result;
        if (blocks.size() == 1)
            result.firstBlock += line + lineBreak;
        bool ends = endsAtDashes(line, splitOnDashes);
        // Japanese is decided once per block: a single line with "。" anywhere makes the whole
        // block end with the Japanese marker.
        if (!block.japanese && line.contains(u'。'))
            block.japanese = true;
        // Plus two for the line break the reader removed. For example, 19,990 counted plus a
        // 15-character line gives 20,007, which is past blockSize, so the block ends after this
        // line.
        block.count += int(line.size()) + 2;
        ends = ends || block.count > fileBlocks::blockSize;
        if (!ends)
            continue;
        if (!add(markerOf(block)))
            return result;
        blocks.append(tables.lineCount());
        // A fresh Block resets both the count and the language for the next block.
        block = Block{};
    }
    if (!reader.errorString().isEmpty()) {
        result.outcome = FileBlocks::Outcome::ReadFailed;
        result.error = reader.errorString();
        return result;
    }
    // The end marker closes the last block even when that block is empty, as when the file ends
    // right after a block's marker.
    if (!add(view(fileBlocks::endMarkerLine)))
        return result;
    blocks.append(tables.lineCount());
    tables.squeeze();
    // The first block's marker is the entry just before its end.
    if (result.blockCount() > 1) {
        // Every line already ends with a line break, so this one leaves an empty line between the
        // text and the marker.
        result.firstBlock += lineBreak;
        result.firstBlock += tables.line(blocks.at(1) - 1);
    }
    return result;
}
