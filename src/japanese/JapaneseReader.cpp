#include "japanese/JapaneseReader.h"

#include "base/CharSet.h"
#include "base/Context.h"
#include "base/Languages.h"
#include "base/Text.h"
#include "base/TextScanner.h"
#include "esperanto/UrlSpelling.h"
#include "japanese/MixedRun.h"
#include "platform/TextBox.h"
#include "speech/Genie.h"

namespace {

constexpr CharSet urlCharacters = u"./@~_-#0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Marks that end a run; the first four stay with it, the others are dropped.
constexpr CharSet runCutMarks = u";？！。，「」|\"”“";
constexpr CharSet keptRunCutMarks = u"？！。，";
constexpr CharSet wordEnds = u" ,.()|";
// Marks that end a piece of a mixed run (a blank as well, word by word).
constexpr CharSet pieceCutMarks = u"。？!、?!";
constexpr CharSet askingEnds = u".?!";
constexpr CharSet noCutAfter = u"おご";
// A mixed piece longer than this is cut at the next phrase boundary.
constexpr qsizetype longPiece = 50;

// Walks a chunk and collects its runs.
class RunCutter : TextScanner {
public:
    using TextScanner::TextScanner;

    void run() { walkMeasuringLines(); }

private:
    void speak() override { JAPsub2(ctx_, acc_); }

    void collectAddress()
    {
        while (i_ < t_.size() && urlCharacters.contains(t_.at(i_)))
            acc_ += t_.at(i_++);
        parpliURL(ctx_, acc_);
    }

    // The scheme of an address that starts here, "http://" or "https://", or none.
    QStringView schemeAt(qsizetype i) const
    {
        for (const char16_t* scheme : {u"http://", u"https://"}) {
            if (textAt(i, scheme))
                return QStringView(scheme);
        }
        return {};
    }

    void url(QStringView scheme)
    {
        speak();
        acc_ = scheme.toString();
        i_ += scheme.size();
        collectAddress();
    }

    // The local part is what stands after the last character that no address holds.
    void mailAddress()
    {
        qsizetype k = acc_.size();
        while (k > 0 && urlCharacters.contains(acc_.at(k - 1)))
            --k;
        if (k > 0) {
            QString before = acc_.left(k);
            acc_ = acc_.mid(k);
            JAPsub2(ctx_, before);
        }
        acc_ += u'@';
        ++i_;
        collectAddress();
    }

    void step() override
    {
        ReaderState& r = ctx_.reader;
        r.lineWidth += widthOf(t_.at(i_));
        if (const QStringView scheme = schemeAt(i_); !scheme.isEmpty())
            url(scheme);
        if (at(i_) == u'@' && i_ < t_.size() && !acc_.isEmpty())
            mailAddress();
        if (textAt(i_, u" - ")) {
            speak();
            i_ += 2; // the blank after the dash is read like any blank
        }
        if (i_ >= t_.size())
            return;
        const QChar c = t_.at(i_);
        if (sentenceEnds.contains(c)) {
            const SentenceEnd end = takeSentenceEnd(true);
            if (end == SentenceEnd::beforeLineBreak)
                r.lineWidth = 0;
            if (end != SentenceEnd::inWord)
                return;
        } else if (lineBreakAt(i_)) {
            lineEnd(r);
            return;
        } else if (runCutMarks.contains(c)) {
            if (keptRunCutMarks.contains(c))
                acc_ += c;
            speak();
        } else if ((c == u':' || c == u',') && i_ + 1 < t_.size() && !digitAt(i_ + 1)) {
            acc_ += c; // 10:30 and 1,000 stay whole
            speak();
        } else {
            takePlain(c, wordEnds);
        }
        ++i_;
    }

    // A short line ends the run; a wide one is wrapped text that goes on, with a blank
    // only after an ASCII character. A blank line ends the run in any case.
    void lineEnd(ReaderState& r)
    {
        i_ += 2;
        if (r.lineWidth < wrapWidth) {
            speak();
        } else {
            if (!acc_.isEmpty() && asciiKind(QStringView(acc_).right(1)) == 1)
                acc_ += u' ';
            if (lineBreakAt(i_)) {
                speak();
                i_ += 2;
            }
        }
        r.lineWidth = 0;
    }
};

// Walks a mixed run and collects its pieces.
class PieceCutter : TextScanner {
public:
    PieceCutter(Context& ctx, const QString& run)
        : TextScanner(ctx, run)
        , blankCuts_(ctx.state.wordByWord)
    {
    }

