// "音声ファイルに保存(&W)..." as the user meets it: the save chooser, a progress dialog
// that a screen reader follows and that leaves the window free to read aloud, a message
// at the end, and no file left behind by a cancelled or failed save.

#include "app/qt/LiravoWindow.h"
#include "app/qt/SoundSaveDialog.h"
#include "platform/TextBox.h"
#include "support/Fakes.h"
#include "support/SoundFileRead.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace {

// Esperanto of about `lines` times 60 characters, a minute of speech for every 15 lines.
QString esperanto(int lines)
{
    QString text;
    for (int i = 1; i <= lines; ++i)
        text += QStringLiteral("Linio %1: la knabo iris al la lernejo kun sia hundo.\r\n").arg(i);
    return text;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

struct SoundSaveWindow : ::testing::Test {
    FakeWorld w;
    QTemporaryDir dir;
    std::unique_ptr<LiravoWindow> window;

    SoundSaveWindow()
    {
        w.ctx.textBox = nullptr;
        window = std::make_unique<LiravoWindow>(w.ctx, QStringLiteral("/tmp"));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Chooses `target` in the save chooser and starts the save.
    SoundSaveDialog* save(const QString& target)
    {
        w.dialogs.inputs << target;
        window->action(QStringLiteral("onseiHozon"))->trigger();
        return window->soundSave();
    }

    // Waits for the save to end; true when it saved.
    static bool ended(SoundSaveDialog* dialog)
    {
        QSignalSpy spy(dialog, &SoundSaveDialog::ended);
        if (!spy.wait(120000))
            return false;
        return spy.first().first().toBool();
    }
};

} // namespace

TEST_F(SoundSaveWindow, SavesTheTextBoxWhileTheWindowGoesOnReadingAloud)
{
    QAction* entry = window->action(QStringLiteral("onseiHozon"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral(u"音声ファイルに保存(&W)..."));
    EXPECT_TRUE(entry->isEnabled());
    // With no text there is nothing to save, and no chooser.
    window->textBox().setText(QString());
    entry->trigger();
    EXPECT_EQ(window->soundSave(), nullptr);
    EXPECT_EQ(w.dialogs.messages.last(), QStringLiteral(u"保存する文章がありません。"));
    EXPECT_TRUE(w.dialogs.inputDefaults.isEmpty());

    window->textBox().setText(esperanto(240));
    const QString target = dir.filePath(QStringLiteral("libro.ogg"));
    SoundSaveDialog* dialog = save(target);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(w.dialogs.inputDefaults.last().endsWith(QStringLiteral("/liravo.ogg")));
    EXPECT_EQ(w.dialogs.saveFilters.first(), QStringLiteral("Ogg Vorbis (*.ogg *.oga)"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->progressBar()->accessibleName(), QStringLiteral(u"保存の進み具合"));
    EXPECT_EQ(dialog->progressBar()->focusPolicy(), Qt::TabFocus);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(dialog->progressBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
    ASSERT_NE(bar->valueInterface(), nullptr);
    EXPECT_EQ(bar->valueInterface()->maximumValue().toInt(), dialog->progressBar()->maximum());
    QSignalSpy values(dialog->progressBar(), &QProgressBar::valueChanged);

    // Meanwhile the window reads aloud, and a second save brings this one forward.
    window->textBox().setSelection(0, 0);
    QTest::mouseClick(window->control(QStringLiteral("hen")), Qt::LeftButton);
    EXPECT_FALSE(w.character.calls.filter(QStringLiteral("speak:")).isEmpty());
    entry->trigger();
    EXPECT_EQ(window->soundSave(), dialog);
    EXPECT_EQ(w.dialogs.inputDefaults.size(), 1);

    ASSERT_TRUE(ended(dialog)) << w.dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(values.last().first().toInt(), dialog->progressBar()->maximum());
    EXPECT_TRUE(w.dialogs.messages.last().startsWith(QStringLiteral(u"音声ファイルに保存しました。")));
    EXPECT_EQ(w.character.performed.last(), QStringLiteral("speak 1041:") + w.dialogs.messages.last());
    const SoundFileContents back = readSoundFile(target);
    ASSERT_TRUE(back.opened) << back.error.toStdString();
    EXPECT_EQ(back.channels, 1);
    EXPECT_EQ(back.sampleRate, 22050);
    EXPECT_EQ(back.title, QStringLiteral("libro"));
    EXPECT_GT(back.seconds(), 15 * 60.0);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("libro.ogg")});
    QTest::qWait(0); // the dialog deletes itself
    EXPECT_EQ(window->soundSave(), nullptr);
}

TEST_F(SoundSaveWindow, CancelLeavesNoFileAndTheProgramGoesOn)
{
    window->textBox().setText(esperanto(500));
    SoundSaveDialog* dialog = save(dir.filePath(QStringLiteral("libro.ogg")));
    ASSERT_NE(dialog, nullptr);
    QSignalSpy spy(dialog, &SoundSaveDialog::ended);
    // Cancelled by Esc once some of it has been written.
    for (int i = 0; i < 1200 && dialog->progressBar()->value() == 0 && spy.isEmpty(); ++i)
        QTest::qWait(50);
    ASSERT_GT(dialog->progressBar()->value(), 0);
    ASSERT_TRUE(spy.isEmpty());
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(spy.wait(20000));
    EXPECT_FALSE(spy.first().first().toBool());
    EXPECT_EQ(w.dialogs.messages.last(), QStringLiteral(u"保存を中止しました。ファイルは作られていません。"));
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());

    window->textBox().setText(QStringLiteral("Saluton."));
    SoundSaveDialog* again = save(dir.filePath(QStringLiteral("saluto.flac")));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(ended(again));
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("saluto.flac")});
}

TEST_F(SoundSaveWindow, AMissingFolderOrAFullDiskSaysWhy)
{
    window->textBox().setText(esperanto(120));
    SoundSaveDialog* gone = save(dir.filePath(QStringLiteral("forigita/libro.ogg")));
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(ended(gone));
    EXPECT_TRUE(w.dialogs.messages.last().contains(QStringLiteral(u"保存先のフォルダがありません。")))
        << w.dialogs.messages.last().toStdString();
    // Papago says it too, in the Japanese voice.
    EXPECT_EQ(w.character.performed.last(), QStringLiteral("speak 1041:") + w.dialogs.messages.last());
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());

    // A disk of 100 KB, mounted for this test alone.
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QDir(dir.path()).mkdir(QStringLiteral("disk"));
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=100k") != 0)
        GTEST_SKIP() << "no right to mount a small disk";
    SoundSaveDialog* full = save(disk + QStringLiteral("/libro.ogg"));
    const bool saved = full && ended(full);
    const QStringList left = filesIn(disk);
    ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(w.dialogs.messages.last().contains(QStringLiteral(u"ディスクがいっぱいです。")))
        << w.dialogs.messages.last().toStdString();
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}
