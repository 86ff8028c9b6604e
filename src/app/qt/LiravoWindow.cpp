#include "app/qt/LiravoWindow.h"

#include "base/Context.h"
#include "app/Guide.h"
#include "app/MainForm.h"
#include "app/SettingsMenus.h"
#include "reading/ReadCommand.h"
#include "reading/WindowStatus.h"
#include "app/TraceMenu.h"
#include "app/qt/FormLayout.h"
#include "app/qt/JapaneseFonts.h"
#include "app/qt/NamedMenuBarItem.h"
#include "app/qt/SoundSaveDialog.h"
#include "navigation/ArrowKeys.h"
#include "navigation/LineReading.h"
#include "navigation/Search.h"
#include "navigation/StartPosition.h"
#include "platform/qt/AccessibleAnnouncer.h"
#include "platform/qt/MainTextEdit.h"
#include "platform/qt/QtTextBox.h"
#include "platform/qt/ScreenReaderWatch.h"
#include "sources/FilePlaces.h"
#include "sources/Paste.h"
#include "sources/TextFile.h"
#include "sources/qt/FileWindow.h"

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcutEvent>
#include <QProxyStyle>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>

namespace {

using formLayout::Kind;

int pixels(int twips)
{
    return qRound(double(twips) / formLayout::twipsPerPixel);
}

QRect pixelRect(const formLayout::Control& c)
{
    return {pixels(c.left), pixels(c.top), pixels(c.width), pixels(c.height)};
}

QString caption(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// What a screen reader says: the caption as shown, without the mnemonic marker.
QString spokenCaption(const char16_t* text)
{
    return caption(text).remove(QLatin1Char('&'));
}

QLineEdit* statusBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    // Read on the screen, by a screen reader's review of it too, but no stop of the Tab key:
    // a box taken by Tab would select its number and be read as a selection.
    box->setFocusPolicy(Qt::ClickFocus);
    // The form's own font, so that eight digits fit (the program's default is larger).
    box->setFont(japaneseFonts::font(japaneseFonts::gothic, 8.25));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
    return box;
}

// A menu's caption as said: without its access key ("言語（&L）" is "言語").
QString spokenMenuCaption(QString text)
{
    static const QRegularExpression accessKey(QStringLiteral(u"[(（]&.[)）]"));
    return text.remove(accessKey).remove(QLatin1Char('&')).trimmed();
}

// A menu entry as a screen reader names it.
QString spokenEntry(QAction* entry)
{
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(entry))
        if (const QString name = face->text(QAccessible::Name); !name.isEmpty())
            return name;
    return spokenMenuCaption(entry->text());
}

// A frame drawn as the classic one: the caption sits on the top line, the option
// buttons inside.
QGroupBox* frame(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px; padding: 0 2px; }"));
    return box;
}

// Beside a screen reader the Alt key alone does not take the focus to the menu bar. Qt hands
// every key to the screen reader first and takes it back when the screen reader answers;
// an answer that comes late puts the Alt press after the letter pressed with it, and Qt then
// takes the Alt key's release for Alt pressed alone: the menu that Alt+F opened closed at
// once, and the focus went to the menu bar after Alt+Y. The access keys (Alt and a letter)
// work as ever.
class MenuBarStyle : public QProxyStyle {
public:
    explicit MenuBarStyle(const AppState& state) : state_(state) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation && state_.screenReader)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    const AppState& state_;
};

// A button's access key arrives as a shortcut event, apart from clicks and Space.
class AccessKeyFilter : public QObject {
public:
    AccessKeyFilter(QObject* parent, std::function<void()> onAccessKey)
        : QObject(parent), onAccessKey_(std::move(onAccessKey))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        onAccessKey_();
        return true;
    }

private:
    std::function<void()> onAccessKey_;
};

// An access key (Alt and the underlined letter) clicks its button at once, as the mouse does,
// focus moving to the button as Qt moves it. Qt's own answer shows the button pressed for a
// tenth of a second before it clicks, and that tenth was heard before every Read and Stop.
// Beside a screen reader the focus stays where it is, so that the screen reader does not
// read the button and then the text box again over LIRAVO's own voice.
class ImmediateAccessKey : public QObject {
public:
    ImmediateAccessKey(QAbstractButton* button, const AppState& state) : QObject(button), button_(button), state_(state)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        if ((button_->focusPolicy() & Qt::TabFocus) && !state_.screenReader)
            button_->setFocus(Qt::ShortcutFocusReason);
        button_->click();
        return true;
    }

