#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

const QString title = QStringLiteral("LIRAVO");

// The name as chosen, or with the filter's first extension when it has none of the
// filter's ("Ogg Vorbis (*.ogg *.oga)").
QString withFilterExtension(const QString& path, const QString& filter)
{
    const QStringList patterns = filter.section(u'(', 1).section(u')', 0, 0).split(u' ', Qt::SkipEmptyParts);
    for (const QString& pattern : patterns)
        if (path.endsWith(pattern.mid(1), Qt::CaseInsensitive))
            return path;
    return patterns.isEmpty() ? path : path + patterns.first().mid(1);
}

} // namespace

void QtDialogs::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent_);
    box.exec();
}

bool QtDialogs::question(const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::input(const QString& prompt, const QString& defaultText)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? answer : QString();
}

QString QtDialogs::openFile(const QString& folder, const QStringList& filters)
{
    return QFileDialog::getOpenFileName(parent_, title, folder, filters.join(QStringLiteral(";;")));
}

QString QtDialogs::saveFile(const QString& suggested, const QStringList& filters)
{
    QFileDialog dialog(parent_, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return withFilterExtension(dialog.selectedFiles().first(), dialog.selectedNameFilter());
}

void QtDialogs::beep()
{
    QApplication::beep();
}
