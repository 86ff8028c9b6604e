/*
 * Loads Qt's own Japanese texts from Qt's translations folder and installs them for the whole
 * application.
 */
#include "app/qt/QtJapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installJapaneseQtTexts(QTranslator& translator)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    if (!translator.load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Only the address is installed, so the caller's translator must stay alive for as long as the
    // texts are needed.
    return QCoreApplication::installTranslator(&translator);
}
