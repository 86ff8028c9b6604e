/*
 * Checks the window as built, without the start-up routine: control and menu captions, access keys
 * and shortcuts, enabled and visible states, geometry taken from twips, status boxes, fonts, names
 * and descriptions for screen readers, Tab order and the recent-files menu. Every check finds its
 * control or action by object name through control() and action(), so those names are part of what
 * is tested. The fixture gives the window a Context whose dialogs are fakes. Tests that query
 * accessibility interfaces show the window first and hide it at the end.
 */
#include "base/Context.h"
#include "app/qt/LiravoWindow.h"
#include "support/Fakes.h"
#include "platform/PlaceFile.h"
#include "platform/qt/MainTextEdit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window is a raw pointer deleted in the destructor body, so it goes before ctx and dialogs,
// which it refers to, are destroyed.
struct WindowFixture : ::testing::Test {
    FakeDialogs dialogs;
    Context ctx;
    LiravoWindow* window = nullptr;

    WindowFixture()
    {
        // The Context keeps only a pointer; the fake dialogs live as long as the fixture.
        ctx.dialogs = &dialogs;
        window = new LiravoWindow(ctx, QStringLiteral("/tmp"));
    }
    ~WindowFixture() override { delete window; }

    // Returns the text a control shows, whatever its kind: a button's text, a group box's title or
    // a label's text. Any other widget yields a marker naming the control, so a wrong kind shows
    // up as a readable mismatch.
    QString shownCaption(const char* name) const
    {
        QWidget* w = window->control(QString::fromLatin1(name));
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return g->title();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return QStringLiteral("<no caption: %1>").arg(QString::fromLatin1(name));
    }
};

// Pairs an object name with its expected caption, written as a UTF-16 literal and read with
// QString::fromUtf16.
struct Caption {
    const char* name;
    const char16_t* caption;
};

TEST_F(WindowFixture, ControlsCarryTheirCaptions)
{
    // Captions are compared exactly, with their & access-key markers and any trailing or leading
    // spaces, such as the space after the right arrow.
    const Caption expected[] = {
        {"pst", u"消去(&D)・貼付"}, {"hen", u"読む(&Y)"}, {"modosu", u"続き(&N)"}, {"Fukidasi", u"吹き出し"},
        {"OPTF1(0)", u"原文"}, {"OPTF1(1)", u"変換後"}, {"Frame1", u"左右矢印キーでの読み上げ"},
        {"OptionY(0)", u"文字(&M)"}, {"OptionY(1)", u"単語(&T)"}, {"OptionY(2)", u"文(&B)"},
        {"slowly", u"単語単位(&V)"}, {"dainari", u">無視(&Q)"}, {"Label2", u"文字数"}, {"skptL", u"開始位置"},
        {"Label1", u"読み上げ文字数"}, {"Label3", u"設定値"}, {"Chushi", u"中止(&A)"}, {"Ichiji", u"一時停止(&P)"},
        {"CommandLEFT", u"←"},
        {"CommandRIGHT", u"→ "},
    };
    // The object name is streamed after each failure so the failing control is named.
    for (const Caption& c : expected)
        EXPECT_EQ(shownCaption(c.name), QString::fromUtf16(c.caption)) << c.name;
}

