// Saving a reading as a sound file: what liravo-read is asked for (what is read, with
// which settings), what it reports back, and what the user is told.

#include "app/SoundSave.h"
#include "base/Text.h"
#include "speech/Genie.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace {

// The value after an option, or "" when the option is missing.
QString valueOf(const QStringList& arguments, const char* option)
{
    // The first match counts. An option that is the last argument has no value, so the bound check
    // returns an empty string rather than reading past the end.
    const qsizetype at = arguments.indexOf(QString::fromLatin1(option));
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

} // namespace

// Each number goes as decimal text after its option, and each setting of 1 becomes a bare switch.
// endMessage 0 shows up as "--no-end-message", while "--balloon-converted" stays absent. With no
// file open, the text goes by standard input: "-" is the last argument and input holds the box's
// text as UTF-8, CRLF kept.
TEST(SoundSave, TheSettingsInForceShapeTheReading)
{
    FakeWorld w;
    AppState& s = w.ctx.state;
    s.languageSetting = 2;
    s.charsPerRead = 3000;
    s.foreignSpeed = 4;
    s.foreignPitch = 5;
    s.japaneseSpeed = 6;
    s.japanesePitch = 1;
    s.wordByWord = 1;
    s.ignoreQuoteMark = 1;
    s.startMessage = 1;
    s.endMessage = 0;
    w.textBox.setText(QStringLiteral("Saluton!\r\nĈu vi fartas bone?"));
    const SoundSaveRun run = soundSaveRun(w.ctx, QStringLiteral("/tmp/a.ogg"));
    const QStringList& a = run.arguments;
    EXPECT_EQ(valueOf(a, "--lang"), QStringLiteral("2"));
    EXPECT_EQ(valueOf(a, "--chars-per-read"), QStringLiteral("3000"));
    EXPECT_EQ(valueOf(a, "--speed"), QStringLiteral("4"));
    EXPECT_EQ(valueOf(a, "--pitch"), QStringLiteral("5"));
    EXPECT_EQ(valueOf(a, "--speedj"), QStringLiteral("6"));
    EXPECT_EQ(valueOf(a, "--pitchj"), QStringLiteral("1"));
    EXPECT_EQ(valueOf(a, "--out"), QStringLiteral("/tmp/a.ogg"));
    for (const char* on : {"--word-by-word", "--ignore-quote", "--start-message", "--no-end-message", "--progress"})
        EXPECT_TRUE(a.contains(QString::fromLatin1(on))) << on;
    EXPECT_FALSE(a.contains(QStringLiteral("--balloon-converted")));
    EXPECT_FALSE(a.contains(QStringLiteral("--title"))); // pasted text: the file's own name
    EXPECT_EQ(a.last(), QStringLiteral("-"));
    EXPECT_EQ(QString::fromUtf8(run.input), QStringLiteral("Saluton!\r\nĈu vi fartas bone?"));
}

// The selection comes before the open file, and the open file before the whole box. An open file
// is passed by path as the last argument, after "--blocks" and "--split-on-dashes", with no input.
// Its title is the name without folder or extension, and the default output replaces .txt with
// .ogg beside it.
TEST(SoundSave, TheSelectionElseTheOpenFileElseTheTextBox)
{
    FakeWorld w;
    AppState& s = w.ctx.state;
    w.textBox.setText(QStringLiteral("unu du tri"));
    s.filePath = QStringLiteral("/libroj/La Fabeloj.txt");
    s.blockCount = 3;
    w.ctx.files.fileSplitOnDashes = 1;

    const SoundSaveRun file = soundSaveRun(w.ctx, QStringLiteral("/tmp/b.mp3"));
    EXPECT_EQ(file.arguments.mid(file.arguments.size() - 3),
              (QStringList{"--blocks", "--split-on-dashes", "/libroj/La Fabeloj.txt"}));
    EXPECT_TRUE(file.input.isEmpty());
    EXPECT_EQ(valueOf(file.arguments, "--title"), QStringLiteral("La Fabeloj"));
    EXPECT_EQ(defaultSoundFile(w.ctx), QStringLiteral("/libroj/La Fabeloj.ogg"));

    // Start 4 and length 2 select "du" from "unu du tri". A selection goes by standard input, and
    // the file's block options are dropped.
    w.textBox.setSelection(4, 2);
    const SoundSaveRun selection = soundSaveRun(w.ctx, QStringLiteral("/tmp/b.mp3"));
    EXPECT_EQ(selection.arguments.last(), QStringLiteral("-"));
    EXPECT_EQ(selection.input, QByteArray("du"));
    EXPECT_FALSE(selection.arguments.contains(QStringLiteral("--blocks")));

    // A paste forgets the file: the text box is read, under a name of its own.
    s.filePath.clear();
    // With no file open, the default name is liravo.ogg in the folder of lastFolder, which here
    // holds a file path, so /libroj.
    s.lastFolder = QStringLiteral("/libroj/La Fabeloj.txt");
    w.textBox.setSelection(0, 0);
    EXPECT_EQ(soundSaveRun(w.ctx, QStringLiteral("/tmp/b.mp3")).input, QByteArray("unu du tri"));
    EXPECT_EQ(defaultSoundFile(w.ctx), QStringLiteral("/libroj/liravo.ogg"));
    EXPECT_TRUE(hasTextToSave(w.ctx));
    // Only an empty box with no file open leaves nothing to save.
    w.textBox.setText(QString());
    EXPECT_FALSE(hasTextToSave(w.ctx));
}

