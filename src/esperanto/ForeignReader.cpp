#include "esperanto/ForeignReader.h"

#include "base/CharSet.h"
#include "base/Context.h"
#include "base/Languages.h"
#include "base/Text.h"
#include "base/TextScanner.h"
#include "esperanto/EsperantoUtterance.h"
#include "esperanto/SymbolKana.h"
#include "esperanto/UrlSpelling.h"
#include "platform/EventPump.h"
#include "speech/Bracket.h"
#include "speech/Genie.h"

#include <algorithm>


namespace {

constexpr CharSet endCharacters = u"：？！。、?!」";
constexpr CharSet wordEndCharacters = u", 　)）";
constexpr CharSet cutAfterBlank = u".?!:";
constexpr CharSet mailQuoteMarks = u">＞";
constexpr CharSet urlCharacters = u"abcdefghijklmnopqrstuvwxyz0123456789-_:/~#.";
constexpr CharSet addressCharacters = u"abcdefghijklmnopqrstuvwxyz0123456789-_@.";
constexpr CharSet noCutAfter = u"おご";

// For the Japanese voice a long utterance is cut before a word head once it holds
// more than this many characters, or more than the limit since the last comma.
constexpr qsizetype longUtterance = 60;
// Of the three limits the program knows (30, 40, 50), the last is the one in force.
constexpr int wordCountLimit = 50;

// Where the first "http://" or "https://" address of the text starts, or -1.
qsizetype firstUrl(const QString& text)
{
    const qsizetype plain = text.indexOf(QLatin1StringView("http://"));
    const qsizetype secure = text.indexOf(QLatin1StringView("https://"));
    if (plain < 0 || secure < 0)
        return std::max(plain, secure);
    return std::min(plain, secure);
}

bool endsWithQuoteMark(const QString& text)
{
    return !text.isEmpty() && mailQuoteMarks.contains(text.back());
}

// Leading address characters of `text`; `rest` gets what follows.
qsizetype leadingRun(const QString& text, qsizetype from, const CharSet& set)
{
    qsizetype end = from;
    while (end < text.size() && set.contains(text.at(end)))
        ++end;
    return end;
}

// The spoken text of a \map tag: between `\map="` and the next double quote, at
// least one character long. Returns the span, or false.
bool mapSpokenSpan(const QString& u, qsizetype& from, qsizetype& to)
{
    const qsizetype tag = u.indexOf(QLatin1StringView("\\map="), 0, Qt::CaseInsensitive);
    if (tag < 0 || tag + 5 >= u.size() || u.at(tag + 5) != u'"')
        return false;
    from = tag + 6;
    to = u.indexOf(u'"', from + 1);
    return to > from;
}

// Walks a chunk and collects its utterances.
class Cutter : TextScanner {
public:
    using TextScanner::TextScanner;

    // Unlike the other readers' walk, the first step is taken even after a Stop.
    void run()
    {
        ctx_.reader.lineWidth = 0;
        for (i_ = 0; i_ < t_.size(); ++i_) {
            step();
            if (ctx_.state.stopFlag)
                break;
        }
        speak();
    }

private:
    void speak() override
    {
        paroliSBY(ctx_, acc_);
        acc_.clear();
        count_ = 0;
    }

    // One character; the walk moves the cursor past it.
    void step() override
    {
        ReaderState& r = ctx_.reader;
        const AppState& s = ctx_.state;
        QString c(t_.at(i_));
        r.lineWidth += widthOf(t_.at(i_));
        if (mailQuoteMarks.contains(c.front()) && !endsWithQuoteMark(acc_))
            speak(); // a quote mark starts a new utterance; a run of them stays together
        bool cut = endCharacters.contains(c.front()) || (s.wordByWord && wordEndCharacters.contains(c.front()));
        bool emptied = false;
        if (lineBreakAt(i_)) {
            c = s.convMode == ConvMode::japanese ? QString() : QStringLiteral(" ");
            emptied = c.isEmpty();
            if (r.lineWidth < wrapWidth)
                cut = true;
            if (lineBreakAt(i_ + 2)) {
                cut = true;
                i_ += 3; // past both line breaks
            } else {
                i_ += 1; // past the first
            }
            r.lineWidth = 0;
        }
        if (((c.size() == 1 && cutAfterBlank.contains(c.front())) || emptied) && at(i_ + 1) == u' ') {
            cut = true;
            ++i_;
        }
        if (cut) {
            acc_ += c;
            speak();
            c.clear();
        } else if (s.convMode == ConvMode::japanese && (acc_.size() > longUtterance || count_ > wordCountLimit)) {
            cutLong(c);
        }
        acc_ += c;
        ++count_;
        if (c == u",")
            count_ = 0;
    }

    // The Japanese voice: a long utterance is cut at a blank, or before a word head
    // that follows hiragana or punctuation (not after the prefixes お and ご).
    void cutLong(QString& c)
    {
        if (c == u" " || c == u"　") {
            speak();
            c.clear();
            return;
        }
        const QStringView last = acc_.isEmpty() ? QStringView() : QStringView(acc_).right(1);
        if (isWordHead(c) == 1 && isWordHead(last) == 0 && !(last.size() == 1 && noCutAfter.contains(last.front())))
            speak();
    }

    int count_ = 0;
};

} // namespace

void yomiage(Context& ctx, const QString& text)
{
    ctx.writeTrace(QStringLiteral("yomiage "), text);
    // A reading stopped while it opened is not opened again.
    if (trimBlanks(text).isEmpty() || ctx.state.stopFlag)
        return;
    GenieLoad(ctx);
    Cutter(ctx, text).run();
}

void paroliSBY(Context& ctx, QString text)
{
    ctx.writeTrace(QStringLiteral("paroliSBY "), text);
    const qsizetype p = firstUrl(text);
    if (p >= 0) {
        // The text before the URL is plain text: no backslash in it may open a tag.
        paroliSB(ctx, backslashToYen(text.left(p) + u' '));
        const qsizetype end = leadingRun(text, p, urlCharacters);
        QString url = text.mid(p, end - p);
        parpliURL(ctx, url);
        text = text.mid(end);
    }
    text = backslashToYen(text);
    const qsizetype a = text.indexOf(u'@');
    if (a > 0) {
        qsizetype b = a; // 0-based: the characters before b are said as text
        while (b > 0 && addressCharacters.contains(text.at(b - 1)))
            --b;
        paroliSB(ctx, text.left(b));
        const qsizetype end = leadingRun(text, b, addressCharacters);
        QString address = text.mid(b, end - b);
        parpliURL(ctx, address);
        text = text.mid(end + 1); // the character that ended the address is dropped
    }
    paroliSB(ctx, text);
}

void paroliSB(Context& ctx, QString utterance)
{
    ctx.writeTrace(QStringLiteral("paroliSB "), utterance);
    const AppState& s = ctx.state;
    if (s.stopFlag)
        return;
    utterance = trimBlanks(utterance);
    qsizetype from = 0;
    qsizetype to = 0;
    const int voice = isLanguageIndex(s.readingLanguage) ? languageIdOf(s.readingLanguage) : languageId::japanese;
    if (mapSpokenSpan(utterance, from, to))
        utterance = utterance.left(from) + symbolKana(utterance.mid(from, to - from), 0, voice) + utterance.mid(to);
    else if (s.languageSetting != lang::japanese)
        utterance = symbolKana(utterance, 1, voice);
    utterance = cleanUtterance(utterance, s.convMode);
    if (utterance.isEmpty())
        return;
    genieSUB(ctx, QStringLiteral("speak"), utterance, QStringLiteral("proliSB"));
    ctx.events->processEvents();
}
