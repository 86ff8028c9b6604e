/*
 * Exercises writeIniNum, writeIni, readIni and readIniNumber. Numbers reach the file under
 * [LIRAVO] with a leading blank, in the order written, and text is written as given. A stored
 * value that is not a number, or lies beyond its key's range, reads as that key's default and
 * writes one line to standard error naming the key and value. Format checks use a real
 * IniSettingsFile in a temporary folder; the others use FakeWorld's settings map.
 */
#include "base/Ini.h"
#include "support/Fakes.h"
#include "support/StandardErrorCapture.h"
#include "platform/IniSettingsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Ini, NumbersAreStoredWithTheirLeadingBlankAndTextPlain)
{
    QTemporaryDir dir;
    IniSettingsFile file(dir.filePath(QStringLiteral("liravo.ini")));
    Context ctx;
    ctx.settings = &file;
    EXPECT_TRUE(writeIniNum(ctx, QStringLiteral("speed"), 2));
    EXPECT_TRUE(writeIniNum(ctx, QStringLiteral(u"文字数"), 5000));
    EXPECT_TRUE(writeIni(ctx, QStringLiteral("zenkai"), QStringLiteral("/srv/texts")));
    QFile f(file.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is UTF-8, so Japanese keys such as 文字数 are written as they are.
    EXPECT_EQ(f.readAll(), QStringLiteral(u"[LIRAVO]\nspeed= 2\n文字数= 5000\nzenkai=/srv/texts\n").toUtf8());
    EXPECT_EQ(readIniNumber(ctx, u"speed"), 2);
    EXPECT_EQ(readIniNumber(ctx, u"文字数"), 5000);
}

TEST(Ini, UnusableNumbersGiveTheKeysDefault)
{
    struct Case {
        const char16_t* key;
        const char16_t* stored;
        int expected;
    };
    // Examples: speed accepts 11 but gives 0 for 12. 文字数 gives its default 2000 for 400 yet keeps
    // 1500. "2000x" reads as the default, which happens to equal it. 99999999999 overflows int and
    // gives 0.
    const Case cases[] = {
        {u"speed", u"3", 3},        {u"speed", u" 3", 3},       {u"speed", u"11", 11},
        {u"speed", u"12", 0},
        {u"speed", u"-1", 0},       {u"speed", u"fast", 0},     {u"speed", u"", 0},
        {u"pit", u"7", 0},          {u"pitj", u"6", 6},         {u"文字数", u"400", 2000},
        {u"文字数", u"1500", 1500}, {u"文字数", u"2000x", 2000}, {u"言語", u"10", 10},
        {u"言語", u"11", 0},        {u"gxis", u"2", 1},          {u"gxis", u"0", 0},
        {u"mesflg", u"2", 2},       {u"mesflg", u"3", 1},        {u"PEEDY", u"99999999999", 0},
    };
    StandardErrorCapture quiet; // each unusable value says so; the next test reads those lines
    for (const Case& c : cases) {
        // A fresh FakeWorld per case keeps one case's stored value from leaking into the next.
        FakeWorld w;
        const QString key = QString::fromUtf16(c.key);
        w.settings.values[key] = QString::fromUtf16(c.stored);
        EXPECT_EQ(readIniNumber(w.ctx, c.key), c.expected) << key.toStdString() << "=" << w.settings.values[key].toStdString();
    }
    // A key that is absent reads as its default without any stored value.
    FakeWorld empty;
    EXPECT_EQ(readIniNumber(empty.ctx, u"文字数"), 2000);
    EXPECT_EQ(readIniNumber(empty.ctx, u"mesflg"), 1);
}

TEST(Ini, WithoutASettingsFileReadsGiveDefaultsAndWritesFail)
{
    Context ctx;
    // With no settings file, readIni returns the default it is given and writeIniNum reports
    // failure.
    EXPECT_EQ(readIni(ctx, QStringLiteral("zenkai"), QStringLiteral("/opt")), QStringLiteral("/opt"));
    EXPECT_FALSE(writeIniNum(ctx, QStringLiteral("speed"), 1));
}

TEST(Ini, UnusableStoredNumberSaysSoInOneLineNamingKeyAndValue)
{
    struct Case {
        const char16_t* key;
        const char16_t* stored;
        const char16_t* line; // "" when nothing is to be said
    };
    const Case cases[] = {
        {u"文字数", u" 400", u"liravo: the setting 文字数= 400 cannot be used; the default 2000 is used instead\n"},
        {u"speed", u"fast", u"liravo: the setting speed=fast cannot be used; the default 0 is used instead\n"},
        {u"gxis", u"", u"liravo: the setting gxis= cannot be used; the default 1 is used instead\n"},
        {u"pit", u"%1\x1b[2J", u"liravo: the setting pit=%1?[2J cannot be used; the default 0 is used instead\n"},
        {u"speed", u" 3", u""},
        {u"mesflg", u"2", u""},
    };
    for (const Case& c : cases) {
        FakeWorld w;
        w.settings.values[QString::fromUtf16(c.key)] = QString::fromUtf16(c.stored);
        StandardErrorCapture err;
        readIniNumber(w.ctx, c.key);
        EXPECT_EQ(err.text(), QString::fromUtf16(c.line));
    }
    FakeWorld missing; // a key that is not there is no mistake
    StandardErrorCapture err;
    EXPECT_EQ(readIniNumber(missing.ctx, u"文字数"), 2000);
    EXPECT_EQ(err.text(), QString());
}

TEST(Ini, LongUnusableValueIsNamedByItsStart)
{
    FakeWorld w;
    w.settings.values[QStringLiteral("ESC")] = QString(500, QLatin1Char('9'));
    StandardErrorCapture err;
    EXPECT_EQ(readIniNumber(w.ctx, u"ESC"), 0);
    // Only the first 60 characters of the 500 are named, followed by "...".
    EXPECT_EQ(err.text(), QStringLiteral("liravo: the setting ESC=%1... cannot be used; the default 0 is used instead\n")
                              .arg(QString(60, QLatin1Char('9'))));
}