TEST_F(WindowFixture, MenusCarryTheirCaptionsAndKeys)
{
    // Names such as "kugiri(1)" are single entries of indexed groups. "fkMB" has an empty caption;
    // its spoken name is tested separately.
    const Caption expected[] = {
        {"fileM", u"ﾌｧｲﾙ(&F)"}, {"hiraku", u"開く(ｺﾓﾝﾀﾞｲｱﾛｸﾞﾎﾞｯｸｽ)"}, {"hiraku2", u"開く(音声対応)"},
        {"saikinM", u"最近使ったファイル"},
        {"readN", u"続きを表示(&N)"}, {"FLbango", u"番号を入力して表示"}, {"kugiriM", u"ﾏｲﾅｽ記号列"},
        {"kugiri(0)", u"区切らない"}, {"kugiri(1)", u"区切る"}, {"fimigi(0)", u"終了(&X)"},
        {"kotoba", u"言語（&L）"}, {"LINgvo(0)", u"日本語・ｴｽﾍﾟﾗﾝﾄ(&N)"}, {"LINgvo(2)", u"エスペラント(&E)"},
        {"LINgvo(10)", u"ローマ字"}, {"ichi", u"開始位置(&I)"}, {"ichiMN(0)", u"先頭 "}, {"ichiMN(3)", u" 3/6 "},
        {"ichiMN(6)", u"前回位置"}, {"ichiMN(7)", u"中止した所"}, {"mojisuMENU", u"文字数(&M)"}, {"mojiMN(0)", u" 500"}, {"mojiMN(1)", u"1000 "},
        {"mojiMN(5)", u"3000 "}, {"kensaku", u"検索(&K)"}, {"kensakuM(0)", u"新規検索"}, {"kensakuM(1)", u"次を検索"},
        {"munuSmian(0)", u"設定(&S)"}, {"mesflgMB", u"ﾌｧｲﾙ選択時読み上げ"}, {"mesflgM(2)", u"ｵｳﾑ（このｿﾌﾄで）"},
        {"menus(1)", u"外国語ﾋﾟｯﾁ"}, {"menus(4)", u"オウムの表示"}, {"menus(7)", u"Esc送信有無"},
        {"kanjiyomi", u"漢字の読みを添える"}, {"kugiriTugi", u"区切りの終わりで次へ"}, {"hyouji", u"読んでいる所を表示"}, {"menus(8)", u"初期化"}, {"helpmain", u"ｶﾞｲﾄﾞ(&G)"}, {"helpsb(7)", u"設定状況"}, {"fkMB", u""},
        {"F1", u"クリア＆貼り付け"}, {"F2", u"改行まで後方向に読上げ"}, {"F3", u"改行まで前方向に読み上げ"},
        {"testMB", u"test"}, {"openM", u"open"}, {"openM2", u"open 2"}, {"closeM", u"close"},
    };
    for (const Caption& c : expected) {
        QAction* a = window->action(QString::fromLatin1(c.name));
        // A missing action stops the test before its text is read through a null pointer.
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), QString::fromUtf16(c.caption)) << c.name;
    }
    // F2 is the only shortcut checked here; the other keys are checked through their captions
    // alone.
    EXPECT_EQ(window->action(QStringLiteral("F2"))->shortcut(), QKeySequence(Qt::Key_F2));

    // The menu bar in order; the language menu in the order of the language indexes.
    QStringList bar;
    for (QAction* a : window->menuBar()->actions())
        bar << a->objectName();
    // The test menu stays in the bar even while it is hidden.
    EXPECT_EQ(bar, (QStringList{"fileM", "kotoba", "ichi", "mojisuMENU", "kensaku", "munuSmian(0)", "helpmain",
                                "fkMB", "testMB"}));
    const QList<QAction*> languages = window->action(QStringLiteral("kotoba"))->menu()->actions();
    // Eleven entries, one for each language index from 0 to 10, so position 5 is language index 5.
    ASSERT_EQ(languages.size(), 11);
    EXPECT_EQ(languages[5]->text(), QStringLiteral(u"ドイツ語"));
}

