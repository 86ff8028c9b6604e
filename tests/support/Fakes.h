#pragma once

// Hand-written fakes of the ports: each records what it was asked to do, so that a
// test can check the order of calls, and lets the test decide the answers.

#include "base/Context.h"
#include "base/Languages.h"
#include "platform/Character.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/KeySender.h"
#include "platform/MainView.h"
#include "platform/SettingsFile.h"
#include "platform/TextBox.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>

// Records every request as "load:Peedy", "id:1040", "speak:text", "play:Greet",
// "stop", "pause", "resume", "show", "hide", and answers as the real character does (the contract tests in
// tests/character run against both): nothing but load works before a load, a language ID
// without an engine fails as a platform error and leaves the previous one in force, and
// speech needs a language. `performed` lists what a real character would carry out, in
// order: "show", "speak 1040:text", "play:Greet", "hide".
class RecordingCharacter : public Character {
public:
    QStringList calls;
    QStringList performed;
    QSet<int> engines = voiceIds<QSet<int>>();
    bool loadFails = false;
    bool loaded = false;
    int languageId = 0; // the engine in force; 0 before the first successful choice

    CharacterResult load(const QString& name, const QString&) override
    {
        calls << QStringLiteral("load:") + name;
        if (loadFails)
            return CharacterResult::otherError(QStringLiteral("character file missing"));
        loaded = true;
        return CharacterResult::success();
    }
    CharacterResult setLanguageId(int id) override
    {
        calls << QStringLiteral("id:%1").arg(id);
        if (!loaded)
            return notLoaded();
        if (!engines.contains(id))
            return CharacterResult::platformError(QStringLiteral("no engine for language %1").arg(id));
        languageId = id;
        return CharacterResult::success();
    }
    CharacterResult speak(const QString& text) override
    {
        calls << QStringLiteral("speak:") + text;
        if (loaded && languageId == 0)
            return CharacterResult::otherError(QStringLiteral("no language chosen for speech"));
        return perform(QStringLiteral("speak %1:%2").arg(languageId).arg(text));
    }
    CharacterResult play(const QString& name) override
    {
        calls << QStringLiteral("play:") + name;
        return perform(QStringLiteral("play:") + name);
    }
    CharacterResult stop() override
    {
        calls << QStringLiteral("stop");
        return loaded ? CharacterResult::success() : notLoaded();
    }
    CharacterResult pause() override
    {
        calls << QStringLiteral("pause");
        return loaded ? CharacterResult::success() : notLoaded();
    }
    CharacterResult resume() override
    {
        calls << QStringLiteral("resume");
        return loaded ? CharacterResult::success() : notLoaded();
    }
    CharacterResult show() override
    {
        calls << QStringLiteral("show");
        return perform(QStringLiteral("show"));
    }
    CharacterResult hide() override
    {
        calls << QStringLiteral("hide");
        return perform(QStringLiteral("hide"));
    }
    UtteranceHook utteranceHook; // a test calls it as the real character would
    void setUtteranceHook(UtteranceHook hook) override { utteranceHook = std::move(hook); }

private:
    static CharacterResult notLoaded() { return CharacterResult::otherError(QStringLiteral("not loaded")); }
    CharacterResult perform(const QString& what)
    {
        if (!loaded)
            return notLoaded();
        performed << what;
        return CharacterResult::success();
    }
};

// Messages are recorded; questions are answered from `answers` (Yes when empty);
// input boxes and the file choosers from `inputs` ("" when empty).
class FakeDialogs : public Dialogs {
public:
    QStringList messages;
    QStringList questions;
    QList<bool> answers;
    QStringList inputs;
    QStringList inputDefaults; // the text each input box or save chooser offered
    QStringList saveFilters;   // the filters the last save chooser offered
    int beeps = 0;

    void message(const QString& text) override { messages << text; }
    bool question(const QString& text) override
    {
        questions << text;
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    QString input(const QString& prompt, const QString& defaultText) override
    {
        questions << prompt;
        inputDefaults << defaultText;
        return inputs.isEmpty() ? QString() : inputs.takeFirst();
    }
    QString openFile(const QString&, const QStringList&) override
    {
        return inputs.isEmpty() ? QString() : inputs.takeFirst();
    }
    QString saveFile(const QString& suggested, const QStringList& filters) override
    {
        inputDefaults << suggested;
        saveFilters = filters;
        return inputs.isEmpty() ? QString() : inputs.takeFirst();
    }
    void beep() override { ++beeps; }
};

// Counts the event-loop turns and lets a test run something in one (a Stop press).
class FakeEventPump : public EventPump {
public:
    int turns = 0;
    int exitCode = -1; // -1 while the program has not been ended
    std::function<void()> onTurn;

