#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The text of an INI file in the common layout: [section] lines, key=value lines,
// comments and anything else kept line for line, so that storing one key leaves
// every other line of the file as it was. Section and key names compare without
// regard to ASCII case and blanks around them, as the usual INI functions do.
class IniText {
public:
    // Reads the bytes of a file: UTF-8 (with or without a byte-order mark), or the
    // Shift-JIS of settings files written on Japanese Windows. Bytes that are
    // neither, or that hold control characters, make a text that is not usable:
    // it has no keys, and whoever writes it should keep the old bytes elsewhere.
    static IniText fromBytes(const QByteArray& bytes);

    bool usable() const { return usable_; }

    // The value with blanks around it removed and one pair of enclosing double
    // quotes taken off; nothing when the section or the key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Replaces the first line of the key in the first such section, or adds the key
    // at the end of the section, or the section at the end of the text. Refuses
    // (false) a key or value that would break the line layout.
    bool setValue(const QString& section, const QString& key, const QString& value);

    // UTF-8, with the line ending the file used (LF for a new file).
    QByteArray toBytes() const;

private:
    struct KeyLine {
        qsizetype line = -1;
        QString value;
    };
    qsizetype sectionStart(const QString& section) const;
    qsizetype sectionEnd(qsizetype start) const;
    KeyLine findKey(qsizetype start, qsizetype end, const QString& key) const;

    QStringList lines_;
    QString lineEnd_ = QStringLiteral("\n");
    bool byteOrderMark_ = false;
    bool finalLineEnd_ = true;
    bool usable_ = true;
};
