/*
 * Substring, trimming and character-class helpers on QString. The safe* ones take 1-based
 * positions and give an empty or a whole text rather than fail out of range.
 */
#include "base/Text.h"

QString safeLeft(const QString& text, qsizetype n)
{
    if (n <= 0)
        return {};
    return n < text.size() ? text.left(n) : text;
}

QString safeRight(const QString& text, qsizetype n)
{
    if (n <= 0)
        return {};
    return n < text.size() ? text.right(n) : text;
}

QString safeMidFrom(const QString& text, qsizetype start)
{
    if (start > text.size())
        return {};
    // A start of 0 or below gives the whole text and one past the end gives empty, so
    // safeMidFrom("abc", 2) is "bc".
    if (start < 1)
        return text;
    return text.mid(start - 1);
}

QString safeMid(const QString& text, qsizetype start, qsizetype n)
{
    if (start <= 0 || n <= 0)
        return {};
    if (start > text.size())
        return {};
    return text.mid(start - 1, n);
}

QString numText(qint64 number)
{
    return QLatin1Char(' ') + QString::number(number);
}

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only U+0020 counts here: tabs and the ideographic space stay.
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QString backslashToYen(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('\\'), QChar(0xFFE5));
    return result;
}

int isWordHead(QStringView character)
{
    if (character.isEmpty())
        return 1;
    const QChar c = character.front();
    if (QStringView(u".,?!？！、。．）」").contains(c))
        return 0;
    // U+3042..U+3093 runs from あ to ん, the hiragana that carry a phrase on.
    return c >= QChar(0x3042) && c <= QChar(0x3093) ? 0 : 1;
}

int asciiKind(QStringView text)
{
    bool blank = true;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return 2;
        if (c != u' ')
            blank = false;
    }
    return blank ? 0 : 1;
}
