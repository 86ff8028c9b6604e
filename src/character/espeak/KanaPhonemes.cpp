#include "character/espeak/KanaPhonemes.h"

#include "base/RuleTable.h"

#include <QRegularExpression>

#include <array>

namespace {

constexpr QChar longVowelMark = u'ー';

// Kana -> mnemonics of espeak-ng's Japanese voice.
// A small ッ doubles the consonant after it, but before p the voice says [h] ("ハッパ" as
// [hähpä]), before the z and dʑ of ザ-row and ジャ-row kana [s] and [ɕ], and before ç [h].
inline constexpr RuleTable geminateTriples(std::array<Rule, 11>{{
    {u"ッピャ", u"pp_ja"},     {u"ッピュ", u"pp_ju"},     {u"ッピョ", u"pp_jo"},     {u"ッピェ", u"pp_je"},
    {u"ッジャ", u"dd_z\\a"}, {u"ッジュ", u"dd_z\\u"}, {u"ッジョ", u"dd_z\\o"}, {u"ッジェ", u"dd_z\\e"},
    {u"ッヒャ", u"CCa"},       {u"ッヒュ", u"CCu"},       {u"ッヒョ", u"CCo"},
}});
static_assert(geminateTriples.isSound());

inline constexpr RuleTable geminatePairs(std::array<Rule, 10>{{
    {u"ッパ", u"ppa"},  {u"ッピ", u"ppi"},  {u"ッペ", u"ppe"},  {u"ッポ", u"ppo"},  {u"ッジ", u"dd_z\\i"},
    {u"ッザ", u"ddza"}, {u"ッズ", u"ddzu"}, {u"ッゼ", u"ddze"}, {u"ッゾ", u"ddzo"}, {u"ッヒ", u"CCi"},
}});
static_assert(geminatePairs.isSound());

inline constexpr RuleTable misreadPairs(std::array<Rule, 25>{{
    {u"ヴァ", u"va"},     {u"ヴィ", u"vi"},     {u"ヴェ", u"ve"},      {u"ヴォ", u"vo"},    {u"ヴュ", u"v_ju"},
    {u"ヴョ", u"v_jo"},   {u"ウィ", u"wi"},     {u"ウェ", u"we"},      {u"ウォ", u"wo"},    {u"ウゥ", u"wu"},
    {u"キェ", u"k_je"},   {u"ギェ", u"g_je"},   {u"ニェ", u"n_je"},    {u"ヒェ", u"Ce"},  {u"ビェ", u"b_je"},
    {u"ピェ", u"p_je"},   {u"ミェ", u"m_je"},   {u"リェ", u"r`_je"},   {u"ヂェ", u"d_z\\e"}, {u"シィ", u"s\\i"},
    {u"リャ", u"r`_ja"},  {u"リュ", u"r`_ju"},  {u"リョ", u"r`_jo"},   {u"ツィ", u"t_si"},
    {u"イ゛", u"ji"}, // the transcription's "ji": a voicing mark that no kana takes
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

// A misread kana after a small ッ: its first consonant doubled ("k_je" -> "kk_je").
QString doubled(QStringView mnemonic)
{
    const qsizetype consonant = mnemonic.size() > 1 && mnemonic.at(1) == u'\\' ? 2 : 1;
    return mnemonic.left(consonant).toString() + mnemonic.toString();
}

bool geminateAt(QStringView kana, qsizetype i)
{
    return longestMatch(kana.mid(i), geminateTriples, geminatePairs) != nullptr;
}

// The rule for the kana at `i`, with a ッ before a misread kana taken in; `length` is how
// many kana it covers and `mnemonic` its sounds.
bool misreadAt(QStringView kana, qsizetype i, qsizetype& length, QString& mnemonic)
{
    const QStringView rest = kana.mid(i);
    if (const Rule* rule = longestMatch(rest, geminateTriples, geminatePairs)) {
        length = qsizetype(rule->key.size());
        mnemonic = toView(rule->value).toString();
        return true;
    }
    const bool geminate = rest.startsWith(u'ッ');
    if (const Rule* rule = longestMatch(rest.mid(geminate ? 1 : 0), misreadPairs, misreadSingles)) {
        length = qsizetype(rule->key.size()) + (geminate ? 1 : 0);
        mnemonic = geminate ? doubled(toView(rule->value)) : toView(rule->value).toString();
        return true;
    }
    return false;
}

bool isWordKana(QChar c)
{
    return (c.unicode() >= 0x3041 && c.unicode() <= 0x30FF && c != u'・') || c == u'゛';
}

qsizetype wordEnd(QStringView kana, qsizetype start)
{
    qsizetype end = start;
    while (end < kana.size() && isWordKana(kana.at(end)))
        ++end;
    return end;
}

// True when the word holds a geminate the voice misreads and no other misread kana.
bool onlyGeminatesMisread(QStringView word)
{
    bool geminate = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        qsizetype length = 0;
        QString mnemonic;
        if (lengthenedVowelAt(word, i))
            return false;
        if (geminateAt(word, i))
            geminate = true;
        else if (misreadAt(word, i, length, mnemonic))
            return false;
    }
    return geminate;
}

// The whole word as phoneme input from the voice's own mnemonics; empty when that
// cannot be.
QString wholeWord(QStringView word, const KanaPhonemes::VoiceMnemonics& voiceMnemonics)
{
    if (!voiceMnemonics || !onlyGeminatesMisread(word))
        return {};
    const QString doubled = KanaPhonemes::doubledConsonants(voiceMnemonics(word.toString()));
    return doubled.isEmpty() ? QString() : QStringLiteral("[[") + doubled + QStringLiteral("]]");
}

} // namespace

QString KanaPhonemes::doubledConsonants(const QString& mnemonics)
{
    // The stress mark may stand between the two: s\ihp'ai.
    static const std::array<std::pair<QRegularExpression, QString>, 4> doublings = {{
        {QRegularExpression(QStringLiteral(R"(h(['",]?)p)")), QStringLiteral(R"(p\1p)")},
        {QRegularExpression(QStringLiteral(R"(h(['",]?)C)")), QStringLiteral(R"(C\1C)")},
        {QRegularExpression(QStringLiteral(R"(s\\(['",]?)d_z\\)")), QStringLiteral(R"(d\1d_z\)")},
        {QRegularExpression(QStringLiteral(R"(s(['",]?)z)")), QStringLiteral(R"(d\1dz)")},
    }};
    if (mnemonics.isEmpty() || mnemonics.contains(u'('))
        return {};
    QString out = mnemonics;
    for (const auto& [misread, doubled] : doublings)
        out.replace(misread, doubled);
    return out == mnemonics ? QString() : out;
}

QString KanaPhonemes::replace(const QString& kana, bool& replaced, const VoiceMnemonics& voiceMnemonics)
{
    replaced = false;
    QString out;
    out.reserve(kana.size());
    qsizetype i = 0;
    while (i < kana.size()) {
        if (i == 0 || !isWordKana(kana.at(i - 1))) {
            const qsizetype end = wordEnd(kana, i);
            if (const QString word = wholeWord(QStringView(kana).mid(i, end - i), voiceMnemonics); !word.isEmpty()) {
                out += word;
                i = end;
                replaced = true;
                continue;
            }
        }
        if (const char* vowel = lengthenedVowelAt(kana, i)) {
            out += QStringLiteral("[['") + QLatin1String(vowel) + QStringLiteral(":]]");
            i += 2;
            replaced = true;
            continue;
        }
        qsizetype length = 0;
        QString mnemonic;
        if (!misreadAt(kana, i, length, mnemonic)) {
            // The text's own brackets must not open phoneme input.
            out += kana.at(i) == u'[' ? QStringLiteral("[ ") : QString(kana.at(i));
            ++i;
            continue;
        }
        i += length;
        bool isLong = false;
        while (i < kana.size() && kana.at(i) == longVowelMark) {
            isLong = true;
            ++i;
        }
        out += QStringLiteral("[[") + (isLong ? QStringLiteral("'") : QString()) + mnemonic
            + (isLong ? QStringLiteral(":") : QString()) + QStringLiteral("]]");
        replaced = true;
    }
    return replaced ? out : kana;
}
