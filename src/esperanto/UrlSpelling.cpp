#include "esperanto/UrlSpelling.h"

#include "base/Context.h"
#include "base/Languages.h"
#include "esperanto/SymbolKana.h"
#include "speech/Genie.h"

namespace {

// The separators the Japanese voice would not name usefully.
QString japaneseName(QChar c)
{
    switch (c.unicode()) {
    case u':': return QStringLiteral(u"ｺﾛﾝ");
    case u'/': return QStringLiteral(u"ｽﾗｯｼｭ");
    case u'-': return QStringLiteral(u"ﾏｲﾅｽ");
    case u'_': return QStringLiteral(u"ｱﾝﾀﾞｰﾊﾞｰ");
    default: return QString(c);
    }
}

} // namespace

void parpliURL(Context& ctx, QString& address)
{
    const AppState& s = ctx.state;
    const int voice = isLanguageIndex(s.readingLanguage) ? languageIdOf(s.readingLanguage) : languageId::japanese;
    const bool japanese = voice == languageId::japanese;
    // A European voice says the word apart from the letter ("capital M").
    const QString capital = capitalLetterWord(voice) + (japanese ? QString() : QStringLiteral(" "));
    QString spelled;
    spelled.reserve(address.size() * 4);
    for (const QChar c : std::as_const(address)) {
        if (c >= u'A' && c <= u'Z')
            spelled += capital;
        spelled += japanese ? japaneseName(c) : QString(c);
        spelled += QStringLiteral(", ");
    }
    // A Stop pressed while the address was being collected: nothing more is said.
    if (!s.stopFlag)
        genieSUB(ctx, QStringLiteral("Speak"),
                 QStringLiteral("\\Map=\"") + spelled + QStringLiteral("\"=\"") + address + QStringLiteral("\"\\ "),
                 QStringLiteral("parpliURL"));
    address.clear();
}