private:
    QAbstractButton* button_;
    const AppState& state_;
};

// The access key of an option or check box beside a screen reader: the box is clicked
// where it is and the focus stays in the text box; what it now says is announced. Without
// a screen reader Qt's own answer stands (focus to the box, then the click).
class QuietAccessKey : public QObject {
public:
    QuietAccessKey(QAbstractButton* button, const AppState& state, std::function<void()> announce)
        : QObject(button), button_(button), state_(state), announce_(std::move(announce))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut || !state_.screenReader
            || static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        button_->click();
        announce_();
        return true;
    }

private:
    QAbstractButton* button_;
    const AppState& state_;
    std::function<void()> announce_;
};

// Alt+M is the access key of both the option "文字(&M)" and the menu "文字数(&M)", and
// Qt would only move the focus between the two. The first Alt+M chooses the character
// unit (and returns to the text box, as Alt+T and Alt+B do); an Alt+M right after it
// opens the menu. The key is taken before Qt looks for a shortcut (ShortcutOverride).
class SharedAccessKey : public QObject {
public:
    SharedAccessKey(QWidget* window, std::function<void()> first, std::function<void()> second)
        : QObject(window), window_(window), first_(std::move(first)), second_(std::move(second))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool altM = key->key() == Qt::Key_M && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
        if (!altM) {
            if (type == QEvent::KeyPress && !isModifier(key->key()))
                pressedBefore_ = false;
            return false;
        }
        event->accept();
        if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
            const bool again = pressedBefore_;
            pressedBefore_ = !again;
            again ? second_() : first_();
        }
        return true;
    }

private:
    static bool isModifier(int key)
    {
        return key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta;
    }

    QWidget* window_;
    std::function<void()> first_;
    std::function<void()> second_;
    bool pressedBefore_ = false;
};

} // namespace

