#pragma once

#include "sources/FileSelection.h"

#include <QMainWindow>
#include <QPointer>

struct Context;
class QActionGroup;
class QLabel;
class QListWidget;

// The file-selection window "LIRAVO ﾌｧｲﾙ選択" (liravoFopen) for users who work by
// keyboard and ear: a drive list, a folder list and the list of text files in the
// chosen folder. Each key and each list that gets the focus is announced (through
// the clipboard for a screen reader, by the character, or not, as "mesflg" says).
// Beside a running screen reader what it reads itself (the lists, their entries) is not
// said again, and the rest (folders and their file counts, the ends of a list) is said
// by the screen reader's own voice, the clipboard left alone.
// Enter on a file opens it in blocks and returns to the main window; Esc, "戻る(&R)"
// and the close box return without opening anything.
class FileWindow : public QMainWindow {
    Q_OBJECT
public:
    // The main window is hidden while this one is open and shown again when it
    // closes. The window deletes itself when it closes.
    FileWindow(Context& ctx, QWidget* mainWindow);

    // hiraku2_Click: shows the window in place of the main window, the file list
    // focused and announced.
    static FileWindow* hiraku2_Click(Context& ctx, QWidget* mainWindow);

    QListWidget* driveList() const { return drive1_; }
    QListWidget* folderList() const { return dir1_; }
    QListWidget* fileList() const { return list1_; }
    QLabel* folderLabel() const { return labelF_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLists();
    void buildMenus();
    void Form_Load();

    void mklist();
    void showFolder(const QString& folder); // Dir1's path: Dir1_Change follows
    void Dir1_Change();
    void Drive1_Change();
    void takeFolder(int row); // the folder list's entry as curFolder: list and announce it
    void announceFolder(const QString& path);

    bool List1_KeyDown(int key);
    bool Dir1_KeyDown(int key);
    bool Drive1_KeyDown(int key);
    void gotFocus(QObject* list);
    void sayEntry(const QString& text);
    void List1_DblClick();
    void back();

    Context& ctx_;
    QPointer<QWidget> mainWindow_;
    QListWidget* drive1_ = nullptr;
    QListWidget* dir1_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLabel* labelF_ = nullptr;
    QActionGroup* modes_ = nullptr;
    QList<Drive> drives_;
    QString dirPath_; // the folder whose ancestors and subfolders Dir1 shows
    bool closing_ = false;
};
