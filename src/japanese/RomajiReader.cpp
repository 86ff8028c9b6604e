#include "japanese/RomajiReader.h"

#include "base/CharSet.h"
#include "base/Context.h"
#include "base/Text.h"
#include "base/TextScanner.h"
#include "esperanto/EsperantoReader.h"
#include "esperanto/EsperantoUtterance.h"
#include "esperanto/WordConversion.h"
#include "esperanto/WordJoin.h"
#include "japanese/VortR.h"

namespace {

// Marks that end a piece; the full-width ones stay with it, the others are dropped.
constexpr CharSet pieceCutMarks = u";？！。,「」\"”“";
constexpr CharSet keptPieceCutMarks = u"？！。";
constexpr CharSet wordEnds = u" ,.()";
// A piece that is one of these alone is not said.
constexpr CharSet loneMarks = u",.-=?/。,()[]:;";

// Walks a chunk and collects its pieces.
class RomajiCutter : TextScanner {
public:
    RomajiCutter(Context& ctx, const QString& text) : TextScanner(ctx, backslashToYen(text)) {}

    void run() { walk(); }

private:
    void speak() override { romajiHandOff(ctx_, acc_); }

    void step() override
    {
        if (textAt(i_, u" - ")) {
            speak();
            i_ += 2;
        }
        if (textAt(i_, u"---")) {
            speak();
            i_ += 2;
        }
        QChar c = t_.at(i_);
        if (lineStart_ && c == u'>') {
            // The quote mark of a quoted mail line.
            if (ctx_.state.ignoreQuoteMark)
                c = u' ';
            else
                speak();
        }
        lineStart_ = false;
        if (sentenceEnds.contains(c)) {
            const SentenceEnd end = takeSentenceEnd(true);
            lineStart_ = end == SentenceEnd::beforeLineBreak;
            if (end != SentenceEnd::inWord)
                return;
        } else if (lineBreakAt(i_)) {
            acc_ += u' ';
            i_ += 2;
            lineStart_ = true;
            if (lineBreakAt(i_)) {
                speak();
                i_ += 2;
            }
            return;
        } else if (pieceCutMarks.contains(c)) {
            if (keptPieceCutMarks.contains(c))
                acc_ += c;
            speak();
        } else if (c == u':' && i_ + 1 < t_.size() && !digitAt(i_ + 1)) {
            acc_ += c;
            speak();
        } else {
            takePlain(c, wordEnds);
        }
        ++i_;
    }

    bool lineStart_ = true;
};

// A full-width minus inside the text is read as a hyphen before a digit, and
// dropped elsewhere; a final one stays.
QString fullWidthMinus(const QString& text)
{
    if (!text.contains(u'－'))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'－' || i == text.size() - 1)
            out += c;
        else if (text.at(i + 1) >= u'0' && text.at(i + 1) <= u'9')
            out += QStringLiteral(" - ");
    }
    return out;
}

} // namespace

void romajiReader(Context& ctx, const QString& text)
{
    RomajiCutter(ctx, text).run();
}

void romajiHandOff(Context& ctx, QString& piece)
{
    speakWordByWord(ctx, piece, romajiSpeak);
}

void romajiSpeak(Context& ctx, QString& piece)
{
    ctx.reader.sourcePiece = piece;
    const QString p = pieceToConvert(piece, loneMarks);
    if (!p.isEmpty()) {
        QString result = romajiToKana(ctx, p);
        result.replace(u'\\', u' ');
        paroliESP(ctx, result);
    }
    piece.clear();
}

QString romajiToKana(Context& ctx, const QString& text)
{
    const bool japaneseVoice = ctx.state.convMode == ConvMode::japanese;
    if (japaneseVoice && !text.isEmpty() && text.front() > u'z')
        return text;
    QString t = text;
    t.replace(u'!', QStringLiteral(" ! "));
    t = fullWidthMinus(t);
    t += u' ';
    t.replace(QStringLiteral(", "), QStringLiteral(" , "));
    t += u' ';
    t.replace(QStringLiteral(". "), QStringLiteral(" . "));
    QString result;
    QString k; // what the word before became, and then what this word becomes
    forEachWord(t, [&](const QString& word) {
        QString w = word;
        joinHyphens(w);
        if (ctx.trace.traceMode() != 0) // spares building the line for every word
            ctx.writeTrace(QStringLiteral("vortR  "), w + u'|' + k);
        k = vortR(w);
        if (japaneseVoice)
            appendForJapaneseVoice(result, k);
        else
            appendForItalianVoice(result, k);
    });
    return result;
}