LiravoWindow::LiravoWindow(Context& ctx, const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), programFolder_(programFolder)
{
    japaneseFonts::substitute();
    setObjectName(QStringLiteral("liravoF"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(japaneseFonts::font(japaneseFonts::gothic, 8.25));
    setCaption(QStringLiteral("LIRAVO "));
    buildMenus();
    buildControls();
    ctx_.view = this;
    ctx_.textBox = textBox_;
    connectHandlers();
    resize(pixels(9600), pixels(6300));
    watchScreenReader();
}

// A screen reader that starts or ends while LIRAVO runs is followed at once; a forced
// setting counts from the start.
void LiravoWindow::watchScreenReader()
{
    announcer_ = new AccessibleAnnouncer(this);
    updateScreenReaderMode(ctx_);
    auto* watch = new ScreenReaderWatch(this);
    connect(watch, &ScreenReaderWatch::runningChanged, this,
            [this](bool running) { noteScreenReaderRunning(ctx_, running); });
    watch->start();
}

void LiravoWindow::setScreenReaderMode(bool on)
{
    textBox_->setHoldsSelections(on);
}

void LiravoWindow::announce(const QString& text)
{
    if (!ctx_.state.screenReader)
        return;
    QWidget* focused = QApplication::focusWidget();
    announcer_->say(focused && focused->window()->isVisible() ? focused->window() : this, text);
}

// What an option or check box says when its access key changed it beside a screen reader.
void LiravoWindow::announceControl(QAbstractButton* button)
{
    const QString name = spokenMenuCaption(button->text());
    if (qobject_cast<QCheckBox*>(button))
        announce(name + (button->isChecked() ? QStringLiteral(u" オン") : QStringLiteral(u" オフ")));
    else
        announce(name);
}

QWidget* LiravoWindow::createControl(const formLayout::Control& c, QWidget* parent)
{
    switch (c.kind) {
    case Kind::Button: {
        auto* button = new QPushButton(caption(c.caption), parent);
        button->installEventFilter(new ImmediateAccessKey(button, ctx_.state));
        return button;
    }
    case Kind::Frame: return frame(caption(c.caption), parent);
    case Kind::Option: return quietly(new QRadioButton(caption(c.caption), parent));
    case Kind::Check: return quietly(new QCheckBox(caption(c.caption), parent));
    case Kind::Label: return new QLabel(caption(c.caption), parent);
    case Kind::StatusBox: return statusBox(parent);
    case Kind::TextBox: break;
    }
    text1_ = new MainTextEdit(parent);
    text1_->setFont(japaneseFonts::font(japaneseFonts::mincho, 11.25));
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the text box, as in the other controls, so the keyboard reaches every control.
    text1_->setTabChangesFocus(true);
    // The text box has no caption; this is what a screen reader calls it.
    text1_->setAccessibleName(QStringLiteral(u"読み上げるテキスト"));
    textBox_ = new QtTextBox(text1_);
    return text1_;
}

QAbstractButton* LiravoWindow::quietly(QAbstractButton* button)
{
    button->installEventFilter(new QuietAccessKey(button, ctx_.state, [this, button] { announceControl(button); }));
    return button;
}

void LiravoWindow::buildControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    const QFont controlFont = japaneseFonts::font(japaneseFonts::gothic, 9);
    QWidget* previous = nullptr;
    for (const formLayout::Control& c : formLayout::controls) {
        QWidget* w = createControl(c, c.frame ? control(QString::fromLatin1(c.frame)) : client);
        w->setObjectName(QString::fromLatin1(c.name));
        if (c.kind != Kind::TextBox)
            w->setFont(controlFont);
        if (c.kind != Kind::StatusBox && c.kind != Kind::TextBox)
            w->setAccessibleName(spokenCaption(c.caption));
        // The arrow buttons show an arrow and are named for what they do.
        if (const char16_t* said = formLayout::spokenName(c.name))
            w->setAccessibleName(QString::fromUtf16(said));
        w->setGeometry(pixelRect(c));
        // An option or check box a little lower than its mark would cut the mark off.
        if (c.kind == Kind::Option || c.kind == Kind::Check)
            w->resize(w->width(), std::max(w->height(), w->sizeHint().height()));
        if (c.kind != Kind::Label && c.kind != Kind::Frame) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
    nameStatusBoxes();
    static_cast<QRadioButton*>(control(QStringLiteral("OPTF1(0)")))->setChecked(true);
    // The commands of these controls come with the reading commands; until then they
    // show their state but cannot be used.
    for (const formLayout::Control& c : formLayout::controls)
        if (c.kind == Kind::Button || c.kind == Kind::Option || c.kind == Kind::Check)
            control(QString::fromLatin1(c.name))->setEnabled(false);
}

// Each status box is named by its label (the box of the setting by the setting as well),
// says what it counts, and the label points to it.
void LiravoWindow::nameStatusBoxes()
{
    for (const formLayout::Control& c : formLayout::controls) {
        if (c.kind != Kind::Label || !c.buddy)
            continue;
        auto* label = static_cast<QLabel*>(control(QString::fromLatin1(c.name)));
        QWidget* box = control(QString::fromLatin1(c.buddy));
        label->setBuddy(box);
        const char16_t* said = formLayout::spokenName(c.buddy);
        box->setAccessibleName(said ? QString::fromUtf16(said) : label->text());
        box->setAccessibleDescription(QString::fromUtf16(formLayout::statusMeaning(c.buddy)));
    }
}

void LiravoWindow::buildMenus()
{
    menuBar()->setFont(japaneseFonts::font(japaneseFonts::gothic, 9));
    auto* style = new MenuBarStyle(ctx_.state);
    style->setParent(menuBar());
    menuBar()->setStyle(style);
    QHash<QString, QMenu*> menus;
    for (const formLayout::MenuEntry& m : formLayout::menus) {
        const QString name = QString::fromLatin1(m.name);
        QMenu* parent = m.parent ? menus.value(QString::fromLatin1(m.parent)) : nullptr;
        QAction* action = nullptr;
        if (m.submenu) {
            QMenu* menu = parent ? parent->addMenu(caption(m.caption)) : menuBar()->addMenu(caption(m.caption));
            menu->setObjectName(name);
            menus.insert(name, menu);
            action = menu->menuAction();
        } else {
            action = parent->addAction(caption(m.caption));
            // Entries get their commands from the parts of the program that own them.
            action->setEnabled(false);
        }
        action->setObjectName(name);
        if (m.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(m.shortcut)));
        action->setVisible(m.visible);
        actions_.insert(name, action);
        if (parent)
            menus_.insert(name, parent);
    }
    // The function-key menu shows no caption; a screen reader still says what it holds.
    setMenuBarItemAccessibleName(action(QStringLiteral("fkMB")), QStringLiteral(u"キー操作"));
}

void LiravoWindow::connectHandlers()
{
    // Text1_Change: the length box follows every change at once.
    connect(text1_, &QPlainTextEdit::textChanged, this, [this] { showStatus(ctx_); });
    const auto handle = [this](const char* name, auto handler) {
        QAction* entry = action(QString::fromLatin1(name));
        entry->setEnabled(true);
        connect(entry, &QAction::triggered, this, handler);
    };
    const auto button = [this](const char* name, auto handler) {
        auto* b = static_cast<QPushButton*>(control(QString::fromLatin1(name)));
        b->setEnabled(true);
        connect(b, &QPushButton::clicked, this, handler);
    };
    button("hen", [this] { readOrNextBlock(ctx_); });
    button("modosu", [this] { continueOrNextBlock(ctx_); });
    button("Chushi", [this] { Chushi_Click(ctx_); });
    button("Ichiji", [this] { Ichiji_Click(ctx_); });
    connectSettings();
    connectNavigation();
    connectRecentFiles();
    handle("fimigi(0)", [this] {
        ending_ = true;
        fimigi_Click(ctx_, 0);
    });
    connectSources();
    handle("openM", [this] { openM_Click(ctx_, programFolder_); });
    handle("openM2", [this] { openM2_Click(ctx_, programFolder_); });
    handle("closeM", [this] { closeM_Click(ctx_); });
}

// The text sources: the File menu and the paste (F1 and the button); the text box's own
// pastes convert through its paste hook.
SoundSaveDialog* LiravoWindow::soundSave() const
{
    return soundSave_.data();
}

void LiravoWindow::connectSources()
{
    const auto handle = [this](const char* name, auto handler) {
        QAction* entry = action(QString::fromLatin1(name));
        entry->setEnabled(true);
        connect(entry, &QAction::triggered, this, handler);
    };
    handle("hiraku", [this] { hiraku_Click(ctx_); });
    handle("hiraku2", [this] { FileWindow::hiraku2_Click(ctx_, this); });
    handle("readN", [this] { readN_Click(ctx_); });
    handle("FLbango", [this] { FLbango_Click(ctx_); });
    // A second save while one runs brings the running one forward.
    handle("onseiHozon", [this] {
        if (soundSave_) {
            soundSave_->raise();
            soundSave_->activateWindow();
            return;
        }
        soundSave_ = SoundSaveDialog::start(ctx_, this);
        if (soundSave_)
            connect(soundSave_, &SoundSaveDialog::ended, this, [this] { soundSave_.clear(); });
    });
    handle("F1", [this] { F1_Click(ctx_); });

    // The dash-line entries are a choice of two; the one in force is checked when the menu opens.
    auto* kugiri = new QActionGroup(this);
    for (int i = 0; i < 2; ++i) {
        QAction* entry = action(QStringLiteral("kugiri(%1)").arg(i));
        entry->setCheckable(true);
        kugiri->addAction(entry);
        handle(qPrintable(entry->objectName()), [this, i] { kugiri_Click(ctx_, i); });
    }
    connect(action(QStringLiteral("kugiriM"))->menu(), &QMenu::aboutToShow, this, [this, kugiri] {
        const QList<QAction*> entries = kugiri->actions();
        for (int i = 0; i < entries.size(); ++i)
            entries.at(i)->setChecked(i == int(ctx_.state.splitOnDashes));
    });

    auto* pst = static_cast<QPushButton*>(control(QStringLiteral("pst")));
    pst->setEnabled(true);
    connect(pst, &QPushButton::clicked, this, [this] { pst_Click(ctx_); });
    pst->installEventFilter(new AccessKeyFilter(pst, [this] { pst_AccessKey(ctx_); }));

}

// The arrow keys and buttons, F2 and F3 (from anywhere in the window: their keys are
// window shortcuts), the start-position and search menus.
// "最近使ったファイル": its entries are made anew each time the File menu opens; the
// submenu is greyed while no file has been used.
void LiravoWindow::connectRecentFiles()
{
    for (int i = 0; i < recentFileCount; ++i) {
        QAction* entry = action(QStringLiteral("saikinMN(%1)").arg(i));
        entry->setEnabled(true);
        connect(entry, &QAction::triggered, this, [this, i] { saikinMN_Click(ctx_, i); });
    }
    connect(action(QStringLiteral("fileM"))->menu(), &QMenu::aboutToShow, this, [this] {
        const QStringList files = recentFiles(ctx_);
        action(QStringLiteral("saikinM"))->setEnabled(!files.isEmpty());
        for (int i = 0; i < recentFileCount; ++i) {
            QAction* entry = action(QStringLiteral("saikinMN(%1)").arg(i));
            entry->setVisible(i < files.size());
            entry->setText(i < files.size() ? recentCaption(i, files.at(i)) : QString());
        }
    });
}

void LiravoWindow::connectNavigation()
{
    watchTextBox(ctx_);
    followSpeech(ctx_);
    const auto button = [this](const char* name, auto handler) {
        auto* b = static_cast<QPushButton*>(control(QString::fromLatin1(name)));
        b->setEnabled(true);
        connect(b, &QPushButton::clicked, this, handler);
    };
    button("CommandRIGHT", [this] { CommandRIGHT_Click(ctx_); });
    button("CommandLEFT", [this] { CommandLEFT_Click(ctx_); });
    const auto entry = [this](const QString& name, auto handler) {
        connect(enable(name), &QAction::triggered, this, handler);
    };
    // Beside a screen reader the line or hit read stays unselected: the reading mark shows it.
    const auto showSpan = [this] {
        if (ctx_.state.screenReader)
            textBox_->showHeldSelection(ctx_.state.showReadingPlace);
    };
    entry(QStringLiteral("F2"), [this, showSpan] {
        F2_Click(ctx_);
        showSpan();
    });
    entry(QStringLiteral("F3"), [this, showSpan] {
        F3_Click(ctx_);
        showSpan();
    });
    for (int i = 0; i < startPositionCount; ++i)
        entry(QStringLiteral("ichiMN(%1)").arg(i), [this, i] { ichiMN_Click(ctx_, i); });
    for (int i = 0; i < searchEntryCount; ++i)
        entry(QStringLiteral("kensakuM(%1)").arg(i), [this, i, showSpan] {
            kensakuM_Click(ctx_, i);
            showSpan();
        });
}

QAction* LiravoWindow::enable(const QString& name)
{
    QAction* entry = action(name);
    entry->setEnabled(true);
    return entry;
}

void LiravoWindow::connectSettings()
{
    connectSettingsMenus();
    connect(enable(QStringLiteral("menus(%1)").arg(resetEntry)), &QAction::triggered, this,
            [this] { menuS_Click(ctx_, resetEntry); });
    // The check items: each tick shows its setting in force whenever the menu opens.
    for (const Setting* setting : settingsWithCheckItems()) {
        QAction* item = enable(QString::fromLatin1(setting->checkItem));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item, setting] {
            toggleSetting(ctx_, *setting);
            announce(spokenEntry(item) + (setting->valueIn(ctx_.state) ? QStringLiteral(u" オン") : QStringLiteral(u" オフ")));
        });
        connect(action(QStringLiteral("munuSmian(0)"))->menu(), &QMenu::aboutToShow, this,
                [this, item, setting] { item->setChecked(setting->valueIn(ctx_.state) != 0); });
    }
    for (int i = 0; i < guideEntryCount; ++i)
        connect(enable(QStringLiteral("helpsb(%1)").arg(i)), &QAction::triggered, this, [this, i] { helpsb_Click(ctx_, i); });

    const auto button = [this](const QString& name, auto handler) {
        auto* b = static_cast<QAbstractButton*>(control(name));
        b->setEnabled(true);
        connect(b, &QAbstractButton::clicked, this, handler);
    };
    for (int i = 0; i < arrowKeyUnitCount; ++i)
        button(QStringLiteral("OptionY(%1)").arg(i), [this, i] { OptionY_Click(ctx_, i); });
    new SharedAccessKey(
        this,
        [this] {
            auto* character = static_cast<QAbstractButton*>(control(QStringLiteral("OptionY(0)")));
            character->click();
            announceControl(character);
        },
        [this] {
            // Opened as the keyboard opens a menu: on its first entry, which a screen reader says.
            QAction* title = action(QStringLiteral("mojisuMENU"));
            menuBar()->setActiveAction(title);
            if (!title->menu()->actions().isEmpty())
                title->menu()->setActiveAction(title->menu()->actions().first());
        });
    for (int i = 0; i < balloonOptionCount; ++i)
        button(QStringLiteral("OPTF1(%1)").arg(i), [this, i] { OPTF1_Click(ctx_, i); });
    button(QString::fromLatin1(slowlyBox.control), [this] { slowly_Click(ctx_); });
    button(QString::fromLatin1(dainariBox.control), [this] { dainari_Click(ctx_); });
}

