#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// Voice files of our own: each language's espeak-ng voice file with its pitch span raised,
// kept in one per-user folder that every later run reuses. A file is written only when its
// content would differ from what is there (a new espeak-ng, a changed line), and then
// replaced whole, so that two programs starting at once never read half a file. Nothing is
// removed at exit: the program may end with an immediate exit, and the next run needs the
// files again.
//
// The folders tried, in order: the user's cache folder ($XDG_CACHE_HOME/liravo,
// ~/.cache/liravo), the session's runtime folder ($XDG_RUNTIME_DIR/liravo), and last one
// private folder per user in the temporary folder (liravo-voices-<uid>, mode 0700, used
// only when it is ours). espeak-ng lower-cases the path it is given and keeps only its
// first 59 bytes: a file in a folder whose path has capitals or is long (a home folder
// named /home/Alice) is handed to it as /proc/self/fd/<n>, through a descriptor kept open
// while this object lives. When no folder serves, the stock voices speak, with their
// narrower pitch span.
class EspeakVoiceFiles {
public:
    // A voice file line appended to the language's own; the folders to try, in order.
    explicit EspeakVoiceFiles(QByteArray extraLine, QStringList folders = defaultFolders());
    ~EspeakVoiceFiles();
    EspeakVoiceFiles(const EspeakVoiceFiles&) = delete;
    EspeakVoiceFiles& operator=(const EspeakVoiceFiles&) = delete;

    // The voice file for an espeak-ng language name, or empty when none could be written.
    // espeak-ng must have been started.
    QByteArray fileFor(const char* language);

    // The folder the files are kept in; empty before the first fileFor or when none serves.
    QString folder() const { return folder_; }

    static QStringList defaultFolders();

    // Whether espeak-ng can open every file of ours in this folder by its path.
    static bool shortAndLowerCase(const QString& folder);

private:
    bool chooseFolder();
    static bool privateFolder(const QString& path, bool shared);
    QByteArray writeFile(const char* language);
    QByteArray openedPath(const QByteArray& path);

    QByteArray extraLine_;
    QStringList candidates_;
    QString folder_;
    bool folderTried_ = false;
    QHash<QByteArray, QByteArray> files_;
    QList<int> openFiles_;
};
