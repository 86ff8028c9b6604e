// The text sources as the main window offers them: F1, the paste button and its
// access key, the text box's context menu, and the File menu.

#include "app/qt/LiravoWindow.h"
#include "platform/TextBox.h"
#include "platform/qt/MainTextEdit.h"
#include "platform/qt/QtClipboard.h"
#include "sources/Paste.h"
#include "support/Fakes.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the window goes before the clipboard whose address
// ctx holds. The real QtClipboard replaces the fake, so pastes go through the system clipboard.
struct SourcesMenu : ::testing::Test {
    FakeWorld w;
    QtClipboard clipboard;
    std::unique_ptr<LiravoWindow> window;

    SourcesMenu()
    {
        // Cleared before the window is built; the tests reach the text only through
        // window->textBox().
        w.ctx.textBox = nullptr;
        w.ctx.clipboard = &clipboard;
        window = std::make_unique<LiravoWindow>(w.ctx, QStringLiteral("/tmp"));
        window->show();
        // Waiting until the window is active, then focusing the text box, lets the simulated keys
        // reach the text edit.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->textBox().setFocus();
    }

    TextBox& box() { return window->textBox(); }
    QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    void offer(const QByteArray& rawText)
    {
        // QClipboard::setMimeData takes ownership of the object, so it is never deleted here. Raw
        // bytes put in this way bypass QtClipboard, as another program's text would.
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/plain"), rawText);
        QGuiApplication::clipboard()->setMimeData(data);
    }
};

