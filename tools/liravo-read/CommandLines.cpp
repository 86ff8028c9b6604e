/*
 * Writes and reads the command-stream format of one JSON object per line, and records a
 * character's language choices and utterances in it. commandLine builds each line by hand with
 * jsonString, and parseCommandLine reads it back with QJsonDocument. CommandRecorder appends lines
 * as setLanguageId and speak are called, until takeLines hands them over.
 */
#include "CommandLines.h"

#include "JsonString.h"

#include <QJsonDocument>
#include <QJsonObject>

QString commandLine(const QString& tag, const QString& text)
{
    // jsonString escapes quotes, backslashes and control characters, so neither the tag nor the
    // text can break the object or the line.
    return QStringLiteral("{\"tag\": ") + QString::fromStdString(jsonString(tag)) + QStringLiteral(", \"text\": ")
           + QString::fromStdString(jsonString(text)) + u'}';
}

bool parseCommandLine(const QString& line, QString& tag, QString& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
    // Only a well-formed object is accepted; extra keys are allowed, but tag and text must both be
    // strings.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    if (!object.value(QStringLiteral("tag")).isString() || !object.value(QStringLiteral("text")).isString())
        return false;
    tag = object.value(QStringLiteral("tag")).toString();
    text = object.value(QStringLiteral("text")).toString();
    return true;
}

CharacterResult CommandRecorder::setLanguageId(int languageId)
{
    languageId_ = languageId;
    lines_ += commandLine(QStringLiteral("*ID "), QString::number(languageId)) + u'\n';
    return CharacterResult::success();
}

CharacterResult CommandRecorder::speak(const QString& text)
{
    lines_ += commandLine(QStringLiteral("*Speak "), text) + u'\n';
    // Counted in UTF-16 units, as QString::size gives them.
    spoken_ += text.size();
    return CharacterResult::success();
}

QString CommandRecorder::takeLines()
{
    QString lines = std::move(lines_);
    // Clearing after the move leaves lines_ empty before the language line of the next batch is
    // added.
    lines_.clear();
    spoken_ = 0;
    // languageId_ starts at 0, and 0 is never written, so nothing is added before a language has
    // been chosen.
    if (languageId_ != 0)
        lines_ = commandLine(QStringLiteral("*ID "), QString::number(languageId_)) + u'\n';
    return lines;
}