    void run() { walk(); }

private:
    void speak() override { splitMixedRun(ctx_, acc_); }
    QStringView last() const { return acc_.isEmpty() ? QStringView() : QStringView(acc_).right(1); }

    void step() override
    {
        bool flush = false;
        QString c = QString(t_.at(i_));
        // The elided article l' stays whole.
        if (!(acc_.endsWith(u'l') && c == u"'")) {
            if (lineBreakAt(i_))
                c = afterLineBreaks(flush);
            if (!c.isEmpty())
                cutAt(c, flush);
        }
        if (acc_.size() > longPiece) {
            if (c == u" " || c == u"　")
                flush = true;
            else if (isWordHead(c) == 1 && isWordHead(last()) == 0
                     && !(last().size() == 1 && noCutAfter.contains(last().front())))
                flush = true; // before a word that follows hiragana, not after お or ご
        }
        if (flush)
            splitMixedRun(ctx_, acc_);
        acc_ += c;
        ++i_;
    }

    // Line breaks are dropped; a blank line, or a line that ended a sentence, ends
    // the piece; a line that ended with an ASCII character goes on after a blank.
    QString afterLineBreaks(bool& flush)
    {
        if (lineBreakAt(i_ + 2)) {
            while (lineBreakAt(i_ + 2))
                i_ += 2;
            flush = true;
        }
        i_ += 2;
        const QString c = i_ < t_.size() ? QString(t_.at(i_)) : QString();
        if (!acc_.isEmpty()) {
            if (askingEnds.contains(acc_.back()))
                flush = true;
            else if (asciiKind(last()) == 1)
                acc_ += u' ';
        }
        return c;
    }

    void cutAt(QString& c, bool& flush)
    {
        const QChar ch = c.front();
        if (pieceCutMarks.contains(ch) || (blankCuts_ && ch == u' ') || ((ch == u',' || ch == u'.') && !digitAt(i_ + 1))) {
            acc_ += c;
            c.clear();
            const QChar next = at(i_ + 1);
            if (i_ + 1 < t_.size() && (next == u'"' || next == u'\'')) {
                acc_ += next;
                ++i_;
            }
            flush = true;
        } else if ((ch == u'\'' || ch == u'"') && !acc_.isEmpty()) {
            if (i_ + 1 < t_.size() && t_.at(i_ + 1) == u' ') {
                acc_ += c; // a closing quote
                c.clear();
                flush = true;
            } else if (acc_.endsWith(u' ')) {
                flush = true; // an opening quote begins the next piece
            } else if (ch == u'"') {
                acc_ += c;
                c.clear();
                flush = true;
            }
        } else if (ch == u':' && !digitAt(i_ + 1)) {
            acc_ += c;
            c.clear();
            flush = true;
        }
    }

    const bool blankCuts_; // word by word, a blank ends a piece too
};

} // namespace

void nihongo(Context& ctx, const QString& text)
{
    ctx.writeTrace(QStringLiteral("jihonngo "), text);
    AppState& s = ctx.state;
    s.convMode = ConvMode::japanese;
    genieSUB(ctx, QStringLiteral("ID"), numText(languageIdOf(lang::japanese)), QStringLiteral("nihongo"));
    s.readingLanguage = lang::japanese;
    JAPsub1(ctx, text);
    ctx.textBox->setFocus();
}

void JAPsub1(Context& ctx, const QString& text)
{
    ctx.writeTrace(QStringLiteral("JAPsub1 "), text);
    RunCutter(ctx, text).run();
}

void JAPsub2(Context& ctx, QString& run)
{
    ctx.writeTrace(QStringLiteral("JAPsub2 "), run);
    if (ctx.state.languageSetting == lang::japanese) {
        // Said as written; a backslash in the text must not open a speech tag.
        if (!trimBlanks(run).isEmpty())
            genieSUB(ctx, QStringLiteral("speak"), backslashToYen(run), QStringLiteral("JAPsub2"));
        run.clear();
        return;
    }
    const QString src = run;
    run.clear();
    PieceCutter(ctx, src).run();
}
