#include "app/qt/LiravoWindow.h"
#include "base/Context.h"
#include "platform/TextBox.h"
#include "support/Utterances.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ReadButtons : ::testing::Test {
    FakeWorld w;
    LiravoWindow* window = nullptr;

    ReadButtons()
    {
        w.ctx.textBox = nullptr;
        window = new LiravoWindow(w.ctx, QStringLiteral("/tmp"));
        w.ctx.state.characterShown = 1;
        w.ctx.state.endMessage = 0;
        w.ctx.state.languageSetting = 2;
    }
    ~ReadButtons() override { delete window; }

    QPushButton* button(const char* name) { return static_cast<QPushButton*>(window->control(QString::fromLatin1(name))); }
};

} // namespace

TEST_F(ReadButtons, ReadContinueAndStopWork)
{
    for (const char* name : {"hen", "modosu", "Chushi"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    w.ctx.state.charsPerRead = 5;
    window->textBox().setText(QStringLiteral("Saluton.\r\nDankon."));
    window->textBox().setSelection(0, 0);
    QTest::mouseClick(button("hen"), Qt::LeftButton);
    ASSERT_EQ(spokenTexts(w.character).size(), 1);
    EXPECT_TRUE(spokenTexts(w.character).at(0).endsWith(QStringLiteral("=\"Saluton.\"\\")));
    EXPECT_EQ(w.ctx.state.continuePos, 10);
    QTest::mouseClick(button("modosu"), Qt::LeftButton);
    ASSERT_EQ(spokenTexts(w.character).size(), 2);
    EXPECT_TRUE(spokenTexts(w.character).at(1).endsWith(QStringLiteral("=\"Dankon.\"\\")));
    w.character.calls.clear();
    QTest::mouseClick(button("Chushi"), Qt::LeftButton);
    EXPECT_EQ(w.character.calls, QStringList{"stop"});
    EXPECT_EQ(w.ctx.state.stopFlag, 1);
}

// An access key clicks its button at once: Qt's own answer waits a tenth of a second before the
// click, and that wait was heard before every Read and Stop.
TEST_F(ReadButtons, AccessKeysClickAtOnce)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->textBox().setText(QStringLiteral("Saluton."));
    window->textBox().setSelection(0, 0);
    w.character.calls.clear();
    QTest::keyClick(window, Qt::Key_Y, Qt::AltModifier); // no event loop runs before the checks
    EXPECT_EQ(spokenTexts(w.character).size(), 1);
    w.character.calls.clear();
    QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(w.character.calls, QStringList{"stop"});
}
