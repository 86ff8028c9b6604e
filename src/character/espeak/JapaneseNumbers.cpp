#include "character/espeak/JapaneseNumbers.h"

#include "base/Text.h"

#include <QList>

#include <array>
#include <string_view>

namespace {

// A counter and how a number before it changes the two, written as said (チョー, not the
// チョウ of the dictionary's reading, which the voice says as [tɕoɯ]).
//   plain      the counter's reading after most numbers
//   doubled    its reading after a numeral whose last kana becomes ッ (一 イッ, 六 ロッ, 八 ハッ,
//              十 ジュッ, 百 ヒャッ), "" when it never doubles one
//   doublers   the numerals that do so before it
//   afterN     its reading after サン, ナン, セン and マン, "" when that is the plain one
struct Counter {
    std::u16string_view counter;
    std::u16string_view plain;
    std::u16string_view doubled;
    std::u16string_view doublers;
    std::u16string_view afterN;
};

constexpr std::u16string_view hkDoublers = u"一六八十百"; // before h- and k-sounds
constexpr std::u16string_view stDoublers = u"一八十";     // before s-, t- and ch-sounds

constexpr auto counterRows = std::to_array<Counter>({
    // The units inside a number.
    {u"百", u"ヒャク", u"ピャク", u"六八", u"ビャク"},
    {u"千", u"セン", u"セン", u"八", u"ゼン"},
    {u"万", u"マン", u"", u"", u""},
    {u"億", u"オク", u"", u"", u""},
    {u"兆", u"チョー", u"チョー", stDoublers, u""},
    // h-sounds: ッ + p after the doublers, b or p after ン.
    {u"本", u"ホン", u"ポン", hkDoublers, u"ボン"},
    {u"匹", u"ヒキ", u"ピキ", hkDoublers, u"ビキ"},
    {u"杯", u"ハイ", u"パイ", hkDoublers, u"バイ"},
    {u"分", u"フン", u"プン", hkDoublers, u"プン"},
    {u"歩", u"ホ", u"ポ", hkDoublers, u"ポ"},
    {u"泊", u"ハク", u"パク", hkDoublers, u"パク"},
    {u"発", u"ハツ", u"パツ", hkDoublers, u"パツ"},
    {u"編", u"ヘン", u"ペン", hkDoublers, u"ペン"},
    {u"票", u"ヒョー", u"ピョー", hkDoublers, u"ピョー"},
    // k-sounds.
    {u"個", u"コ", u"コ", hkDoublers, u""},
    {u"回", u"カイ", u"カイ", hkDoublers, u""},
    {u"階", u"カイ", u"カイ", hkDoublers, u"ガイ"},
    {u"軒", u"ケン", u"ケン", hkDoublers, u"ゲン"},
    {u"件", u"ケン", u"ケン", hkDoublers, u""},
    {u"課", u"カ", u"カ", hkDoublers, u""},
    {u"巻", u"カン", u"カン", hkDoublers, u""},
    {u"曲", u"キョク", u"キョク", hkDoublers, u""},
    {u"局", u"キョク", u"キョク", hkDoublers, u""},
    {u"ヶ月", u"カゲツ", u"カゲツ", hkDoublers, u""},
    {u"か月", u"カゲツ", u"カゲツ", hkDoublers, u""},
    {u"カ月", u"カゲツ", u"カゲツ", hkDoublers, u""},
    {u"ヶ所", u"カショ", u"カショ", hkDoublers, u""},
    {u"か所", u"カショ", u"カショ", hkDoublers, u""},
    {u"箇所", u"カショ", u"カショ", hkDoublers, u""},
    {u"ヶ国", u"カコク", u"カコク", hkDoublers, u""},
    {u"か国", u"カコク", u"カコク", hkDoublers, u""},
    // s-, t- and ch-sounds: no doubling after 六 and 百.
    {u"冊", u"サツ", u"サツ", stDoublers, u""},
    {u"歳", u"サイ", u"サイ", stDoublers, u""},
    {u"才", u"サイ", u"サイ", stDoublers, u""},
    {u"足", u"ソク", u"ソク", stDoublers, u"ゾク"},
    {u"週", u"シュウ", u"シュウ", stDoublers, u""},
    {u"周", u"シュウ", u"シュウ", stDoublers, u""},
    {u"章", u"ショー", u"ショー", stDoublers, u""},
    {u"隻", u"セキ", u"セキ", stDoublers, u""},
    {u"点", u"テン", u"テン", stDoublers, u""},
    {u"頭", u"トー", u"トー", stDoublers, u""},
    {u"通", u"ツウ", u"ツウ", stDoublers, u""},
    {u"着", u"チャク", u"チャク", stDoublers, u""},
    {u"丁", u"チョー", u"チョー", stDoublers, u""},
    {u"パーセント", u"パーセント", u"パーセント", u"一六八十", u""},
    {u"ページ", u"ページ", u"ページ", u"一六八十", u""},
    // No change but the irregular readings below.
    {u"人", u"ニン", u"", u"", u""},
    {u"日", u"ニチ", u"", u"", u""},
    {u"月", u"ガツ", u"", u"", u""},
    {u"時", u"ジ", u"", u"", u""},
    {u"時間", u"ジカン", u"", u"", u""},
    {u"年", u"ネン", u"", u"", u""},
    {u"円", u"エン", u"", u"", u""},
    {u"つ", u"ツ", u"", u"", u""},
});

// Readings that replace the last numeral and the counter together. `number` is the whole
// number ("20": 二十日 only), or "*" and the last numeral (any number that ends in it:
// 十四日 ジュウヨッカ).
struct Irregular {
    std::u16string_view counter;
    std::u16string_view number;
    std::u16string_view reading;
};

constexpr auto irregulars = std::to_array<Irregular>({
    {u"人", u"1", u"ヒトリ"},     {u"人", u"2", u"フタリ"},     {u"人", u"*四", u"ヨニン"},
    {u"日", u"2", u"フツカ"},     {u"日", u"3", u"ミッカ"},     {u"日", u"*四", u"ヨッカ"},
    {u"日", u"5", u"イツカ"},     {u"日", u"6", u"ムイカ"},     {u"日", u"7", u"ナノカ"},
    {u"日", u"8", u"ヨウカ"},     {u"日", u"9", u"ココノカ"},   {u"日", u"10", u"トオカ"},
    {u"日", u"20", u"ハツカ"},
    {u"月", u"4", u"シガツ"},     {u"月", u"7", u"シチガツ"},   {u"月", u"9", u"クガツ"},
    {u"時", u"*四", u"ヨジ"},     {u"時", u"*七", u"シチジ"},   {u"時", u"*九", u"クジ"},
    {u"時間", u"*四", u"ヨジカン"}, {u"時間", u"*九", u"クジカン"},
    {u"年", u"*四", u"ヨネン"},   {u"円", u"*四", u"ヨエン"},   {u"分", u"*四", u"ヨンプン"},
    {u"歳", u"20", u"ハタチ"},
    {u"つ", u"1", u"ヒトツ"},     {u"つ", u"2", u"フタツ"},     {u"つ", u"3", u"ミッツ"},
    {u"つ", u"4", u"ヨッツ"},     {u"つ", u"5", u"イツツ"},     {u"つ", u"6", u"ムッツ"},
    {u"つ", u"7", u"ナナツ"},     {u"つ", u"8", u"ヤッツ"},     {u"つ", u"9", u"ココノツ"},
});

constexpr bool countersAreUnique()
{
    for (std::size_t i = 0; i < counterRows.size(); ++i)
        for (std::size_t j = i + 1; j < counterRows.size(); ++j)
            if (counterRows[i].counter == counterRows[j].counter)
                return false;
    return true;
}
static_assert(countersAreUnique(), "a counter has one row");

constexpr bool irregularsHaveCounters()
{
    for (const Irregular& irregular : irregulars) {
        bool found = false;
        for (const Counter& counter : counterRows)
            found = found || counter.counter == irregular.counter;
        if (!found)
            return false;
    }
    return true;
}
static_assert(irregularsHaveCounters(), "every irregular reading belongs to a counter of the table");

constexpr std::u16string_view kanjiDigits = u"〇一二三四五六七八九";
constexpr std::array<std::u16string_view, 10> digitReadings = {
    u"ゼロ", u"イチ", u"ニ", u"サン", u"ヨン", u"ゴ", u"ロク", u"ナナ", u"ハチ", u"キュウ",
};
constexpr QStringView smallUnits = u"十百千";
constexpr QStringView bigUnits = u"万億兆";
constexpr std::array<qint64, 3> bigUnitValues = {10'000, 100'000'000, 1'000'000'000'000};

// Numbers are said whole below 10^16 (9999兆); longer ones digit by digit.
constexpr qint64 largestWhole = 9'999'999'999'999'999;
constexpr qsizetype longestWhole = 16;

QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

const Counter* counterRow(QStringView word)
{
    for (const Counter& row : counterRows)
        if (view(row.counter) == word)
            return &row;
    return nullptr;
}

int digitValue(QChar c)
{
    if (isAsciiDigit(c))
        return c.unicode() - u'0';
    const qsizetype kanji = view(kanjiDigits).indexOf(c);
    return kanji >= 0 ? int(kanji) : -1;
}

QChar numeralOf(int digit)
{
    return view(kanjiDigits).at(digit);
}

void appendDigit(SpokenNumber& number, int digit)
{
    number.append(view(digitReadings[std::size_t(digit)]), digit == 0 ? QChar() : numeralOf(digit));
}

// A number ending in `last` takes the counter: the irregular reading, or the counter with
// the sound change it causes.
void attach(SpokenNumber& number, const Counter& row)
{
    const QChar last = number.last;
    if (!row.doubled.empty() && !last.isNull() && view(row.doublers).contains(last)) {
        number.kana.chop(1);
        number.kana += u'ッ';
        number.kana += view(row.doubled);
    } else if (!row.afterN.empty() && number.kana.endsWith(u'ン') && last != u'四') {
        number.kana += view(row.afterN);
    } else {
        number.kana += view(row.plain);
    }
}

// A digit times 百 or 千: ヒャク, サンビャク, ロッピャク, ハッセン.
void appendUnit(SpokenNumber& number, int digit, const Counter& unit)
{
    SpokenNumber times;
    if (digit > 1)
        appendDigit(times, digit);
    attach(times, unit);
    number.append(times.kana, view(unit.counter).at(0));
}

// 1 to 9999.
void appendGroup(SpokenNumber& number, int group)
{
    static const Counter& hundred = *counterRow(u"百");
    static const Counter& thousand = *counterRow(u"千");
    const int tens = group / 10 % 10;
    if (group >= 1000)
        appendUnit(number, group / 1000, thousand);
    if (group / 100 % 10 > 0)
        appendUnit(number, group / 100 % 10, hundred);
    if (tens > 0)
        number.append((tens > 1 ? view(digitReadings[std::size_t(tens)]).toString() : QString()) + QStringLiteral(u"ジュウ"), u'十');
    if (group % 10 > 0)
        appendDigit(number, group % 10);
}

SpokenNumber wholeNumber(qint64 value)
{
    SpokenNumber number;
    number.value = value;
    if (value == 0) {
        appendDigit(number, 0);
        return number;
    }
    for (int unit = int(bigUnitValues.size()) - 1; unit >= -1; --unit) {
        const qint64 scale = unit >= 0 ? bigUnitValues[std::size_t(unit)] : 1;
        const int group = int(value / scale % 10'000);
        if (group == 0)
            continue;
        appendGroup(number, group);
        if (unit >= 0) {
            // 一兆 イッチョウ: the unit changes the group's last numeral as a counter does.
            attach(number, *counterRow(bigUnits.mid(unit, 1)));
            number.last = bigUnits.at(unit);
        }
    }
    return number;
}

SpokenNumber digitByDigit(QStringView digits)
{
    SpokenNumber number;
    for (QChar c : digits)
        appendDigit(number, digitValue(c));
    return number;
}

// Digits with thousands separators: "12,800" -> "12800"; empty when a group is not three
// digits long (a list such as "1,2,3").
QString withoutSeparators(QStringView digits)
{
    const QList<QStringView> groups = digits.split(u',');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype length = groups.at(i).size();
        if (length == 0 || (i > 0 && length != 3) || (i == 0 && groups.size() > 1 && length > 3))
            return {};
    }
    return digits.toString().remove(u',');
}

// Digits and kanji numerals with units ("三百", "千八百八十七", "2万5千"); -1 when the text
// is not one number (two kanji digits in a row, as in 二三日, a word such as 数).
qint64 valueOf(QStringView numeral)
{
    qint64 total = 0;
    qint64 section = 0;
    qint64 pending = -1;
    bool kanjiDigitBefore = false;
    for (QChar c : numeral) {
        const int digit = digitValue(c);
        if (digit >= 0) {
            if (pending >= 0 && (kanjiDigitBefore || !isAsciiDigit(c)))
                return -1;
            pending = pending < 0 ? digit : pending * 10 + digit;
            kanjiDigitBefore = !isAsciiDigit(c);
            if (pending > largestWhole)
                return -1;
            continue;
        }
        kanjiDigitBefore = false;
        if (const qsizetype small = smallUnits.indexOf(c); small >= 0) {
            section += (pending < 0 ? 1 : pending) * (small == 0 ? 10 : small == 1 ? 100 : 1000);
        } else if (const qsizetype big = bigUnits.indexOf(c); big >= 0) {
            section += pending < 0 ? 0 : pending;
            if (section == 0 || section >= 10'000)
                return -1;
            total += section * bigUnitValues[std::size_t(big)];
            section = 0;
        } else {
            return -1;
        }
        pending = -1;
    }
    total += section + (pending < 0 ? 0 : pending);
    return total <= largestWhole ? total : -1;
}

// Every run of digits without its thousands separators ("5,717億" -> "5717億"); nothing
// when a run is not grouped by three.
std::optional<QString> withoutSeparatorsInRuns(QStringView written)
{
    QString plain;
    for (qsizetype i = 0; i < written.size();) {
        if (!isAsciiDigit(written.at(i))) {
            if (written.at(i) == u',')
                return std::nullopt;
            plain += written.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < written.size() && (isAsciiDigit(written.at(end)) || written.at(end) == u','))
            ++end;
        const QString digits = withoutSeparators(written.mid(i, end - i));
        if (digits.isEmpty())
            return std::nullopt;
        plain += digits;
        i = end;
    }
    return plain;
}

std::optional<SpokenNumber> integerPart(QStringView written)
{
    const std::optional<QString> plain = withoutSeparatorsInRuns(written);
    if (!plain || plain->isEmpty())
        return std::nullopt;
    if (std::all_of(plain->begin(), plain->end(), isAsciiDigit)) {
        if ((plain->size() > 1 && plain->startsWith(u'0')) || plain->size() > longestWhole)
            return digitByDigit(*plain);
        return wholeNumber(plain->toLongLong());
    }
    const qint64 value = valueOf(*plain);
    if (value < 0)
        return std::nullopt;
    return wholeNumber(value);
}

bool matches(const Irregular& irregular, const SpokenNumber& number)
{
    const QStringView key = view(irregular.number);
    if (key.startsWith(u'*'))
        return key.size() == 2 && number.last == key.at(1);
    return number.value >= 0 && key == QString::number(number.value);
}

} // namespace

void SpokenNumber::append(QStringView reading, QChar numeral)
{
    lastStart = kana.size();
    kana += reading;
    last = numeral;
}

std::optional<SpokenNumber> JapaneseNumbers::read(QStringView number)
{
    if (number == u"何") {
        SpokenNumber what;
        what.append(u"ナン", u'何');
        return what;
    }
    const QList<QStringView> parts = number.split(u'.');
    std::optional<SpokenNumber> spoken = integerPart(parts.at(0));
    if (!spoken)
        return std::nullopt;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QStringView decimals = parts.at(i);
        if (decimals.isEmpty() || !std::all_of(decimals.begin(), decimals.end(), isAsciiDigit))
            return std::nullopt;
        spoken->kana += u"テン";
        spoken->value = -1;
        for (QChar c : decimals)
            appendDigit(*spoken, digitValue(c));
    }
    return spoken;
}

QString JapaneseNumbers::digits(QStringView digits)
{
    return digitByDigit(digits).kana;
}

bool JapaneseNumbers::isCounter(QStringView word)
{
    return counterRow(word) != nullptr;
}

QStringList JapaneseNumbers::counters()
{
    QStringList words;
    for (const Counter& row : counterRows)
        words.append(view(row.counter).toString());
    return words;
}

QString JapaneseNumbers::withCounter(const SpokenNumber& number, QStringView counter, bool afterMonth)
{
    const Counter* row = counterRow(counter);
    if (!row)
        return number.kana + counter.toString();
    if (afterMonth && counter == u"日" && number.value == 1)
        return QStringLiteral(u"ツイタチ");
    for (const Irregular& irregular : irregulars) {
        if (view(irregular.counter) == counter && matches(irregular, number))
            return number.kana.left(number.lastStart) + view(irregular.reading).toString();
    }
    SpokenNumber said = number;
    attach(said, *row);
    return said.kana;
}
