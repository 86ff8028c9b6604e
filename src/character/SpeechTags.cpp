#include "character/SpeechTags.h"

#include <algorithm>

namespace {

constexpr int minSpeed = 60;
constexpr int maxSpeed = 450;
constexpr int minPitch = 100;
constexpr int maxPitch = 250;

bool nameAt(const QString& text, qsizetype at, QLatin1StringView name)
{
    return QStringView(text).mid(at, name.size()).compare(name, Qt::CaseInsensitive) == 0;
}

int within(int value, int low, int high)
{
    return value == 0 ? 0 : std::clamp(value, low, high);
}

} // namespace

TaggedUtterance SpeechTags::parse(const QString& text)
{
    TaggedUtterance result;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'\\') {
            result.spoken += c;
            result.shown += c;
            ++i;
            continue;
        }
        int value = 0;
        QString spoken;
        QString shown;
        qsizetype end = -1;
        if (nameAt(text, i + 1, QLatin1StringView("Spd=")) && (end = readNumberTag(text, i + 5, value)) > 0) {
            result.prosody.wordsPerMinute = within(value, minSpeed, maxSpeed);
        } else if (nameAt(text, i + 1, QLatin1StringView("Pit=")) && (end = readNumberTag(text, i + 5, value)) > 0) {
            result.prosody.pitchHz = within(value, minPitch, maxPitch);
        } else if (nameAt(text, i + 1, QLatin1StringView("Map=")) && (end = readMapTag(text, i + 5, spoken, shown)) > 0) {
            result.spoken += spoken;
            result.shown += shown;
        } else {
            // Not a tag: the backslash is text like any other character.
            result.spoken += c;
            result.shown += c;
            ++i;
            continue;
        }
        i = end;
    }
    return result;
}

// Digits from `at` up to a closing backslash; returns the position after it, or -1.
qsizetype SpeechTags::readNumberTag(const QString& text, qsizetype at, int& value)
{
    qsizetype i = at;
    qint64 number = 0;
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        number = std::min<qint64>(number * 10 + text.at(i).digitValue(), 1'000'000);
        ++i;
    }
    if (i == at || i >= text.size() || text.at(i) != u'\\')
        return -1;
    value = int(number);
    return i + 1;
}

// "spoken"="shown"\ from `at`; returns the position after the closing backslash, or -1.
// The spoken text ends at the first "=" between quotes, the shown text at the first
// quote followed by a backslash, so a lone quote inside either text is allowed.
qsizetype SpeechTags::readMapTag(const QString& text, qsizetype at, QString& spoken, QString& shown)
{
    if (at >= text.size() || text.at(at) != u'"')
        return -1;
    const qsizetype middle = text.indexOf(QLatin1StringView("\"=\""), at + 1);
    if (middle < 0)
        return -1;
    const qsizetype close = text.indexOf(QLatin1StringView("\"\\"), middle + 3);
    if (close < 0)
        return -1;
    spoken = text.mid(at + 1, middle - at - 1);
    shown = text.mid(middle + 3, close - middle - 3);
    return close + 2;
}
