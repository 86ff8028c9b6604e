#include "reading/Dispatch.h"

#include "reading/WindowStatus.h"
#include "reading/ReadCommand.h"
#include "base/CharSet.h"
#include "base/Context.h"
#include "base/Languages.h"
#include "base/Text.h"
#include "esperanto/EsperantoReader.h"
#include "esperanto/ForeignReader.h"
#include "japanese/JapaneseReader.h"
#include "japanese/RomajiReader.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/TextBox.h"
#include "speech/Bracket.h"
#include "speech/Genie.h"

#include <algorithm>
#include <exception>
#include <new>

namespace {

const QString lineBreak = QStringLiteral("\r\n");
const QString dispatchTag = QStringLiteral("leguSB");

// Characters that draw lines in mails and web pages; a long run of one is read as three.
constexpr CharSet separators = u"-=+*－＝~_/／・￣";
constexpr int keptRun = 3;

void requestLanguage(Context& ctx, int language)
{
    genieSUB(ctx, QStringLiteral("ID"), numText(languageIdOf(language)), dispatchTag);
}

bool textIsSelected(const Context& ctx)
{
    return ctx.textBox->selLength() > 0;
}

// A reading that starts while another is being prepared (Read or an arrow key
// pressed during the first one's event turn) runs inside it; when it is done, the
// interrupted reading must not go on with its old chunk.
class ReadingScope {
public:
    explicit ReadingScope(Context& ctx) : ctx_(ctx) { ++ctx_.reader.readingDepth; }
    ~ReadingScope()
    {
        if (--ctx_.reader.readingDepth > 0)
            ctx_.state.stopFlag = true;
    }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    Context& ctx_;
};

// Every line in Japanese, whatever the language setting.
void readHelp(Context& ctx)
{
    AppState& s = ctx.state;
    requestLanguage(ctx, lang::japanese);
    s.readingLanguage = lang::japanese;
    QString text;
    if (textIsSelected(ctx)) {
        text = ctx.textBox->selectedText();
    } else {
        text = ctx.textBox->text();
        if (s.readStart != 0) {
            moveCursor(ctx);
            text = text.mid(s.readStart);
        }
    }
    qsizetype from = 0;
    while (from < text.size() && !s.stopFlag) {
        const qsizetype p = text.indexOf(lineBreak, from);
        const qsizetype end = p < 0 ? text.size() : p + lineBreak.size();
        HelpSpeak(ctx, text.mid(from, end - from), 1);
        from = end;
    }
    GenieUnload(ctx);
}

// The characters that hand an Esperanto chunk to the Japanese voice without making it
// Japanese: the tilde of caret notation (u~), the full-width colon and the typographic
// apostrophe.
constexpr CharSet esperantoForTheJapaneseVoice = u"~：’";

bool goesToTheJapaneseVoice(QChar c)
{
    return isJapaneseScript(c.unicode()) || esperantoForTheJapaneseVoice.contains(c);
}

bool makesTheChunkJapanese(QChar c)
{
    return isJapaneseScript(c.unicode()) && !esperantoForTheJapaneseVoice.contains(c);
}

// Esperanto for the Italian voice unless the chunk holds a character of the Japanese
// scripts or one of the marks above; then the Japanese-voice reader, in Esperanto (2)
// when only those marks are there, else mixed (0). Typographic marks, accented Latin
// letters and other symbols (« » – © no-break space) are Esperanto text like any letter.
void readMixed(Context& ctx, QString& chunk)
{
    AppState& s = ctx.state;
    if (std::none_of(chunk.cbegin(), chunk.cend(), goesToTheJapaneseVoice)) {
        requestLanguage(ctx, lang::esperanto);
        Espsub1(ctx, chunk);
        return;
    }
    s.readingLanguage = std::any_of(chunk.cbegin(), chunk.cend(), makesTheChunkJapanese) ? lang::mixed : lang::esperanto;
    requestLanguage(ctx, s.readingLanguage);
    const int textLength = ctx.textBox->length();
    if (!textIsSelected(ctx) && s.readStart + s.readLength < textLength) {
        const QString marker = s.readingLanguage == lang::mixed ? QStringLiteral(u"*つづく*") : QStringLiteral("*Tsuzuku*");
        chunk += lineBreak + marker + lineBreak;
    }
    nihongo(ctx, chunk);
}

void readChunk(Context& ctx, QString& chunk)
{
    const int language = ctx.state.languageSetting;
    switch (language) {
    case lang::mixed:
        readMixed(ctx, chunk);
        break;
    case lang::japanese:
        requestLanguage(ctx, lang::japanese);
        nihongo(ctx, chunk);
        break;
    case lang::esperanto:
        requestLanguage(ctx, lang::esperanto);
        Espsub1(ctx, chunk);
        break;
    case lang::romaji:
        requestLanguage(ctx, lang::japanese);
        romajiReader(ctx, chunk);
        break;
    default:
        if (isLanguageIndex(language)) {
            requestLanguage(ctx, language);
            yomiage(ctx, chunk);
        }
        break;
    }
}

// A reader that fails ends the reading with the reason; the reading is not closed.
bool readGuarded(Context& ctx, QString& chunk)
{
    QString reason;
    try {
        readChunk(ctx, chunk);
        return true;
    } catch (const std::bad_alloc&) {
        reason = QStringLiteral(u"メモリが足りないため、読み上げを中止しました。");
    } catch (const std::exception& e) {
        reason = QStringLiteral(u"読み上げ中にエラーが起きました（%1）。").arg(QString::fromLocal8Bit(e.what()));
    }
    ctx.dialogs->message(reason);
    return false;
}

// Three lines that hold only a double quote (LF line ends) become two.
QString dropThirdQuoteLine(const QString& chunk)
{
    if (!chunk.contains(QStringLiteral("\"\n\"\n\"\n")))
        return chunk;
    QString out;
    out.reserve(chunk.size());
    qsizetype i = 0;
    while (i < chunk.size()) {
        qsizetype pairs = 0;
        while (QStringView(chunk).mid(i + 2 * pairs, 2) == u"\"\n")
            ++pairs;
        if (pairs == 0) {
            out += chunk.at(i++);
            continue;
        }
        out += QStringView(chunk).mid(i, 2 * std::min<qsizetype>(pairs, 2));
        i += 2 * pairs;
    }
    return out;
}

// The ">" marks of quoted mail: one at the very start, and every one that follows a
// line feed, however many stand in a row.
QString dropQuoteMarks(const QString& chunk)
{
    QString out;
    out.reserve(chunk.size());
    qsizetype i = chunk.startsWith(u'>') ? 1 : 0;
    while (i < chunk.size()) {
        const QChar c = chunk.at(i++);
        out += c;
        if (c == u'\n')
            while (i < chunk.size() && chunk.at(i) == u'>')
                ++i;
    }
    return out;
}

// The start of the first run of more than three equal separator characters, or -1.
qsizetype firstLongRun(const QString& chunk)
{
    for (qsizetype i = 0; i + keptRun < chunk.size(); ++i) {
        const QChar c = chunk.at(i);
        if (separators.contains(c) && chunk.at(i + 1) == c && chunk.at(i + 2) == c && chunk.at(i + 3) == c)
            return i;
    }
    return -1;
}

// A run of four or more equal separator characters keeps its first three.
QString shortenSeparatorRuns(const QString& chunk)
{
    if (firstLongRun(chunk) < 0)
        return chunk;
    QString out;
    out.reserve(chunk.size());
    qsizetype i = 0;
    while (i < chunk.size()) {
        const QChar c = chunk.at(i);
        qsizetype run = 1;
        while (i + run < chunk.size() && chunk.at(i + run) == c)
            ++run;
        out += QStringView(chunk).mid(i, separators.contains(c) ? std::min<qsizetype>(run, keptRun) : run);
        i += run;
    }
    return out;
}

} // namespace

