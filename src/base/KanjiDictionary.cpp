/*
 * Reads a KANJIDIC file lazily into a hash from each kanji to its on and kun readings, and turns
 * readings into what the voice says. The constructor only checks that the file opens. entries()
 * runs load() once through call_once; load() decodes the file as EUC-JP, skips comment lines and
 * hands each line to parseLine. spokenReading picks one reading, and spoken() strips the marks,
 * lengthens o-sounds and drops duplicates.
 */
#include "base/KanjiDictionary.h"

#include <QFile>
#include <QStringDecoder>

namespace {

bool isKatakana(QChar c)
{
    return c.unicode() >= 0x30A1 && c.unicode() <= 0x30FC;
}

bool isHiragana(QChar c)
{
    return c.unicode() >= 0x3041 && c.unicode() <= 0x309F;
}

// A field of a line: the kana of a reading may start with "-" (a suffix).
QChar firstKana(QStringView field)
{
    // A lone "-" has no kana after it, so its own first character is tested.
    return field.startsWith(u'-') && field.size() > 1 ? field.at(1) : field.at(0);
}

// An on'yomi's ウ after an o-sound is a long o (キョウ is said kyō), which the voice reads
// only from ー: it says キョウ as [kʲoɯ].
void lengthenO(QString& reading)
{
    static constexpr QStringView oSounds = u"オコゴソゾトドノホボポモヨロョォ";
    // Starts at 1 because the first kana has nothing before it: ショウ becomes ショー, while a ウ at the
    // start stays.
    for (qsizetype i = 1; i < reading.size(); ++i) {
        if (reading.at(i) == u'ウ' && oSounds.contains(reading.at(i - 1)))
            reading[i] = u'ー';
    }
}

// From here on a line holds the readings used in names only ("T1", "T2") or the meanings.
bool endsReadings(QStringView field)
{
    return field.startsWith(u'{') || field == u"T1" || field == u"T2";
}

} // namespace

KanjiDictionary::KanjiDictionary(const QString& path)
    : path_(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        error_ = QStringLiteral("the kanji dictionary %1 cannot be read: %2").arg(path, file.errorString());
}

const QHash<char32_t, KanjiDictionary::Readings>& KanjiDictionary::entries() const
{
    std::call_once(loaded_, [this] { load(); });
    return entries_;
}

void KanjiDictionary::load() const
{
    QFile file(path_);
    // A file that cannot be opened leaves the dictionary empty; the constructor has already
    // recorded why.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringDecoder decoder("EUC-JP");
    const QString text = decoder.decode(file.readAll());
    for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(u'#'))
            parseLine(line);
    }
}

const KanjiDictionary& KanjiDictionary::installed()
{
    static const KanjiDictionary dictionary(QString::fromLatin1(installedPath));
    return dictionary;
}

void KanjiDictionary::parseLine(QStringView line) const
{
    const QList<QStringView> fields = line.split(u' ', Qt::SkipEmptyParts);
    if (fields.isEmpty())
        return;
    const QList<uint> kanji = fields.at(0).toUcs4();
    // A first field of more than one code point is not a single kanji, and the line is dropped;
    // toUcs4 keeps a kanji outside the BMP as one.
    if (kanji.size() != 1)
        return;
    Readings readings;
    for (qsizetype i = 1; i < fields.size() && !endsReadings(fields.at(i)); ++i) {
        const QStringView field = fields.at(i);
        const QChar kana = firstKana(field);
        if (isKatakana(kana))
            readings.on.append(field.toString());
        else if (isHiragana(kana))
            readings.kun.append(field.toString());
    }
    if (!readings.isEmpty())
        entries_.insert(char32_t(kanji.at(0)), readings);
}

KanjiDictionary::Readings KanjiDictionary::readingsOf(char32_t kanji) const
{
    return entries().value(kanji);
}

QString KanjiDictionary::spokenReading(char32_t kanji) const
{
    const Readings readings = readingsOf(kanji);
    if (!readings.on.isEmpty())
        return spoken(readings.on.mid(0, 1)).value(0);
    if (!readings.kun.isEmpty())
        return spoken({readings.kun.at(0).section(u'.', 0, 0)}).value(0);
    return {};
}

QStringList KanjiDictionary::spoken(const QStringList& readings)
{
    QStringList said;
    for (QString reading : readings) {
        reading.remove(u'.').remove(u'-');
        lengthenO(reading);
        if (!reading.isEmpty() && !said.contains(reading))
            said.append(reading);
    }
    return said;
}
