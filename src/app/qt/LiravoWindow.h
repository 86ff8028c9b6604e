#pragma once

#include "platform/MainView.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

struct Context;
namespace formLayout {
struct Control;
}
class AccessibleAnnouncer;
class MainTextEdit;
class QAbstractButton;
class QtTextBox;
class SoundSaveDialog;
class TextBox;

// The main window liravoF: the buttons, option groups, check boxes and status boxes
// above the text box Text1, and the menu bar. It shows what the program logic tells
// it through MainView and hands its events to the logic's handlers. A settings menu
// shows the value in force as its checked entry. Menu entries and controls whose
// commands are not part of the program yet are shown but disabled; action() and
// control() give them to the code that brings their commands.
class LiravoWindow : public QMainWindow, public MainView {
    Q_OBJECT
public:
    // Registers itself and its text box as the context's main view and text box.
    // The program's folder is where the test menu keeps its trace log.
    LiravoWindow(Context& ctx, const QString& programFolder, QWidget* parent = nullptr);

    void setCaption(const QString& caption) override;
    void setStatus(const QString& textV, const QString& skptV, const QString& readszV,
                   const QString& mojisuV) override;
    int windowWidth() const override;
    int windowHeight() const override;
    void setWindowSize(int width, int height) override;
    void setTextBoxSize(int width, int height) override;
    void setTestMenuVisible(bool visible) override;
    int checkBoxValue(const QString& name) const override;
    void setCheckBoxValue(const QString& name, int value) override;
    void setPaused(bool paused) override;
    void setScreenReaderMode(bool on) override;
    void announce(const QString& text) override;

    TextBox& textBox();
    MainTextEdit* textEdit() const { return text1_; }
    // A menu entry or menu by its name ("fimigi(0)", "kotoba"), or nullptr.
    QAction* action(const QString& name) const { return actions_.value(name); }
    // A control by its name ("hen", "OPTF1(0)", "textV"), or nullptr.
    QWidget* control(const QString& name) const;
    // The save to a sound file that is running, or nullptr.
    SoundSaveDialog* soundSave() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void watchScreenReader();
    void announceControl(QAbstractButton* button);
    QAbstractButton* quietly(QAbstractButton* button);
    void announceChoice(QAction* entry);
    void buildControls();
    QWidget* createControl(const formLayout::Control& control, QWidget* parent);
    void nameStatusBoxes();
    void buildMenus();
    void connectHandlers();
    void connectSettings();
    void connectSettingsMenus();
    void connectNavigation();
    void connectRecentFiles();
    QAction* enable(const QString& name);
    void connectSources();

    Context& ctx_;
    QString programFolder_;
    MainTextEdit* text1_ = nullptr;
    QtTextBox* textBox_ = nullptr; // owned by text1_
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;   // each entry's menu, by the entry's name
    QPointer<SoundSaveDialog> soundSave_; // one save at a time
    AccessibleAnnouncer* announcer_ = nullptr;
    bool ending_ = false;
};