// Each settings menu is a group of exclusive entries; the entry of the value in force
// is checked whenever the menu opens, so a screen reader says which one is in force.
void LiravoWindow::connectSettingsMenus()
{
    for (const SettingsMenu& m : settingsMenus) {
        auto* group = new QActionGroup(this);
        QList<QAction*> entries;
        for (int i = 0; i < m.entryCount; ++i) {
            QAction* entry = enable(QStringLiteral("%1(%2)").arg(QLatin1StringView(m.entry)).arg(i));
            entry->setCheckable(true);
            group->addAction(entry);
            entries << entry;
            connect(entry, &QAction::triggered, this, [this, click = m.click, i, entry] {
                click(ctx_, i);
                announceChoice(entry);
            });
        }
        // The characters-per-read entries from "1500" on set another number than they show:
        // a screen reader says the number they set.
        if (std::string_view(m.entry) == "mojiMN")
            for (int i = 0; i < entries.size(); ++i)
                setMenuItemAccessibleName(entries[i], QString::number(charsPerReadTable[std::size_t(i)]));
        const auto current = m.current;
        connect(menus_.value(entries.first()->objectName()), &QMenu::aboutToShow, this, [this, entries, current] {
            const int checked = current(ctx_.state);
            for (int i = 0; i < entries.size(); ++i)
                entries[i]->setChecked(i == checked);
        });
    }
}

