// The Right and Left keys in the real text box: what each key reads in each unit and
// where the caret ends once the box has applied the key.

#include "navigation/ArrowKeys.h"
#include "navigation/qt/NavigationWindow.h"
#include "platform/qt/QtKeySender.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>

namespace {

using enum ReadUnit;

// heard lists what was said, prefixed "name:" for a character said by its name and "read:" for
// text read aloud; the two carets are in UTF-16 units.
struct KeyCase {
    const char* label;
    const char16_t* text;
    ReadUnit unit;
    int caret;
    Qt::Key key;
    std::initializer_list<const char16_t*> heard;
    int caretAfter;
};

// "a\r\nb" shows that a line break is crossed in one step but named by the character on the near
// side. Word Right leaves the caret after the blanks that follow the word ("abc def" from 0 gives
// 4). Sentence Left reads nothing. With chunk the key only moves the caret, as in a plain text
// box.
const KeyCase keyCases[] = {
    {"character right at the top", u"abc", character, 0, Qt::Key_Right, {u"name:a"}, 1},
    {"character right inside", u"abc", character, 1, Qt::Key_Right, {u"name:b"}, 2},
    {"character left", u"abc", character, 1, Qt::Key_Left, {u"name:a"}, 0},
    {"character right over a line break", u"a\r\nb", character, 1, Qt::Key_Right, {u"name:\r"}, 3},
    {"character left over a line break", u"a\r\nb", character, 3, Qt::Key_Left, {u"name:\n"}, 1},
    {"character right over a surrogate pair", u"a😀b", character, 1, Qt::Key_Right, {u"name:😀"}, 3},
    {"word right", u"abc def", word, 0, Qt::Key_Right, {u"read:abc"}, 4},
    {"word right, last word", u"abc def", word, 4, Qt::Key_Right, {u"read:def"}, 7},
    {"word right takes an opening bracket into a blank word", u"  (abc) def", word, 0, Qt::Key_Right,
     {u"read:  (abc)"}, 8},
    {"word right names a lone character", u"a b", word, 0, Qt::Key_Right, {u"name:a"}, 2},
    {"word right ends at a line break", u"abc\r\ndef", word, 0, Qt::Key_Right, {u"read:abc"}, 5},
    {"word right reads a line break with the next word", u"ab\r\ncd ef", word, 2, Qt::Key_Right,
     {u"read:\r\ncd"}, 7},
    {"word right over blanks to the end", u"ab   ", word, 2, Qt::Key_Right, {u"read:   "}, 5},
    {"word right: closing marks stay in the word", u"Jes! Ne.", word, 0, Qt::Key_Right, {u"read:Jes!"}, 5},
    {"word right stops at a Japanese comma", u"今日、明日", word, 0, Qt::Key_Right, {u"read:今日"}, 3},
    {"word left from the end", u"abc def", word, 7, Qt::Key_Left, {u"read:def"}, 3},
    {"word left to the top", u"abc def", word, 3, Qt::Key_Left, {u"read:abc"}, 0},
    {"word left behind a visible delimiter", u"ab,cd", word, 5, Qt::Key_Left, {u"read:cd"}, 3},
    {"word left names a lone character", u"abc d", word, 5, Qt::Key_Left, {u"name:d"}, 3},
    {"word left from the start of a line", u"abc\r\ndef", word, 5, Qt::Key_Left, {u"read:abc"}, 0},
    {"word left ends behind the line before", u"abc\r\ndef", word, 8, Qt::Key_Left, {u"read:\r\ndef"}, 3},
    {"sentence right", u"Hello. World", sentence, 0, Qt::Key_Right, {u"read:Hello."}, 7},
    {"sentence right, the last one", u"Hello. World", sentence, 7, Qt::Key_Right, {u"read:World"}, 12},
    {"sentence right ends at a line break", u"Hello.\r\nWorld", sentence, 0, Qt::Key_Right,
     {u"read:Hello."}, 8},
    {"sentence right reads past a decimal point", u"pi = 3.14 ok", sentence, 0, Qt::Key_Right,
     {u"read:pi = 3.14 ok"}, 12},
    {"sentence right, Japanese", u"今日は。明日も。", sentence, 0, Qt::Key_Right, {u"read:今日は。"}, 4},
    {"sentence right names a lone end mark", u"。明日", sentence, 0, Qt::Key_Right, {u"name:。"}, 1},
    {"sentence right ends at a blank line", u"ab\r\n\r\ncd", sentence, 0, Qt::Key_Right, {u"read:ab"}, 6},
    {"sentence left to the sentence before", u"A b. C d.", sentence, 5, Qt::Key_Left, {}, 0},
    {"sentence left from the end", u"A b. C d.", sentence, 9, Qt::Key_Left, {}, 5},
    {"sentence left passes several blank lines", u"ab\r\n\r\n\r\ncd", sentence, 8, Qt::Key_Left, {}, 0},
    {"sentence left inside a Japanese sentence", u"今日は。明日も。", sentence, 6, Qt::Key_Left, {}, 4},
    {"no unit: right only moves", u"abc", chunk, 0, Qt::Key_Right, {}, 1},
    {"no unit: left only moves", u"abc", chunk, 2, Qt::Key_Left, {}, 1},
};

using ArrowKeys = NavigationWindow;

TEST_F(ArrowKeys, EachKeyReadsItsUnitAndLeavesTheCaretWhereTheKeyGoes)
{
    // Besides the reading and the caret, every key must leave the selection empty.
    for (const KeyCase& c : keyCases) {
        start(s(c.text), c.caret, c.unit);
        press(c.key);
        EXPECT_EQ(u8s(heard), u8s(textsOf(c.heard))) << c.label;
        EXPECT_EQ(caret(), c.caretAfter) << c.label;
        EXPECT_EQ(box().selLength(), 0) << c.label;
    }
}

// The sentences take 0..8, 9..17, 18..23 and 27..34, so four Rights end at 34; each Left goes back
// to the start of the sentence before (27, then 18).
TEST_F(ArrowKeys, SentencesStepOneAfterAnotherAndBack)
{
    start(s(u"Saluton. Kiel vi? Bone!\r\n\r\nDankon."), 0, sentence);
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Right);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:Saluton.", u"read:Kiel vi?", u"read:Bone!", u"read:Dankon."})));
    EXPECT_EQ(caret(), 34);
    press(Qt::Key_Left);
    EXPECT_EQ(caret(), 27);
    press(Qt::Key_Left);
    EXPECT_EQ(caret(), 18);
    forget();
    // Right from 18 reads "Bone!" again; that is the sentence the second Left went back over.
    press(Qt::Key_Right);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:Bone!"})));
}

