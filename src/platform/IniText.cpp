/*
 * Holds an INI file as a list of lines plus its layout: the byte-order mark, the line ending and
 * whether the last line ended. fromBytes decodes the bytes and splits them into lines. value and
 * setValue find a section by its header and a key in the lines up to the next header, scanning
 * anew on each call. toBytes joins the lines back in the same layout.
 */
#include "platform/IniText.h"

#include <QStringDecoder>

namespace {

// Only space and tab are blanks here; other white space stays part of a name or value.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin).toString();
}

bool isQuoted(const QString& text)
{
    return text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'));
}

// Control characters other than tab and line ends mean the file is not text.
bool looksLikeText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n') || u == 0x7F)
            return false;
    }
    return true;
}

std::optional<QString> decode(const QByteArray& bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> decodeShiftJis(const QByteArray& bytes)
{
    QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Stateless);
    // A Qt build without a Shift_JIS codec gives an invalid decoder, and the bytes then count as
    // not text.
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> sectionName(const QString& line)
{
    const QString t = trimmedBlanks(line);
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // Anything after the first ']' is ignored, and a line without ']' is no header: "[LIRAVO] x"
    // gives LIRAVO, while "[LIRAVO" gives nothing.
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimmedBlanks(QStringView(t).mid(1, close - 1));
}

} // namespace

IniText IniText::fromBytes(const QByteArray& bytes)
{
    IniText ini;
    QByteArray body = bytes;
    // The mark is remembered so that toBytes writes it back.
    if (body.startsWith("\xEF\xBB\xBF")) {
        ini.byteOrderMark_ = true;
        body.remove(0, 3);
    }
    std::optional<QString> text;
    // Bytes holding a NUL are never decoded, so the single NUL that load() passes for an unusable
    // file makes an unusable text.
    if (!body.contains('\0')) {
        // Pure ASCII is valid UTF-8, so Shift-JIS is tried only for bytes that UTF-8 rejects.
        text = decode(body, QStringConverter::Utf8);
        if (!text)
            text = decodeShiftJis(body);
    }
    if (!text || !looksLikeText(*text)) {
        ini.usable_ = false;
        return ini;
    }
    if (text->isEmpty())
        return ini;
    // One CRLF anywhere makes every line be written back with CRLF.
    if (text->contains(QLatin1String("\r\n")))
        ini.lineEnd_ = QStringLiteral("\r\n");
    ini.finalLineEnd_ = text->endsWith(QLatin1Char('\n'));
    ini.lines_ = text->split(QLatin1Char('\n'));
    // A text ending in a line break splits into one more piece than it has lines ("a", "b", "" for
    // two lines); that last empty piece is dropped.
    if (ini.finalLineEnd_)
        ini.lines_.removeLast();
    for (QString& line : ini.lines_) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return ini;
}

qsizetype IniText::sectionStart(const QString& section) const
{
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const std::optional<QString> name = sectionName(lines_.at(i));
        if (name && name->compare(section, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return -1;
}

qsizetype IniText::sectionEnd(qsizetype start) const
{
    qsizetype i = start;
    while (i < lines_.size() && !sectionName(lines_.at(i)))
        ++i;
    return i;
}

IniText::KeyLine IniText::findKey(qsizetype start, qsizetype end, const QString& key) const
{
    for (qsizetype i = start; i < end; ++i) {
        const QString& line = lines_.at(i);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || trimmedBlanks(line).startsWith(QLatin1Char(';')))
            continue;
        // The key is what stands before the first '=', so a value may hold '=' itself: "path =
        // a=b" gives the key path and the value a=b.
        if (trimmedBlanks(QStringView(line).left(equals)).compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString value = trimmedBlanks(QStringView(line).mid(equals + 1));
        if (isQuoted(value))
            value = value.mid(1, value.size() - 2);
        // Only the first matching line counts; later lines with the same key stay in place and are
        // never read.
        return {i, value};
    }
    return {};
}

std::optional<QString> IniText::value(const QString& section, const QString& key) const
{
    const qsizetype start = sectionStart(section);
    if (start < 0)
        return std::nullopt;
    const KeyLine found = findKey(start, sectionEnd(start), trimmedBlanks(key));
    if (found.line < 0)
        return std::nullopt;
    return found.value;
}

bool IniText::setValue(const QString& section, const QString& key, const QString& value)
{
    const auto breaksLayout = [](const QString& t) {
        return t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')) || t.contains(QChar(0));
    };
    const QString k = trimmedBlanks(key);
    // An '=' in the key would split the line at the wrong place, and a leading '[' or ';' would
    // read as a header or a comment. A line break or NUL anywhere would break the lines apart.
    if (k.isEmpty() || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('['))
        || k.startsWith(QLatin1Char(';')) || breaksLayout(k) || breaksLayout(value) || breaksLayout(section))
        return false;

    // A value the reader would trim or unquote is stored in quotes, so that it comes
    // back exactly; numbers keep their leading blank unquoted ("speed= 2").
    const bool quote = (!value.isEmpty() && isBlank(value.back())) || isQuoted(value);
    // A value "a " gives the line key="a ", which reads back as "a ".
    const QString line = k + QLatin1Char('=') + (quote ? QLatin1Char('"') + value + QLatin1Char('"') : value);

    qsizetype start = sectionStart(section);
    if (start < 0) {
        // The new section gets a blank line before it unless the text is empty or its last line is
        // already blank.
        if (!lines_.isEmpty() && !trimmedBlanks(lines_.last()).isEmpty())
            lines_ << QString();
        lines_ << QLatin1Char('[') + section + QLatin1Char(']');
        start = lines_.size();
    }
    qsizetype end = sectionEnd(start);
    const KeyLine found = findKey(start, end, k);
    if (found.line >= 0) {
        lines_[found.line] = line;
    } else {
        // After the section's last non-blank line, so a blank line before the next
        // section stays where it was.
        while (end > start && trimmedBlanks(lines_.at(end - 1)).isEmpty())
            --end;
        if (end == lines_.size())
            finalLineEnd_ = true; // the new last line ends like every other
        lines_.insert(end, line);
    }
    // An unusable text has no lines, so after this it holds just this section and key and may be
    // written.
    usable_ = true;
    return true;
}

QByteArray IniText::toBytes() const
{
    QString text = lines_.join(lineEnd_);
    if (finalLineEnd_ && !lines_.isEmpty())
        text += lineEnd_;
    // Always UTF-8: a file read as Shift-JIS is written back as UTF-8.
    QByteArray bytes = text.toUtf8();
    if (byteOrderMark_)
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}