// A settings menu's choice beside a screen reader: the menu and the entry now in force.
void LiravoWindow::announceChoice(QAction* entry)
{
    QMenu* menu = menus_.value(entry->objectName());
    announce((menu ? spokenMenuCaption(menu->title()) + QLatin1Char(' ') : QString()) + spokenEntry(entry));
}

QWidget* LiravoWindow::control(const QString& name) const
{
    return findChild<QWidget*>(name);
}

TextBox& LiravoWindow::textBox()
{
    return *textBox_;
}

void LiravoWindow::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void LiravoWindow::setStatus(const QString& textV, const QString& skptV, const QString& readszV,
                             const QString& mojisuV)
{
    // A box is written only when its number changes: each write is an event on the
    // accessibility bus, which a screen reader has to take while the user types.
    const auto show = [this](const char* name, const QString& value) {
        auto* box = static_cast<QLineEdit*>(control(QString::fromLatin1(name)));
        if (box->text() != value)
            box->setText(value);
    };
    show("textV", textV);
    show("skptV", skptV);
    show("readszV", readszV);
    show("mojisuV", mojisuV);
}

int LiravoWindow::checkBoxValue(const QString& name) const
{
    return static_cast<QCheckBox*>(control(name))->isChecked() ? 1 : 0;
}