// With "Unu." selected from 0 to 4, Right starts at the end of the selection, so it reads " Du."
// with its leading blank and stops at 9, after the blank that follows.
TEST_F(ArrowKeys, SentenceRightBeginsAfterTheSelection)
{
    start(s(u"Unu. Du. Tri."), 0, sentence);
    box().setSelection(0, 4);
    press(Qt::Key_Right);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read: Du."})));
    EXPECT_EQ(caret(), 9);
}

// The word's utterance ends with the word shown in the balloon; the three blanks are then said as
// one fixed name, and the caret reaches the end at 10.
TEST_F(ArrowKeys, WordsAreReadInTheLanguageSettingAndBlanksAreAnnounced)
{
    w.ctx.state.languageSetting = lang::esperanto;
    start(s(u"Saluton   "), 0, word);
    press(Qt::Key_Right);
    ASSERT_EQ(spoken().size(), 1);
    EXPECT_TRUE(spoken().at(0).endsWith(s(u"=\"Saluton\"\\"))) << u8(spoken().at(0));
    // The reading is opened, not closed: no gestures after the word.
    EXPECT_FALSE(w.character.calls.contains(QStringLiteral("play:Greet")));
    forget();
    press(Qt::Key_Right);
    EXPECT_EQ(u8s(spoken()).front(), u8(s(u"\\Map=\"ｽﾍﾟｰｽまたは改行\"=\" \"\\ ")));
    EXPECT_EQ(caret(), 10);
}

// For each unit and each key, the first call to the character is "stop", made before anything new
// is said.
TEST_F(ArrowKeys, EveryKeyStopsWhatWasBeingSaidFirst)
{
    start(s(u"abc def"), 0, character);
    press(Qt::Key_Right);
    EXPECT_EQ(w.character.calls.first(), QStringLiteral("stop"));
    start(s(u"abc def"), 7, word);
    press(Qt::Key_Left);
    EXPECT_EQ(w.character.calls.first(), QStringLiteral("stop"));
    start(s(u"Unu. Du."), 0, sentence);
    press(Qt::Key_Right);
    EXPECT_EQ(w.character.calls.first(), QStringLiteral("stop"));
}