TEST_F(WindowFixture, OnlyImplementedEntriesAreEnabledAndHiddenOnesStayHidden)
{
    // Each listed entry must be enabled; entries not listed are not checked either way.
    for (const char* name : {"fimigi(0)", "LINgvo(0)", "LINgvo(10)", "mojiMN(2)", "menuGspdT(8)", "menuGPItT(6)",
                             "menuJsdt(0)", "menuJpiT(6)", "peedyMN(1)", "kaisiMN(0)", "owariMN(1)", "ESCMN(1)",
                             "menus(8)", "kanjiyomi", "kugiriTugi", "helpsb(0)", "helpsb(7)", "ichiMN(0)", "ichiMN(6)", "ichiMN(7)", "hyouji", "kensakuM(0)",
                             "kensakuM(1)", "F1", "F2", "F3", "hiraku", "hiraku2", "readN", "FLbango", "kugiri(0)",
                             "kugiri(1)"})
        EXPECT_TRUE(window->action(QString::fromLatin1(name))->isEnabled()) << name;
    // The hidden menu of the file-selection window's announcement mode has its own in that window.
    for (const char* name : {"mesflgM(1)"})
        EXPECT_FALSE(window->action(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char* name : {"OptionY(0)", "OptionY(2)", "OPTF1(0)", "OPTF1(1)", "slowly", "dainari", "CommandLEFT",
                             "CommandRIGHT"})
        EXPECT_TRUE(window->control(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_FALSE(window->action(QStringLiteral("mesflgMB"))->isVisible());
    EXPECT_FALSE(window->action(QStringLiteral("testMB"))->isVisible());
    // The test menu is hidden by default and shown only through setTestMenuVisible.
    window->setTestMenuVisible(true);
    EXPECT_TRUE(window->action(QStringLiteral("testMB"))->isVisible());
}

TEST_F(WindowFixture, GeometryComesFromTheTwips)
{
    // Positions and sizes come from twips at 15 twips per pixel, as the window sizes below show:
    // 9600 x 6300 twips is 640 x 420 pixels.
    EXPECT_EQ(window->control(QStringLiteral("pst"))->geometry(), QRect(8, 8, 92, 17));
    // Option and check boxes keep their place and width; they grow only to show their whole mark,
    // and stay inside their frame.
    for (const char* name : {"OptionY(0)", "OptionY(1)", "OPTF1(1)"}) {
        const QWidget* option = window->control(QString::fromLatin1(name));
        // y is measured inside the frame, not inside the window, because the frame is their
        // parent.
        EXPECT_EQ(option->pos().y(), 16) << name;
        EXPECT_GE(option->height(), 12) << name;
        // The bottom edge of each box may not pass the bottom of its frame, even when the box
        // grows to show its mark.
        EXPECT_LE(option->geometry().bottom(), option->parentWidget()->height()) << name;
    }
    EXPECT_EQ(window->control(QStringLiteral("OptionY(1)"))->geometry().left(), 80);
    EXPECT_EQ(window->control(QStringLiteral("OptionY(1)"))->width(), 60);
    EXPECT_EQ(window->control(QStringLiteral("OptionY(1)"))->parentWidget()->objectName(), QStringLiteral("Frame1"));
    EXPECT_EQ(window->control(QStringLiteral("mojisuV"))->geometry(), QRect(435, 56, 41, 16));
    EXPECT_EQ(window->control(QStringLiteral("Text1"))->pos(), QPoint(8, 88));

    window->setWindowSize(9600, 6300);
    EXPECT_EQ(window->size(), QSize(640, 420));
    EXPECT_EQ(window->windowWidth(), 9600);
    // 9200 x 4100 twips divided by 15 is about 613.3 x 273.3, giving 613 x 273 pixels.
    window->setTextBoxSize(9200, 4100);
    EXPECT_EQ(window->control(QStringLiteral("Text1"))->size(), QSize(613, 273));
    // The window has a minimize button but no maximize button.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(WindowFixture, StatusBoxesAreReadOnlyRightAlignedOnButtonFace)
{
    // setStatus takes the four texts in screen order, each with the leading space the window
    // shows.
    window->setStatus(QStringLiteral(" 12"), QStringLiteral(" 0"), QStringLiteral(" 3"), QStringLiteral(" 2000"));
    const std::pair<const char*, const char*> boxes[] = {
        {"textV", " 12"}, {"skptV", " 0"}, {"readszV", " 3"}, {"mojisuV", " 2000"}};
    for (const auto& [name, value] : boxes) {
        auto* box = qobject_cast<QLineEdit*>(window->control(QString::fromLatin1(name)));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->text(), QString::fromLatin1(value)) << name;
        EXPECT_TRUE(box->isReadOnly()) << name;
        EXPECT_TRUE(box->alignment() & Qt::AlignRight) << name;
        // The box's background is the button colour rather than the usual colour of an edit field.
        EXPECT_EQ(box->palette().color(QPalette::Base), box->palette().color(QPalette::Button)) << name;
    }
    // A number of eight digits is shown whole: the text, the frame and the box's own margins
    // (two pixels each side) fit.
    for (const char* name : {"textV", "skptV", "readszV"}) {
        auto* box = qobject_cast<QLineEdit*>(window->control(QString::fromLatin1(name)));
        // The frame width comes from the box's own style, so the check holds under any style.
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        // Only the three counters are checked for eight digits; the setting's box is narrower and
        // is not checked here.
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(QStringLiteral(" 12345678")) + 2 * frame + 4, box->width())
            << name;
    }
}

TEST_F(WindowFixture, FontsAreTheJapaneseStandIns)
{
    // QFontInfo reports the family actually matched on this system, not the one requested.
    const QFontInfo control(window->control(QStringLiteral("hen"))->font());
    EXPECT_TRUE(control.family().startsWith(QStringLiteral("IPA"))) << control.family().toStdString();
    EXPECT_DOUBLE_EQ(window->control(QStringLiteral("hen"))->font().pointSizeF(), 9.0);
    const QFont textFont = window->control(QStringLiteral("Text1"))->font();
    EXPECT_TRUE(QFontInfo(textFont).family().contains(QStringLiteral("Mincho"))) << QFontInfo(textFont).family().toStdString();
    EXPECT_DOUBLE_EQ(textFont.pointSizeF(), 11.25);
}

TEST_F(WindowFixture, ScreenReadersHearTheCaptions)
{
    window->show();
    // A screen reader hears captions without the & access-key marker. A status box takes the
    // caption of the label that describes it, for example "textV" is named after Label2.
    const std::pair<const char*, const char16_t*> names[] = {
        {"hen", u"読む(Y)"}, {"OPTF1(1)", u"変換後"}, {"Frame1", u"左右矢印キーでの読み上げ"},
        {"dainari", u">無視(Q)"}, {"textV", u"文字数"}, {"readszV", u"読み上げ文字数"},
        // The setting's box says which setting; the arrow buttons say what they do.
        {"mojisuV", u"設定値（1回に読む文字数）"}, {"CommandLEFT", u"前を読む"}, {"CommandRIGHT", u"次を読む"}};
    for (const auto& [name, spoken] : names) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window->control(QString::fromLatin1(name)));
        ASSERT_NE(iface, nullptr) << name;
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf16(spoken)) << name;
    }
    window->hide();
}

