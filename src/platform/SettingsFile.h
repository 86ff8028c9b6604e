#pragma once

#include <QString>

// One key of section [LIRAVO] of the settings file "liravo.ini".
class SettingsFile {
public:
    virtual ~SettingsFile() = default;
    // The stored text of the key, or the default when the key or the file is missing
    // or unreadable.
    virtual QString read(const QString& key, const QString& defaultValue) = 0;
    // Stores the value; false when the file could not be written (the caller keeps
    // the value in memory and goes on).
    virtual bool write(const QString& key, const QString& value) = 0;
};
