#pragma once

#include "platform/SettingsFile.h"

#include <QMap>
#include <QString>

class IniText;

// The settings file "liravo.ini", section [LIRAVO], UTF-8, keys written as they
// are (Japanese keys included). Every write rereads the file, changes the one line
// and replaces the whole file at once (a temporary file renamed over it), so a
// crash never leaves half a file and every other line stays as it was.
//
// A file that is missing, empty, garbled or not text gives the defaults. A file
// that is not text is kept as "liravo.ini.bak" before the first write replaces it.
// A path that leads to something other than a regular file (a FIFO, a device, a
// folder) is never read nor written: the defaults are used, writes return false,
// and one line on standard error names the path and what it is.
// A write the system refuses (read-only folder, full disk) returns false; the
// value is then kept here, read back from here and stored with the next write
// that succeeds, and the file on disk stays as it was.
class IniSettingsFile : public SettingsFile {
public:
    explicit IniSettingsFile(QString path);

    // $XDG_CONFIG_HOME/liravo/liravo.ini, or ~/.config/liravo/liravo.ini when that
    // variable is unset, empty or not an absolute path.
    static QString defaultPath();

    QString path() const { return path_; }

    QString read(const QString& key, const QString& defaultValue) override;
    bool write(const QString& key, const QString& value) override;

private:
    IniText load() const;
    QString notRegular() const;
    void warnOnce(bool& warned, const QString& what) const;
    bool keepUnusableFile() const;
    bool save(const IniText& ini) const;

    QString path_;
    QMap<QString, QString> unsaved_; // values whose write failed, by key
    mutable bool readWarned_ = false;
    mutable bool writeWarned_ = false;
};
