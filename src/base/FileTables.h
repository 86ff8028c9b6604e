#pragma once

#include <QList>
#include <QStringList>

// A text file cut into blocks: every line of the file in order, with a marker line
// put in at the end of each block, and where each block ends.
struct FileTables {
    // Lines and markers; lineCount is its size.
    QStringList lineTable;
    // blockTable[0] is 0; blockTable[b] is the index one past the last entry of block
    // b (1-based). Block b spans blockTable[b - 1] to blockTable[b] - 1.
    QList<int> blockTable{0};
};
