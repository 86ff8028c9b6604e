#pragma once

class QTranslator;

// Qt's own texts (the Yes/No and OK/Cancel buttons, the file dialog) in Japanese,
// whatever the system's language, from Debian's Qt translations (qt6-translations-l10n).
// False when they are not installed: Qt's English texts stay.
bool installJapaneseQtTexts(QTranslator& translator);
