#include "sources/qt/FileWindow.h"

#include "base/Context.h"
#include "platform/TextBox.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QSignalBlocker>

namespace {

constexpr int twipsPerPixel = 15;

QRect twips(int left, int top, int width, int height)
{
    return {left / twipsPerPixel, top / twipsPerPixel, width / twipsPerPixel, height / twipsPerPixel};
}

// Moves a list's selection as the program does, without the signals of a user's move.
void select(QListWidget* list, int row)
{
    const QSignalBlocker quiet(list);
    list->setCurrentRow(row);
}

QString pathOf(const QListWidgetItem* item)
{
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// How a folder stands in the folder list: its own name, indented by its depth.
QString folderCaption(const QString& path, int depth)
{
    const QString name = path == u"/" ? path : path.section(QLatin1Char('/'), -1);
    return QString(depth * 2, QLatin1Char(' ')) + name;
}

} // namespace

FileWindow::FileWindow(Context& ctx, QWidget* mainWindow) : ctx_(ctx), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("liravoFopen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(u"LIRAVO ﾌｧｲﾙ選択"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont f = font();
    f.setPointSizeF(9.75);
    setFont(f);
    buildMenus();
    buildLists();
    resize(7590 / twipsPerPixel, 5565 / twipsPerPixel);
}

void FileWindow::buildLists()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    const auto list = [this, client](const char* name, const QString& accessibleName, QRect place) {
        auto* w = new QListWidget(client);
        w->setObjectName(QString::fromLatin1(name));
        w->setAccessibleName(accessibleName);
        w->setGeometry(place);
        w->installEventFilter(this);
        return w;
    };
    drive1_ = list("Drive1", QStringLiteral(u"ドライブ"), twips(360, 240, 2895, 300 + 600));
    dir1_ = list("Dir1", QStringLiteral(u"フォルダ"), twips(240, 1200, 3015, 4020));
    list1_ = list("List1", QStringLiteral(u"ファイル"), twips(3480, 720, 3855, 4545));
    labelF_ = new QLabel(client);
    labelF_->setObjectName(QStringLiteral("LabelF"));
    QFont big = font();
    big.setPointSizeF(11.25);
    labelF_->setFont(big);
    labelF_->setGeometry(twips(3480, 120, 3375, 375));
    setTabOrder(drive1_, dir1_);
    setTabOrder(dir1_, list1_);

    drives_ = drives();
    for (const Drive& d : drives_)
        drive1_->addItem(d.name);
    // The program moves the selections with the lists' signals blocked; what moves
    // them otherwise (a click, Home, End, Page Up and Down, typing a name's first
    // letters) is the user's, and is taken and said as the arrow keys are.
    connect(drive1_, &QListWidget::itemClicked, this, [this] { Drive1_Change(); });
    connect(dir1_, &QListWidget::currentRowChanged, this, [this](int row) { takeFolder(row); });
    connect(list1_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (const QListWidgetItem* item = list1_->item(row))
            sayEntry(item->text());
    });
    connect(dir1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { showFolder(pathOf(item)); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
}

void FileWindow::buildMenus()
{
    QMenu* focus = menuBar()->addMenu(QStringLiteral(u"フォーカス(&F)"));
    focus->setObjectName(QStringLiteral("focusMB"));
    const QStringList focusCaptions{QStringLiteral(u"ﾌｧｲﾙに移動"), QStringLiteral(u"ﾌｫﾙﾀﾞに移動"),
                                    QStringLiteral(u"ﾄﾞﾗｲﾌﾞに移動")};
    for (int i = 0; i < focusCaptions.size(); ++i) {
        QAction* entry = focus->addAction(focusCaptions.at(i));
        entry->setObjectName(QStringLiteral("focusM(%1)").arg(i));
        connect(entry, &QAction::triggered, this, [this, i] {
            QListWidget* target = i == 0 ? list1_ : i == 1 ? dir1_ : drive1_;
            target->setFocus(Qt::OtherFocusReason);
        });
    }
    QMenu* modes = menuBar()->addMenu(QStringLiteral(u"読み上げ方法"));
    modes->setObjectName(QStringLiteral("msgMB"));
    modes_ = new QActionGroup(this);
    const QStringList modeCaptions{QStringLiteral(u"しない"), QStringLiteral(u"ｽｸﾘｰﾝﾘｰﾀﾞ"),
                                   QStringLiteral(u"ｵｳﾑ（このｿﾌﾄ）")};
    for (int i = 0; i < modeCaptions.size(); ++i) {
        QAction* entry = modes->addAction(modeCaptions.at(i));
        entry->setObjectName(QStringLiteral("mesflgM(%1)").arg(i));
        entry->setCheckable(true);
        modes_->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, i] { mesflgM_Click(ctx_, i); });
    }
    // The mode in force is checked whenever the menu opens, so a screen reader says it.
    connect(modes, &QMenu::aboutToShow, this, [this] {
        const QList<QAction*> entries = modes_->actions();
        for (int i = 0; i < entries.size(); ++i)
            entries.at(i)->setChecked(i == int(ctx_.state.listSpeechMode));
    });
    QAction* modoru = menuBar()->addAction(QStringLiteral(u"戻る(&R)"));
    modoru->setObjectName(QStringLiteral("modoru"));
    connect(modoru, &QAction::triggered, this, [this] { back(); });
}

