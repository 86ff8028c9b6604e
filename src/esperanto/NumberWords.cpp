/*
 * Turns single characters and digit strings into the Esperanto words the Italian voice reads.
 * charName looks a character up in a 128-slot table built once from charNameTable. The number
 * functions take their digit and place words from esperantoNumbers, whose words each end in a
 * blank. numberWithSuffix sends whole numbers and ordinals through numberWords to sayNumber, then
 * marks the stress of "esa".
 */
#include "esperanto/NumberWords.h"

#include "base/Text.h"
#include "base/RuleTable.h"

namespace {

// The names of single characters, written in Esperanto; they are respelled for
// the voice wherever a whole piece is converted.
constexpr std::array<Rule, 53> charNameTable = {{
    {u"0", u"nulo"}, {u"1", u"unu"}, {u"2", u"du"}, {u"3", u"tri"}, {u"4", u"kvar"},
    {u"5", u"kvin"}, {u"6", u"ses"}, {u"7", u"sep"}, {u"8", u"ok"},  {u"9", u"nau~"},
    {u"a", u"a"},    {u"e", u"e"},   {u"i", u"i"},   {u"o", u"o"},   {u"u", u"u"},
    {u"b", u"bo"},   {u"c", u"co"},  {u"d", u"do"},  {u"f", u"fo"},  {u"g", u"go"},
    {u"h", u"ho"},   {u"j", u"jo"},  {u"k", u"ko"},  {u"l", u"lo"},  {u"m", u"mo"},
    {u"n", u"no"},   {u"p", u"po"},  {u"r", u"ro"},  {u"s", u"so"},  {u"t", u"to"},
    {u"v", u"vo"},   {u"z", u"zo"},
    {u"q", u"kuo"},  {u"w", u"vavo"}, {u"x", u"ikso"}, {u"y", u"ipsilono"},
    {u"C", u"cyo"},  {u"G", u"gyo"}, {u"H", u"fho"}, {u"J", u"zjo"}, {u"S", u"syo"}, {u"U", u"u"},
    {u":", u"dupunkto"},
    {u"/", u"oblikvo"},
    {u".", u"punkto"},
    {u"~", u"tildo"},
    {u"?", u"demandosigno"},
    {u"=", u"egalo"},
    {u"@", u"heliko"},
    {u"-", u"streketo"},
    {u"_", u"substreko"},
    {u"+", u"pluso"},
    {u"#", u"dieso"},
}};

// Digits and place words as the Italian voice reads them directly.
constexpr NumberNames esperantoNumbers = {
    {u"nulo ", u"unu ", u"du ", u"tri ", u"kvar ", u"kvin ", u"ses ", u"sep ", u"oc ", u"nau "},
    u"dek ", u"zzento ", u"mil "};

// findCharName indexes by key[0] into one slot per code unit, so each key must be one character,
// and unique so that no row overwrites another's slot.
static_assert(keysAreUnique(charNameTable) && keysHaveLength(charNameTable, 1));

const std::u16string_view* findCharName(QChar c)
{
    // A direct table by code unit: naming runs once per character of an address.
    static const std::array<const std::u16string_view*, 128> byCode = [] {
        std::array<const std::u16string_view*, 128> t{};
        for (const Rule& r : charNameTable)
            t[r.key[0]] = &r.value;
        return t;
    }();
    // Every key in charNameTable is ASCII, so a code of 128 or more has no name and gives null.
    return c.unicode() < 128 ? byCode[c.unicode()] : nullptr;
}

QStringView digitWordView(QChar digit)
{
    return isAsciiDigit(digit) ? toView(esperantoNumbers.digits[digit.unicode() - u'0']) : QStringView(u" ");
}

QStringView placeWord(const NumberNames& names, qsizetype digitsFromEnd)
{
    // Only sayNumber calls this, and only for numbers of up to four digits, so 4 is the highest
    // place; place 1, the units, has no word.
    switch (digitsFromEnd) {
    case 4: return toView(names.thousand);
    case 3: return toView(names.hundred);
    case 2: return toView(names.ten);
    default: return {};
    }
}

} // namespace

