#include "esperanto/SymbolKana.h"

#include <array>
#include <string_view>

namespace {

struct SymbolName {
    std::u16string_view symbol;
    std::u16string_view name;
};

// Applied in this order, each to the text the rows before it left.
constexpr std::array<SymbolName, 28> symbolNames = {{
    {u"^", u"ﾍﾞｷｼﾞｮｳ"}, {u"＾", u"ﾍﾞｷｼﾞｮｳ"},
    {u"~", u"ﾁﾙﾀﾞ"},
    {u"*", u"ｱｽﾀﾘｽｸ"}, {u"＊", u"ｱｽﾀﾘｽｸ"},
    {u"#", u"ｼｬｰﾌﾟ"}, {u"＃", u"ｼｬｰﾌﾟ"},
    {u"$", u"ﾄﾞﾙ"}, {u"＄", u"ﾄﾞﾙ"},
    {u"%", u"ﾊﾟｰｾﾝﾄ"}, {u"％", u"ﾊﾟｰｾﾝﾄ"},
    {u"+", u"ﾌﾟﾗｽ"}, {u"＋", u"ﾌﾟﾗｽ"},
    {u"=", u"ｲｺｰﾙ"}, {u"＝", u"ｲｺｰﾙ"},
    {u"-", u"ﾏｲﾅｽ"},
    {u"/", u"ｽﾗｯｼｭ"},
    {u"①", u"(1)"}, {u"②", u"(2)"}, {u"③", u"(3)"}, {u"④", u"(4)"}, {u"⑤", u"(5)"},
    {u"⑥", u"(6)"}, {u"⑦", u"(7)"}, {u"⑧", u"(8)"}, {u"⑨", u"(9)"},
    {u"―", u"バー"},
    {u"彼の", u"かれの"},
}};

QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

} // namespace

void replaceWithName(QString& text, QStringView find, QStringView name)
{
    if (find.isEmpty() || !text.contains(find))
        return;
    text.replace(find.toString(), u',' + name.toString() + u',');
}

QString symbolKana(const QString& text, int withMap)
{
    QString replaced = text;
    for (const SymbolName& row : symbolNames)
        replaceWithName(replaced, view(row.symbol), view(row.name));
    if (withMap != 1 || replaced == text)
        return replaced;
    return QStringLiteral("\\Map=\"") + replaced + QStringLiteral("\"=\"") + text + QStringLiteral("\"\\ ");
}