void leguSB(Context& ctx)
{
    AppState& s = ctx.state;
    if (ctx.trace.traceMode() != 0)
        ctx.writeTrace(QStringLiteral("leguSB "),
                       QStringLiteral("helpmode=") + numText(s.helpMode ? 1 : 0) + QStringLiteral(" gengoID=")
                           + numText(s.languageSetting));
    ctx.textBox->setFocus();
    ReadingScope scope(ctx);
    // Cleared before the opening lets events run, so that a Stop pressed there is
    // still seen by the reader; the opening requests the voice of this reading.
    s.stopFlag = false;
    if (!s.helpMode)
        s.readingLanguage = s.languageSetting;
    if (GenieLoad(ctx) != 0) {
        ctx.events->endProgram(1);
        return;
    }
    if (s.helpMode) {
        readHelp(ctx);
        return;
    }
    s.sentLanguageId.clear();
    s.readingLanguage = s.languageSetting;
    QString chunk = getdata(ctx);
    showStatus(ctx);
    if (s.readUnit == ReadUnit::word) {
        const QString trimmed = trimBlanks(chunk);
        if (trimmed.isEmpty() || trimmed == lineBreak)
            speakSB(ctx, QStringLiteral(" "), QStringLiteral(u"ｽﾍﾟｰｽまたは改行"));
    }
    getdata2(ctx, chunk);
    if (!readGuarded(ctx, chunk))
        return;
    if (s.readUnit == ReadUnit::chunk)
        GenieUnload(ctx);
}

void getdata2(Context& ctx, QString& chunk)
{
    ctx.writeTrace(QStringLiteral("getdata2 "), chunk);
    chunk = dropThirdQuoteLine(chunk);
    if (ctx.state.ignoreQuoteMark)
        chunk = dropQuoteMarks(chunk);
    chunk = shortenSeparatorRuns(chunk);
}

void HelpSpeak(Context& ctx, QString line, int kind)
{
    if (ctx.trace.traceMode() != 0)
        ctx.writeTrace(QStringLiteral("HelpSpeak"), line + QLatin1Char('|') + numText(kind));
    line.replace(QLatin1Char('\\'), QStringLiteral(u" ￥"));
    line.remove(lineBreak);
    if (!line.isEmpty())
        genieSUB(ctx, QStringLiteral("Speak"), line, QStringLiteral("help"));
}

void speakSB(Context& ctx, const QString& shown, const QString& spoken)
{
    if (ctx.trace.traceMode() != 0)
        ctx.writeTrace(QStringLiteral("speakSB "), shown + QLatin1Char('|') + spoken);
    genieSUB(ctx, QStringLiteral("speak"),
             QStringLiteral("\\Map=\"") + spoken + QStringLiteral("\"=\"") + shown + QStringLiteral("\"\\ "),
             QStringLiteral("speakSB"));
}