TEST_F(ArrowKeys, LeftAtTheTopSaysSo)
{
    // At the top, Left says the top message and the caret stays at 0.
    start(s(u"abc"), 0, word);
    press(Qt::Key_Left);
    EXPECT_EQ(spoken(), QStringList{s(u"先頭です")});
    EXPECT_EQ(caret(), 0);
    // Also before anything has asked for a voice: the Japanese one says it.
    EXPECT_TRUE(w.character.calls.contains(QStringLiteral("id:1041")));
}

// The Right key at the end asks whether to go to the top; on Yes the reading start
// and the caret go there, and a queued Left key undoes the Right key's own step,
// being read like any Left key.
TEST_F(ArrowKeys, RightAtTheEndOffersTheTopAndAQueuedLeftFollows)
{
    // A key sender is installed so that Right at the end can queue a Left key; readStart is set to
    // 2 to prove that Yes resets it.
    QtKeySender keys;
    w.ctx.keys = &keys;
    start(s(u"abc"), 3, character);
    w.ctx.state.readStart = 2;
    // Trace: the caret is at 3, Yes sends it to 0, the Right's own step takes it to 1, then the
    // queued Left names "a" and brings it back to 0.
    press(Qt::Key_Right);
    EXPECT_EQ(w.dialogs.questions, QStringList{s(u"カーソルを先頭に移動しますか？")});
    EXPECT_EQ(w.ctx.state.readStart, 0);
    EXPECT_EQ(caret(), 1); // the Right key's own step, before the queued Left arrives
    QCoreApplication::processEvents();
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"name:a"})));
    EXPECT_EQ(caret(), 0);

    // With No, nothing is read, no Left follows, and the caret stays at the end.
    w.dialogs.answers = {false};
    start(s(u"abc"), 3, character);
    press(Qt::Key_Right);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.dialogs.questions.size(), 1);
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_EQ(caret(), 3);
}

// In an empty text no question is asked, and the queued Left, starting at the top, says the top
// message.
TEST_F(ArrowKeys, RightInAnEmptyTextGoesToTheTopWithoutAskingAndTheLeftSaysTheTop)
{
    QtKeySender keys;
    w.ctx.keys = &keys;
    start(QString(), 0, word);
    press(Qt::Key_Right);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.dialogs.questions.isEmpty());
    EXPECT_EQ(spoken(), QStringList{s(u"先頭です")});
}

// Shift and End leave the text alone but still set askTopAtEnd and copy the caret into
// lineSegmentEnd: 5 first, then 2 once the caret is moved.
TEST_F(ArrowKeys, EveryKeyMarksTheCaretForF2AndTheQuestionAtTheEnd)
{
    start(s(u"abc def"), 5, chunk);
    w.ctx.state.lineSegmentEnd = 0;
    EXPECT_EQ(w.ctx.state.askTopAtEnd, 0);
    press(Qt::Key_Shift);
    EXPECT_EQ(w.ctx.state.askTopAtEnd, 1);
    EXPECT_EQ(w.ctx.state.lineSegmentEnd, 5);
    box().setSelection(2, 0);
    press(Qt::Key_End);
    EXPECT_EQ(w.ctx.state.lineSegmentEnd, 2);
}

// Like KeyCase, but button names the object name of the control that is clicked.
struct ButtonCase {
    const char* label;
    const char16_t* text;
    ReadUnit unit;
    int caret;
    const char* button;
    std::initializer_list<const char16_t*> heard;
    int caretAfter;
};

// Buttons differ from the keys in places. Character Left names the character before the caret ("b"
// from 2). Word Right on a lone character stops right after it (1, where the key gives 2). With
// chunk, nothing happens at all.
const ButtonCase buttonCases[] = {
    {"character right", u"abc", character, 1, "CommandRIGHT", {u"name:b"}, 2},
    {"character right at the top", u"abc", character, 0, "CommandRIGHT", {u"name:a"}, 1},
    {"character right over a line break", u"a\r\nb", character, 1, "CommandRIGHT", {u"name:\r"}, 3},
    {"character left", u"abc", character, 2, "CommandLEFT", {u"name:b"}, 1},
    {"word right", u"abc def", word, 0, "CommandRIGHT", {u"read:abc"}, 4},
    {"word right to the next line", u"abc\r\ndef", word, 0, "CommandRIGHT", {u"read:abc"}, 5},
    {"word right names a lone character", u"a bc", word, 0, "CommandRIGHT", {u"name:a"}, 1},
    {"word left", u"abc def", word, 7, "CommandLEFT", {u"read:def"}, 3},
    {"word left over a line break", u"abc\r\ndef", word, 8, "CommandLEFT", {u"read:\r\ndef"}, 3},
    {"sentence right", u"Hello. World", sentence, 0, "CommandRIGHT", {u"read:Hello."}, 7},
    {"sentence right over a blank line", u"ab\r\n\r\ncd", sentence, 0, "CommandRIGHT", {u"read:ab"}, 6},
    {"sentence left", u"A b. C d.", sentence, 9, "CommandLEFT", {}, 5},
    {"no unit: nothing", u"abc", chunk, 1, "CommandRIGHT", {}, 1},
};

