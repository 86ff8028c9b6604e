#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct Context;

// "音声ファイルに保存(&W)...": a reading saved as a sound file to listen to later. The
// program asks for the file, runs liravo-read in the background to say and write it,
// and follows its progress; this is what it asks liravo-read for and what it tells
// the user.

// The name the save dialog offers: the text file's name with ".ogg", beside the file;
// for a text without a file, "liravo.ogg" in the folder last opened.
QString defaultSoundFile(const Context& ctx);

// False when there is nothing to save: no text file open and an empty text box.
bool hasTextToSave(const Context& ctx);

// What the program says instead of saving nothing.
QString nothingToSaveMessage();

// How liravo-read is run: its arguments, and the text it reads from standard input.
struct SoundSaveRun {
    QStringList arguments;
    QByteArray input;
};

// A save into `target` of what Read and Continue would say, with the readers,
// voices, speeds, pitches and messages in force: the selection when there is one;
// else, with a text file open, the whole file, every block in order; else the whole
// text box. The title tag is the text file's name.
SoundSaveRun soundSaveRun(const Context& ctx, const QString& target);

// What liravo-read --progress reports: "progress DONE TOTAL" while saving, "failed
// KIND" when the save failed.
struct SaveReport {
    enum class Kind { none, progress, failed };
    Kind kind = Kind::none;
    qint64 done = 0;
    qint64 total = 0;
    QString failure; // "disk-full", "folder-gone", "not-writable", "interrupted", "other"
};
SaveReport parseSaveReport(const QString& line);

// "残り約3分20秒" for a save that has done `done` of `total` in `elapsedMs`; while
// too little is done to tell, "残り時間を計算しています".
QString timeLeftText(qint64 done, qint64 total, qint64 elapsedMs);

// What the message box says when a save has ended: saved, cancelled, or failed and
// why (a full disk, a folder that has gone, a folder that takes no files, anything
// else with liravo-read's own words).
QString saveEndMessage(const QString& target, bool saved, const QString& failure, const QString& details);

// Papago says how the save ended (the message box's text) in the Japanese voice, after
// whatever it is saying: a reading under way goes on in its own language.
void saySaveEnd(Context& ctx, const QString& message);
