/*
 * Checks Form_Load and the window helpers against a FakeWorld. Startup sends the character its
 * load, engine id, show and greeting in that order, then builds and captions the window. Stored
 * settings are read into AppState, and missing ones take defaults. Any failure shows one message
 * and stops there. setCaption, showStatus, CHANGSIZ and the two ways of ending are checked on
 * their own.
 */
#include "app/MainForm.h"
#include "reading/WindowStatus.h"
#include "app/Startup.h"
#include "support/Fakes.h"
#include "platform/IniSettingsFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The greeting is compared verbatim with the character's recorded calls, so Form_Load must send
// exactly this text.
const QString greeting = QStringLiteral("speak:\\Map=\"saluu'ton!\"=\"Saluton !\"\\ ");

struct StartupTest : ::testing::Test {
    FakeWorld w;
    StartupOptions options{QStringLiteral("Peedy"), QStringLiteral("/usr/share/liravo/peedy"),
                           QStringLiteral("/usr/lib/liravo")};

    // The character starts unloaded, so every run must issue "load:" itself; options hold the
    // character's name, its folder and the program folder.
    StartupTest() { w.character.loaded = false; }
};

} // namespace

// With no stored settings, the status shows a text length of 0, the 0 and 0 from readStart and
// readLength, and the default 2000 characters per read. The window is 9600 by 6300, and the text
// box is 400 narrower and 2200 lower at 9200 by 4100.
TEST_F(StartupTest, FirstStartWithoutSettingsUsesEveryDefault)
{
    ASSERT_TRUE(Form_Load(w.ctx, options));
    EXPECT_EQ(w.character.calls, (QStringList{"load:Peedy", "id:1040", "show", greeting}));
    EXPECT_TRUE(w.dialogs.messages.isEmpty());
    const AppState& s = w.ctx.state;
    EXPECT_EQ(s.languageSetting, 0);
    EXPECT_EQ(s.readingLanguage, 0);
    EXPECT_EQ(s.charsPerRead, 2000);
    EXPECT_EQ(s.characterVisibility, CharacterVisibility::always);
    EXPECT_EQ(s.characterShown, 1);
    EXPECT_EQ(s.startMessage, 0);
    EXPECT_EQ(s.endMessage, 1);
    EXPECT_EQ(s.sendEsc, 0);
    EXPECT_EQ(s.foreignSpeed + s.foreignPitch + s.japaneseSpeed + s.japanesePitch, 0);
    EXPECT_EQ(s.listSpeechMode, ListSpeechMode::clipboard);
    EXPECT_EQ(s.lastFolder, options.programFolder);
    EXPECT_EQ(s.convMode, ConvMode::italian);
    EXPECT_TRUE(s.sentLanguageId.isEmpty()); // the first utterance sets the engine again

    EXPECT_EQ(w.view.caption, QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "));
    EXPECT_EQ(w.view.status, (QStringList{" 0", " 0", " 0", " 2000"}));
    EXPECT_EQ(w.view.width, 9600);
    EXPECT_EQ(w.view.height, 6300);
    EXPECT_EQ(w.view.textBoxWidth, 9200);
    EXPECT_EQ(w.view.textBoxHeight, 4100);
    EXPECT_FALSE(w.view.testMenuVisible);
}

// Values are stored as text with a leading space, e.g. " 5000", and read back as integers.
// readingLanguage follows the stored language, 2. Keys with no stored value, if any, fall back to
// their defaults.
TEST_F(StartupTest, StoredSettingsAreReadIntoMemory)
{
    w.settings.values = {{"PEEDY", " 1"}, {"KAISI", " 1"}, {"gxis", " 0"}, {"ESC", " 1"},
                         {QStringLiteral(u"言語"), " 2"}, {QStringLiteral(u"区切"), " 1"}, {"speed", " 3"},
                         {"pit", " 4"}, {"speedj", " 5"}, {"pitj", " 6"}, {"zenkai", QStringLiteral(u"/home/花子")},
                         {"mesflg", " 2"}, {QStringLiteral(u"文字数"), " 5000"}, {"kanjiyomi", " 1"},
                         {QStringLiteral(u"区切次"), " 1"}};
    ASSERT_TRUE(Form_Load(w.ctx, options));
    const AppState& s = w.ctx.state;
    EXPECT_EQ((QList<int>{int(s.characterVisibility), s.startMessage, s.endMessage, s.sendEsc, s.languageSetting,
                          s.readingLanguage, s.splitOnDashes, s.foreignSpeed, s.foreignPitch, s.japaneseSpeed,
                          s.japanesePitch, int(s.listSpeechMode), s.charsPerRead, s.kanjiReadings, s.nextBlockAtEnd}),
              (QList<int>{1, 1, 0, 1, 2, 2, 1, 3, 4, 5, 6, 2, 5000, 1, 1}));
    EXPECT_EQ(s.lastFolder, QStringLiteral(u"/home/花子"));
    EXPECT_EQ(w.view.caption, QStringLiteral(u"LIRAVO ver.6.31  (エスペラント語) "));
    EXPECT_EQ(w.view.status.at(3), QStringLiteral(" 5000"));
}

// Visibility 1 still shows the character for the greeting, then sends "hide" and sets
// characterShown to 0.
TEST_F(StartupTest, CharacterShownOnlyWhileReadingStillGreetsThenHides)
{
    w.settings.values["PEEDY"] = QStringLiteral(" 1");
    ASSERT_TRUE(Form_Load(w.ctx, options));
    EXPECT_EQ(w.character.calls, (QStringList{"load:Peedy", "id:1040", "show", greeting, "hide"}));
    EXPECT_EQ(w.ctx.state.characterShown, 0);
}

// Papago is heard while the window is still being made: the window is built after the
// greeting has gone to the character, and is then sized and captioned as usual.
TEST_F(StartupTest, TheWindowIsBuiltOnceTheGreetingIsOnItsWay)
{
    // The view is null until buildWindow runs. Form_Load must therefore get through the character
    // steps without a view, and call buildWindow only after the greeting.
    w.ctx.view = nullptr;
    QStringList callsWhenBuilt;
    options.buildWindow = [&] {
        callsWhenBuilt = w.character.calls;
        w.ctx.view = &w.view;
    };
    ASSERT_TRUE(Form_Load(w.ctx, options));
    EXPECT_EQ(callsWhenBuilt, (QStringList{"load:Peedy", "id:1040", "show", greeting}));
    EXPECT_EQ(w.view.caption, QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "));
    EXPECT_EQ(w.view.width, 9600);
}

// A failed load stops after "load:": one message, false returned, the caption left untouched.
TEST_F(StartupTest, MissingCharacterEndsWithItsMessage)
{
    w.character.loadFails = true;
    EXPECT_FALSE(Form_Load(w.ctx, options));
    EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral(u"Peedy SET　エラー")});
    EXPECT_EQ(w.character.calls, QStringList{"load:Peedy"});
    EXPECT_EQ(w.view.caption, QStringLiteral("LIRAVO ")); // nothing else happened

    // A Context holding only dialogs fails the same way with the same message.
    Context bare;
    FakeDialogs dialogs;
    bare.dialogs = &dialogs;
    EXPECT_FALSE(Form_Load(bare, options));
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral(u"Peedy SET　エラー")});
}

