#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct Context;

// The logic of the spoken file-selection window "LIRAVO ﾌｧｲﾙ選択": what it lists and
// what it says. Every announcement goes out by the setting "mesflg": on the
// clipboard for a screen reader (1), by the character (2), or not at all (0).

// A path with "/" at its end (unless it has one).
QString addBackslash(const QString& path);

// Delivers an announcement by listSpeechMode; an empty one is not delivered. Every
// "\" becomes "￥", which the character would take for a speech tag. The character
// stops what it is saying and says the text with the Japanese voice.
void sendClip(Context& ctx, const QString& text);
// The announcement entry of the window's lists: as sendClip.
void SendClipF(Context& ctx, const QString& text);

// Announces a folder that the file list now shows: curFolder takes the path, and the
// folder's own name (the root stays whole) is said with the number of text files.
void ClipMesDiR(Context& ctx, const QString& path, int fileCount);
QString folderAnnouncement(const QString& path, int fileCount);

// The text files of a folder (names ending in ".txt" or ".csv", in any case), sorted
// by name; hidden files are left out. Empty for a folder that cannot be read.
QStringList textFileNames(const QString& folder);

// The folder list: the folder's ancestors from the root down to the folder itself,
// then its subfolders by name.
struct FolderEntries {
    QStringList paths;
    int current = -1; // the folder itself
};
FolderEntries folderEntries(const QString& folder);

// The drive list: the root of the file system first, then the mounted volumes of the
// machine's disks (a USB stick, a second disk).
struct Drive {
    QString root;
    QString name;
};
QList<Drive> drives();
// The drive whose root holds the path (the longest match), or 0 (the root).
int driveOf(const QList<Drive>& list, const QString& path);

// The last file opened ("zenkai") as the folder the window opens in and the file it
// selects. A path that ends with "/" or holds none names no file: found is false. A
// folder that is there opens as itself, with no file chosen.
struct LastFile {
    QString folder;
    QString file;
    bool found = false;
};
LastFile splitLastFolder(const QString& lastFolder);

// The folder the window shows first: the last file's folder, or, when that has gone,
// the nearest folder above it that is still there, or the home folder.
QString existingFolder(const QString& folder);

// What the window says when a list gets the focus.
QString fileListFocusText(const QString& selectedFile);
QString folderListFocusText(const QString& selectedFolder, int fileCount);
QString driveListFocusText(const QString& selectedDrive, bool isFirst);
QString driveAnnouncement(const QString& driveName);

// "読み上げ方法": the announcement mode, stored when it changes.
void mesflgM_Click(Context& ctx, int index);

// Opens the chosen file of the file list (a file name in the folder) and remembers it
// as the last file. False when nothing was chosen or the file could not be opened.
bool List1_DblClick(Context& ctx, const QString& folder, const QString& name);
