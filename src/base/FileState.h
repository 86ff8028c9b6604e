#pragma once

#include "base/FileTables.h"

#include <QString>

// What the text-file commands and the file-selection window keep within a run. The
// file is read once, when it is opened; every later block comes from the tables.
struct FileState {
    FileTables tables;
    // splitOnDashes as it was when the file was opened: changing the setting takes
    // effect at the next opening.
    bool fileSplitOnDashes = false;
    // Read or Continue has read the block shown to its end; showing a block clears it.
    bool blockReadToEnd = false;
    // The folder whose text files the file-selection window lists; it survives the
    // window's closing.
    QString curFolder;
};
