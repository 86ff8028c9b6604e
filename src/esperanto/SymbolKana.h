#pragma once

#include <QString>

// Symbols that the European voices would skip or misread, said by their names in
// half-width katakana: "50%" is said "50,ﾊﾟｰｾﾝﾄ,". With withMap 1 and anything
// replaced, the result is a \Map tag that shows the text as it was.
QString symbolKana(const QString& text, int withMap);

// Every occurrence of `find` becomes a comma, the name and a comma.
void replaceWithName(QString& text, QStringView find, QStringView name);
