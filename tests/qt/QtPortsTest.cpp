/*
 * Exercises the Qt adapters against a real widget and the system clipboard. The key sender queues
 * the keys it is given as events, the text box wrapper passes each key to its key-down hook, and
 * the clipboard wrapper returns either Unicode text or the raw bytes of plain text. The fixture
 * shows and focuses the edit, because queued keys only take effect once processEvents runs them.
 */
#include "platform/qt/LimitedPlainTextEdit.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtKeySender.h"
#include "platform/qt/QtTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct KeySenderFixture : ::testing::Test {
    LimitedPlainTextEdit edit{65000};
    QtTextBox box{&edit};
    QtKeySender keys;

    void SetUp() override
    {
        edit.show();
        // Keys go to the focused widget, so the box must hold focus before anything is sent.
        box.setFocus();
    }
};

TEST_F(KeySenderFixture, KeysArriveOnlyWhenEventsRunAndPassTheKeyHook)
{
    box.setText(QStringLiteral("ab\r\ncd"));
    // Caret at 6 is the end of the six characters a, b, CR, LF, c, d, so Left moves it to 5 and
    // Ctrl+Home moves it to 0.
    box.setSelection(6, 0);
    QList<int> hooked;
    box.setKeyDownHook([&](int key, int) {
        hooked << key;
        // Returning false lets the key through: the caret moves and the hook still records it.
        return false;
    });
    keys.send(QStringLiteral("{left}"));
    EXPECT_EQ(box.selStart(), 6); // queued, not yet typed
    QCoreApplication::processEvents();
    EXPECT_EQ(box.selStart(), 5);
    keys.send(QStringLiteral("^{HOME}{ESC}"));
    QCoreApplication::processEvents();
    EXPECT_EQ(box.selStart(), 0);
    // Only key codes are recorded, so Ctrl+Home shows up here as plain Home.
    EXPECT_EQ(hooked, (QList<int>{Qt::Key_Left, Qt::Key_Home, Qt::Key_Escape}));
}

TEST_F(KeySenderFixture, CtrlVPastesTheClipboardIntoTheFocusedBox)
{
    QtClipboard clipboard;
    clipboard.setText(QStringLiteral(u"saluton\r\nĉiuj"));
    box.setText(QString());
    keys.send(QStringLiteral("^V"));
    QCoreApplication::processEvents();
    EXPECT_EQ(box.text(), QStringLiteral(u"saluton\r\nĉiuj"));
}

TEST(QtClipboardTest, UnicodeTextAndRawBytes)
{
    QtClipboard clipboard;
    clipboard.setText(QStringLiteral(u"日本語 ŝ"));
    EXPECT_EQ(clipboard.unicodeText(), std::optional<QString>(QStringLiteral(u"日本語 ŝ")));

    // Another program's 8-bit text: the bytes come back untouched.
    auto* data = new QMimeData;
    const QByteArray latin3("\xE6\x61\xFE", 3);
    data->setData(QStringLiteral("text/plain"), latin3);
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_EQ(clipboard.rawText(), latin3);

    // An empty MIME object holds no text, so both getters report that as nothing.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    EXPECT_EQ(clipboard.unicodeText(), std::nullopt);
    EXPECT_EQ(clipboard.rawText(), QByteArray());
}

} // namespace
