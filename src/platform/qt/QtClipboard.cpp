/*
 * Reads and writes the system clipboard through QGuiApplication, giving nothing or empty bytes
 * when it holds no data.
 */
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

std::optional<QString> QtClipboard::unicodeText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

QByteArray QtClipboard::rawText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The bytes are not decoded, and an absent format gives an empty array.
    return data ? data->data(QStringLiteral("text/plain")) : QByteArray();
}

void QtClipboard::setText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}