void LiravoWindow::setCheckBoxValue(const QString& name, int value)
{
    static_cast<QCheckBox*>(control(name))->setChecked(value != 0);
}

void LiravoWindow::setPaused(bool paused)
{
    auto* button = static_cast<QPushButton*>(control(QStringLiteral("Ichiji")));
    const QString next = paused ? QStringLiteral(u"再開") : QStringLiteral(u"一時停止");
    const QString shown = next + QStringLiteral("(&P)");
    if (button->text() == shown)
        return; // every stop says "not paused": no event for a name that stays
    button->setText(shown);
    button->setAccessibleName(next);
    // The focused button carries its new name; a screen reader that takes a name change only as
    // a reference to the button hears it from the announcement, wherever the focus is.
    announce(next);
}

// The window's size counts the menu bar with the client area; the frame around it
// belongs to the window manager.
int LiravoWindow::windowWidth() const
{
    return width() * formLayout::twipsPerPixel;
}

int LiravoWindow::windowHeight() const
{
    return height() * formLayout::twipsPerPixel;
}

void LiravoWindow::setWindowSize(int width, int height)
{
    resize(pixels(width), pixels(height));
}

void LiravoWindow::setTextBoxSize(int width, int height)
{
    text1_->resize(pixels(width), pixels(height));
}

void LiravoWindow::setTestMenuVisible(bool visible)
{
    action(QStringLiteral("testMB"))->setVisible(visible);
}

// Form_Resize
void LiravoWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    CHANGSIZ(ctx_);
}

// Form_QueryUnload: the close box (or the window manager) closes the window. The
// exit menu entry has already ended the program and says nothing.
void LiravoWindow::closeEvent(QCloseEvent* event)
{
    if (!ending_) {
        ending_ = true;
        Form_QueryUnload(ctx_);
    }
    event->accept();
}