// A line is "progress done total" with two whole numbers, or "failed reason" with the reason kept;
// a trailing newline is allowed. A bare keyword, a count that is not a number, a negative count,
// an unknown word or an empty line all give Kind::none.
TEST(SoundSave, ReportsFromTheReaderAreReadLineByLine)
{
    const SaveReport progress = parseSaveReport(QStringLiteral("progress 250 1000\n"));
    EXPECT_EQ(progress.kind, SaveReport::Kind::progress);
    EXPECT_EQ(progress.done, 250);
    EXPECT_EQ(progress.total, 1000);
    const SaveReport failed = parseSaveReport(QStringLiteral("failed disk-full\n"));
    EXPECT_EQ(failed.kind, SaveReport::Kind::failed);
    EXPECT_EQ(failed.failure, QStringLiteral("disk-full"));
    for (const char* junk : {"progress", "progress x 10", "progress 1 -2", "saved", ""})
        EXPECT_EQ(parseSaveReport(QString::fromLatin1(junk)).kind, SaveReport::Kind::none) << junk;
}

// The arguments are done, total and elapsed milliseconds, and the time left is elapsed × (total −
// done) / done. 500 of 1000 after 30000 ms leaves 30 s; 250 after 100000 ms leaves 300000 ms,
// "5分0秒"; 100 after 1000000 ms leaves 9000 s, shown as hours and minutes, "2時間30分". Below a
// hundredth done, or after only 1000 ms, the text says it is still working it out.
TEST(SoundSave, TheTimeLeftFollowsThePaceSoFar)
{
    const QString unknown = QStringLiteral(u"残り時間を計算しています");
    EXPECT_EQ(timeLeftText(0, 1000, 60000), unknown);
    EXPECT_EQ(timeLeftText(5, 1000, 60000), unknown); // less than a hundredth done
    EXPECT_EQ(timeLeftText(500, 1000, 1000), unknown); // too soon to tell
    EXPECT_EQ(timeLeftText(500, 1000, 30000), QStringLiteral(u"残り約30秒"));
    EXPECT_EQ(timeLeftText(250, 1000, 100000), QStringLiteral(u"残り約5分0秒"));
    EXPECT_EQ(timeLeftText(100, 1000, 1000000), QStringLiteral(u"残り約2時間30分"));
}

// Each known reason has its own sentence. The unknown "other" shows the fourth argument, the
// reader's own error text, instead. Every failure but "interrupted" is checked to begin with the
// common cannot-save sentence.
TEST(SoundSave, TheEndIsToldInJapaneseWithTheReason)
{
    const QString target = QStringLiteral("/muziko/libro.ogg");
    const struct {
        bool saved;
        const char* failure;
        const char16_t* says;
    } cases[] = {
        {true, "", u"音声ファイルに保存しました。"},
        {false, "interrupted", u"保存を中止しました。ファイルは作られていません。"},
        {false, "disk-full", u"ディスクがいっぱいです。"},
        {false, "folder-gone", u"保存先のフォルダがありません。"},
        {false, "not-writable", u"保存先のフォルダに書き込めません。"},
        {false, "other", u"liravo-read: the voice could not speak"},
    };
    for (const auto& c : cases) {
        const QString message = saveEndMessage(target, c.saved, QString::fromLatin1(c.failure),
                                               QStringLiteral("liravo-read: the voice could not speak"));
        EXPECT_TRUE(message.contains(QString::fromUtf16(c.says))) << message.toStdString();
        if (!c.saved && QLatin1StringView(c.failure) != QLatin1StringView("interrupted")) {
            EXPECT_TRUE(message.startsWith(QStringLiteral(u"音声ファイルを保存できませんでした。")));
        }
    }
}

// Papago says the end in the Japanese voice, queued behind what it is saying; a reading
// under way goes on in its own voice.
TEST(SoundSave, TheEndIsSaidWithoutTakingTheReadingsVoice)
{
    // "ID" sets the character to engine 1040, which holds for the speech before and after.
    // saySaveEnd queues its message under 1041 between them, with no "stop" call, and
    // requestedLanguageId is left at Italian.
    FakeWorld w;
    AppState& s = w.ctx.state;
    genieSUB(w.ctx, QStringLiteral("ID"), numText(languageId::italian), QStringLiteral("test"));
    genieSUB(w.ctx, QStringLiteral("speak"), QStringLiteral("saluu'ton"), QStringLiteral("test"));
    const QString message = saveEndMessage(QStringLiteral("/home/hanako/libro.ogg"), true, QString(), QString());
    saySaveEnd(w.ctx, message);
    genieSUB(w.ctx, QStringLiteral("speak"), QStringLiteral("kaj"), QStringLiteral("test"));
    EXPECT_EQ(w.character.performed,
              (QStringList{QStringLiteral("speak 1040:saluu'ton"), QStringLiteral("speak 1041:") + message,
                           QStringLiteral("speak 1040:kaj")}));
    EXPECT_EQ(w.character.calls.filter(QStringLiteral("stop")), QStringList());
    EXPECT_EQ(s.requestedLanguageId, numText(languageId::italian));
}

// Beside a screen reader the message box is said by the screen reader alone.
TEST(SoundSave, BesideAScreenReaderTheEndIsLeftToIt)
{
    // With screenReader set, saySaveEnd makes the character perform nothing.
    FakeWorld w;
    w.ctx.state.screenReader = true;
    saySaveEnd(w.ctx, saveEndMessage(QStringLiteral("/home/hanako/libro.ogg"), true, QString(), QString()));
    EXPECT_EQ(w.character.performed, QStringList());
}
