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

FileBlocks maketable(TextFileReader& reader, bool splitOnDashes, fileBlocks::Limits limits)
{
    FileBlocks result;
    QStringList& lines = result.tables.lineTable;
    QList<int>& blocks = result.tables.blockTable;
    Block block;
    QString line;
    while (reader.readLine(line)) {
        lines.append(line);
        if (blocks.size() == 1)
            result.firstBlock += line + lineBreak;
        if (lines.size() > limits.maxEntries) {
            result.outcome = FileBlocks::Outcome::TooManyLines;
            return result;
        }
        bool ends = endsAtDashes(line, splitOnDashes);
        if (!block.japanese && line.contains(u'。'))
            block.japanese = true;
        block.count += int(line.size()) + 2;
        ends = ends || block.count > fileBlocks::blockSize;
        if (!ends)
            continue;
        lines.append(markerOf(block).toString());
        blocks.append(int(lines.size()));
        if (result.blockCount() + 1 > limits.maxBlocks) {
            result.outcome = FileBlocks::Outcome::TooManyBlocks;
            return result;
        }
        block = Block{};
    }
    if (!reader.errorString().isEmpty()) {
        result.outcome = FileBlocks::Outcome::ReadFailed;
        result.error = reader.errorString();
        return result;
    }
    lines.append(view(fileBlocks::endMarkerLine).toString());
    blocks.append(int(lines.size()));
    // The first block's marker is the entry just before its end.
    if (result.blockCount() > 1)
        result.firstBlock += lineBreak + lines.at(blocks.at(1) - 1);
    return result;
}
