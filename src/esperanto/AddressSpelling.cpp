#include "esperanto/AddressSpelling.h"

#include "base/AppState.h"
#include "esperanto/NumberWords.h"

namespace {

const QLatin1StringView addressChars("abcdefghijklmnopqrstuvwxyz0123456789-_@.");
const QLatin1StringView startMarks(" :<");
const QLatin1StringView endMarks(" >");

void appendName(QString& out, QChar c, QStringView separator)
{
    out += charName(QString(c));
    out += separator;
}

// A scheme of three to five characters and "://" at the start of the piece: the
// URL is everything up to the first blank.
void spellUrl(QString& text, QStringView separator)
{
    QString out;
    out.reserve(text.size() * 10);
    qsizetype i = 0;
    for (; i < text.size() && text.at(i) != u' '; ++i)
        appendName(out, text.at(i), separator);
    out += QStringView(text).mid(i);
    text = out;
}

// The address runs back from its "@" to a blank, ":" or "<" (or the start) and on
// to a blank or ">" (or the end). Anything else on the way means it is no address.
void spellMailAddress(QString& text, QStringView separator)
{
    const qsizetype at = text.indexOf(u'@');
    if (at <= 0)
        return;
    qsizetype start = 0;
    for (qsizetype i = at; i >= 0; --i) {
        const QChar c = text.at(i);
        if (startMarks.contains(c)) {
            start = i + 1;
            break;
        }
        if (!addressChars.contains(c))
            return;
    }
    QString out;
    out.reserve(text.size() * 10);
    out += QStringView(text).left(start);
    out += u' ';
    qsizetype i = start;
    for (; i < text.size() && !endMarks.contains(text.at(i)); ++i) {
        if (!addressChars.contains(text.at(i)))
            return;
        appendName(out, text.at(i), separator);
    }
    out += QStringView(text).mid(i);
    text = out;
}

} // namespace

void spellAddress(ConvMode convMode, QString& text)
{
    const QString separator = convMode == ConvMode::japanese ? QStringLiteral(" ") : QStringLiteral(", ");
    const qsizetype scheme = text.indexOf(QLatin1StringView("://"));
    if (scheme >= 3 && scheme <= 5)
        spellUrl(text, separator);
    spellMailAddress(text, separator);
}
