#include "japanese/RomajiReader.h"

#include "base/CharSet.h"
#include "base/Context.h"
#include "base/Text.h"
#include "esperanto/EsperantoReader.h"
#include "esperanto/EsperantoUtterance.h"
#include "esperanto/WordConversion.h"
#include "esperanto/WordJoin.h"
#include "japanese/VortR.h"

namespace {

const QString lineBreak = QStringLiteral("\r\n");
constexpr CharSet quoteMarks = u"\"”“";
constexpr CharSet sentenceEnds = u".?!";
// Marks that end a piece; the full-width ones stay with it, the others are dropped.
constexpr CharSet pieceCutMarks = u";？！。,「」\"”“";
constexpr CharSet keptPieceCutMarks = u"？！。";
constexpr CharSet wordEnds = u" ,.()";
constexpr CharSet digits = u"1234567890";
// A piece that is one of these alone is not said.
constexpr CharSet loneMarks = u",.-=?/。,()[]:;";

// Walks a chunk and collects its pieces.
class RomajiCutter {
public:
    RomajiCutter(Context& ctx, const QString& text) : ctx_(ctx), t_(backslashToYen(text)) {}

    void run()
    {
        while (i_ < t_.size() && ctx_.state.stopFlag == 0)
            step();
        speak();
    }

private:
    QChar at(qsizetype i) const { return i < t_.size() ? t_.at(i) : QChar(); }
    bool lineBreakAt(qsizetype i) const { return QStringView(t_).mid(i, 2) == lineBreak; }
    void speak() { romajiHandOff(ctx_, acc_); }

    void step()
    {
        if (QStringView(t_).mid(i_, 3) == u" - ") {
            speak();
            i_ += 2;
        }
        if (QStringView(t_).mid(i_, 3) == u"---") {
            speak();
            i_ += 2;
        }
        QChar c = t_.at(i_);
        if (lineStart_ && c == u'>') {
            // The quote mark of a quoted mail line.
            if (ctx_.state.ignoreQuoteMark != 0)
                c = u' ';
            else
                speak();
        }
        lineStart_ = false;
        if (sentenceEnds.contains(c)) {
            const QChar next = at(i_ + 1);
            if (i_ + 1 >= t_.size() || next == u' ' || quoteMarks.contains(next)) {
                acc_ += c;
                speak();
                i_ += 2;
                return;
            }
            if (lineBreakAt(i_ + 1)) {
                acc_ += c;
                speak();
                i_ += 3;
                lineStart_ = true;
                return;
            }
            acc_ += c;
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
        } else if (c == u':' && i_ + 1 < t_.size() && !digits.contains(t_.at(i_ + 1))) {
            acc_ += c;
            speak();
        } else if (ctx_.state.wordByWord == 1 && wordEnds.contains(c)) {
            speak();
        } else {
            acc_ += c;
        }
        ++i_;
    }

    Context& ctx_;
    const QString t_;
    QString acc_;
    qsizetype i_ = 0;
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
        QString result;
        romajiToKana(ctx, p, result);
        result.replace(u'\\', u' ');
        paroliESP(ctx, result);
    }
    piece.clear();
}

void romajiToKana(Context& ctx, const QString& text, QString& result)
{
    const bool japaneseVoice = ctx.state.convMode == 3;
    if (japaneseVoice && !text.isEmpty() && text.front() > u'z') {
        result = text;
        return;
    }
    QString t = text;
    t.replace(u'!', QStringLiteral(" ! "));
    t = fullWidthMinus(t);
    t += u' ';
    t.replace(QStringLiteral(", "), QStringLiteral(" , "));
    t += u' ';
    t.replace(QStringLiteral(". "), QStringLiteral(" . "));
    result.clear();
    QString k;
    forEachWord(t, [&](const QString& word) {
        QString w = word;
        joinHyphens(w);
        vortR(ctx, w, k);
        if (japaneseVoice)
            appendForJapaneseVoice(result, k);
        else
            appendForItalianVoice(result, k);
    });
}
