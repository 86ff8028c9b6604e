#pragma once

#include <QFont>
#include <QStringList>
#include <QString>

// The window's fonts keep their classic Japanese names; the IPA fonts of the
// system stand in for them.
namespace japaneseFonts {

inline const QString gothic = QStringLiteral(u"ＭＳ Ｐゴシック");
inline const QString mincho = QStringLiteral(u"ＭＳ Ｐ明朝");

// Maps the two names to the installed IPA (or Noto CJK) fonts; harmless to repeat.
void substitute();

QFont font(const QString& family, qreal points);

} // namespace japaneseFonts