    void processEvents() override
    {
        ++turns;
        if (onTurn)
            onTurn();
    }
    void endProgram(int code) override { exitCode = code; }
};

class FakeKeySender : public KeySender {
public:
    QStringList sent;
    void send(const QString& keys) override { sent << keys; }
};

// Keeps the values by key, and every write in order as "key=value".
class FakeSettingsFile : public SettingsFile {
public:
    QMap<QString, QString> values;
    QStringList writes;
    bool writable = true;

    QString read(const QString& key, const QString& defaultValue) override
    {
        return values.value(key, defaultValue);
    }
    bool write(const QString& key, const QString& value) override
    {
        writes << key + QLatin1Char('=') + value;
        if (!writable)
            return false;
        values[key] = value;
        return true;
    }
};

class FakeClipboard : public Clipboard {
public:
    std::optional<QString> unicode;
    QByteArray raw;
    QStringList written;

    std::optional<QString> unicodeText() override { return unicode; }
    QByteArray rawText() override { return raw; }
    void setText(const QString& text) override
    {
        written << text;
        unicode = text;
    }
};

// Keeps what the program shows: the caption, the four status boxes, the check boxes,
// the sizes set in twips and whether the test menu is visible.
class FakeMainView : public MainView {
public:
    QString caption = QStringLiteral("LIRAVO ");
    QStringList status; // textV, skptV, readszV, mojisuV; empty until first written
    int width = 0;
    int height = 0;
    int textBoxWidth = 0;
    int textBoxHeight = 0;
    int textBoxResizes = 0;
    bool testMenuVisible = true;
    QMap<QString, int> checkBoxes; // by name; a box not set yet is unticked
    bool paused = false;

    void setCaption(const QString& text) override { caption = text; }
    void setStatus(const QString& textV, const QString& skptV, const QString& readszV,
                   const QString& mojisuV) override
    {
        status = QStringList{textV, skptV, readszV, mojisuV};
    }
    int windowWidth() const override { return width; }
    int windowHeight() const override { return height; }
    void setWindowSize(int w, int h) override
    {
        width = w;
        height = h;
    }
    void setTextBoxSize(int w, int h) override
    {
        textBoxWidth = w;
        textBoxHeight = h;
        ++textBoxResizes;
    }
    void setTestMenuVisible(bool visible) override { testMenuVisible = visible; }
    int checkBoxValue(const QString& name) const override { return checkBoxes.value(name, 0); }
    void setCheckBoxValue(const QString& name, int value) override { checkBoxes[name] = value; }
    void setPaused(bool value) override { paused = value; }

    bool screenReaderMode = false;
    QStringList announced;
    void setScreenReaderMode(bool on) override { screenReaderMode = on; }
    void announce(const QString& text) override { announced << text; }
};

// A plain text box: the text, a selection and a focus counter. Line breaks are
// whatever the test puts in (CR LF, as the program counts them).
class FakeTextBox : public TextBox {
public:
    QString content;
    int start = 0;
    int selected = 0;
    int focusCount = 0;
    KeyDownHook hook;
    PasteHook pasteHook;

    QString text() const override { return content; }
    void setText(const QString& t) override
    {
        content = t;
        start = 0;
        selected = 0;
    }
    int length() const override { return int(content.size()); }
    QString mid(int s, int n) const override
    {
        const int first = qBound(0, s, length());
        return content.mid(first, qBound(0, n, length() - first));
    }
    int selStart() const override { return start; }
    int selLength() const override { return selected; }
    QString selectedText() const override { return content.mid(start, selected); }
    void setSelection(int s, int n) override
    {
        start = qBound(0, s, length());
        selected = qBound(0, n, length() - start);
    }
    void setFocus() override { ++focusCount; }
    void setKeyDownHook(KeyDownHook h) override { hook = std::move(h); }
    void setPasteHook(PasteHook h) override { pasteHook = std::move(h); }
    int highlightStart = -1;
    int highlightLength = 0;
    void setHighlight(int start, int length) override
    {
        highlightStart = start;
        highlightLength = length;
    }
};

// A context wired to fresh fakes; the character is loaded and set to the Italian engine,
// as after start-up.
struct FakeWorld {
    RecordingCharacter character;
    FakeDialogs dialogs;
    FakeEventPump events;
    FakeKeySender keys;
    FakeSettingsFile settings;
    FakeClipboard clipboard;
    FakeMainView view;
    FakeTextBox textBox;
    Context ctx;

    FakeWorld()
    {
        character.loaded = true;
        character.languageId = languageId::italian;
        ctx.character = &character;
        ctx.dialogs = &dialogs;
        ctx.events = &events;
        ctx.keys = &keys;
        ctx.settings = &settings;
        ctx.clipboard = &clipboard;
        ctx.view = &view;
        ctx.textBox = &textBox;
    }
};
