#include "esperanto/WordConversion.h"

#include "base/Context.h"
#include "base/Languages.h"
#include "base/RuleTable.h"
#include "base/Text.h"
#include "esperanto/AddressSpelling.h"
#include "esperanto/NumberWords.h"
#include "esperanto/WordJoin.h"
#include "speech/Genie.h"

namespace {


// Some expansions are spelled for the voices rather than as dictionary words
// ("elzemplo", "kaj aliiaj", "utoco.", "uko"); they are converted like any word.
constexpr std::array<Rule, 29> abbreviationTable = {{
    {u"s-ro",     u"sinjoro"},
    {u"s-ino",    u"sinjorino"},
    {u"n-ro",     u"numero"},
    {u"d-ro",     u"doktoro"},
    {u"prof",     u"profesoro"},
    {u"ktp",      u"kaj tiel plu"},
    {u"ekz",      u"elzemplo"},
    {u"k.a",      u"kaj aliiaj"},
    {u"t.e",      u"tio estas"},
    {u"e-isto",   u"esperantisto"},
    {u"t.n",      u"tiel nomata"},
    {u"bv",       u"bonvolu"},
    {u"p.s",      u"postskribo"},
    {u"k.c",      u"kaj certaj"},
    {u"s-ano",    u"samideano"},
    {u"e-o",      u"esperanto"},
    {u"s-anoj",   u"samideanoj"},
    {u"utc",      u"utoco."},
    {u"k.t.p",    u"kaj tiel plu"},
    {u"uk",       u"uko"},
    {u"s-roj",    u"sinjoroj"},
    {u"s-inoj",   u"sinjorinoj"},
    {u"i.a",      u"interalie"},
    {u"e-on",     u"esperanton"},
    {u"e-istoj",  u"esperantistoj"},
    {u"prez",     u"prezidanto"},
    {u"esp-isto", u"esperantisto"},
    {u"esp-o",    u"esperanto"},
    {u"e-istino", u"esperantistino"},
}};

// Quotes and brackets end a stretch of speech like a full stop.
constexpr std::array<Rule, 5> bracketTable = {{
    {u"\"", u"."},
    {u"[",  u"."},
    {u"]",  u"."},
    {u"(",  u"."},
    {u")",  u"."},
}};

// The commas and blanks inside the names are pauses the voice needs.
constexpr std::array<Rule, 12> symbolNameTable = {{
    {u"@", u"heliko "},
    {u":", u"."},
    {u"/", u",oblikvo,"},
    {u"*", u"asterisko "},
    {u"%", u"procento "},
    {u"=", u",egalsigno"},
    {u"+", u"pluso "},
    {u"#", u"dieso "},
    {u"|", u"vertikalo"},
    {u"$", u"dolarosigno"},
    {u">", u"priosigno"},
    {u"<", u"malpriosigno"},
}};

static_assert(keysAreUnique(abbreviationTable));
static_assert(keysAreUnique(bracketTable) && keysHaveLength(bracketTable, 1));
static_assert(keysAreUnique(symbolNameTable) && keysHaveLength(symbolNameTable, 1));

// Endings whose final syllable takes no stress mark.
constexpr std::array<std::u16string_view, 9> unstressedEndings = {
    u"'cyo", u"'cya", u"'cye", u"'gyo", u"'gya", u"'gye", u"'zya", u"'zye", u"'zyo"};

// Every occurrence, left to right, the search going on after each replacement.
QString replaceAll(const QString& text, QStringView from, QStringView to)
{
    qsizetype hit = text.indexOf(from);
    if (hit < 0)
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 2);
    qsizetype done = 0;
    for (; hit >= 0; hit = text.indexOf(from, done)) {
        out += QStringView(text).mid(done, hit - done);
        out += to;
        done = hit + from.size();
    }
    out += QStringView(text).mid(done);
    return out;
}

// Each occurrence of the key becomes its replacement set apart by blanks; at the
// very start there is no blank before it.
void replaceSymbol(QString& text, QChar key, QStringView replacement)
{
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : std::as_const(text)) {
        if (c != key) {
            out += c;
            continue;
        }
        if (!out.isEmpty())
            out += u' ';
        out += replacement;
        out += u' ';
    }
    text = out;
}

qsizetype lastNonBlank(const QString& text)
{
    qsizetype i = text.size() - 1;
    while (i >= 0 && text.at(i) == u' ')
        --i;
    return i;
}

void chopBlanks(QString& text)
{
    text.truncate(lastNonBlank(text) + 1);
}

