/*
 * Detects controls other than CR and LF and collapses each run of them into one pause, returning
 * the text untouched when there are none.
 */
#include "character/ControlCharacters.h"

bool ControlCharacters::isControl(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u'\n' || u == u'\r')
        return false;
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

bool ControlCharacters::contains(const QString& text)
{
    for (QChar c : text) {
        if (isControl(c))
            return true;
    }
    return false;
}

QString ControlCharacters::spokenAsPauses(const QString& text)
{
    if (!contains(text))
        return text;
    QString out;
    out.reserve(text.size() + 2);
    bool inRun = false;
    for (QChar c : text) {
        if (!isControl(c)) {
            out += c;
            inRun = false;
        } else if (!inRun) {
            out += pause;
            inRun = true;
        }
    }
    return out;
}