// Without engine 1040, startup stops right after "id:1040" with its own message, and "show" is
// never sent.
TEST_F(StartupTest, MissingItalianEngineEndsWithItsMessage)
{
    w.character.engines.remove(1040);
    EXPECT_FALSE(Form_Load(w.ctx, options));
    EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral(u"イタリア語音声合成エンジン未登録")});
    EXPECT_EQ(w.character.calls, (QStringList{"load:Peedy", "id:1040"}));
}

// The folder is grown past 200 UTF-8 bytes of Japanese. Writing it and reading it back through a
// second IniSettingsFile on the same path must return it unchanged.
TEST_F(StartupTest, LongJapaneseFolderComesBackAfterARestart)
{
    QTemporaryDir dir;
    IniSettingsFile file(dir.filePath(QStringLiteral("liravo/liravo.ini")));
    QString folder = QStringLiteral("/home/user");
    while (folder.toUtf8().size() < 200)
        folder += QStringLiteral(u"/エスペラントの本");
    file.write(QStringLiteral("zenkai"), folder);

    IniSettingsFile restarted(file.path());
    w.ctx.settings = &restarted;
    ASSERT_TRUE(Form_Load(w.ctx, options));
    EXPECT_EQ(w.ctx.state.lastFolder, folder);
}

