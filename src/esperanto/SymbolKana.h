#pragma once

#include <QString>

// Symbols that the voices would skip, misread or name in another language, said by their
// names in the language of the voice that reads them. The Japanese voice gets half-width
// katakana ("50%" is said "50,ﾊﾟｰｾﾝﾄ,"); each European voice its own words ("50,percent,"
// in English, "50,Prozent," in German), never katakana, which it would spell as
// character codes. A symbol that a voice has no name for is a pause, and a hyphen
// between two letters ("well-known") stays for a European voice, which reads the word.
// With withMap 1 and anything replaced, the result is a \Map tag that shows the text as
// it was.
QString symbolKana(const QString& text, int withMap, int languageId);

// Every occurrence of `find` becomes a comma, the name and a comma.
void replaceWithName(QString& text, QStringView find, QStringView name);

// The word that announces a capital letter in a spelled address, in the voice's
// language ("大文字" for the Japanese voice, "capital" for the English one).
QString capitalLetterWord(int languageId);
