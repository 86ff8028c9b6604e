#include "esperanto/EsperantoReader.h"

#include "base/CharSet.h"
#include "base/Context.h"
#include "base/Text.h"
#include "base/TextScanner.h"
#include "esperanto/EsperantoUtterance.h"
#include "esperanto/ItalianRespelling.h"
#include "esperanto/WordConversion.h"

namespace {

const QString lineBreak = QStringLiteral("\r\n");
constexpr CharSet urlCharacters = u"./@#~_-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr CharSet schemeLetters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ^~";
// Marks that end a piece; the full-width ones are said, the quotes and brackets not.
constexpr CharSet pieceEnds = u";？！。「」";
constexpr CharSet keptPieceEnds = u"？！。";
constexpr CharSet wordEnds = u" ,.()";
// A piece that is one of these alone is not said.
constexpr CharSet loneMarks = u",.?。,()[]:;";

bool in(const CharSet& set, QChar c)
{
    return set.contains(c);
}

// Walks a chunk and collects its pieces, one per utterance.
class Splitter : TextScanner {
public:
    using TextScanner::TextScanner;

    void run() { walkMeasuringLines(); }

private:
    void speak() override { Espsub2(ctx_, acc_); }

    // Keeps the characters at the end of the accumulator that may belong to an address
    // and speaks what stands before them.
    void splitOffTail(const CharSet& keep)
    {
        qsizetype k = acc_.size();
        while (k > 0 && keep.contains(acc_.at(k - 1)))
            --k;
        if (k == 0)
            return;
        QString before = acc_.left(k);
        acc_ = acc_.mid(k);
        Espsub2(ctx_, before);
    }

    void collectAddress()
    {
        while (i_ < t_.size() && in(urlCharacters, t_.at(i_)))
            acc_ += t_.at(i_++);
        speak();
    }

    void step() override
    {
        ReaderState& r = ctx_.reader;
        r.lineWidth += widthOf(t_.at(i_));
        if (textAt(i_, u"://") && !acc_.isEmpty()) {
            splitOffTail(schemeLetters);
            acc_ += QStringLiteral("://");
            i_ += 3;
            collectAddress();
        }
        if (at(i_) == u'@' && !acc_.isEmpty()) {
            splitOffTail(urlCharacters);
            acc_ += u'@';
            ++i_;
            collectAddress();
        }
        if (i_ >= t_.size()) {
            ++i_;
            return;
        }
        const QChar c = t_.at(i_);
        if (in(sentenceEnds, c)) {
            // The chunk's end is no sentence end of its own: a final mark is said with the rest.
            const SentenceEnd end = takeSentenceEnd(false);
            if (end == SentenceEnd::beforeLineBreak)
                r.lineWidth = 0;
            if (end != SentenceEnd::inWord)
                return;
        } else if (lineBreakAt(i_)) {
            i_ += 2;
            if (r.lineWidth < wrapWidth) {
                speak();
            } else {
                acc_ += u' '; // wrapped text goes on in the next line
                if (lineBreakAt(i_)) {
                    speak();
                    i_ += 2;
                }
            }
            r.lineWidth = 0;
            return;
        } else if (in(quoteMarks, c) || in(pieceEnds, c)) {
            if (in(keptPieceEnds, c))
                acc_ += c;
            speak();
        } else if (c == u':' && !digitAt(i_ + 1)) {
            acc_ += c; // a clock time such as 10:30 stays whole
            speak();
        } else {
            takePlain(c, wordEnds);
        }
        ++i_;
    }
};

} // namespace

void Espsub1(Context& ctx, const QString& text)
{
    ctx.writeTrace(QStringLiteral("Espsub1 "), text);
    Splitter(ctx, text).run();
}

void speakWordByWord(Context& ctx, QString& piece, void (*speak)(Context& ctx, QString& piece))
{
    const qsizetype blank = ctx.state.wordByWord ? piece.indexOf(u' ') : -1;
    if (blank >= 0) {
        QString first = piece.left(blank + 1);
        QString rest = piece.mid(blank + 1);
        speak(ctx, first);
        speak(ctx, rest);
    } else {
        speak(ctx, piece);
    }
    piece.clear();
}

QString pieceToConvert(const QString& piece, const CharSet& loneMarks)
{
    QString p = piece.toLower();
    p.replace(u'　', u' ');
    p.replace(lineBreak, QStringLiteral(" "));
    p = trimBlanks(p);
    if (p.size() == 1 && loneMarks.contains(p.front()))
        p.clear();
    return p;
}

void Espsub2(Context& ctx, QString& piece)
{
    ctx.writeTrace(QStringLiteral("Espsub2 "), piece);
    speakWordByWord(ctx, piece, Espsub3);
}

void Espsub3(Context& ctx, QString& piece)
{
    ctx.writeTrace(QStringLiteral("Espsub3 "), piece);
    ctx.reader.sourcePiece = piece;
    const QString p = pieceToConvert(piece, loneMarks);
    if (!p.isEmpty()) {
        QString result = henkan(ctx, p, ConvMode::italian, italianRespelling);
        result.replace(u'>', QStringLiteral(" pliossig'no "));
        result.replace(u'\\', u' ');
        paroliESP(ctx, result);
    }
    piece.clear();
}