// Consonant at the end of the text so far and a vowel (or a stress mark) at the
// start of the next word: a short pause keeps the voice from running them together.
void breakLiaison(QString& result, const QString& r)
{
    if (r.isEmpty() || result.isEmpty() || !QLatin1StringView("'aiueo").contains(r.at(0)))
        return;
    const qsizetype last = lastNonBlank(result);
    if (last < 0 || !QLatin1StringView("bcdfgjklmnprstvyz").contains(result.at(last)))
        return;
    chopBlanks(result);
    result += QStringLiteral(", ");
}

// `r` holds what the word before became, and then what this word becomes.
void convertWord(Context& ctx, QString word, const QString& languageId, QString& r, QString& result, ConvMode mode,
                 VortRoutine vort)
{
    if (word.endsWith(QLatin1StringView("au")))
        word += u'~'; // the final u is the semivowel ŭ
    expandAbbreviation(word);
    joinHyphens(word);
    genieSUB(ctx, QStringLiteral("ID"), languageId, QStringLiteral("henkan"));
    if (ctx.trace.traceMode() != 0) // spares building the line for every word
        ctx.writeTrace(QString::fromUtf16(vort.traceTag), word + u'|' + r);
    r = vort.convert(word, ctx.state.noNotationMarks);
    breakLiaison(result, r);
    if (r.size() >= 4 && isOneOf(QStringView(r).right(4), unstressedEndings))
        r.remove(r.size() - 4, 1);
    if (mode == ConvMode::japanese)
        appendForJapaneseVoice(result, r);
    else
        appendForItalianVoice(result, r);
}

QString convertWords(Context& ctx, const QString& text, ConvMode mode, VortRoutine vort)
{
    const QString languageId = numText(languageIdOf(mode == ConvMode::italian ? lang::esperanto : lang::japanese));
    QString result;
    QString r;
    forEachWord(text, [&](const QString& word) { convertWord(ctx, word, languageId, r, result, mode, vort); });
    return result;
}

} // namespace

void symbolPass(QString& text, int pass)
{
    const auto apply = [&text](const auto& table) {
        for (const Rule& row : table) {
            text = trimBlanks(text);
            if (!text.isEmpty() && text.contains(QChar(row.key[0])))
                replaceSymbol(text, QChar(row.key[0]), toView(row.value));
        }
    };
    if (pass == 1)
        apply(bracketTable);
    else
        apply(symbolNameTable);
}

void expandAbbreviation(QString& word)
{
    for (const Rule& row : abbreviationTable) {
        if (word == toView(row.key)) {
            word = toView(row.value).toString();
            return;
        }
    }
    static const QLatin1StringView consonants("bcdfghjklmnprstvwyz");
    if (word.size() >= 5 || !std::all_of(word.cbegin(), word.cend(), [](QChar c) { return consonants.contains(c); }))
        return;
    QString spelled;
    for (const QChar c : std::as_const(word))
        spelled += charName(QString(c)) + QLatin1Char(' ');
    word = spelled;
}

void joinHyphens(QString& word)
{
    if (!word.contains(u'-'))
        return;
    QString out;
    out.reserve(word.size() + 16);
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (c != u'-' || i == word.size() - 1)
            out += c;
        else if (word.at(i + 1) >= u'0' && word.at(i + 1) <= u'9')
            out += QStringLiteral(" streko ");
    }
    word = out;
}

QString henkan(Context& ctx, const QString& text, ConvMode mode, VortRoutine vort)
{
    if (ctx.trace.traceMode() != 0)
        ctx.writeTrace(QStringLiteral("henkan  "), text + QLatin1Char('|'));
    const AppState& s = ctx.state;
    if (s.convMode == ConvMode::japanese && !text.isEmpty() && text.at(0) > u'z') {
        // Japanese text in a mixed run goes to the Japanese voice as it is.
        ctx.writeTrace(QStringLiteral("henkan-out="), text);
        return text;
    }
    QString t = text;
    if (s.languageSetting == lang::mixed)
        t = replaceAll(t, u"de l'", u"del "); // the elided article is read as one word
    t = replaceAll(t, u"!", u" ! ");
    symbolPass(t, 1);
    spellAddress(s.convMode, t);
    symbolPass(t, 2);
    t = replaceAll(t + u' ', u", ", u" , ");
    t = replaceAll(t + u' ', u". ", u" . ");
    const QString result = convertWords(ctx, t, mode, vort);
    ctx.writeTrace(QStringLiteral("henkan-out="), result);
    return result;
}
