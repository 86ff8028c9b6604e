/*
 * Scores how alike two espeak-ng IPA strings are, and counts the marked sounds in one.
 * withoutMarks() removes the stress marks, length marks, blanks and separators. folded() then maps
 * each remaining character through the fold table. distance() compares two folded strings, and
 * soundCounts() works on the unfolded but unmarked text, so it still tells ɪ from j.
 */
#include "support/IpaCompare.h"

#include "support/IpaStress.h"

#include <QList>

#include <algorithm>

namespace {

constexpr QStringView dropped = u"ˈˌːˑ -_|";

struct Fold {
    char16_t from;
    char16_t to;
};
constexpr std::array<Fold, 8> folds = {{
    {u'ʊ', u'u'}, {u'ɛ', u'e'}, {u'ɔ', u'o'}, {u'ɾ', u'r'}, {u'ŋ', u'n'}, {u'ɡ', u'g'}, {u'j', u'i'}, {u'ɪ', u'i'},
}};

QChar foldedChar(QChar c)
{
    for (const Fold& f : folds) {
        if (f.from == c.unicode())
            return QChar(f.to);
    }
    return c;
}

QString withoutMarks(const QString& ipa)
{
    QString out;
    for (QChar c : ipa) {
        if (!dropped.contains(c))
            out += c;
    }
    return out;
}

} // namespace

QString IpaCompare::folded(const QString& ipa)
{
    QString out = withoutMarks(ipa);
    for (QChar& c : out)
        c = foldedChar(c);
    return out;
}

double IpaCompare::distance(const QString& a, const QString& b)
{
    const QString x = folded(a);
    const QString y = folded(b);
    const qsizetype longer = std::max(x.size(), y.size());
    // Both strings empty after folding gives 0 instead of dividing by zero.
    if (longer == 0)
        return 0.0;
    // One-row edit distance: row[j] holds the cost for y's first j characters, and diagonal keeps
    // the old row[j-1]. For example, "kasa" against "kaza" costs 1, which gives 1/4 = 0.25.
    QList<qsizetype> row(y.size() + 1);
    for (qsizetype j = 0; j <= y.size(); ++j)
        row[j] = j;
    for (qsizetype i = 1; i <= x.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const qsizetype above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x.at(i - 1) == y.at(j - 1) ? 0 : 1)});
            diagonal = above;
        }
    }
    return double(row[y.size()]) / double(longer);
}

IpaCompare::SoundCounts IpaCompare::soundCounts(const QString& ipa)
{
    const QString s = withoutMarks(ipa);
    SoundCounts counts{};
    for (qsizetype i = 0; i < s.size();) {
        QString sound = s.mid(i, 2);
        // The affricates are taken whole, so "tʃao" counts one tʃ and no separate ʃ.
        if (sound != u"ts" && sound != u"tʃ" && sound != u"dʒ" && sound != u"dz")
            sound = s.mid(i, 1);
        i += sound.size();
        // i already points past the sound here, so s.at(i) is the next character.
        if (sound == u"ɪ" && i < s.size() && IpaStress::isVowelLetter(s.at(i)))
            sound = QStringLiteral("j");
        if (sound == u"x")
            sound = QStringLiteral("h");
        for (std::size_t k = 0; k < markedSounds.size(); ++k) {
            if (sound == QStringView(markedSounds[k]))
                ++counts[k];
        }
    }
    return counts;
}
