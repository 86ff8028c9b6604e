/*
 * Checks the settings menus. Each handler stores one setting at once and ignores entry numbers
 * outside its menu. The reset asks first and then writes every value in a fixed order, and what is
 * stored comes back after a restart through a real ini file. Options that live only in memory
 * (arrow-key unit, balloon, check boxes) are checked for storing nothing. The focusing that ends
 * most commands is checked for sending one Esc key press while the ESC setting is on. Each test
 * builds its own FakeWorld, whose fake settings, view, dialogs, keys and character record what the
 * handlers did.
 */
#include "app/SettingsMenus.h"
#include "app/Startup.h"
#include "support/Fakes.h"
#include "platform/IniSettingsFile.h"
#include "reading/Dispatch.h"

#include <QFile>
#include <functional>
#include <string>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The one question the reset entry asks; no other menu entry asks anything.
const QString resetQuestion = QStringLiteral(u"設定を初期値にしますか");

StartupOptions startupOptions()
{
    // Start-up options shared by both starts of the restart test.
    return {QStringLiteral("Peedy"), QStringLiteral("papago.chr"), QStringLiteral("/usr/lib/liravo")};
}

QString key(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

TEST(LanguageMenu, SameLanguageAgainStoresNothingButRebuildsTheCaption)
{
    FakeWorld w;
    lingvo_Click(w.ctx, lang::english);
    EXPECT_EQ(w.ctx.state.languageSetting, lang::english);
    // The ID text keeps a leading blank, which parseLanguageId trims before use.
    EXPECT_EQ(w.ctx.state.requestedLanguageId, QStringLiteral(" 1033"));
    EXPECT_EQ(w.settings.writes, QStringList{QStringLiteral(u"言語= 4")});
    EXPECT_EQ(w.view.caption, QStringLiteral(u"LIRAVO ver.6.31  (英語) "));

    // The caption is cleared so the next check proves it is rebuilt even when the language does
    // not change.
    w.view.caption.clear();
    lingvo_Click(w.ctx, lang::english);
    // Choosing the language already set writes nothing more.
    EXPECT_EQ(w.settings.writes.size(), 1);
    EXPECT_EQ(w.view.caption, QStringLiteral(u"LIRAVO ver.6.31  (英語) "));

    // Romaji shares the Japanese voice; the request reaches the character only when
    // something is spoken.
    lingvo_Click(w.ctx, lang::romaji);
    EXPECT_EQ(w.ctx.state.requestedLanguageId, QStringLiteral(" 1041"));
    EXPECT_TRUE(w.character.calls.isEmpty());

    // lang::count names no entry, so neither the setting nor the file changes. The two writes are
    // English and romaji.
    lingvo_Click(w.ctx, lang::count); // no such entry
    EXPECT_EQ(w.ctx.state.languageSetting, lang::romaji);
    EXPECT_EQ(w.settings.writes.size(), 2);
}

TEST(CharsPerReadMenu, FromTheThirdEntryOnTheValueIsNotTheCaption)
{
    const int expected[] = {500, 1000, 2000, 3000, 4000, 5000}; // captions " 500" "1000 " "1500" "2000 " "2500" "3000 "
    for (int index = 0; index < 6; ++index) {
        FakeWorld w;
        // A starting value of 700 matches no entry, so every check sees the value the entry itself
        // sets.
        w.ctx.state.charsPerRead = 700;
        mojiMN_Click(w.ctx, index);
        EXPECT_EQ(w.ctx.state.charsPerRead, expected[index]) << index;
        // Status field 3 and the stored 文字数 both carry the value with a leading blank.
        EXPECT_EQ(w.view.status.value(3), QStringLiteral(" %1").arg(expected[index])) << index;
        EXPECT_EQ(w.settings.values.value(key(u"文字数")), QStringLiteral(" %1").arg(expected[index])) << index;
    }
    FakeWorld w;
    // Indexes 6 and -1 lie outside the six entries: the value stays at its default of 2000 and
    // nothing is written.
    mojiMN_Click(w.ctx, 6);
    mojiMN_Click(w.ctx, -1);
    EXPECT_EQ(w.ctx.state.charsPerRead, 2000);
    EXPECT_TRUE(w.settings.writes.isEmpty());
}

TEST(SettingsMenu, EachEntryIsStoredAtOnceAndOutOfMenuIndexesChangeNothing)
{
    // Each case pairs a menu handler with the field it sets, its stored key and its last valid
    // entry.
    struct Case {
        void (*click)(Context&, int);
        SettingField setting;
        const char* key;
        int lastEntry;
    };
    const Case cases[] = {
        {menuGspdT_Click, asNumber<&AppState::foreignSpeed>, "speed", 11},       {menuGPItT_Click, asNumber<&AppState::foreignPitch>, "pit", 6},
        {menuJsdt_Click, asNumber<&AppState::japaneseSpeed>, "speedj", 11},      {menuJpiT_Click, asNumber<&AppState::japanesePitch>, "pitj", 6},
        {peedyMN_Click, asNumber<&AppState::characterVisibility>, "PEEDY", 1}, {kaisiMN_Click, asNumber<&AppState::startMessage>, "KAISI", 1},
        {owariMN_Click, asNumber<&AppState::endMessage>, "gxis", 1},            {ESCMN_Click, asNumber<&AppState::sendEsc>, "ESC", 1},
    };
    for (const Case& c : cases) {
        FakeWorld w;
        // The last valid entry is stored at once as "key= n".
        c.click(w.ctx, c.lastEntry);
        EXPECT_EQ(c.setting.get(w.ctx.state), c.lastEntry) << c.key;
        EXPECT_EQ(w.settings.writes, QStringList{QStringLiteral("%1= %2").arg(QLatin1StringView(c.key)).arg(c.lastEntry)});
        c.click(w.ctx, 0);
        EXPECT_EQ(c.setting.get(w.ctx.state), 0) << c.key;
        // The pitch menus stop short of the table's last pitch (250).
        c.click(w.ctx, c.lastEntry + 1);
        c.click(w.ctx, -1);
        EXPECT_EQ(c.setting.get(w.ctx.state), 0) << c.key;
        // Only the last entry and 0 were written; the two out-of-range clicks stored nothing.
        EXPECT_EQ(w.settings.writes.size(), 2) << c.key;
    }
}

TEST(SettingsMenu, ParrotVisibilityWaitsForTheNextReading)
{
    FakeWorld w;
    w.ctx.state.characterShown = 1;
    // Changing when the parrot is shown neither shows nor hides it now: characterShown keeps its
    // value and the character gets no call.
    peedyMN_Click(w.ctx, 1);
    EXPECT_EQ(w.ctx.state.characterShown, 1);
    EXPECT_TRUE(w.character.calls.isEmpty());
}

struct Reset : ::testing::Test {
    FakeWorld w;
    AppState& s = w.ctx.state;

    // Fields the reset stores start at other values, and some fields the reset does not own are
    // set too, so the checks can tell what it changes from what it leaves.
    Reset()
    {
        s.languageSetting = lang::german;
        s.sendEsc = 0;
        s.foreignSpeed = 8;
        s.foreignPitch = 6;
        s.japaneseSpeed = 1;
        s.japanesePitch = 5;
        s.endMessage = 1;
        s.startMessage = 1;
        s.characterVisibility = CharacterVisibility::whileReading;
        s.splitOnDashes = 1;
        s.charsPerRead = 5000;
        s.helpMode = 1;
        s.lineSegmentEnd = 40;
        s.lineSegmentStart = 30;
        s.balloonMode = BalloonMode::converted;
        s.readUnit = ReadUnit::word;
        s.listSpeechMode = ListSpeechMode::character;
        s.lastFolder = QStringLiteral("/srv/texts");
        w.view.checkBoxes = {{"slowly", 1}, {"dainari", 1}};
        s.wordByWord = 1;
        s.ignoreQuoteMark = 1;
    }
};

TEST_F(Reset, AsksThenStoresEveryValueInItsOrder)
{
    s.characterShown = 1;
    // With no answer queued, the fake dialog lets the reset go ahead.
    menuS_Click(w.ctx, resetEntry);
    EXPECT_EQ(w.dialogs.questions, QStringList{resetQuestion});
    // The order of the writes is checked too, so a reset that writes the same values in another
    // order fails here.
    EXPECT_EQ(w.settings.writes,
              (QStringList{QStringLiteral(u"言語= 0"), "ESC= 0", "speed= 2", "pit= 3", "speedj= 4", "pitj= 0", "gxis= 0",
                           "KAISI= 0", "PEEDY= 0", QStringLiteral(u"区切= 0"), QStringLiteral(u"文字数= 2000")}));
    EXPECT_EQ((QList<int>{s.languageSetting, s.sendEsc, s.foreignSpeed, s.foreignPitch, s.japaneseSpeed, s.japanesePitch,
                          s.endMessage, s.startMessage, int(s.characterVisibility), s.splitOnDashes, s.charsPerRead}),
              (QList<int>{0, 0, 2, 3, 4, 0, 0, 0, 0, 0, 2000}));
    EXPECT_EQ((QList<int>{s.helpMode, s.lineSegmentEnd, s.lineSegmentStart, s.wordByWord, s.ignoreQuoteMark}),
              (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(w.view.checkBoxes, (QMap<QString, int>{{"slowly", 0}, {"dainari", 0}}));
    // The parrot is stopped, not shown or hidden; what the reset does not own stays.
    EXPECT_EQ(w.character.calls, QStringList{"stop"});
    // Balloon mode, arrow-key unit, list speech mode and characterShown keep the values the
    // fixture gave them.
    EXPECT_EQ((QList<int>{int(s.balloonMode), int(s.readUnit), int(s.listSpeechMode), s.characterShown}), (QList<int>{1, 2, 2, 1}));
    EXPECT_EQ(s.lastFolder, QStringLiteral("/srv/texts"));
    EXPECT_EQ(w.view.caption, QStringLiteral(u"LIRAVO ver.6.31  (日本語･ｴｽﾍﾟﾗﾝﾄ) "));
    EXPECT_EQ(w.view.status.value(3), QStringLiteral(" 2000"));
}

TEST_F(Reset, NoChangesNothingAndOtherEntriesDoNotAsk)
{
    // The queued false declines the question: no write, no field change and no box change.
    w.dialogs.answers = {false};
    menuS_Click(w.ctx, resetEntry);
    EXPECT_EQ(w.dialogs.questions, QStringList{resetQuestion});
    EXPECT_TRUE(w.settings.writes.isEmpty());
    EXPECT_EQ(s.languageSetting, lang::german);
    EXPECT_EQ(s.helpMode, 1);
    EXPECT_EQ(w.view.checkBoxes.value("slowly"), 1);
    // Entries below resetEntry neither ask nor write.
    for (int index = 0; index < resetEntry; ++index)
        menuS_Click(w.ctx, index);
    EXPECT_EQ(w.dialogs.questions.size(), 1);
    EXPECT_TRUE(w.settings.writes.isEmpty());
}

TEST_F(Reset, HiddenParrotIsNotStopped)
{
    // With the parrot hidden, the reset makes no character call, not even stop.
    s.characterShown = 0;
    menuS_Click(w.ctx, resetEntry);
    EXPECT_TRUE(w.character.calls.isEmpty());
}

// What a menu stores is what the next start reads: two starts over one real file.
TEST(SettingsRestart, ChoicesAndTheResetComeBackAfterARestart)
{
    // The ini file lives in a temporary directory that is removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liravo/liravo.ini"));
    {
        // The first start's objects end with this block, before the stored file is read.
        FakeWorld first;
        IniSettingsFile file(path);
        first.ctx.settings = &file;
        ASSERT_TRUE(Form_Load(first.ctx, startupOptions()));
        // This speed choice is undone by the following reset, and the three choices after it
        // survive.
        menuGspdT_Click(first.ctx, 7);
        menuS_Click(first.ctx, resetEntry);
        kaisiMN_Click(first.ctx, 1);
        lingvo_Click(first.ctx, lang::dutch);
        mojiMN_Click(first.ctx, 2);
    }
    QFile stored(path);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray before = stored.readAll();
    stored.close();

    FakeWorld second;
    IniSettingsFile file(path);
    second.ctx.settings = &file;
    ASSERT_TRUE(Form_Load(second.ctx, startupOptions()));
    const AppState& s = second.ctx.state;
    EXPECT_EQ((QList<int>{s.languageSetting, s.sendEsc, s.foreignSpeed, s.foreignPitch, s.japaneseSpeed, s.japanesePitch,
                          s.endMessage, s.startMessage, int(s.characterVisibility), s.splitOnDashes, s.charsPerRead}),
              (QList<int>{lang::dutch, 0, 2, 3, 4, 0, 0, 1, 0, 0, 2000}));
    EXPECT_EQ(second.view.caption, QStringLiteral(u"LIRAVO ver.6.31  (オランダ語) "));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The second start only reads, so the file's bytes are unchanged.
    EXPECT_EQ(stored.readAll(), before); // starting writes nothing
}

TEST(ArrowKeyUnit, OpensAReadingAndSetsTheJapaneseVoiceDirectly)
{
    FakeWorld w;
    AppState& s = w.ctx.state;
    // stopFlag is set beforehand so the test sees OptionY_Click clear it.
    s.stopFlag = 1;
    s.readingLanguage = lang::esperanto;
    // A non-Japanese sent ID shows that the handler sets the Japanese voice itself: "id:1041" is
    // sent, yet both ID fields are left as they were.
    s.sentLanguageId = QStringLiteral(" 1040");
    OptionY_Click(w.ctx, 1);
    EXPECT_EQ(w.character.calls, (QStringList{"stop", "show", "id:1041"}));
    EXPECT_EQ(s.requestedLanguageId, QStringLiteral(" 1040")); // the reading's own request
    EXPECT_EQ(s.sentLanguageId, QStringLiteral(" 1040"));      // past the command routine
    EXPECT_EQ(s.readUnit, ReadUnit::word);
    EXPECT_EQ(s.stopFlag, 0);
    EXPECT_EQ(s.characterShown, 1);
    EXPECT_GE(w.textBox.focusCount, 1);

    OptionY_Click(w.ctx, 2);
    EXPECT_EQ(s.readUnit, ReadUnit::sentence);
    OptionY_Click(w.ctx, 0);
    EXPECT_EQ(s.readUnit, ReadUnit::character);
    const qsizetype calls = w.character.calls.size();
    // arrowKeyUnitCount is past the last option, so the unit stays and no character call is made.
    OptionY_Click(w.ctx, arrowKeyUnitCount);
    EXPECT_EQ(s.readUnit, ReadUnit::character);
    EXPECT_EQ(w.character.calls.size(), calls);
    EXPECT_TRUE(w.settings.writes.isEmpty()); // options live in memory only
}

TEST(ArrowKeyUnit, MissingJapaneseVoiceIsLeftToTheFirstJapaneseUtterance)
{
    FakeWorld w;
    // Without the Japanese engine in the fake character there is no message, and exitCode stays
    // -1.
    w.character.engines.remove(languageId::japanese);
    OptionY_Click(w.ctx, 0);
    EXPECT_EQ(w.ctx.state.readUnit, ReadUnit::character);
    EXPECT_TRUE(w.dialogs.messages.isEmpty());
    EXPECT_EQ(w.events.exitCode, -1);
}

TEST(BalloonAndCheckBoxes, LiveInMemoryAndFollowTheBoxes)
{
    FakeWorld w;
    AppState& s = w.ctx.state;
    // Options 1 and 2 both give converted; only option 0 gives source.
    OPTF1_Click(w.ctx, 1);
    EXPECT_EQ(s.balloonMode, BalloonMode::converted);
    OPTF1_Click(w.ctx, 2);
    EXPECT_EQ(s.balloonMode, BalloonMode::converted);
    OPTF1_Click(w.ctx, 0);
    EXPECT_EQ(s.balloonMode, BalloonMode::source);

    // Each box handler reads its box from the view, so the state follows the box rather than
    // toggling.
    w.view.checkBoxes["slowly"] = 1;
    slowly_Click(w.ctx);
    EXPECT_EQ(s.wordByWord, 1);
    w.view.checkBoxes["dainari"] = 1;
    dainari_Click(w.ctx);
    EXPECT_EQ(s.ignoreQuoteMark, 1);
    w.view.checkBoxes["slowly"] = 0;
    slowly_Click(w.ctx);
    EXPECT_EQ(s.wordByWord, 0);
    EXPECT_EQ(s.ignoreQuoteMark, 1);
    // Neither the balloon choice nor the box choices are written to the settings file.
    EXPECT_TRUE(w.settings.writes.isEmpty());
}

TEST(SettingsMenus, CheckedEntryShowsTheValueInForce)
{
    AppState s;
    s.languageSetting = lang::romaji;
    s.charsPerRead = 2000;
    s.foreignPitch = 6;
    s.endMessage = 1;
    QMap<QString, int> checked;
    // For every menu, current() gives the index of the entry to be checked for this state.
    for (const SettingsMenu& m : settingsMenus)
        checked[QString::fromLatin1(m.entry)] = m.current(s);
    EXPECT_EQ(checked.value("LINgvo"), 10);
    EXPECT_EQ(checked.value("mojiMN"), 2); // the entry "1500" sets 2000
    EXPECT_EQ(checked.value("menuGPItT"), 6);
    EXPECT_EQ(checked.value("owariMN"), 1);
    EXPECT_EQ(checked.value("ESCMN"), 0);
    s.charsPerRead = 1500; // possible only by editing the file: no entry shows it
    // settingsMenus[1] is the characters-per-read menu here. A value that no entry sets gives -1,
    // so no entry is checked.
    EXPECT_EQ(settingsMenus[1].current(s), -1);
}

TEST(CharsPerReadMenu, StopsTheCharacterFirst)
{
    FakeWorld w;
    w.ctx.state.characterShown = 1;
    w.ctx.state.characterVisibility = CharacterVisibility::whileReading; // shown only while reading: the Stop hides it
    // Entry 4 first stops the character, which sets stopFlag and hides it, then stores 4000.
    mojiMN_Click(w.ctx, 4);
    EXPECT_EQ(w.ctx.state.stopFlag, 1);
    EXPECT_EQ(w.character.calls, (QStringList{"stop", "hide"}));
    EXPECT_EQ(w.ctx.state.charsPerRead, 4000);
}

// The commands end by focusing the text box, which sends one Esc key press while the
// "ESC" setting is on; the settings that turn it on or off count at once.
TEST(SettingsFocus, EscKeyPressFollowsTheSettingInForce)
{
    struct Case {
        const char* what;
        std::function<void(Context&)> command;
        int sendEscBefore;
        int escapes;
    };
    // escapes equals the ESC setting after the command for commands that focus the text box. It is
    // 0 for the word box and the language, which do not focus here.
    const Case cases[] = {
        {"speed", [](Context& c) { menuGspdT_Click(c, 3); }, 1, 1},
        {"pitch", [](Context& c) { menuJpiT_Click(c, 3); }, 0, 0},
        {"Esc on", [](Context& c) { ESCMN_Click(c, 1); }, 0, 1},
        {"Esc off", [](Context& c) { ESCMN_Click(c, 0); }, 1, 0},
        {"reset declined", [](Context& c) { menuS_Click(c, resetEntry); }, 1, 1},
        {"quote box", [](Context& c) { dainari_Click(c); }, 1, 1},
        {"word box", [](Context& c) { slowly_Click(c); }, 1, 0},
        {"language", [](Context& c) { lingvo_Click(c, lang::english); }, 1, 0},
    };
    for (const Case& c : cases) {
        FakeWorld w;
        // The queued false makes the reset case a declined reset.
        w.dialogs.answers = {false};
        w.ctx.state.sendEsc = c.sendEscBefore;
        c.command(w.ctx);
        EXPECT_EQ(w.keys.sent.size(), c.escapes) << c.what;
        // Only the word-box and language cases leave the focus alone.
        EXPECT_EQ(w.textBox.focusCount > 0, c.what != std::string("word box") && c.what != std::string("language"))
            << c.what;
    }
    FakeWorld w; // without Esc the word box hands the focus back too
    slowly_Click(w.ctx);
    EXPECT_EQ(w.textBox.focusCount, 1);
}

// The reset unticks the boxes before it turns the Esc key press off: the quote box's
// own focusing still sends one, the word box's does not focus while it is on, and the
// reset's last focusing no longer sends any.
TEST_F(Reset, UntickingRunsTheBoxesOwnFocusingBeforeEscIsTurnedOff)
{
    s.sendEsc = 1;
    menuS_Click(w.ctx, resetEntry);
    EXPECT_EQ(w.keys.sent, QStringList{"{ESC}"});
    EXPECT_EQ(s.sendEsc, 0);
}

TEST_F(Reset, UntickedQuoteBoxStopsRemovingQuoteMarks)
{
    QString quoted = QStringLiteral("> saluton\r\n> amiko");
    // The fixture ticked the quote option, so getdata2 removes the leading '>' of each line and
    // keeps the blank after it.
    getdata2(w.ctx, quoted);
    EXPECT_EQ(quoted, QStringLiteral(" saluton\r\n amiko"));
    menuS_Click(w.ctx, resetEntry);
    quoted = QStringLiteral("> saluton\r\n> amiko");
    // After the reset, the same text passes through unchanged.
    getdata2(w.ctx, quoted);
    EXPECT_EQ(quoted, QStringLiteral("> saluton\r\n> amiko"));
}

// "読んでいる所を表示": on at first, stored at once each way; turned off, the mark goes at once.
TEST(ReadingPlaceMark, TurnedOffTheMarkGoesAtOnceAndEachChoiceIsStored)
{
    FakeWorld w;
    EXPECT_EQ(w.ctx.state.showReadingPlace, 1);
    // A mark is set first so the test can see turning the option off clear it.
    w.textBox.setHighlight(3, 4);
    hyouji_Click(w.ctx);
    EXPECT_EQ(w.ctx.state.showReadingPlace, 0);
    // Stored values carry a leading blank, here " 0".
    EXPECT_EQ(w.settings.values.value(QStringLiteral("hyouji")), QStringLiteral(" 0"));
    EXPECT_EQ(w.textBox.highlightLength, 0);
    hyouji_Click(w.ctx);
    // Turning it back on stores " 1".
    EXPECT_EQ(w.settings.values.value(QStringLiteral("hyouji")), QStringLiteral(" 1"));
}

// "スクリーンリーダー対応": by itself when a screen reader runs, or forced on or off; the
// choice is stored, and the mode in force follows the choice and the screen reader at once.
TEST(ScreenReaderSetting, TheModeFollowsTheChoiceAndTheScreenReader)
{
    FakeWorld w;
    AppState& s = w.ctx.state;
    const struct {
        int choice;
        bool running;
        bool mode;
    } cases[] = {{0, false, false}, {0, true, true}, {1, false, true}, {1, true, true}, {2, true, false}, {2, false, false}};
    for (const auto& c : cases) {
        // The trace label's tens digit is the choice and its units digit whether a screen reader
        // runs, so 21 is choice 2 with one running.
        SCOPED_TRACE(c.choice * 10 + c.running);
        noteScreenReaderRunning(w.ctx, c.running);
        w.settings.writes.clear();
        // The handler is found by its entry name in the menu table, so the table's entry and its
        // click are tested together.
        for (const SettingsMenu& m : settingsMenus)
            if (QLatin1StringView(m.entry) == QLatin1StringView("srMN"))
                m.click(w.ctx, c.choice);
        EXPECT_EQ(w.settings.writes, QStringList{QStringLiteral("screenreader= %1").arg(c.choice)});
        EXPECT_EQ(s.screenReader, c.mode);
        EXPECT_EQ(w.view.screenReaderMode, c.mode);
    }
    // Automatic: the mode comes and goes with the screen reader.
    srMN_Click(w.ctx, 0);
    noteScreenReaderRunning(w.ctx, true);
    EXPECT_TRUE(w.view.screenReaderMode);
    noteScreenReaderRunning(w.ctx, false);
    EXPECT_FALSE(w.view.screenReaderMode);
}
