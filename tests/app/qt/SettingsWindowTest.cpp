// The settings menus, options, check boxes and the guide in the real window, over
// fakes of the outside world.

#include "app/Startup.h"
#include "app/qt/LiravoWindow.h"
#include "support/Fakes.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so world exists before ctx binds to it, and
// programFolder exists before the window's initializer reads its path. Reordering these fields
// would hand the window a dangling context or an unmade folder.
struct SettingsWindow : ::testing::Test {
    FakeWorld world;
    Context& ctx = world.ctx;
    QTemporaryDir programFolder;
    std::unique_ptr<LiravoWindow> window = std::make_unique<LiravoWindow>(ctx, programFolder.path());

    SettingsWindow()
    {
        world.character.loaded = false;
        // Runs in the constructor body, after the window is built, so every test starts from the
        // state Form_Load leaves in ctx. The menus first check LINgvo(0), mojiMN(2), menuGPItT(0)
        // and owariMN(1).
        EXPECT_TRUE(Form_Load(ctx, {QStringLiteral("Papago"), QString(), QStringLiteral("/usr/lib/liravo")}));
    }

    QAction* entry(const QString& name) const { return window->action(name); }
    QAbstractButton* button(const char* name) const
    {
        // The cast is unchecked, so callers may only pass names of controls that are buttons.
        return static_cast<QAbstractButton*>(window->control(QString::fromLatin1(name)));
    }

    // The entries of a menu that are checked once it opens.
    QStringList checkedWhenOpened(const char* menuName) const
    {
        // Emitting aboutToShow by hand runs the window's refresh of the checks without popping the
        // menu up. The result lists checked entries by object name in menu order, and is empty
        // when none is ticked.
        QMenu* menu = window->action(QString::fromLatin1(menuName))->menu();
        emit menu->aboutToShow();
        QStringList checked;
        for (QAction* a : menu->actions())
            if (a->isChecked())
                checked << a->objectName();
        return checked;
    }
};

} // namespace

TEST_F(SettingsWindow, MenusCheckTheValueInForceWhenTheyOpen)
{
    EXPECT_EQ(checkedWhenOpened("kotoba"), QStringList{"LINgvo(0)"});
    EXPECT_EQ(checkedWhenOpened("mojisuMENU"), QStringList{"mojiMN(2)"}); // 2000 is set by "1500"
    EXPECT_EQ(checkedWhenOpened("menus(1)"), QStringList{"menuGPItT(0)"});
    EXPECT_EQ(checkedWhenOpened("menus(6)"), QStringList{"owariMN(1)"});

    // Each trigger changes state at once: the title names the language, the length box shows the
    // count with a leading blank, and "pit" is stored as " 3".
    entry(QStringLiteral("LINgvo(4)"))->trigger();
    entry(QStringLiteral("mojiMN(5)"))->trigger();
    entry(QStringLiteral("menuGPItT(3)"))->trigger();
    EXPECT_EQ(window->windowTitle(), QStringLiteral(u"LIRAVO ver.6.31  (英語) "));
    EXPECT_EQ(static_cast<QLineEdit*>(window->control(QStringLiteral("mojisuV")))->text(), QStringLiteral(" 5000"));
    EXPECT_EQ(world.settings.values.value(QStringLiteral("pit")), QStringLiteral(" 3"));
    EXPECT_EQ(checkedWhenOpened("kotoba"), QStringList{"LINgvo(4)"});
    EXPECT_EQ(checkedWhenOpened("mojisuMENU"), QStringList{"mojiMN(5)"});
    EXPECT_EQ(checkedWhenOpened("menus(1)"), QStringList{"menuGPItT(3)"});

    // The reset changes many values at once; each menu shows them the next time it opens.
    entry(QStringLiteral("menus(8)"))->trigger();
    // The reset writes the values straight into state, so the checks are right only because
    // opening each menu re-reads them.
    EXPECT_EQ(checkedWhenOpened("kotoba"), QStringList{"LINgvo(0)"});
    EXPECT_EQ(checkedWhenOpened("menus(0)"), QStringList{"menuGspdT(2)"});
    EXPECT_EQ(checkedWhenOpened("menus(2)"), QStringList{"menuJsdt(4)"});
    EXPECT_EQ(checkedWhenOpened("menus(6)"), QStringList{"owariMN(0)"});

    ctx.state.charsPerRead = 1500; // from a file edited by hand: no entry says 1500
    // The earlier tick on mojiMN(5) is cleared, not kept, so opening a menu both unticks and
    // ticks.
    EXPECT_EQ(checkedWhenOpened("mojisuMENU"), QStringList());
}

