#include "character/espeak/JapaneseSymbols.h"

#include "base/RuleTable.h"
#include "base/Text.h"
#include "character/espeak/JapaneseNumbers.h"

#include <QRegularExpression>

#include <array>

namespace {

constexpr QStringView pauseMark = u"、";

// Each sign by its Japanese name, after NFKC (＊ is *, ･ is ・, ｢ is 「). A name of "、" is a
// pause. Characters that are not here pass on unchanged: "、。!?," pause the voice already,
// and "-", "^", "'" and the dashes it passes over are read as part of the words around them.
inline constexpr RuleTable symbolNames(std::array<Rule, 48>{{
    {u"#", u"シャープ"},       {u"$", u"ドル"},        {u"%", u"パーセント"},   {u"&", u"アンド"},
    {u"*", u"アスタリスク"},   {u"+", u"プラス"},      {u"/", u"スラッシュ"},   {u"=", u"イコール"},
    {u"@", u"アット"},         {u"\\", u"エン"},       {u"¥", u"エン"},         {u"_", u"アンダーバー"},
    {u"|", u"タテボー"},       {u"~", u"チルダ"},      {u"€", u"ユーロ"},       {u"£", u"ポンド"},
    {u"※", u"コメジルシ"},     {u"〒", u"ユービン"},   {u"°", u"ド"},           {u"×", u"カケル"},
    {u"÷", u"ワル"},           {u"±", u"プラスマイナス"}, {u"→", u"ミギヤジルシ"}, {u"←", u"ヒダリヤジルシ"},
    {u"↑", u"ウエヤジルシ"},   {u"↓", u"シタヤジルシ"}, {u"⇒", u"ミギヤジルシ"}, {u"⇐", u"ヒダリヤジルシ"},
    {u"↔", u"サユーヤジルシ"}, {u"⇔", u"サユーヤジルシ"}, {u"〆", u"シメ"},         {u"〃", u"オナジク"},
    {u"仝", u"オナジク"},
    // Punctuation and brackets: a pause.
    {u"・", u"、"}, {u":", u"、"}, {u";", u"、"}, {u"\"", u"、"},
    {u"(", u"、"},  {u")", u"、"}, {u"[", u"、"}, {u"]", u"、"},
    {u"{", u"、"},  {u"}", u"、"}, {u"<", u"、"}, {u">", u"、"},
    {u"―", u"、"},  {u"—", u"、"}, {u"–", u"、"},
}});
static_assert(symbolNames.isSound());

// Japanese brackets, all one pauseMark; kept apart from the table above for readability.
constexpr QStringView bracketPauses = u"「」『』【】〈〉《》〔〕〘〙〚〛";

// Marks that begin a line as a bullet, not as a word.
constexpr QStringView bullets = u"*+-・※•●○■□◆◇★☆▪▫";

// Signs said after the number they stand before ("$100": 100 ドル).
constexpr QStringView currencies = u"$¥\\€£";

constexpr QStringView tildes = u"~〜";

// This many of one sign in a row make a separator line, not words.
constexpr qsizetype separatorRun = 3;

qsizetype runLength(QStringView text, qsizetype i)
{
    qsizetype end = i;
    while (end < text.size() && text.at(end) == text.at(i))
        ++end;
    return end - i;
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\u3000' || c == u'\t';
}

bool isBoundary(QChar c)
{
    return isBlank(c) || c == u',' || c == u'、' || isLineBreak(c);
}

// The length of the number that starts at `i` (digits, with "," and "." between them).
qsizetype numberLength(QStringView text, qsizetype i)
{
    qsizetype end = i;
    while (end < text.size()
           && (isAsciiDigit(text.at(end))
               || ((text.at(end) == u',' || text.at(end) == u'.') && end > i && end + 1 < text.size()
                   && isAsciiDigit(text.at(end + 1)))))
        ++end;
    return end - i;
}

bool digitAt(QStringView text, qsizetype i)
{
    return i >= 0 && i < text.size() && isAsciiDigit(text.at(i));
}

// Appends a name as a word of its own: a blank before it unless it follows a number or a
// blank (so that 50% stays one number with its unit for the counters), one after it.
void appendName(QString& out, QStringView name)
{
    if (name == pauseMark) {
        out += name;
        return;
    }
    if (!out.isEmpty() && !isBlank(out.back()) && !isAsciiDigit(out.back()))
        out += u' ';
    out += name;
    out += u' ';
}

} // namespace