// The test menu shows only when a folder named liravo-dev, in any letter case, is somewhere in the
// program folder's path; "liravo-devel" does not count.
TEST_F(StartupTest, TestMenuOnlyInTheDevelopmentFolder)
{
    struct Case {
        QString folder;
        bool visible;
    };
    const Case cases[] = {
        {QStringLiteral("/opt/liravo-dev/build"), true}, {QStringLiteral("/OPT/Liravo-Dev"), true},
        {QStringLiteral("/opt/liravo"), false},          {QStringLiteral("/usr/bin"), false},
        {QStringLiteral("/opt/liravo-devel"), false},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        ASSERT_TRUE(Form_Load(world.ctx, {QStringLiteral("Peedy"), QString(), c.folder}));
        EXPECT_EQ(world.view.testMenuVisible, c.visible) << c.folder.toStdString();
    }
}

// The block part " ( n / m )" appears only with a file path and a nonzero block count, and n is
// blockIndex + 1: index 1 of 5 shows "( 2 / 5 )". A count of 3 without a path adds nothing.
TEST(Caption, ShowsLanguageFileAndBlock)
{
    struct Case {
        int language;
        QString path;
        int blockIndex;
        int blockCount;
        QString caption;
    };
    const Case cases[] = {
        {0, QString(), 0, 0, QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) ")},
        {1, QStringLiteral("/home/a/x.txt"), 1, 5, QStringLiteral(u"LIRAVO ver.6.31  (日本語) /home/a/x.txt ( 2 / 5 )")},
        {4, QStringLiteral("/home/a/x.txt"), 0, 0, QStringLiteral(u"LIRAVO ver.6.31  (英語) /home/a/x.txt")},
        {10, QString(), 0, 3, QStringLiteral(u"LIRAVO ver.6.31  (ローマ字) ")},
    };
    for (const Case& c : cases) {
        FakeWorld w;
        w.ctx.state.languageSetting = c.language;
        w.ctx.state.filePath = c.path;
        w.ctx.state.blockIndex = c.blockIndex;
        w.ctx.state.blockCount = c.blockCount;
        setCaption(w.ctx);
        EXPECT_EQ(w.view.caption, c.caption);
    }
}

// The first box is the box's length in UTF-16 units: "Saluton" 7 + CRLF 2 + two kanji 2 = 11.
// Every value carries a leading space.
TEST(Status, FourBoxesWithTheTextLengthFromTheBox)
{
    FakeWorld w;
    w.textBox.content = QStringLiteral(u"Saluton\r\n日本");
    w.ctx.state.readStart = 3;
    w.ctx.state.readLength = 120;
    w.ctx.state.charsPerRead = 1000;
    showStatus(w.ctx);
    EXPECT_EQ(w.view.status, (QStringList{" 11", " 3", " 120", " 1000"}));
}

// The text box is the window less 400 in width and 2200 in height: 12000 × 8000 gives 11600 ×
// 5800. A side too small to take that keeps its old value, and when both are too small no resize
// is made at all.
TEST(Resize, TextBoxFollowsTheWindowUntilItIsTooSmall)
{
    FakeWorld w;
    w.ctx.state.textBoxWidth = 9200;
    w.ctx.state.textBoxHeight = 4100;
    w.view.setWindowSize(12000, 8000);
    CHANGSIZ(w.ctx);
    EXPECT_EQ(QList<int>({w.view.textBoxWidth, w.view.textBoxHeight}), QList<int>({11600, 5800}));
    w.view.setWindowSize(900, 9000); // too narrow: the width stays
    CHANGSIZ(w.ctx);
    EXPECT_EQ(QList<int>({w.view.textBoxWidth, w.view.textBoxHeight}), QList<int>({11600, 6800}));
    w.view.setWindowSize(5000, 2000); // too low: the height stays
    CHANGSIZ(w.ctx);
    EXPECT_EQ(QList<int>({w.view.textBoxWidth, w.view.textBoxHeight}), QList<int>({4600, 6800}));
    const int resizes = w.view.textBoxResizes;
    w.view.setWindowSize(1000, 3000); // both too small: nothing moves
    CHANGSIZ(w.ctx);
    EXPECT_EQ(w.view.textBoxResizes, resizes);
}

// The close box shows a message and then exits with 0; the menu's end exits with 0 directly,
// without a message and without any character call.
TEST(Ending, CloseBoxSaysSoAndMenuEndsAtOnce)
{
    FakeWorld w;
    Form_QueryUnload(w.ctx);
    EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral(u"終了します")});
    EXPECT_EQ(w.events.exitCode, 0);

    FakeWorld m;
    fimigi_Click(m.ctx, 0);
    EXPECT_TRUE(m.dialogs.messages.isEmpty());
    EXPECT_EQ(m.events.exitCode, 0);
    EXPECT_TRUE(m.character.calls.isEmpty()); // nothing unloaded, nothing saved
}
