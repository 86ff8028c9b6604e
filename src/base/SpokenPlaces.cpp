#include "base/SpokenPlaces.h"

#include <algorithm>
#include <utility>

namespace {

const QString sentenceMarks = QStringLiteral(u".!?。！？");

// The shown part of a map tag starts after `="` that follows the spoken part.
QString mapShown(const QString& utterance, qsizetype tag)
{
    const qsizetype spokenEnd = utterance.indexOf(u'"', tag + 6);
    if (spokenEnd < 0 || utterance.mid(spokenEnd, 3) != u"\"=\"")
        return {};
    const qsizetype from = spokenEnd + 3;
    const qsizetype end = utterance.indexOf(QLatin1StringView("\"\\"), from);
    return utterance.mid(from, end < 0 ? -1 : end - from);
}

// Drops the speed and pitch tags (\Spd=n\, \Pit=n\) the command routine puts in front.
QString withoutLeadingTags(QString text)
{
    for (;;) {
        const QString t = text.trimmed();
        if (!(t.startsWith(QLatin1StringView("\\Spd="), Qt::CaseInsensitive)
              || t.startsWith(QLatin1StringView("\\Pit="), Qt::CaseInsensitive)))
            return t;
        const qsizetype close = t.indexOf(u'\\', 1);
        if (close < 0)
            return t;
        text = t.mid(close + 1);
    }
}

} // namespace

QString shownText(const QString& utterance)
{
    const QString text = withoutLeadingTags(utterance);
    const qsizetype tag = text.indexOf(QLatin1StringView("\\map=\""), 0, Qt::CaseInsensitive);
    return tag >= 0 ? mapShown(text, tag) : text;
}

void SpokenPlaces::readFrom(int offset, const QString& text)
{
    readFrom(offset, text, text, {});
}

void SpokenPlaces::readFrom(int offset, const QString& boxText, const QString& readText, AddedUnits added)
{
    offset_ = offset;
    text_ = readText;
    boxText_ = boxText;
    added_ = std::move(added);
    from_ = 0;
}

// The place in the text box of the readers' text from `at` on.
SpokenPlaces::Range SpokenPlaces::placeOf(qsizetype at, qsizetype length) const
{
    const qsizetype start = positionBeforeNotation(added_, at);
    const qsizetype end = positionBeforeNotation(added_, at + length);
    return {offset_ + int(start), int(end - start), boxText_.mid(start, end - start)};
}

void SpokenPlaces::sent(const QString& utterance)
{
    const QString shown = shownText(utterance).trimmed();
    Range place;
    if (!shown.isEmpty() && !text_.isEmpty()) {
        // The whole shown text, or else its first words: a reader may have cleaned the rest.
        for (const qsizetype length : {shown.size(), std::min<qsizetype>(shown.size(), 12)}) {
            const qsizetype at = text_.indexOf(QStringView(shown).left(length), from_);
            if (at >= 0) {
                int found = int(std::min(shown.size(), text_.size() - at));
                // A reader that drops the sentence's closing mark still said the sentence.
                while (at + found < text_.size() && sentenceMarks.contains(text_.at(at + found)))
                    ++found;
                place = placeOf(at, found);
                from_ = int(at + length);
                break;
            }
        }
    }
    queue_.push_back({utterance, place});
}

SpokenPlaces::Range SpokenPlaces::heard(const QString& utterance)
{
    now_ = {};
    if (utterance.isEmpty())
        return now_;
    const auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Sent& s) { return s.utterance == utterance; });
    if (it == queue_.end())
        return now_; // something said outside a reading: the greeting, "最後です。"
    now_ = it->place;
    queue_.erase(queue_.begin(), it + 1);
    return now_;
}

void SpokenPlaces::stopped()
{
    if (now_.valid())
        stoppedAt_ = now_;
    now_ = {};
    queue_.clear();
}
