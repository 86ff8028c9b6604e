#include "base/Ini.h"

#include "base/Context.h"
#include "base/Text.h"
#include "platform/SettingsFile.h"

#include <cstdio>

namespace {

// What a missing key reads as: no line of the file can hold a line break.
const QString missing = QStringLiteral("\n");

// A value is named as it stands in the file, but a line's worth at most, and with
// control characters (a terminal would act on them) shown as "?".
constexpr qsizetype longestShownValue = 60;

QString shownValue(const QString& value)
{
    QString shown = value.left(longestShownValue);
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    if (value.size() > longestShownValue)
        shown += QStringLiteral("...");
    return shown;
}

void sayUnusable(const QString& key, const QString& value, int defaultValue)
{
    const QString line = QStringLiteral("liravo: the setting %1=%2 cannot be used; the default %3 is used instead\n")
                             .arg(key, shownValue(value), QString::number(defaultValue));
    std::fputs(line.toUtf8().constData(), stderr);
}

} // namespace

QString readIni(Context& ctx, const QString& key, const QString& defaultValue)
{
    // The value is not cut at 89 bytes: that was the size of a fixed buffer, and
    // cutting a long or Japanese folder path there broke it in the middle.
    return ctx.settings->read(key, defaultValue);
}

int readIniNumber(Context& ctx, std::u16string_view key)
{
    const Setting* k = settingOf(key);
    Q_ASSERT_X(k, "readIniNumber", "not a stored setting");
    if (!k)
        return 0;
    const QString name = k->keyText();
    const QString stored = readIni(ctx, name, missing);
    if (stored == missing)
        return k->defaultValue;
    bool ok = false;
    const int value = trimBlanks(stored).toInt(&ok);
    if (ok && value >= k->low && value <= k->high)
        return value;
    sayUnusable(name, stored, k->defaultValue);
    return k->defaultValue;
}

bool writeIni(Context& ctx, const QString& key, const QString& text)
{
    return ctx.settings->write(key, text);
}

bool writeIniNum(Context& ctx, const QString& key, int number)
{
    return writeIni(ctx, key, numText(number));
}
