#include "base/Ini.h"

#include "base/Context.h"
#include "base/Text.h"
#include "platform/SettingsFile.h"

QString readIni(Context& ctx, const QString& key, const QString& defaultValue)
{
    // The value is not cut at 89 bytes: that was the size of a fixed buffer, and
    // cutting a long or Japanese folder path there broke it in the middle.
    return ctx.settings ? ctx.settings->read(key, defaultValue) : defaultValue;
}

int readIniNumber(Context& ctx, std::u16string_view key)
{
    for (const NumberKey& k : numberKeys) {
        if (k.key != key)
            continue;
        const QString name = QString::fromUtf16(k.key.data(), k.key.size());
        bool ok = false;
        const int value = trimBlanks(readIni(ctx, name, numText(k.defaultValue))).toInt(&ok);
        return ok && value >= k.low && value <= k.high ? value : k.defaultValue;
    }
    Q_ASSERT_X(false, "readIniNumber", "not a numeric settings key");
    return 0;
}

bool writeIni(Context& ctx, const QString& key, const QString& text)
{
    return ctx.settings && ctx.settings->write(key, text);
}

bool writeIniNum(Context& ctx, const QString& key, int number)
{
    return writeIni(ctx, key, numText(number));
}
