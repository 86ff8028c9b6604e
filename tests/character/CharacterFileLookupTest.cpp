/*
 * Tests how a character file name becomes a list of places to try and how the first existing one
 * is read. A relative name is looked for in the installed share/liravo folder, then beside the
 * program, then as given, and an absolute path is tried alone. Each test builds its own temporary
 * installation tree. A failure must name every place with its reason and reach standard error as a
 * single line.
 */
#include "character/CharacterFileLookup.h"
#include "character/SpeechCharacter.h"
#include "character/ToneEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// An installed program (<root>/bin) with its shared data (<root>/share/liravo).
struct Installation {
    QTemporaryDir root;
    // Members are initialised in declaration order, so root exists before these paths are taken
    // from it.
    QString bin = root.filePath(QStringLiteral("bin"));
    QString share = root.filePath(QStringLiteral("share/liravo"));

    Installation()
    {
        QDir().mkpath(bin);
        QDir().mkpath(share);
    }
    // Write errors are ignored; the tests check what a later read finds.
    static void write(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
    }
};

} // namespace

TEST(CharacterFileLookup, InstalledDataFirstThenBesideTheProgramThenAsGiven)
{
    Installation at;
    EXPECT_EQ(CharacterFileLookup::places(QStringLiteral("papago.chr"), at.bin),
              (QStringList{at.share + "/papago.chr", at.bin + "/papago.chr", "papago.chr"}));
    EXPECT_EQ(CharacterFileLookup::places(QStringLiteral("/opt/x/papago.chr"), at.bin),
              QStringList{"/opt/x/papago.chr"});

    // Only the copy beside the program exists at first, so it is read; once the installed copy is
    // written, the installed copy wins.
    Installation::write(at.bin + "/papago.chr", "name = Built\n");
    CharacterProfile profile;
    QString why;
    ASSERT_TRUE(CharacterFileLookup::read(QStringLiteral("papago.chr"), at.bin, profile, why)) << why.toStdString();
    EXPECT_EQ(profile.name, QStringLiteral("Built"));
    Installation::write(at.share + "/papago.chr", "name = Installed\n");
    ASSERT_TRUE(CharacterFileLookup::read(QStringLiteral("papago.chr"), at.bin, profile, why));
    EXPECT_EQ(profile.name, QStringLiteral("Installed"));
}

TEST(CharacterFileLookup, AFailureNamesEveryPlaceTriedAndWhy)
{
    Installation at;
    CharacterProfile profile;
    QString why;
    EXPECT_FALSE(CharacterFileLookup::read(QStringLiteral("missing.chr"), at.bin, profile, why));
    // Places appear in lookup order, separated by "; ", each followed by its reason.
    EXPECT_EQ(why, QStringLiteral("looked for missing.chr at %1/missing.chr: no such file; %2/missing.chr: no such file; "
                                  "missing.chr: no such file")
                       .arg(at.share, at.bin));

    // The first file found is the one: a broken installed file is reported, not passed over.
    Installation::write(at.share + "/broken.chr", "balloon.width = 300\n");
    Installation::write(at.bin + "/broken.chr", "name = Built\n");
    // The broken installed file is found first and its error is returned, even though the copy
    // beside the program is valid.
    EXPECT_FALSE(CharacterFileLookup::read(QStringLiteral("broken.chr"), at.bin, profile, why));
    EXPECT_TRUE(why.endsWith(at.share + "/broken.chr: not a character file (no name line)")) << why.toStdString();
}

TEST(CharacterFileLookup, WhatIsNotASmallRegularFileFailsAtOnce)
{
    Installation at;
    const QString fifo = at.share + "/fifo.chr";
    // A named pipe sits in the first place looked at; reading from it would wait for a writer, so
    // it must be refused because of its type.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(at.share + "/folder.chr");
    // Just over 100 KiB: a valid name line followed by filler, so only its size can refuse it.
    Installation::write(at.share + "/huge.chr", "name = Huge\n" + QByteArray(100 * 1024, '#'));
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case c : {Case{"fifo.chr", "not a regular file"}, Case{"folder.chr", "not a regular file"},
                         Case{"huge.chr", "too large for a character file"}}) {
        CharacterProfile profile;
        QString why;
        EXPECT_FALSE(CharacterFileLookup::read(QString::fromLatin1(c.file), at.bin, profile, why)) << c.file;
        EXPECT_TRUE(why.contains(QLatin1StringView(c.reason))) << why.toStdString();
    }
    CharacterProfile profile;
    QString why;
    // /dev/zero is a device whose reads never end, so the profile reader must refuse it because of
    // its type.
    EXPECT_FALSE(CharacterProfile::read(QStringLiteral("/dev/zero"), profile, why));
    EXPECT_TRUE(why.contains(QStringLiteral("not a regular file"))) << why.toStdString();
}

TEST(CharacterFileLookup, AFailedLoadSaysOnStandardErrorWhereItLooked)
{
    ToneEngine engine;
    CountingSink sink;
    SpeechCharacter character(engine, sink);
    testing::internal::CaptureStderr();
    const CharacterResult result = character.load(QStringLiteral("Papago"), QStringLiteral("no-such-character.chr"));
    const QString stderrText = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(result.kind, CharacterResult::OtherError);
    // The character looks beside the running program, so the expected places come from the test
    // binary's folder.
    const QString program = QCoreApplication::applicationDirPath();
    for (const QString& place : CharacterFileLookup::places(QStringLiteral("no-such-character.chr"), program))
        EXPECT_TRUE(stderrText.contains(place + QStringLiteral(": no such file"))) << stderrText.toStdString();
    EXPECT_TRUE(stderrText.startsWith(QStringLiteral("liravo: Cannot load the character Papago: looked for")));
    // The whole report, every place included, fits on one line.
    EXPECT_EQ(stderrText.count(u'\n'), 1);
}