// "漢字の読みを添える" and "区切りの終わりで次へ" are check items, off at first, stored the
// moment they change and ticked while on; the reset leaves them as they are.
TEST_F(SettingsWindow, CheckItemsAreStoredAndTickedWhileOn)
{
    // The pointer to a bool member of AppState lets one loop read either flag as
    // ctx.state.*i.setting. The stored key need not match the item's name: "kugiriTugi" is stored
    // under 区切次.
    const struct {
        const char* item;
        const char16_t* caption;
        bool AppState::*setting;
        const char16_t* key;
    } items[] = {
        {"kanjiyomi", u"漢字の読みを添える", &AppState::kanjiReadings, u"kanjiyomi"},
        {"kugiriTugi", u"区切りの終わりで次へ", &AppState::nextBlockAtEnd, u"区切次"},
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.item);
        const QString name = QString::fromLatin1(i.item);
        const QString key = QString::fromUtf16(i.key);
        QAction* item = entry(name);
        EXPECT_EQ(item->text(), QString::fromUtf16(i.caption));
        EXPECT_FALSE(ctx.state.*i.setting);
        // Both items live in the "munuSmian(0)" menu. The menu is reopened after each change, so
        // the tick always reflects the current flag.
        EXPECT_FALSE(checkedWhenOpened("munuSmian(0)").contains(name));
        item->trigger();
        EXPECT_TRUE(ctx.state.*i.setting);
        EXPECT_EQ(world.settings.values.value(key), QStringLiteral(" 1"));
        EXPECT_TRUE(checkedWhenOpened("munuSmian(0)").contains(name));
        // Used between the two toggles to show that the reset leaves the flag on.
        entry(QStringLiteral("menus(8)"))->trigger();
        EXPECT_TRUE(ctx.state.*i.setting);
        // A second trigger turns it off again and stores " 0", with the same leading blank as "
        // 1".
        item->trigger();
        EXPECT_FALSE(ctx.state.*i.setting);
        EXPECT_EQ(world.settings.values.value(key), QStringLiteral(" 0"));
        EXPECT_FALSE(checkedWhenOpened("munuSmian(0)").contains(name));
    }
}

TEST_F(SettingsWindow, CheckBoxesAndOptionsReachTheirSettings)
{
    // Each click flips the box, and the state field holds 1 or 0 to match. Clicking "slowly" twice
    // brings wordByWord back to 0.
    button("slowly")->click();
    button("dainari")->click();
    EXPECT_EQ(ctx.state.wordByWord, 1);
    EXPECT_EQ(ctx.state.ignoreQuoteMark, 1);
    button("slowly")->click();
    EXPECT_EQ(ctx.state.wordByWord, 0);

    button("OPTF1(1)")->click();
    EXPECT_EQ(ctx.state.balloonMode, BalloonMode::converted);
    button("OptionY(2)")->click();
    EXPECT_EQ(ctx.state.readUnit, ReadUnit::sentence);
    // Changing the read unit also makes a call on the character fake, seen as the last recorded
    // call ending in "id:1041".
    EXPECT_TRUE(world.character.calls.endsWith(QStringLiteral("id:1041")));

    // The reset unticks the ticked box, which the report then shows.
    entry(QStringLiteral("menus(8)"))->trigger();
    EXPECT_FALSE(button("dainari")->isChecked());
    EXPECT_EQ(ctx.state.ignoreQuoteMark, 0);
    EXPECT_TRUE(button("OPTF1(1)")->isChecked()); // the reset leaves the balloon alone
    // "helpsb(7)" writes a report into the text box and sets helpMode to 1. Each report line ends
    // in \r\n.
    entry(QStringLiteral("helpsb(7)"))->trigger();
    EXPECT_TRUE(window->textBox().text().contains(QStringLiteral(u"'>'無視：チェックマーク　なし\r\n")));
    EXPECT_EQ(ctx.state.helpMode, 1);
}

TEST_F(SettingsWindow, GuideEntryShowsItsSectionAndTheLengthBoxFollows)
{
    entry(QStringLiteral("helpsb(0)"))->trigger();
    const QString text = window->textBox().text();
    EXPECT_TRUE(text.startsWith(QStringLiteral(u"（読み上げるデータ）\r\n●メールやWEBページを読み上げる場合）\r\n\r\n")));
    // Twelve \r\n pairs in all make up the section.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 12);
    // The box shows text.size() in UTF-16 units, \r\n counting two, after a leading blank. A
    // 250-unit section would show " 250".
    EXPECT_EQ(static_cast<QLineEdit*>(window->control(QStringLiteral("textV")))->text(), QStringLiteral(" %1").arg(text.size()));
}
