#pragma once

// The real main window over the recording character, for the keyboard-reading
// tests: keys go in through Qt Test, and what they had read comes back from the
// trace ("read:" the text the dispatch read, "name:" a character named).

#include "app/qt/LiravoWindow.h"
#include "base/Context.h"
#include "base/Languages.h"
#include "platform/TextBox.h"
#include "platform/qt/MainTextEdit.h"
#include "support/Utterances.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

struct NavigationWindow : ::testing::Test {
    FakeWorld w;
    std::unique_ptr<LiravoWindow> window;
    QStringList heard;

    NavigationWindow()
    {
        w.ctx.textBox = nullptr;
        window = std::make_unique<LiravoWindow>(w.ctx, QStringLiteral("/tmp"));
        AppState& s = w.ctx.state;
        s.characterShown = 1;
        s.endMessage = 0;
        s.languageSetting = lang::mixed;
        w.ctx.trace.observe(1, [this](const QString& tag, const QString& text) {
            if (tag == QLatin1String("getdata-out"))
                heard << QStringLiteral("read:") + text;
            else if (tag == QLatin1String("mojiyomiJ "))
                heard << QStringLiteral("name:") + text;
        });
        // Shown and active, as the user has it: the function keys are window
        // shortcuts, and queued keys go to the focused widget.
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->textEdit()->setFocus();
    }

    TextBox& box() { return window->textBox(); }

    // The text with the caret, the arrow-key unit, and nothing heard yet.
    void start(const QString& text, int caret, ReadUnit unit)
    {
        box().setText(text);
        box().setSelection(caret, 0);
        w.ctx.state.readUnit = unit;
        forget();
    }
    void forget()
    {
        heard.clear();
        w.character.calls.clear();
        w.dialogs.messages.clear();
        w.dialogs.questions.clear();
    }

    void press(Qt::Key key) { QTest::keyClick(window->textEdit(), key); }
    void menu(const QString& name) { window->action(name)->trigger(); }
    int caret() { return box().selStart(); }
    QStringList spoken() const { return spokenTexts(w.character); }
};