TEST_F(ArrowKeys, ButtonsReadLikeTheKeysAndMoveTheCaretThemselves)
{
    for (const ButtonCase& c : buttonCases) {
        start(s(c.text), c.caret, c.unit);
        // The control is looked up by its object name and clicked with the left button.
        QTest::mouseClick(window->control(QString::fromLatin1(c.button)), Qt::LeftButton);
        EXPECT_EQ(u8s(heard), u8s(textsOf(c.heard))) << c.label;
        EXPECT_EQ(caret(), c.caretAfter) << c.label;
    }
}

TEST_F(ArrowKeys, ButtonsAtTheEdges)
{
    // At the top, the Left button puts up a message box instead of speaking.
    start(s(u"abc"), 0, character);
    QTest::mouseClick(window->control(QStringLiteral("CommandLEFT")), Qt::LeftButton);
    EXPECT_EQ(w.dialogs.messages, QStringList{s(u"先頭です")});
    EXPECT_TRUE(heard.isEmpty());

    // The last word read, the caret at the end: the question comes at once, and Yes
    // goes to the top. No key is queued.
    start(s(u"abc def"), 4, word);
    // askTopAtEnd is set so that the click which reads the last word asks its question right away;
    // Yes then moves the caret straight to 0.
    w.ctx.state.askTopAtEnd = 1;
    QTest::mouseClick(window->control(QStringLiteral("CommandRIGHT")), Qt::LeftButton);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"read:def"})));
    EXPECT_EQ(w.dialogs.questions.size(), 1);
    EXPECT_EQ(caret(), 0);
    EXPECT_TRUE(w.keys.sent.isEmpty());
}

TEST_F(ArrowKeys, ButtonsStepThroughTheWholeText)
{
    // Character by character to the end and back, each line break once.
    start(s(u"ab\r\ncd"), 0, character);
    // No is queued for the question at the end, so the caret stays at 6 and the text can be walked
    // back.
    w.dialogs.answers = {false};
    // Five clicks cover six characters, because the two-unit line break counts once; going back,
    // it is named by its '\n' side.
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(window->control(QStringLiteral("CommandRIGHT")), Qt::LeftButton);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"name:a", u"name:b", u"name:\r", u"name:c", u"name:d"})));
    EXPECT_EQ(caret(), 6);
    forget();
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(window->control(QStringLiteral("CommandLEFT")), Qt::LeftButton);
    EXPECT_EQ(u8s(heard), u8s(textsOf({u"name:d", u"name:c", u"name:\n", u"name:b", u"name:a"})));
    EXPECT_EQ(caret(), 0);
}

// Alt+M is the access key of the option "文字(&M)" and of the menu "文字数(&M)": the first
// press chooses the character unit and returns to the text box, as Alt+T and Alt+B do;
// a second one right after opens the menu.
TEST_F(ArrowKeys, AltMChoosesTheCharacterUnitThenOpensItsMenu)
{
    // Alt+T picks the word unit, so the first Alt+M below has a different unit to switch from.
    start(QStringLiteral("abc"), 0, word);
    QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(w.ctx.state.readUnit, word);
    // The first Alt+M picks the character unit and returns focus to the text box without opening
    // any menu.
    QTest::keyClick(window->textEdit(), Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(w.ctx.state.readUnit, character);
    EXPECT_EQ(QApplication::focusWidget(), window->textEdit());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // A second Alt+M right after the first opens the menu of the "mojisuMENU" action.
    QTest::keyClick(window->textEdit(), Qt::Key_M, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup, static_cast<QWidget*>(window->action(QStringLiteral("mojisuMENU"))->menu()));
    popup->close();
    // Another key in between: the next Alt+M chooses the unit again.
    QTest::keyClick(window->textEdit(), Qt::Key_Right);
    w.ctx.state.readUnit = sentence;
    QTest::keyClick(window->textEdit(), Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(w.ctx.state.readUnit, character);
}

} // namespace
