/*
 * Replaces symbols in a text with their spoken names for one voice: half-width katakana for the
 * Japanese voice and any id outside the European list, otherwise the name in that European
 * language. symbolKana runs the rows of symbolNames in order over one working copy, so each row
 * sees what earlier rows put in, and each name goes in between commas. When withMap is 1 and the
 * text changed, the result is wrapped in a \Map tag holding the replaced text and then the
 * original. capitalLetterWord picks its word through the same column lookup.
 */
#include "esperanto/SymbolKana.h"

#include "base/Languages.h"

#include <array>
#include <string_view>

namespace {

// The European voices, in the order of the name columns below.
constexpr std::array<int, 7> europeanVoices = {
    languageId::english, languageId::german,     languageId::french, languageId::spanish,
    languageId::italian, languageId::portuguese, languageId::dutch,
};
// Sizes each row's names and capitalWords, so every row has one name per European voice; a name
// left out is empty and so read as a pause.
constexpr std::size_t europeanCount = europeanVoices.size();

// A symbol and its names: in half-width katakana for the Japanese voice, then in each
// European voice's language. An empty name is a pause.
struct SymbolName {
    std::u16string_view symbol;
    std::u16string_view kana;
    std::array<std::u16string_view, europeanCount> names; // English, German, French, Spanish, Italian, Portuguese, Dutch
};

// Applied in this order, each to the text the rows before it left.
constexpr auto symbolNames = std::to_array<SymbolName>({
    {u"^", u"ﾍﾞｷｼﾞｮｳ", {u"caret", u"Zirkumflex", u"accent circonflexe", u"circunflejo", u"accento circonflesso", u"circunflexo", u"dakje"}},
    {u"＾", u"ﾍﾞｷｼﾞｮｳ", {u"caret", u"Zirkumflex", u"accent circonflexe", u"circunflejo", u"accento circonflesso", u"circunflexo", u"dakje"}},
    {u"~", u"ﾁﾙﾀﾞ", {u"tilde", u"Tilde", u"tilde", u"tilde", u"tilde", u"til", u"tilde"}},
    {u"*", u"ｱｽﾀﾘｽｸ", {u"asterisk", u"Sternchen", u"astérisque", u"asterisco", u"asterisco", u"asterisco", u"sterretje"}},
    {u"＊", u"ｱｽﾀﾘｽｸ", {u"asterisk", u"Sternchen", u"astérisque", u"asterisco", u"asterisco", u"asterisco", u"sterretje"}},
    {u"#", u"ｼｬｰﾌﾟ", {u"hash", u"Raute", u"dièse", u"almohadilla", u"cancelletto", u"cerquilha", u"hekje"}},
    {u"＃", u"ｼｬｰﾌﾟ", {u"hash", u"Raute", u"dièse", u"almohadilla", u"cancelletto", u"cerquilha", u"hekje"}},
    {u"$", u"ﾄﾞﾙ", {u"dollar", u"Dollar", u"dollar", u"dólar", u"dollaro", u"dólar", u"dollar"}},
    {u"＄", u"ﾄﾞﾙ", {u"dollar", u"Dollar", u"dollar", u"dólar", u"dollaro", u"dólar", u"dollar"}},
    {u"%", u"ﾊﾟｰｾﾝﾄ", {u"percent", u"Prozent", u"pour cent", u"por ciento", u"per cento", u"por cento", u"procent"}},
    {u"％", u"ﾊﾟｰｾﾝﾄ", {u"percent", u"Prozent", u"pour cent", u"por ciento", u"per cento", u"por cento", u"procent"}},
    {u"+", u"ﾌﾟﾗｽ", {u"plus", u"plus", u"plus", u"más", u"più", u"mais", u"plus"}},
    {u"＋", u"ﾌﾟﾗｽ", {u"plus", u"plus", u"plus", u"más", u"più", u"mais", u"plus"}},
    {u"=", u"ｲｺｰﾙ", {u"equals", u"gleich", u"égal", u"igual", u"uguale", u"igual", u"is gelijk aan"}},
    {u"＝", u"ｲｺｰﾙ", {u"equals", u"gleich", u"égal", u"igual", u"uguale", u"igual", u"is gelijk aan"}},
    {u"-", u"ﾏｲﾅｽ", {u"minus", u"minus", u"moins", u"menos", u"meno", u"menos", u"min"}},
    {u"/", u"ｽﾗｯｼｭ", {u"slash", u"Schrägstrich", u"barre oblique", u"barra", u"barra", u"barra", u"schuine streep"}},
    {u"①", u"(1)", {u"(1)", u"(1)", u"(1)", u"(1)", u"(1)", u"(1)", u"(1)"}},
    {u"②", u"(2)", {u"(2)", u"(2)", u"(2)", u"(2)", u"(2)", u"(2)", u"(2)"}},
    {u"③", u"(3)", {u"(3)", u"(3)", u"(3)", u"(3)", u"(3)", u"(3)", u"(3)"}},
    {u"④", u"(4)", {u"(4)", u"(4)", u"(4)", u"(4)", u"(4)", u"(4)", u"(4)"}},
    {u"⑤", u"(5)", {u"(5)", u"(5)", u"(5)", u"(5)", u"(5)", u"(5)", u"(5)"}},
    {u"⑥", u"(6)", {u"(6)", u"(6)", u"(6)", u"(6)", u"(6)", u"(6)", u"(6)"}},
    {u"⑦", u"(7)", {u"(7)", u"(7)", u"(7)", u"(7)", u"(7)", u"(7)", u"(7)"}},
    {u"⑧", u"(8)", {u"(8)", u"(8)", u"(8)", u"(8)", u"(8)", u"(8)", u"(8)"}},
    {u"⑨", u"(9)", {u"(9)", u"(9)", u"(9)", u"(9)", u"(9)", u"(9)", u"(9)"}},
    {u"―", u"バー", {}},
    // Kana that the Japanese voice reads better; the European voices keep the text.
    {u"彼の", u"かれの", {u"彼の", u"彼の", u"彼の", u"彼の", u"彼の", u"彼の", u"彼の"}},
});

// Indexed by the same column as the row names, so its order follows europeanVoices.
constexpr std::array<std::u16string_view, europeanCount> capitalWords = {
    u"capital", u"groß", u"majuscule", u"mayúscula", u"maiuscola", u"maiúscula", u"hoofdletter",
};

// Points at the literal's characters without copying them.
QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

// The column of a European voice, or -1 for the Japanese voice (and any other).
int europeanColumn(int languageId)
{
    // A linear search over the seven ids; any id not listed, the Japanese one included, gives -1.
    for (std::size_t i = 0; i < europeanCount; ++i) {
        if (europeanVoices[i] == languageId)
            return int(i);
    }
    return -1;
}

bool isLetter(QStringView text, qsizetype i)
{
    // Out-of-range positions count as not a letter, so a hyphen at either end of the text is
    // replaced.
    return i >= 0 && i < text.size() && text.at(i).isLetter();
}

// As replaceWithName, but a hyphen joining two letters stays.
void replaceHyphens(QString& text, QStringView name)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A hyphen between two letters ("e-mail") stays; elsewhere it becomes ",name," ("5 - 3"
        // gives "5 ,minus, 3" in English).
        if (text.at(i) == u'-' && !(isLetter(text, i - 1) && isLetter(text, i + 1)))
            out += u',' + name.toString() + u',';
        else
            out += text.at(i);
    }
    text = out;
}

} // namespace

