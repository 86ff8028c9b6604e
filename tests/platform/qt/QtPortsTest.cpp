/*
 * Tests the Qt adapters for sending keys, the clipboard and dialogs. The key-sender fixture shows
 * an editor with its text box focused; the sent keys take effect only when the event loop runs. A
 * dialog call blocks in its own event loop, so whenModal starts a polling timer before that call.
 * The timer then answers the dialog as a user would, or closes a wrong or late dialog so that the
 * test fails instead of hanging.
 */
#include "platform/qt/MainTextEdit.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtKeySender.h"
#include "platform/qt/QtTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct KeySenderFixture : ::testing::Test {
    MainTextEdit edit;
    QtTextBox box{&edit};
    QtKeySender keys;

    void SetUp() override
    {
        edit.show();
        // The sent keys go to the focused widget, so both this test and the ^V test depend on the
        // box having focus.
        box.setFocus();
    }
};

TEST_F(KeySenderFixture, KeysArriveOnlyWhenEventsRunAndPassTheKeyHook)
{
    box.setText(QStringLiteral("ab\r\ncd"));
    // Offset 6 is the end of "ab\r\ncd", because the line break counts as two characters.
    box.setSelection(6, 0);
    QList<int> hooked;
    // Returning false lets every key go on to the widget, so the hook only records the keys.
    box.setKeyDownHook([&](int key, int) {
        hooked << key;
        return false;
    });
    keys.send(QStringLiteral("{left}"));
    EXPECT_EQ(box.selStart(), 6); // queued, not yet typed
    QCoreApplication::processEvents();
    EXPECT_EQ(box.selStart(), 5);
    // Ctrl+Home takes the caret to 0, and Escape then leaves it there.
    keys.send(QStringLiteral("^{HOME}{ESC}"));
    QCoreApplication::processEvents();
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(hooked, (QList<int>{Qt::Key_Left, Qt::Key_Home, Qt::Key_Escape}));
}

TEST_F(KeySenderFixture, CtrlVPastesTheClipboardIntoTheFocusedBox)
{
    QtClipboard clipboard;
    clipboard.setText(QStringLiteral(u"saluton\r\nĉiuj"));
    box.setText(QString());
    keys.send(QStringLiteral("^V"));
    QCoreApplication::processEvents();
    // The CRLF line break comes through the paste unchanged.
    EXPECT_EQ(box.text(), QStringLiteral(u"saluton\r\nĉiuj"));
}

TEST(QtClipboardTest, UnicodeTextAndRawBytes)
{
    QtClipboard clipboard;
    clipboard.setText(QStringLiteral(u"日本語 ŝ"));
    EXPECT_EQ(clipboard.unicodeText(), std::optional<QString>(QStringLiteral(u"日本語 ŝ")));

    // Another program's 8-bit text: the bytes come back untouched.
    auto* data = new QMimeData;
    // rawText must return these bytes from text/plain byte for byte.
    const QByteArray latin3("\xE6\x61\xFE", 3);
    data->setData(QStringLiteral("text/plain"), latin3);
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_EQ(clipboard.rawText(), latin3);

    // With no text on the clipboard, unicodeText gives nullopt rather than an empty string.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    EXPECT_EQ(clipboard.unicodeText(), std::nullopt);
    EXPECT_EQ(clipboard.rawText(), QByteArray());
}

} // namespace

namespace {

// Runs the action on the next modal dialog of type T once it is up. A dialog of
// another kind, or none within five seconds, is closed so that the test fails
// instead of waiting for a user.
template <typename T>
void whenModal(std::function<void(T*)> action)
{
    auto* timer = new QTimer;
    // The count is shared so that every call of the copied lambda adds to the same count.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<T*>(modal)) {
            timer->deleteLater();
            timer->stop();
            action(dialog);
        } else if (++*tries > 500) {
            timer->deleteLater();
            timer->stop();
            // Closing the dialog ends the blocking call, so the test's checks fail instead of
            // waiting.
            if (modal)
                modal->close();
        }
    });
    timer->start(10);
}

// Answers the next message box as a user would, after noting what it offered.
struct ModalAnswer {
    QString text;
    QStringList buttons;

    void click(QMessageBox::StandardButton answer)
    {
        // The lambda captures this, so the ModalAnswer must outlive the dialog. Here it sits on
        // the test's stack.
        whenModal<QMessageBox>([this, answer](QMessageBox* box) {
            text = box->text();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            if (QAbstractButton* button = box->button(answer))
                button->click();
            else
                box->close();
        });
    }
};

TEST(QtDialogsTest, MessageHasOneOkButtonAndQuestionsAnswerYesOrNo)
{
    QtDialogs dialogs;
    ModalAnswer seen;
    // This must be armed before message(), which blocks until the box is answered.
    seen.click(QMessageBox::Ok);
    dialogs.message(QStringLiteral(u"終了します"));
    EXPECT_EQ(seen.text, QStringLiteral(u"終了します"));
    EXPECT_EQ(seen.buttons.size(), 1);

    ModalAnswer no;
    no.click(QMessageBox::No);
    EXPECT_FALSE(dialogs.question(QStringLiteral(u"設定を初期値にしますか")));
    // A question offers two buttons, and the No answer gives false.
    EXPECT_EQ(no.buttons.size(), 2);
    ModalAnswer yes;
    yes.click(QMessageBox::Yes);
    EXPECT_TRUE(dialogs.question(QStringLiteral(u"設定を初期値にしますか")));
}

TEST(QtDialogsTest, InputBoxGivesTheTextOrNothingWhenCancelled)
{
    QtDialogs dialogs;
    whenModal<QInputDialog>([](QInputDialog* box) {
        box->setTextValue(QStringLiteral("esperanto"));
        box->accept();
    });
    EXPECT_EQ(dialogs.input(QStringLiteral(u"検索語"), QString()), QStringLiteral("esperanto"));
    whenModal<QInputDialog>([](QInputDialog* box) { box->reject(); });
    // A cancelled input gives an empty string, even when a default text was passed.
    EXPECT_EQ(dialogs.input(QStringLiteral(u"検索語"), QStringLiteral("x")), QString());
}

} // namespace