// The function-key menu has no caption on screen; a screen reader names it by what it holds.
TEST_F(WindowFixture, TheFunctionKeyMenuHasAnAccessibleName)
{
    window->show();
    QMenuBar* bar = window->menuBar();
    QAccessibleInterface* barFace = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(barFace, nullptr);
    QAction* fk = window->action(QStringLiteral("fkMB"));
    EXPECT_EQ(fk->text(), QString());
    // The child index in the bar's accessible interface is taken to follow the bar's action order;
    // indexOfChild below checks the same link in reverse.
    const int index = int(bar->actions().indexOf(fk));
    QAccessibleInterface* item = barFace->child(index);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral(u"キー操作"));
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_EQ(barFace->indexOfChild(item), index);
    // The popup under the entry has the same name, points back to the entry as its parent, and
    // holds three children, the F1, F2 and F3 entries.
    QAccessibleInterface* popup = item->child(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text(QAccessible::Name), QStringLiteral(u"キー操作"));
    EXPECT_EQ(popup->parent(), item);
    EXPECT_EQ(popup->childCount(), 3);
    // The other entries keep their captions as names.
    EXPECT_EQ(barFace->child(int(bar->actions().indexOf(window->action(QStringLiteral("ichi")))))->text(QAccessible::Name),
              QStringLiteral(u"開始位置(I)"));
    window->hide();
}

TEST_F(WindowFixture, TabReachesEveryControlInReadingOrder)
{
    QStringList order;
    QWidget* w = window->control(QStringLiteral("pst"));
    // Walks the focus chain from "pst" for at most 30 steps, skipping widgets without an object
    // name, and stops on coming back to "pst".
    for (int i = 0; i < 30 && w; ++i) {
        order << w->objectName();
        w = w->nextInFocusChain();
        while (w && w->objectName().isEmpty())
            w = w->nextInFocusChain();
        if (w == window->control(QStringLiteral("pst")))
            break;
    }
    // The status boxes are read on the screen, not stops of the Tab key: taken by Tab, a box
    // selected its number and a screen reader read it as a selection.
    const QStringList expected{"pst", "hen", "modosu", "slowly", "dainari", "OPTF1(0)", "OPTF1(1)",
                               "OptionY(0)", "OptionY(1)", "OptionY(2)", "Chushi", "Ichiji", "CommandLEFT",
                               "CommandRIGHT", "Text1"};
    // Keeping only the expected names checks their order among themselves; other named widgets may
    // fall between them.
    QStringList focusable;
    for (const QString& name : order)
        if (expected.contains(name))
            focusable << name;
    EXPECT_EQ(focusable, expected);
    // Each stop must also take Tab focus, so being in the focus chain is not enough.
    for (const QString& name : expected)
        EXPECT_NE(window->control(name)->focusPolicy() & Qt::TabFocus, 0) << name.toStdString();
    // The four status boxes must not take Tab focus.
    for (const char* name : {"textV", "skptV", "readszV", "mojisuV"})
        EXPECT_EQ(window->control(QString::fromLatin1(name))->focusPolicy() & Qt::TabFocus, 0) << name;
}

