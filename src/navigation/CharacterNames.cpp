#include "navigation/CharacterNames.h"

#include "base/Context.h"
#include "base/KanjiDictionary.h"
#include "base/Languages.h"
#include "base/NarrowForms.h"
#include "base/Text.h"
#include "speech/Genie.h"

#include <array>
#include <string_view>

namespace {

struct CharacterName {
    std::u16string_view key; // the character in its half-width form
    std::u16string_view name;
};

// Tested in this order; the first match wins. Blanks at the end of a name are part
// of it.
constexpr auto characterNames = std::to_array<CharacterName>({
    {u" ",  u"スペース"},
    {u"!",  u"感嘆符"},
    {u"\"", u"ダブルクオテーション"},
    {u"#",  u"シャープ"},
    {u"$",  u"ドル記号"},
    {u"%",  u"パーセント"},
    {u"&",  u"アンパサンド"},
    {u"'",  u"アポストロフィ"},
    {u"(",  u"左括弧"},
    {u")",  u"右括弧"},
    {u"=",  u"イコール"},
    {u"~",  u"チルド"},
    {u"|",  u"たて棒"},
    {u"-",  u"マイナス"},
    {u"^",  u"サーカムフレックス"},
    {u"+",  u"プラス"},
    {u"*",  u"アスタリスク"},
    {u"<",  u"小なり"},
    {u">",  u"大なり"},
    {u"?",  u"疑問符"},
    {u",",  u"コンマ"},
    {u".",  u"ピリオド"},
    {u"_",  u"アンダーバー"},
    {u"[",  u"左大括弧"},
    {u"]",  u"右大括弧"},
    {u":",  u"コロン"},
    {u";",  u"セミコロン"},
    {u"{",  u"左中括弧"},
    {u"}",  u"右中括弧"},
    {u"/",  u"スラッシュ"},
    {u"@",  u"アットマーク"},
    {u"､",  u"読点"},
    {u"｡",  u"句点"},
    {u"･",  u"中点"},
    {u"｢",  u"かぎカッコ "},
    {u"｣",  u"かぎカッコ"},
    {u"ﾟ",  u"半濁点 "},
    {u"ﾞ",  u"濁点"},
    {u"―",  u"ダッシュ"},
    {u"ｰ",  u"長音"},
    {u"\r", u"改行"},
    {u"\n", u"改行"},
});

constexpr bool keysAreUnique()
{
    for (std::size_t i = 0; i < characterNames.size(); ++i)
        for (std::size_t j = i + 1; j < characterNames.size(); ++j)
            if (characterNames[i].key == characterNames[j].key)
                return false;
    return true;
}
static_assert(keysAreUnique(), "a character has one name");

QString fromView(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// The kanji with its readings, on'yomi then kun'yomi, at most a few of each, so that the
// listener can tell 橋 from 箸 ("橋、キョー、はし"); "" for a character the dictionary does
// not hold.
QString withReadings(const KanjiDictionary& dictionary, const QString& text)
{
    constexpr qsizetype readingsOfEachKind = 3;
    const QList<uint> characters = text.toUcs4();
    if (characters.size() != 1)
        return {};
    const KanjiDictionary::Readings readings = dictionary.readingsOf(char32_t(characters.at(0)));
    if (readings.isEmpty())
        return {};
    QStringList said{text};
    said += KanjiDictionary::spoken(readings.on).mid(0, readingsOfEachKind);
    said += KanjiDictionary::spoken(readings.kun).mid(0, readingsOfEachKind);
    return said.join(u'、');
}

// What the voice says for the character: its name, "大文字 " before a capital A to
// Z, a kanji with its readings when that setting is on, else the character itself
// with a blank, so that a lone letter is said by its letter name. Full-width capitals
// are said as they stand.
QString spokenForm(const Context& ctx, const QString& text)
{
    const QString name = characterName(narrowForms(text));
    if (!name.isEmpty())
        return name;
    if (text >= QLatin1String("A") && text <= QLatin1String("Z"))
        return QStringLiteral(u"大文字 ") + text;
    if (ctx.state.kanjiReadings && ctx.kanji) {
        if (const QString read = withReadings(*ctx.kanji, text); !read.isEmpty())
            return read;
    }
    return text + QLatin1Char(' ');
}

} // namespace

QString characterName(const QString& narrowed)
{
    for (const CharacterName& entry : characterNames)
        if (QStringView(narrowed) == QStringView(entry.key.data(), qsizetype(entry.key.size())))
            return fromView(entry.name);
    return {};
}

void mojiyomiJ(Context& ctx, const QString& text)
{
    AppState& s = ctx.state;
    ctx.writeTrace(QStringLiteral("mojiyomiJ "), text);
    ctx.reader.sourcePiece = text;
    // The next utterance sets the voice again, whatever was spoken before.
    s.sentLanguageId.clear();
    genieSUB(ctx, QStringLiteral("ID"), numText(languageIdOf(lang::japanese)), QStringLiteral("mojiyom"));
    if (text.isEmpty())
        return;
    const QString spoken = spokenForm(ctx, text);
    const QString utterance = s.balloonMode == BalloonMode::source ? QStringLiteral("\\map=\"") + spoken + QStringLiteral("\"=\"")
                                                       + ctx.reader.sourcePiece + QStringLiteral("\"\\")
                                                 : spoken;
    genieSUB(ctx, QStringLiteral("speak"), utterance, QStringLiteral("mojiyomij"));
}
