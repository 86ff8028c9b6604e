#pragma once

#include <QString>

// The main window as the program logic sees it: caption, the four status boxes,
// the two check boxes, the size of the window and text box in twips, and the hidden
// test menu.
// Called on the user-interface thread only.
class MainView {
public:
    virtual ~MainView() = default;

    virtual void setCaption(const QString& caption) = 0;
    // The status boxes: 文字数 (textV), 開始位置 (skptV), 読み上げ文字数 (readszV), 設定値 (mojisuV).
    virtual void setStatus(const QString& textV, const QString& skptV, const QString& readszV,
                           const QString& mojisuV) = 0;

    // Sizes in twips (15 twips = 1 pixel at 96 dpi).
    virtual int windowWidth() const = 0;
    virtual int windowHeight() const = 0;
    virtual void setWindowSize(int width, int height) = 0;
    virtual void setTextBoxSize(int width, int height) = 0;

    virtual void setTestMenuVisible(bool visible) = 0;

    // The check boxes "単語単位(&V)" ("slowly") and ">無視(&Q)" ("dainari"): 0 unticked,
    // 1 ticked. Setting a box changes what it shows only; the caller runs the box's
    // click handling when it wants it.
    virtual int checkBoxValue(const QString& name) const = 0;
    virtual void setCheckBoxValue(const QString& name, int value) = 0;

    // The pause button says what it will do next: "一時停止(&P)" while the voice goes on,
    // "再開(&P)" while it is paused.
    virtual void setPaused(bool paused) = 0;

    // Beside a screen reader (on) or not: the access keys leave the focus where it is,
    // and a span the program selects is marked, not selected. A view without such keys
    // or marks does nothing.
    virtual void setScreenReaderMode(bool on) { (void)on; }
    // Words the screen reader says once, in the voice it speaks everything else in,
    // about whatever has the keyboard focus (a state the user must know: a pause, a file
    // opened, a setting changed). Nothing is put on the clipboard. A view without a
    // screen reader beside it does nothing.
    virtual void announce(const QString& text) { (void)text; }
};
