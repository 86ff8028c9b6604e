#include "base/Ini.h"
#include "base/Settings.h"
#include "platform/IniSettingsFile.h"
#include "support/Fakes.h"
#include "support/StandardErrorCapture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The settings table against the settings file as other versions of the program write
// and read it: every key spelled as stored, numbers with their leading blank, in the
// table's order, and each key's values exactly from its low to its high end.
TEST(SettingsTable, EveryStoredSettingHasTheFilesKeyDefaultAndRange)
{
    QTemporaryDir dir;
    IniSettingsFile file(dir.filePath(QStringLiteral("liravo.ini")));
    Context ctx;
    ctx.settings = &file;
    for (const Setting& setting : settingsTable) {
        if (setting.stored()) {
            ASSERT_TRUE(writeIniNum(ctx, setting.keyText(), setting.defaultValue));
        }
    }
    QFile stored(file.path());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(stored.readAll()),
              QStringLiteral(u"[LIRAVO]\n言語= 0\n文字数= 2000\nspeed= 0\npit= 0\nspeedj= 0\npitj= 0\n"
                             u"PEEDY= 0\nKAISI= 0\ngxis= 1\nESC= 0\n区切= 0\nmesflg= 1\nkanjiyomi= 0\n区切次= 0\nhyouji= 1\n"
                             u"screenreader= 0\n"));

    const struct {
        const char16_t* key;
        int low;
        int high;
    } ranges[] = {
        {u"言語", 0, 10}, {u"文字数", 500, 5000}, {u"speed", 0, 11}, {u"pit", 0, 6}, {u"speedj", 0, 11},
        {u"pitj", 0, 6},  {u"PEEDY", 0, 1},       {u"KAISI", 0, 1}, {u"gxis", 0, 1}, {u"ESC", 0, 1},
        {u"区切", 0, 1},  {u"mesflg", 0, 2},      {u"kanjiyomi", 0, 1}, {u"区切次", 0, 1}, {u"hyouji", 0, 1},
        {u"screenreader", 0, 2},
    };
    StandardErrorCapture quiet; // the values beyond each end say so
    for (const auto& r : ranges) {
        const QString key = QString::fromUtf16(r.key);
        SCOPED_TRACE(key.toStdString());
        const Setting* setting = settingOf(r.key);
        ASSERT_NE(setting, nullptr);
        for (int value : {r.low, r.high}) {
            ASSERT_TRUE(writeIniNum(ctx, key, value));
            EXPECT_EQ(readIniNumber(ctx, r.key), value);
        }
        for (int beyond : {r.low - 1, r.high + 1}) {
            ASSERT_TRUE(writeIniNum(ctx, key, beyond));
            EXPECT_EQ(readIniNumber(ctx, r.key), setting->defaultValue);
        }
    }
}
