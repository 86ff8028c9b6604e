#pragma once

#include <QString>
#include <QStringList>

struct Context;

// Each text file remembers where it was read, in the file of reading places.

// The file shown is left (another file is opened, the text box is emptied for a
// paste, the program ends): its block and the start of the sentence last said there
// are stored. Nothing for pasted text.
void leaveFile(Context& ctx);

// Stores the place of the file shown when it has moved since it was stored. The program
// calls it every minute, so that an end that stores nothing (the power gone, kill -9)
// loses at most the last minute of reading.
void keepPlace(Context& ctx);

// After a file has been opened and its first block shown: it becomes the latest file
// used, and when a place is stored for it and its size and modification time are as
// they were then, the question "前回の続き（区切り N）から読みますか？"; Yes shows that block
// with the reading start and the caret at that sentence.
void offerLastPlace(Context& ctx);

// "最近使ったファイル": the files used last, the latest first, at most this many.
inline constexpr int recentFileCount = 8;
QStringList recentFiles(Context& ctx);
// The caption of entry index (0-based): its number as the access key, the file's name,
// then its folder ("&1 libro.txt (/home/hanako/tekstoj)").
QString recentCaption(int index, const QString& path);
// Opens the file of entry index as the chooser would.
void saikinMN_Click(Context& ctx, int index);