// A status box says what it counts (what it sends while its number stays the same is checked
// on the accessibility bus, tests/accessibility).
TEST_F(WindowFixture, StatusBoxesSayWhatTheyCount)
{
    EXPECT_EQ(window->control(QStringLiteral("textV"))->accessibleDescription(), QStringLiteral(u"テキスト全体の文字数"));
    EXPECT_EQ(window->control(QStringLiteral("skptV"))->accessibleDescription(), QStringLiteral(u"次に読み始める位置"));
    EXPECT_EQ(window->control(QStringLiteral("mojisuV"))->accessibleDescription(),
              QStringLiteral(u"1回に読み上げる文字数の設定"));
}

// The characters-per-read entries are named by the number they set, not the one they show.
TEST_F(WindowFixture, CharsPerReadEntriesAreNamedByTheNumberTheySet)
{
    // The window is shown so the menu's accessible children can be queried.
    window->show();
    QMenu* menu = window->action(QStringLiteral("mojisuMENU"))->menu();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->childCount(), 6);
    // Only the first two entries match their names: from the third on, an entry that shows "1500"
    // is named "2000", and so on up to "3000" named "5000".
    const char16_t* shown[] = {u" 500", u"1000 ", u"1500", u"2000 ", u"2500", u"3000 "};
    const char* said[] = {"500", "1000", "2000", "3000", "4000", "5000"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(menu->actions().at(i)->text(), QString::fromUtf16(shown[i]));
        EXPECT_EQ(face->child(i)->text(QAccessible::Name), QString::fromLatin1(said[i]));
        EXPECT_EQ(face->child(i)->role(), QAccessible::MenuItem);
    }
    window->hide();
}

} // namespace

// "最近使ったファイル" lists the files used last, the latest first, numbered 1 to 8 as access
// keys, each with its folder; an entry opens its file. Greyed while no file has been used.
TEST_F(WindowFixture, RecentFilesAreTheLastEightUsedNumberedAsAccessKeys)
{
    // The PlaceFile lives in a temporary folder, so remembered files never touch real settings.
    QTemporaryDir dir;
    PlaceFile places(dir.filePath(QStringLiteral("places")));
    ctx.placeFile = &places;
    QMenu* file = window->action(QStringLiteral("fileM"))->menu();
    // Emitting aboutToShow lets the window refresh the recent-files menu, as opening the file menu
    // would.
    emit file->aboutToShow();
    EXPECT_FALSE(window->action(QStringLiteral("saikinM"))->isEnabled());

    const auto name = [&](int i) { return dir.filePath(QStringLiteral("teksto%1.txt").arg(i)); };
    // Nine files, numbered 0 to 8, are remembered in order. The oldest, teksto0, drops out of the
    // eight entries that are shown.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(places.remember({name(i), 1, 1, 0, 0}));
    emit file->aboutToShow();
    EXPECT_TRUE(window->action(QStringLiteral("saikinM"))->isEnabled());
    QStringList shown;
    // Only visible entries count; hidden entries may remain in the menu.
    for (QAction* entry : window->action(QStringLiteral("saikinM"))->menu()->actions())
        if (entry->isVisible())
            shown << entry->text();
    ASSERT_EQ(shown.size(), 8);
    // The latest file comes first with access key 1; teksto8 is first and teksto1 is eighth.
    EXPECT_EQ(shown.first(), QStringLiteral("&1 teksto8.txt (%1)").arg(dir.path()));
    EXPECT_EQ(shown.last(), QStringLiteral("&8 teksto1.txt (%1)").arg(dir.path()));

    // The file must exist on disk before its entry is triggered.
    QFile text(name(7));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Saluton.\r\n");
    text.close();
    // The entry at index 1, "&2", is teksto7 because the list runs from teksto8 downwards.
    window->action(QStringLiteral("saikinMN(1)"))->trigger();
    EXPECT_EQ(ctx.state.filePath, name(7));
    EXPECT_TRUE(window->textBox().text().startsWith(QStringLiteral("Saluton.")));
    emit file->aboutToShow();
    // Once opened, teksto7 moves to the top and becomes entry "&1".
    EXPECT_EQ(window->action(QStringLiteral("saikinMN(0)"))->text(), QStringLiteral("&1 teksto7.txt (%1)").arg(dir.path()));
}
