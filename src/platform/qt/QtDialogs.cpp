#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

const QString title = QStringLiteral("LIRAVO");
// The file choosers say what they are for: a screen reader reads the title first.
const QString openTitle = QStringLiteral(u"開くテキストファイルの選択 - LIRAVO");
const QString saveTitle = QStringLiteral(u"音声ファイルの保存先 - LIRAVO");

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

// A dialog that closes gives the keyboard back to the window it was asked from: the window
// is made active again, and Qt gives the focus back to the widget that had it. A window
// manager may otherwise leave no window active, and the keys would go nowhere.
void QtDialogs::giveBack() const
{
    if (!parent_ || !parent_->isVisible())
        return;
    parent_->raise();
    parent_->activateWindow();
}

void QtDialogs::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent_);
    box.exec();
    giveBack();
}

bool QtDialogs::question(const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    const bool yes = box.exec() == QMessageBox::Yes;
    giveBack();
    return yes;
}

QString QtDialogs::input(const QString& prompt, const QString& defaultText)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, defaultText, &ok);
    giveBack();
    return ok ? answer : QString();
}

QString QtDialogs::openFile(const QString& folder, const QStringList& filters)
{
    const QString path = QFileDialog::getOpenFileName(parent_, openTitle, folder, filters.join(QStringLiteral(";;")));
    giveBack();
    return path;
}

QString QtDialogs::saveFile(const QString& suggested, const QStringList& filters)
{
    QFileDialog dialog(parent_, saveTitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectFile(suggested);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    giveBack();
    if (!chosen)
        return {};
    return withFilterExtension(dialog.selectedFiles().first(), dialog.selectedNameFilter());
}

void QtDialogs::beep()
{
    QApplication::beep();
}
