#include "character/espeak/KanaPhonemes.h"

#include "base/RuleTable.h"

#include <array>

namespace {

constexpr QChar longVowelMark = u'ー';

// Kana -> mnemonics of espeak-ng's Japanese voice.
inline constexpr RuleTable misreadPairs(std::array<Rule, 24>{{
    {u"ヴァ", u"va"},     {u"ヴィ", u"vi"},     {u"ヴェ", u"ve"},      {u"ヴォ", u"vo"},    {u"ヴュ", u"v_ju"},
    {u"ヴョ", u"v_jo"},   {u"ウィ", u"wi"},     {u"ウェ", u"we"},      {u"ウォ", u"wo"},    {u"ウゥ", u"wu"},
    {u"キェ", u"k_je"},   {u"ギェ", u"g_je"},   {u"ニェ", u"n_je"},    {u"ヒェ", u"Ce"},  {u"ビェ", u"b_je"},
    {u"ピェ", u"p_je"},   {u"ミェ", u"m_je"},   {u"リェ", u"r`_je"},   {u"ヂェ", u"d_z\\e"}, {u"シィ", u"s\\i"},
    {u"リャ", u"r`_ja"},  {u"リュ", u"r`_ju"},  {u"リョ", u"r`_jo"},   {u"ツィ", u"t_si"},
}});
static_assert(misreadPairs.isSound());

inline constexpr RuleTable misreadSingles(std::array<Rule, 1>{{
    {u"ヴ", u"vu"},
}});
static_assert(misreadSingles.isSound());

// The katakana by vowel, in the order of the mnemonics below.
constexpr std::array<QStringView, 5> vowelRows = {
    u"アカガサザタダナハバパマヤラワァャヮ", u"イキギシジチヂニヒビピミリヰィ", u"ウクグスズツヅヌフブプムユルヴゥュ",
    u"エケゲセゼテデネヘベペメレヱェ",       u"オコゴソゾトドノホボポモヨロヲォョ",
};
constexpr std::array<const char*, 5> vowelMnemonics = {"a", "i", "u", "e", "o"};
constexpr QStringView plainVowels = u"アイウエオ";

int vowelRow(QChar kana)
{
    for (std::size_t row = 0; row < vowelRows.size(); ++row) {
        if (vowelRows[row].contains(kana))
            return int(row);
    }
    return -1;
}

// A vowel kana lengthened after a kana of the same vowel ("ニイー", from -iig-): the voice
// reads the two kana as one long syllable and names the ー left over.
const char* lengthenedVowelAt(QStringView kana, qsizetype i)
{
    if (i == 0 || i + 1 >= kana.size() || kana.at(i + 1) != longVowelMark || !plainVowels.contains(kana.at(i)))
        return nullptr;
    const int row = vowelRow(kana.at(i));
    return row == vowelRow(kana.at(i - 1)) ? vowelMnemonics[std::size_t(row)] : nullptr;
}

} // namespace

QString KanaPhonemes::replace(const QString& kana, bool& replaced)
{
    replaced = false;
    QString out;
    out.reserve(kana.size());
    qsizetype i = 0;
    while (i < kana.size()) {
        if (const char* vowel = lengthenedVowelAt(kana, i)) {
            out += QStringLiteral("[['") + QLatin1String(vowel) + QStringLiteral(":]]");
            i += 2;
            replaced = true;
            continue;
        }
        const Rule* rule = longestMatch(QStringView(kana).mid(i), misreadPairs, misreadSingles);
        if (!rule) {
            // The text's own brackets must not open phoneme input.
            out += kana.at(i) == u'[' ? QStringLiteral("[ ") : QString(kana.at(i));
            ++i;
            continue;
        }
        i += qsizetype(rule->key.size());
        bool isLong = false;
        while (i < kana.size() && kana.at(i) == longVowelMark) {
            isLong = true;
            ++i;
        }
        out += QStringLiteral("[[") + (isLong ? QStringLiteral("'") : QString()) + toView(rule->value).toString()
            + (isLong ? QStringLiteral(":") : QString()) + QStringLiteral("]]");
        replaced = true;
    }
    return replaced ? out : kana;
}