FileWindow* FileWindow::hiraku2_Click(Context& ctx, QWidget* mainWindow)
{
    auto* window = new FileWindow(ctx, mainWindow);
    window->Form_Load();
    // The file list has the focus as the window opens: it is said once, here, not
    // again when the window becomes active.
    window->list1_->setFocus();
    window->show();
    window->activateWindow();
    if (mainWindow)
        mainWindow->hide();
    window->gotFocus(window->list1_);
    return window;
}

// Opens in the folder of the file opened last, with that file selected.
void FileWindow::Form_Load()
{
    AppState& s = ctx_.state;
    if (s.lastFolder.isEmpty())
        s.lastFolder = addBackslash(QCoreApplication::applicationDirPath());
    const LastFile last = splitLastFolder(s.lastFolder);
    QString folder = last.found ? last.folder : ctx_.files.curFolder;
    if (folder.isEmpty())
        folder = QStringLiteral("/");
    showFolder(folder);
    select(drive1_, driveOf(drives_, dirPath_));
    const QList<QListWidgetItem*> named = list1_->findItems(last.file, Qt::MatchExactly);
    if (last.found && !named.isEmpty())
        select(list1_, list1_->row(named.first()));
    labelF_->setText(ctx_.files.curFolder);
}

void FileWindow::mklist()
{
    const QSignalBlocker quiet(list1_);
    list1_->clear();
    list1_->addItems(textFileNames(ctx_.files.curFolder));
    if (list1_->count() > 0 && !list1_->currentItem())
        list1_->setCurrentRow(0);
}

// A folder that has gone shows the nearest one above it that is still there.
void FileWindow::showFolder(const QString& folder)
{
    dirPath_ = existingFolder(folder);
    const FolderEntries entries = folderEntries(dirPath_);
    const QSignalBlocker quiet(dir1_);
    dir1_->clear();
    for (int i = 0; i < entries.paths.size(); ++i) {
        const int depth = std::min(i, entries.current + 1);
        auto* item = new QListWidgetItem(folderCaption(entries.paths.at(i), depth), dir1_);
        item->setData(Qt::UserRole, entries.paths.at(i));
        item->setData(Qt::AccessibleTextRole, entries.paths.at(i));
    }
    dir1_->setCurrentRow(entries.current);
    Dir1_Change();
}

void FileWindow::Dir1_Change()
{
    ctx_.files.curFolder = dirPath_;
    mklist();
    announceFolder(dirPath_);
}

void FileWindow::Drive1_Change()
{
    const int row = drive1_->currentRow();
    if (row >= 0 && row < drives_.size())
        showFolder(drives_.at(row).root);
}

void FileWindow::takeFolder(int row)
{
    QListWidgetItem* item = dir1_->item(row);
    if (!item)
        return;
    select(dir1_, row);
    ctx_.files.curFolder = pathOf(item);
    mklist();
    announceFolder(pathOf(item));
}

// ClipMesDiR: the label and curFolder show the folder; its name and file count are said.
void FileWindow::announceFolder(const QString& path)
{
    if (path.isEmpty())
        return;
    labelF_->setText(path);
    ClipMesDiR(ctx_, path, list1_->count());
}

bool FileWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Focus that comes back with the window or from a closed menu is no move of the user's.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            gotFocus(watched);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            back();
            return true;
        }
        if (watched == list1_)
            return List1_KeyDown(key);
        if (watched == dir1_)
            return Dir1_KeyDown(key);
        if (watched == drive1_)
            return Drive1_KeyDown(key);
    }
    return QMainWindow::eventFilter(watched, event);
}