void replaceWithName(QString& text, QStringView find, QStringView name)
{
    if (find.isEmpty() || !text.contains(find))
        return;
    // Every occurrence is replaced, each name set between commas; an empty name leaves ",," where
    // the symbol was.
    text.replace(find.toString(), u',' + name.toString() + u',');
}

QString symbolKana(const QString& text, int withMap, int languageId)
{
    const int column = europeanColumn(languageId);
    QString replaced = text;
    for (const SymbolName& row : symbolNames) {
        const QStringView name = column < 0 ? view(row.kana) : view(row.names[std::size_t(column)]);
        // Only the European voices keep hyphens inside words; for the Japanese voice every "-"
        // goes through replaceWithName. A row whose name equals its symbol is skipped, so the
        // European voices keep "彼の" without commas around it.
        if (column >= 0 && row.symbol == u"-")
            replaceHyphens(replaced, name);
        else if (view(row.symbol) != name)
            replaceWithName(replaced, view(row.symbol), name);
    }
    // The check is against the original text, so a text without symbols comes back bare even with
    // withMap 1.
    if (withMap != 1 || replaced == text)
        return replaced;
    return QStringLiteral("\\Map=\"") + replaced + QStringLiteral("\"=\"") + text + QStringLiteral("\"\\ ");
}

QString capitalLetterWord(int languageId)
{
    const int column = europeanColumn(languageId);
    return column < 0 ? QStringLiteral(u"大文字") : view(capitalWords[std::size_t(column)]).toString();
}
