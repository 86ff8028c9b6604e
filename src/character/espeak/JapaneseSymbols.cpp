#include "character/espeak/JapaneseSymbols.h"

#include "base/RuleTable.h"
#include "base/Text.h"

#include <array>

namespace {

constexpr QStringView pauseMark = u"、";

// Each sign by its Japanese name, after NFKC (＊ is *, ･ is ・, ｢ is 「). A name of "、" is a
// pause. Characters that are not here pass on unchanged: "、。!?," pause the voice already,
// and "-", "^", "'" and the dashes it passes over are read as part of the words around them.
inline constexpr RuleTable symbolNames(std::array<Rule, 46>{{
    {u"#", u"シャープ"},       {u"$", u"ドル"},        {u"%", u"パーセント"},   {u"&", u"アンド"},
    {u"*", u"アスタリスク"},   {u"+", u"プラス"},      {u"/", u"スラッシュ"},   {u"=", u"イコール"},
    {u"@", u"アット"},         {u"\\", u"エン"},       {u"¥", u"エン"},         {u"_", u"アンダーバー"},
    {u"|", u"タテボー"},       {u"~", u"チルダ"},      {u"€", u"ユーロ"},       {u"£", u"ポンド"},
    {u"※", u"コメジルシ"},     {u"〒", u"ユービン"},   {u"°", u"ド"},           {u"×", u"カケル"},
    {u"÷", u"ワル"},           {u"±", u"プラスマイナス"}, {u"→", u"ミギヤジルシ"}, {u"←", u"ヒダリヤジルシ"},
    {u"↑", u"ウエヤジルシ"},   {u"↓", u"シタヤジルシ"}, {u"⇒", u"ミギヤジルシ"}, {u"⇐", u"ヒダリヤジルシ"},
    {u"↔", u"サユーヤジルシ"}, {u"⇔", u"サユーヤジルシ"}, {u"〆", u"シメ"},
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
    const QStringView text(japanese);
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (currencies.contains(c) && digitAt(text, i + 1)) {
            const qsizetype length = numberLength(text, i + 1);
            out += text.mid(i + 1, length);
            appendName(out, toView(symbolNames.match(text.mid(i, 1))->value));
            i += length;
        } else if (c == u'-' && digitAt(text, i + 1) && !digitAt(text, i - 1)) {
            appendName(out, u"マイナス");
        } else if (tildes.contains(c) && digitAt(text, i - 1) && digitAt(text, i + 1)) {
            appendName(out, u"カラ");
        } else if (c == u'.' && !(digitAt(text, i - 1) && digitAt(text, i + 1))) {
            const bool alone = (i == 0 || isBoundary(text.at(i - 1))) && (i + 1 == text.size() || isBoundary(text.at(i + 1)));
            if (alone)
                appendName(out, u"ドット");
            else
                out += u'。';
        } else if (bracketPauses.contains(c)) {
            out += pauseMark;
        } else if (const Rule* rule = symbolNames.match(text.mid(i, 1)); rule) {
            appendName(out, toView(rule->value));
        } else if (!(c == u' ' && out.endsWith(u' '))) {
            out += c;
        }
    }
    return out;
}
