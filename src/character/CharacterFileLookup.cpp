/*
 * Lists the candidate paths for a character file in order and reads the first that exists,
 * collecting why each place failed.
 */
#include "character/CharacterFileLookup.h"

#include <QDir>
#include <QFileInfo>

QStringList CharacterFileLookup::places(const QString& file, const QString& programFolder)
{
    // An absolute path or an empty program folder leaves only the path as given.
    if (QFileInfo(file).isAbsolute() || programFolder.isEmpty())
        return {file};
    const QDir program(programFolder);
    return {QDir::cleanPath(program.filePath(QStringLiteral(LIRAVO_DATA_FROM_PROGRAMS "/") + file)),
            QDir::cleanPath(program.filePath(file)), file};
}

bool CharacterFileLookup::read(const QString& file, const QString& programFolder, CharacterProfile& profile,
                               QString& why)
{
    QStringList tried;
    for (const QString& place : places(file, programFolder)) {
        if (!QFileInfo::exists(place)) {
            tried << QStringLiteral("%1: no such file").arg(place);
            continue;
        }
        QString failure;
        if (CharacterProfile::read(place, profile, failure))
            return true;
        tried << failure;
        // A file that exists but fails to parse ends the search, so its parse failure is reported
        // rather than hidden by a later place.
        break;
    }
    why = QStringLiteral("looked for %1 at %2").arg(file, tried.join(QStringLiteral("; ")));
    return false;
}
