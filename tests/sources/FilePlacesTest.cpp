#include "platform/PlaceFile.h"
#include "reading/ReadCommand.h"
#include "sources/FilePlaces.h"
#include "sources/Paste.h"
#include "sources/TextFile.h"
#include "support/Fakes.h"
#include "support/Utterances.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// 500 numbered Esperanto lines of 100 characters: three blocks.
QByteArray book()
{
    QString text;
    for (int i = 0; i < 500; ++i)
        text += QStringLiteral("%1 ").arg(i, 4, 10, QLatin1Char('0'))
                + QStringLiteral("Mi legas la libron kaj vi auxskultas. ").repeated(3).left(93) + QStringLiteral("\r\n");
    return text.toUtf8();
}

struct FilePlaces : ::testing::Test {
    FakeWorld w;
    AppState& st = w.ctx.state;
    QTemporaryDir dir;
    PlaceFile places{dir.filePath(QStringLiteral("state/liravo/places"))};
    QString bookPath = dir.filePath(QStringLiteral("libro.txt"));
    QString otherPath = dir.filePath(QStringLiteral("alia.txt"));

    FilePlaces()
    {
        w.ctx.placeFile = &places;
        followSpeech(w.ctx);
        st.characterShown = 1;
        st.languageSetting = st.readingLanguage = 2; // Esperanto
        write(bookPath, book());
        write(otherPath, QByteArrayLiteral("Alia teksto.\r\n"));
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Block 2 of the book read from its third line; the character begins its second
    // utterance. Returns that utterance and where the text box holds it.
    std::pair<QString, int> readIntoBlockTwo()
    {
        EXPECT_TRUE(openFile(w.ctx, bookPath));
        readN_Click(w.ctx);
        st.readStart = int(w.textBox.content.indexOf(QStringLiteral("0203 ")));
        w.textBox.setSelection(st.readStart, 0);
        w.character.calls.clear();
        hen_Click(w.ctx);
        const QStringList said = spokenTexts(w.character);
        EXPECT_GE(said.size(), 2);
        w.character.utteranceHook(said.value(1));
        return {said.value(1), w.ctx.places.now().start};
    }
};

} // namespace

// A file left (here for another file) and opened again asks to go on where it was; Yes
// shows that block with the reading start and the caret at the sentence that was being
// said, and Read begins with it.
TEST_F(FilePlaces, AFileOpenedAgainOffersToGoOnWhereItWasLeft)
{
    const auto [second, at] = readIntoBlockTwo();
    ASSERT_GT(at, 0);
    ASSERT_TRUE(openFile(w.ctx, otherPath));
    EXPECT_TRUE(w.dialogs.questions.isEmpty()); // nothing stored for that one

    ASSERT_TRUE(openFile(w.ctx, bookPath));
    EXPECT_EQ(w.dialogs.questions, QStringList{QStringLiteral(u"前回の続き（区切り 2）から読みますか？")});
    EXPECT_EQ(st.blockIndex, 1);
    EXPECT_EQ(st.readStart, at);
    EXPECT_EQ(w.textBox.selStart(), at);
    EXPECT_EQ(w.textBox.selLength(), 0);
    w.character.calls.clear();
    hen_Click(w.ctx);
    EXPECT_EQ(spokenTexts(w.character).value(0), second);
}

// No question when the file has changed since (its size or only its time), for pasted
// text, or after a No, which leaves the place for another time. A paste leaves the file
// like opening another.
TEST_F(FilePlaces, TheQuestionComesOnlyForTheSameFileUnchanged)
{
    readIntoBlockTwo();
    F1_Click(w.ctx); // the paste leaves the book
    EXPECT_TRUE(w.dialogs.questions.isEmpty());

    w.dialogs.answers = {false};
    ASSERT_TRUE(openFile(w.ctx, bookPath));
    EXPECT_EQ(w.dialogs.questions.size(), 1);
    EXPECT_EQ(st.blockIndex, 0); // No: the first block, as always
    EXPECT_EQ(st.readStart, 0);
    ASSERT_TRUE(openFile(w.ctx, otherPath));
    ASSERT_TRUE(openFile(w.ctx, bookPath));
    EXPECT_EQ(w.dialogs.questions.size(), 2); // asked again

    QFile touched(bookPath);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    touched.close();
    ASSERT_TRUE(openFile(w.ctx, otherPath));
    ASSERT_TRUE(openFile(w.ctx, bookPath));
    EXPECT_EQ(w.dialogs.questions.size(), 2); // the same size, another time
    EXPECT_EQ(st.blockIndex, 0);

    readIntoBlockTwo();
    ASSERT_TRUE(openFile(w.ctx, otherPath));
    write(bookPath, book() + "Plia linio.\r\n");
    ASSERT_TRUE(openFile(w.ctx, bookPath));
    EXPECT_EQ(w.dialogs.questions.size(), 2); // another size
}

// The place kept every minute while reading: a program killed outright (nothing stored at
// its end) leaves the place of its last minute, and a place that has not moved is not
// written again.
TEST_F(FilePlaces, ThePlaceKeptWhileReadingOutlivesAKilledProgram)
{
    const auto [second, at] = readIntoBlockTwo();
    keepPlace(w.ctx);
    PlaceFile nextRun(places.path());
    const std::optional<FilePlace> kept = nextRun.find(QFileInfo(bookPath).absoluteFilePath());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->block, 1);
    EXPECT_EQ(kept->start, at);

    ASSERT_TRUE(QFile::remove(places.path()));
    keepPlace(w.ctx);
    EXPECT_FALSE(QFile::exists(places.path()));
}
