#include "base/Ini.h"
#include "support/Fakes.h"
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
    const Case cases[] = {
        {u"speed", u"3", 3},        {u"speed", u" 3", 3},       {u"speed", u"9", 0},
        {u"speed", u"-1", 0},       {u"speed", u"fast", 0},     {u"speed", u"", 0},
        {u"pit", u"7", 0},          {u"pitj", u"6", 6},         {u"文字数", u"400", 2000},
        {u"文字数", u"1500", 1500}, {u"文字数", u"2000x", 2000}, {u"言語", u"10", 10},
        {u"言語", u"11", 0},        {u"gxis", u"2", 1},          {u"gxis", u"0", 0},
        {u"mesflg", u"2", 2},       {u"mesflg", u"3", 1},        {u"PEEDY", u"99999999999", 0},
    };
    for (const Case& c : cases) {
        FakeWorld w;
        const QString key = QString::fromUtf16(c.key);
        w.settings.values[key] = QString::fromUtf16(c.stored);
        EXPECT_EQ(readIniNumber(w.ctx, c.key), c.expected) << key.toStdString() << "=" << w.settings.values[key].toStdString();
    }
    FakeWorld empty;
    EXPECT_EQ(readIniNumber(empty.ctx, u"文字数"), 2000);
    EXPECT_EQ(readIniNumber(empty.ctx, u"mesflg"), 1);
}

TEST(Ini, WithoutASettingsFileReadsGiveDefaultsAndWritesFail)
{
    Context ctx;
    EXPECT_EQ(readIni(ctx, QStringLiteral("zenkai"), QStringLiteral("/opt")), QStringLiteral("/opt"));
    EXPECT_FALSE(writeIniNum(ctx, QStringLiteral("speed"), 1));
}