void sayNumber(QStringView digits, const NumberNames& names, QString& result)
{
    const qsizetype n = digits.size();
    // Five or more digits are read one by one, with every zero said and no place words.
    const bool placed = n <= 4;
    QString words;
    words.reserve(n * 8);
    // 2024 traced: 2 at place 4 gives "du  mil ", 0 is skipped, 2 at place 2 gives "du  dek ", 4
    // gives "kvar  "; trimmed, this is "du  mil du  dek kvar".
    for (qsizetype i = 0; i < n; ++i) {
        const QChar d = digits[i];
        const qsizetype fromEnd = n - i;
        if (d == u'0' && placed)
            continue;
        // A one is dropped only before a place word: in 10 the 1 at place 2 adds just "dek ",
        // while a 1 in the units or in a long number is said.
        if (d != u'1' || fromEnd == 1 || !placed)
            words += isAsciiDigit(d) ? toView(names.digits[d.unicode() - u'0']) : QStringView(u" ");
        if (d != u'0' && d != u'1')
            words += u' ';
        if (placed)
            words += placeWord(names, fromEnd);
    }
    result = trimBlanks(words);
}

bool isNumber(QStringView text)
{
    // Returning false for empty text lets callers that chop off a suffix reject a word that was
    // only the suffix.
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

QString charName(const QString& text)
{
    if (text.size() != 1)
        return text;
    const std::u16string_view* name = findCharName(text.at(0));
    return name ? toView(*name).toString() : text;
}

QString digitWord(QChar digit)
{
    return digitWordView(digit).toString();
}

QString digitWord(const QString& digit)
{
    return digit.size() == 1 ? digitWord(digit.at(0)) : QStringLiteral(" ");
}

void numberWords(const QString& digits, QString& result)
{
    sayNumber(digits, esperantoNumbers, result);
}

bool decimalWords(const QString& word, QString& result)
{
    // A trailing point or comma marks an ordinal ("3."), left to numberWithSuffix; fewer than
    // three characters cannot hold digit, mark and digit.
    if (word.size() < 3 || word.endsWith(u'.') || word.endsWith(u','))
        return false;
    QString built;
    built.reserve(word.size() * 8);
    bool sawMark = false;
    for (const QChar c : word) {
        if (c == u'.') {
            built += QStringLiteral(" punkto , ");
            sawMark = true;
        } else if (c == u',') {
            built += QStringLiteral(" komo , ");
            sawMark = true;
        } else if (isAsciiDigit(c)) {
            // Each digit becomes " word,", so "3.5" gives " tri , punkto ,  kvin ,", with nothing
            // trimmed.
            built += u' ';
            built += digitWordView(c);
            built += u',';
        } else {
            return false;
        }
    }
    if (!sawMark)
        return false;
    result = built;
    return true;
}

bool numberWithSuffix(const QString& word, QString& result)
{
    result.clear();
    // result is already cleared, so a false return leaves it empty; a leading zero or non-digit is
    // refused.
    if (word.isEmpty() || word.at(0) < u'1' || word.at(0) > u'9')
        return false;
    const QStringView w(word);
    if (!word.contains(u'-') && isNumber(w)) {
        numberWords(word, result);
    } else if (word.endsWith(QLatin1StringView("an")) && isNumber(w.chopped(2))) {
        // the accusative ordinal: 3an is "trian"
        numberWords(w.chopped(2).toString(), result);
        result = trimBlanks(result) + QStringLiteral("an");
    } else if (word.size() > 1 && QStringView(u"a,.").contains(word.back()) && isNumber(w.chopped(1))) {
        numberWords(w.chopped(1).toString(), result);
        result += word.back();
    } else {
        return false;
    }
    // "sesa" would be stressed on the wrong syllable: se'sa.
    const qsizetype esa = result.indexOf(QLatin1StringView("esa"));
    // Only the first "esa" is marked: "6a" gives "sesa", found at 1, which becomes "se'sa".
    if (esa >= 0)
        result.insert(esa + 1, u'\'');
    return true;
}