QString JapaneseSymbols::bulletsAndDegrees(const QString& folded)
{
    QString out;
    out.reserve(folded.size());
    bool lineStart = true;
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const QChar c = folded.at(i);
        if (lineStart && bullets.contains(c) && !digitAt(folded, i + 1)) {
            out += pauseMark;
            lineStart = false;
            continue;
        }
        if (c == u'°' && i + 1 < folded.size() && (folded.at(i + 1) == u'C' || folded.at(i + 1) == u'F')) {
            out += folded.at(i + 1) == u'C' ? QStringView(u"ド") : QStringView(u"カシド");
            ++i;
            lineStart = false;
            continue;
        }
        out += c;
        if (isLineBreak(c))
            lineStart = true;
        else if (!isBlank(c))
            lineStart = false;
    }
    return out;
}

QString JapaneseSymbols::name(const QString& japanese)
{
    const QString times = timesOfDay(japanese);
    const QString spelled = digitChains(times);
    const QStringView text(spelled);
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const Rule* rule = symbolNames.match(text.mid(i, 1));
        if (currencies.contains(c) && digitAt(text, i + 1)) {
            const qsizetype length = numberLength(text, i + 1);
            out += text.mid(i + 1, length);
            appendName(out, toView(rule->value));
            i += length;
        } else if (c == u'-' && digitAt(text, i + 1) && !digitAt(text, i - 1)) {
            appendName(out, u"マイナス");
        } else if (tildes.contains(c) && digitAt(text, i + 1) && i > 0 && (digitAt(text, i - 1) || isKanji(text.at(i - 1).unicode()))) {
            // Between numbers, 9時〜17時 as well: "from ... to".
            appendName(out, u"カラ");
        } else if ((rule || c == u'-') && runLength(text, i) >= separatorRun) {
            // A line of one sign ("=====", "＊＊＊＊") is decoration: one pause.
            out += pauseMark;
            i += runLength(text, i) - 1;
        } else if (c == u'.' && !(digitAt(text, i - 1) && digitAt(text, i + 1))) {
            const bool alone = i > 0 && isBoundary(text.at(i - 1)) && (i + 1 == text.size() || isBoundary(text.at(i + 1)));
            if (alone)
                appendName(out, u"ドット");
            else
                out += u'。';
        } else if (bracketPauses.contains(c)) {
            out += pauseMark;
        } else if (rule) {
            appendName(out, toView(rule->value));
        } else if (!(c == u' ' && out.endsWith(u' '))) {
            out += c;
        }
    }
    return out;
}

// "9:30" as 9時30分, "17:00" as 17時, "12:34:56" with its seconds: the numbers then take
// their counters (9時 クジ).
QString JapaneseSymbols::timesOfDay(const QString& text)
{
    static const QRegularExpression time(QStringLiteral(R"((?<![\d.:])(\d{1,2}):([0-5]\d)(?::([0-5]\d))?(?![\d:]))"));
    QString out;
    qsizetype done = 0;
    for (auto it = time.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1).toInt() > 24)
            continue;
        out += QStringView(text).mid(done, match.capturedStart() - done);
        out += match.captured(1) + u'時';
        if (match.captured(2) != u"00" || match.hasCaptured(3))
            out += match.captured(2) + u'分';
        if (match.hasCaptured(3))
            out += match.captured(3) + u'秒';
        done = match.capturedEnd();
    }
    return out + text.mid(done);
}

// A telephone number or postal code ("03-1234-5678", "100-0001": three groups or more, or
// a group that begins with 0) is said digit by digit, each hyphen as ノ.
QString JapaneseSymbols::digitChains(const QString& text)
{
    static const QRegularExpression chain(QStringLiteral(R"((?<![\d\-.,])\d+(?:-\d+)+(?![\d\-]))"));
    QString out;
    qsizetype done = 0;
    for (auto it = chain.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QStringList groups = match.captured().split(u'-');
        const bool spelled = groups.size() >= 3 || std::any_of(groups.begin(), groups.end(), [](const QString& g) {
                                 return g.size() > 1 && g.startsWith(u'0');
                             });
        if (!spelled)
            continue;
        out += QStringView(text).mid(done, match.capturedStart() - done);
        QStringList said;
        for (const QString& group : groups)
            said << JapaneseNumbers::digits(group);
        out += u' ' + said.join(QStringLiteral(u"ノ")) + u' ';
        done = match.capturedEnd();
    }
    return out + text.mid(done);
}
