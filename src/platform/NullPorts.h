#pragma once

#include "platform/Character.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/KeySender.h"
#include "platform/MainView.h"
#include "platform/SettingsFile.h"
#include "platform/TextBox.h"

// Stand-ins for the ports a program or a test does without (liravo-read has no window,
// liravo-convert no text box): each does nothing and answers as if nobody were there,
// so that no routine asks whether a port is there. They hold no state.

// Every request fails as an other error: nothing was loaded.
class NullCharacter final : public Character {
public:
    CharacterResult load(const QString&, const QString&) override { return none(); }
    CharacterResult setLanguageId(int) override { return none(); }
    CharacterResult speak(const QString&) override { return none(); }
    CharacterResult play(const QString&) override { return none(); }
    CharacterResult stop() override { return none(); }
    CharacterResult pause() override { return none(); }
    CharacterResult resume() override { return none(); }
    CharacterResult show() override { return none(); }
    CharacterResult hide() override { return none(); }

private:
    static CharacterResult none() { return CharacterResult::otherError(QStringLiteral("no character loaded")); }
};

// Empty, with the caret at the top; what is put in is dropped.
class NullTextBox final : public TextBox {
public:
    QString text() const override { return {}; }
    void setText(const QString&) override {}
    int length() const override { return 0; }
    QString mid(int, int) const override { return {}; }
    int selStart() const override { return 0; }
    int selLength() const override { return 0; }
    QString selectedText() const override { return {}; }
    void setSelection(int, int) override {}
    void setFocus() override {}
    void setKeyDownHook(KeyDownHook) override {}
    void setPasteHook(PasteHook) override {}
};

// Holds no text and takes none.
class NullClipboard final : public Clipboard {
public:
    std::optional<QString> unicodeText() override { return std::nullopt; }
    QByteArray rawText() override { return {}; }
    void setText(const QString&) override {}
};

class NullKeySender final : public KeySender {
public:
    void send(const QString&) override {}
};

// Nobody to answer: a question is answered No, a prompt and a chooser are cancelled.
class NullDialogs final : public Dialogs {
public:
    void message(const QString&) override {}
    bool question(const QString&) override { return false; }
    QString input(const QString&, const QString&) override { return {}; }
    QString openFile(const QString&, const QStringList&) override { return {}; }
    QString saveFile(const QString&, const QStringList&) override { return {}; }
    void beep() override {}
};

// Every key reads as its default; nothing can be stored.
class NullSettingsFile final : public SettingsFile {
public:
    QString read(const QString&, const QString& defaultValue) override { return defaultValue; }
    bool write(const QString&, const QString&) override { return false; }
};

class NullEventPump final : public EventPump {
public:
    void processEvents() override {}
    void endProgram(int) override {}
};

// No window: nothing is shown, its sizes are 0 and its check boxes unticked.
class NullMainView final : public MainView {
public:
    void setCaption(const QString&) override {}
    void setStatus(const QString&, const QString&, const QString&, const QString&) override {}
    int windowWidth() const override { return 0; }
    int windowHeight() const override { return 0; }
    void setWindowSize(int, int) override {}
    void setTextBoxSize(int, int) override {}
    void setTestMenuVisible(bool) override {}
    int checkBoxValue(const QString&) const override { return 0; }
    void setCheckBoxValue(const QString&, int) override {}
    void setPaused(bool) override {}
};

// A port of the context: the object it was given, or its stand-in until then (and after
// nullptr is given). Never null, so a routine calls it without asking.
template <class Port, class StandIn>
class PortRef {
public:
    PortRef() = default;
    PortRef& operator=(Port* port)
    {
        port_ = port ? port : &standIn_;
        return *this;
    }
    PortRef& operator=(Port& port) { return *this = &port; }
    Port* operator->() const { return port_; }
    Port& operator*() const { return *port_; }
    // For a caller that hands the port over for a while and takes it back.
    Port* get() const { return port_; }

private:
    inline static StandIn standIn_;
    Port* port_ = &standIn_;
};