TEST_F(SourcesMenu, F1ClearsAndPastesTheConvertedClipboard)
{
    box().setText(QStringLiteral("malnova teksto"));
    // A file path is set first to show that F1 drops it: the title afterwards names only the
    // language.
    w.ctx.state.filePath = QStringLiteral("/tmp/a.txt");
    clipboard.setText(QStringLiteral(u"ĉu vi parolas “Esperanton”?\r\nJes."));
    QTest::keyClick(window->textEdit(), Qt::Key_F1);
    // ĉ becomes "cx" and the curly quotes become straight ones. The old text is gone, not kept
    // before or after.
    EXPECT_EQ(box().text(), QStringLiteral("cxu vi parolas \"Esperanton\"?\r\nJes."));
    EXPECT_EQ(clipboardText(), QStringLiteral(u"ĉu vi parolas “Esperanton”?\r\nJes.")); // as the other program left it
    EXPECT_EQ(box().selStart(), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "));
    // The converted text is "cxu vi parolas \"Esperanton\"?" (28 units), then \r\n (2) and "Jes."
    // (4): 34 in all.
    EXPECT_EQ(static_cast<QLineEdit*>(window->control(QStringLiteral("textV")))->text(), QStringLiteral(" 34"));

    // Latin-3 bytes from another program become ^-notation.
    offer(QByteArray("\xDDnu \xE6i"));
    QTest::keyClick(window->textEdit(), Qt::Key_F1);
    EXPECT_EQ(box().text(), QStringLiteral("U~nu c^i"));
    // Only the box gets the converted text; the bytes on the clipboard are left as offered.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")), QByteArray("\xDDnu \xE6i"));
}

TEST_F(SourcesMenu, TheButtonPastesOnAClickAndOnlyClearsOnItsAccessKey)
{
    auto* pst = static_cast<QPushButton*>(window->control(QStringLiteral("pst")));
    EXPECT_TRUE(pst->isEnabled());
    clipboard.setText(QStringLiteral(u"ŝi"));
    box().setText(QStringLiteral("old"));
    // Alt+D empties the box and pastes nothing, even though the clipboard holds text.
    QTest::keyClick(window.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(box().text(), QString());
    EXPECT_EQ(clipboardText(), QStringLiteral(u"ŝi"));

    // A click clears the box and pastes: "old" is replaced by the converted "sxi". Space on the
    // focused button does the same.
    QTest::mouseClick(pst, Qt::LeftButton);
    EXPECT_EQ(box().text(), QStringLiteral("sxi"));
    pst->setFocus();
    box().setText(QStringLiteral("old"));
    QTest::keyClick(pst, Qt::Key_Space);
    EXPECT_EQ(box().text(), QStringLiteral("sxi"));
}

TEST_F(SourcesMenu, TheContextMenuPastesConvertedText)
{
    box().setText(QStringLiteral("<>"));
    box().setSelection(1, 0);
    clipboard.setText(QStringLiteral(u"ĝis"));
    // The event goes to the viewport, where the text edit takes its mouse and menu events.
    // Keyboard as the reason places the menu without a real click.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), window->textEdit()->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(window->textEdit()->viewport(), &event);
    // The menu is up; its Paste is chosen.
    bool pasted = false;
    // The open menu is found as the active popup. If none appears, pasted stays false and the test
    // fails.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* a : menu->actions())
            if (a->objectName() == u"edit-paste") {
                a->trigger();
                pasted = true;
            }
        menu->close();
    }
    EXPECT_TRUE(pasted);
    // The paste lands at the caret set at offset 1, between "<" and ">".
    EXPECT_EQ(box().text(), QStringLiteral("<gxis>"));
    EXPECT_EQ(clipboardText(), QStringLiteral(u"ĝis"));
}

TEST_F(SourcesMenu, CtrlVAndShiftInsertPasteConvertedTextAndLeaveTheClipboard)
{
    box().setText(QStringLiteral("abc"));
    box().setSelection(3, 0);
    clipboard.setText(QStringLiteral(u"ĉu "));
    // Though the caret is at the end (3), Ctrl+V puts the converted text at the start and sets
    // askTopAtEnd to 1.
    QTest::keyClick(window->textEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box().text(), QStringLiteral("cxu abc"));
    EXPECT_EQ(w.ctx.state.askTopAtEnd, 1);
    EXPECT_EQ(clipboardText(), QStringLiteral(u"ĉu "));

    box().setSelection(7, 0);
    clipboard.setText(QStringLiteral(u"ŭ"));
    // Shift+Insert instead inserts at the caret: at 7, the end of "cxu abc", it appends "ux".
    QTest::keyClick(window->textEdit(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(box().text(), QStringLiteral("cxu abcux"));
    EXPECT_EQ(clipboardText(), QStringLiteral(u"ŭ"));
}

TEST_F(SourcesMenu, APlainVIsTypedWhereTheCaretIsAndTheClipboardStays)
{
    box().setText(QStringLiteral("salu ton"));
    box().setSelection(4, 0);
    clipboard.setText(QStringLiteral(u"ĵaŭdo"));
    // Without Ctrl the key is ordinary typing: "v" goes in at offset 4 and nothing is pasted.
    QTest::keyClick(window->textEdit(), Qt::Key_V);
    EXPECT_EQ(box().text(), QStringLiteral("saluv ton"));
    EXPECT_EQ(clipboardText(), QStringLiteral(u"ĵaŭdo"));
}

TEST_F(SourcesMenu, NoTextOrAHugeClipboardLosesNothing)
{
    // An image leaves no text, so F1 keeps the old text and the character's last call ends with
    // noTextMessage.
    QGuiApplication::clipboard()->setImage(QImage(8, 8, QImage::Format_RGB32));
    box().setText(QStringLiteral("old"));
    QTest::keyClick(window->textEdit(), Qt::Key_F1);
    EXPECT_EQ(box().text(), QStringLiteral("old"));
    ASSERT_FALSE(w.character.calls.isEmpty());
    EXPECT_TRUE(w.character.calls.last().endsWith(QString::fromUtf16(noTextMessage.data(), qsizetype(noTextMessage.size()))));

    // 50 MB of text (paragraphs as a web page gives them), one letter at the very end.
    const QString paragraph = QStringLiteral("Saluton al cxiuj, mi legas longan tekston. ").repeated(24) + QStringLiteral("\r\n");
    // Each paragraph is 43 × 24 + 2 = 1034 units, so 24177 copies make 24,999,018 units, about 50
    // MB as UTF-16.
    QString big = paragraph.repeated(int(25'000'000 / paragraph.size()));
    big += QStringLiteral(u"ĉ");
    clipboard.setText(big);
    QTest::keyClick(window->textEdit(), Qt::Key_F1);
    // The one extra unit is the final ĉ turned into the two letters "cx". Nothing before it is
    // lost.
    EXPECT_EQ(box().length(), big.size() + 1);
    EXPECT_TRUE(box().text().endsWith(QStringLiteral("tekston. \r\ncx")));
}

TEST_F(SourcesMenu, TheFileMenuWorks)
{
    // Every File menu entry starts enabled.
    for (const char* name : {"hiraku", "hiraku2", "readN", "FLbango", "kugiri(0)", "kugiri(1)", "fimigi(0)", "F1"})
        EXPECT_TRUE(window->action(QString::fromLatin1(name))->isEnabled()) << name;

    window->action(QStringLiteral("kugiri(1)"))->trigger();
    // Choosing kugiri(1) stores 区切 as " 1" at once. The menu shows it ticked on its next opening.
    EXPECT_EQ(w.settings.values.value(QStringLiteral(u"区切")), QStringLiteral(" 1"));
    QMenu* kugiri = window->action(QStringLiteral("kugiriM"))->menu();
    emit kugiri->aboutToShow();
    EXPECT_TRUE(window->action(QStringLiteral("kugiri(1)"))->isChecked());
    EXPECT_FALSE(window->action(QStringLiteral("kugiri(0)"))->isChecked());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The dashed line is where the reading splits, given the setting just chosen.
    file.write("unu\r\nabc---------\r\ndu\r\n");
    file.close();
    w.dialogs.inputs = {path};
    // w.dialogs.inputs answers the file prompt. The first part ends with "daurigota", and the
    // title counts the part as 1 of 2.
    window->action(QStringLiteral("hiraku"))->trigger();
    EXPECT_EQ(box().text(), QStringLiteral("unu\r\nabc---------\r\n\r\n  daurigota"));
    EXPECT_TRUE(window->windowTitle().endsWith(path + QStringLiteral(" ( 1 / 2 )")));
    window->action(QStringLiteral("readN"))->trigger();
    EXPECT_EQ(box().text(), QStringLiteral(u"du\r\n\r\n    * データ終わり\u3000*\r\n"));
    // A full-width "１" is accepted as the part number. The part comes back without the blank line
    // shown when the file was first opened.
    w.dialogs.inputs = {QStringLiteral(u"１")};
    window->action(QStringLiteral("FLbango"))->trigger();
    EXPECT_EQ(box().text(), QStringLiteral("unu\r\nabc---------\r\n  daurigota\r\n"));
}

} // namespace
