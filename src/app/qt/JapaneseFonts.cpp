/*
 * Maps the window's two classic Japanese font names to installed families, and makes fonts of a
 * given family and size.
 */
#include "app/qt/JapaneseFonts.h"

namespace japaneseFonts {

void substitute()
{
    // Qt tries the substitutes in list order, so a later family is used only when the earlier ones
    // are missing.
    QFont::insertSubstitutions(gothic, QStringList{QStringLiteral("IPAPGothic"), QStringLiteral(u"IPA Pゴシック"),
                                        QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(mincho, QStringList{QStringLiteral("IPAPMincho"), QStringLiteral(u"IPA P明朝"),
                                        QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")});
}

QFont font(const QString& family, qreal points)
{
    QFont f(family);
    // The fractional setter keeps sizes such as 8.25 and 11.25, which the window asks for.
    f.setPointSizeF(points);
    return f;
}

} // namespace japaneseFonts