// The entry the selection reaches. A screen reader reads it itself as the selection moves:
// beside one it is not said a second time.
void FileWindow::sayEntry(const QString& text)
{
    if (!ctx_.state.screenReader)
        SendClipF(ctx_, text);
}

// Beside a screen reader the list that gets the focus is read by the screen reader, with
// its selected entry, and said no second time.
void FileWindow::gotFocus(QObject* list)
{
    if (ctx_.state.screenReader)
        return;
    if (list == list1_) {
        const QListWidgetItem* item = list1_->currentItem();
        SendClipF(ctx_, fileListFocusText(item ? item->text() : QString()));
    } else if (list == dir1_) {
        sendClip(ctx_, folderListFocusText(pathOf(dir1_->currentItem()), list1_->count()));
    } else if (list == drive1_) {
        const int row = std::max(0, drive1_->currentRow());
        const QString name = row < drives_.size() ? drives_.at(row).name : QString();
        SendClipF(ctx_, driveListFocusText(name, row == 0));
    }
}

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Each list moves its selection itself, one entry at a time, and says where it arrives.
bool FileWindow::List1_KeyDown(int key)
{
    const int row = list1_->currentRow();
    const int count = list1_->count();
    if (isEnter(key)) {
        List1_DblClick();
    } else if (key == Qt::Key_Left) {
        dir1_->setFocus(Qt::OtherFocusReason);
    } else if (key == Qt::Key_Down) {
        if (row + 1 < count) {
            select(list1_, row + 1);
            sayEntry(list1_->item(row + 1)->text());
        } else {
            SendClipF(ctx_, QStringLiteral(u"最後です"));
        }
    } else if (key == Qt::Key_Up) {
        if (count == 0) {
            SendClipF(ctx_, QStringLiteral(u"ありません"));
        } else if (row >= 1) {
            select(list1_, row - 1);
            sayEntry(list1_->item(row - 1)->text());
        } else {
            SendClipF(ctx_, QStringLiteral(u"先頭です"));
        }
    } else {
        return false;
    }
    return true;
}

bool FileWindow::Dir1_KeyDown(int key)
{
    const int row = dir1_->currentRow();
    if (isEnter(key)) {
        announceFolder(pathOf(dir1_->currentItem()));
        list1_->setFocus(Qt::OtherFocusReason);
    } else if (key == Qt::Key_Left) {
        drive1_->setFocus(Qt::OtherFocusReason);
    } else if (key == Qt::Key_Right) {
        showFolder(pathOf(dir1_->currentItem()));
        // The list then steps into the first subfolder, which is taken and said.
        const int first = dir1_->currentRow() + 1;
        if (first < dir1_->count())
            takeFolder(first);
    } else if (key == Qt::Key_Down) {
        if (row + 1 < dir1_->count())
            takeFolder(row + 1);
        else
            sendClip(ctx_, QStringLiteral(u"最後です"));
    } else if (key == Qt::Key_Up) {
        if (row >= 1)
            takeFolder(row - 1);
        else
            sendClip(ctx_, QStringLiteral(u"先頭です"));
    } else {
        return false;
    }
    return true;
}

bool FileWindow::Drive1_KeyDown(int key)
{
    const int row = drive1_->currentRow();
    const int count = drive1_->count();
    if (isEnter(key)) {
        Drive1_Change();
        dir1_->setFocus(Qt::OtherFocusReason);
    } else if (key == Qt::Key_Down && count > 0) {
        const int next = std::min(row + 1, count - 1);
        select(drive1_, next);
        sayEntry(driveAnnouncement(drives_.at(next).name));
    } else if (key == Qt::Key_Up) {
        if (row >= 1) {
            select(drive1_, row - 1);
            sayEntry(driveAnnouncement(drives_.at(row - 1).name));
        }
    } else {
        return false;
    }
    return true;
}

// Opens the selected file and returns to the main window; with no file there is nothing to open.
void FileWindow::List1_DblClick()
{
    const QListWidgetItem* item = list1_->currentItem();
    if (!item)
        return;
    ::List1_DblClick(ctx_, ctx_.files.curFolder, item->text());
    close();
}

void FileWindow::back()
{
    close();
}

// Form_QueryUnload, and every other way out: the main window comes back, with its text box focused.
void FileWindow::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        closing_ = true;
        if (mainWindow_) {
            mainWindow_->show();
            mainWindow_->activateWindow();
        }
        ctx_.textBox->setFocus();
    }
    event->accept();
}
