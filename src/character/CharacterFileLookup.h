#pragma once

#include "character/CharacterProfile.h"

#include <QString>
#include <QStringList>

// Where the character file is looked for. A path relative to no folder is looked for in
// ../share/liravo/ beside the program's folder (an installed program), then in the
// program's folder (a build), then as given (the working folder); an absolute path only
// where it points. The first place where a file exists is the one read.
class CharacterFileLookup {
public:
    static QStringList places(const QString& file, const QString& programFolder);

    // Reads the character file; false with a reason that names every place tried and why
    // each failed.
    static bool read(const QString& file, const QString& programFolder, CharacterProfile& profile, QString& why);
};
