#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Where a text file was last read: its block and the start of the sentence last said
// there, with the file's size and modification time as they were when it was opened,
// so that a file changed since is not taken for the same text.
struct FilePlace {
    QString path;      // absolute
    qint64 size = 0;
    qint64 modified = 0; // milliseconds since 1970, UTC
    int block = 0;     // 0-based
    int start = 0;     // 0-based offset in the block's text
    friend bool operator==(const FilePlace&, const FilePlace&) = default;
};

// The places of the files used last, in a state file of its own (never the settings
// file): a header line, then one line per file, the oldest first, at most `capacity`
// files (the oldest dropped). Read once, at the first question; every change replaces
// the whole file at once (a temporary file renamed over it).
//
// A file that is damaged, too large or not a regular file (a FIFO, a device, a folder)
// gives no places, with one line on standard error; a damaged or too large file is
// moved aside to "<name>.bak" before the first write replaces it, and a path that is not
// a regular file is never written. A write the system refuses keeps the places for this
// run, with one line on standard error.
class PlaceFile {
public:
    static constexpr int capacity = 200;

    explicit PlaceFile(QString path);

    // $XDG_STATE_HOME/liravo/places, or ~/.local/state/liravo/places when that variable
    // is unset, empty or not an absolute path.
    static QString defaultPath();

    QString path() const { return path_; }

    // The stored place of the file (an absolute path).
    std::optional<FilePlace> find(const QString& file);
    // The files used last, the latest first, at most count of them.
    QStringList recent(int count);
    // Stores the place as the latest; false when it could not be written (it is then
    // kept for this run).
    bool remember(const FilePlace& place);

private:
    void load();
    bool save();
    void warn(bool& warned, const QString& what) const;

    QString path_;
    bool loaded_ = false;
    bool setAside_ = false; // a damaged or too large file to move aside before writing
    QList<FilePlace> places_; // the oldest first
    bool readWarned_ = false;
    bool writeWarned_ = false;
};
