#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A text file cut into blocks: every line of the file in order, with a marker line
// put in at the end of each block, and where each block ends. The lines are kept one
// after another in one text, so that a file of many short lines costs little more
// than its characters; both tables grow as the file is read.
class FileTables {
public:
    // Lines and markers.
    int lineCount() const { return int(lineEnds_.size()); }
    QStringView line(int index) const;
    // False, and nothing added, when the text would pass what the tables can hold.
    bool appendLine(QStringView line);
    // Shrinks the text to what it holds, once the file is read.
    void squeeze();

    // blockTable[0] is 0; blockTable[b] is the index one past the last entry of block
    // b (1-based). Block b spans blockTable[b - 1] to blockTable[b] - 1.
    QList<int> blockTable{0};

private:
    QString text_;
    // Where each line ends in text_. Four bytes a line: a file of at most 1 GiB has
    // fewer characters than that counts, markers included.
    QList<quint32> lineEnds_;
};
