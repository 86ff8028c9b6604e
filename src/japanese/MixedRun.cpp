/*
 * Splits a piece of mixed Japanese and Esperanto text into alternating parts and hands each part
 * on to the utterance builder. splitMixedRun walks the characters and asks isEsperantoLetter which
 * run a character belongs to, while neutral characters join whichever run is open. When a run
 * closes, JAPsub8 receives its written text and what the voice says; Esperanto runs are first
 * turned into katakana by kanaForRun. JAPsub8 adds short codes, sets the reader's source piece and
 * calls paroliESP.
 */
#include "japanese/MixedRun.h"

#include "base/CharSet.h"
#include "base/Context.h"
#include "base/Text.h"
#include "esperanto/EsperantoUtterance.h"
#include "esperanto/WordConversion.h"
#include "japanese/VortK.h"

#include <algorithm>

namespace {

// Characters that belong to whichever part is open: blanks, punctuation, digits.
constexpr CharSet neutralCharacters = u" .,?!()0123456789'-:";
// isEsperantoLetter returns a character's position here plus one, so a match is never zero; ^ and
// ~ count only after the letters they mark.
constexpr QStringView esperantoLetters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ^~";
// Short codes: list labels, abbreviations in capitals, numbers with a hyphen.
constexpr CharSet shortCodeCharacters = u"01234567890-ABCDEFGHIJKLMNOPQRSTUVWXYZ)";
// "NHK" can be a short code, a seven-character capital word cannot.
constexpr qsizetype longestShortCode = 6;
// JAPsub8 passes over a part that is one of these alone; unlike blankPieces this set also holds
// the full-width comma.
constexpr CharSet silentParts = u",.()，";
// splitMixedRun drops a whole trimmed piece that is one of these alone.
constexpr CharSet blankPieces = u",.()";
// Units the Japanese voice reads by itself after a number.
const QString unitWords = QStringLiteral(" f m g l km kg khz hz mhz ");
constexpr CharSet vowels = u"aiueoAIUEO";

bool isShortCode(const QString& text)
{
    if (text.isEmpty() || text.size() > longestShortCode)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return shortCodeCharacters.contains(c); });
}

bool isSingleOf(const QString& text, const CharSet& set)
{
    return text.size() == 1 && set.contains(text.front());
}

} // namespace

void splitMixedRun(Context& ctx, QString& piece)
{
    ctx.writeTrace(QStringLiteral("JAPsub1 "), piece);
    const QString t = trimBlanks(piece);
    // The piece is emptied before the early return, so even a dropped piece leaves the caller an
    // empty string.
    piece.clear();
    if (t.isEmpty() || isSingleOf(t, blankPieces))
        return;
    QString jp;
    QString lat;
    QString out;
    // This views one character of t, which outlives the loop; it lets ^ and ~ be judged by the
    // letter before them.
    QStringView previous;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // A neutral character joins the Esperanto run while one is open, otherwise the Japanese
        // run. For "3km", "3" goes to jp, then "k" closes jp as the part "3" and starts the run
        // "km".
        if (neutralCharacters.contains(c)) {
            (lat.isEmpty() ? jp : lat) += c;
        } else if (isEsperantoLetter(c, previous) != 0) {
            if (!jp.isEmpty()) {
                JAPsub8(ctx, out, jp);
                out.clear();
                jp.clear();
            }
            lat += c;
        } else {
            if (!lat.isEmpty()) {
                // An Esperanto run followed by Japanese ends with the Japanese full stop; a final
                // run ends with a comma.
                JAPsub8(ctx, out, kanaForRun(ctx, lat) + QStringLiteral("。"));
                out.clear();
                lat.clear();
            }
            jp += c;
        }
        // out gathers every character of the current part, neutral ones included, as the written
        // text.
        out += c;
        previous = QStringView(t).mid(i, 1);
    }
    if (!lat.isEmpty())
        JAPsub8(ctx, out, kanaForRun(ctx, lat) + QStringLiteral(","));
    else
        JAPsub8(ctx, out, jp);
}

void JAPsub8(Context& ctx, QString& shown, const QString& spoken)
{
    if (ctx.trace.traceMode() != 0)
        ctx.writeTrace(QStringLiteral("JAPsub8 "), shown + QLatin1Char('|') + spoken);
    shown = trimBlanks(shown);
    QString t = spoken;
    // Shown "A)" with different spoken text gets ", a" appended; "NHK" gets ", NHK".
    if (isShortCode(shown) && shown != t) {
        if (shown.size() == 2 && shown.endsWith(u')'))
            t += QStringLiteral(", ") + shown.left(1).toLower(); // a list label "A)"
        else
            t += QStringLiteral(", ") + shown;
    }
    if (shown.isEmpty() || isSingleOf(shown, silentParts))
        return;
    ctx.reader.sourcePiece = shown;
    paroliESP(ctx, t);
}

QString kanaForRun(Context& ctx, const QString& text)
{
    QString r = text.toLower();
    const QString& lastChar = ctx.reader.lastSourceChar;
    // An empty last character counts as following a number.
    const bool afterNumber = lastChar.isEmpty() || (lastChar.size() == 1 && lastChar.front() >= u'0' && lastChar.front() <= u'9');
    // Padding with spaces matches whole unit words only: "km" finds " km " and is returned as
    // written, while "k" finds no " k ".
    if (afterNumber && unitWords.contains(QLatin1Char(' ') + r + QLatin1Char(' ')))
        return r;
    r.replace(u'\r', u' ');
    QString s;
    qsizetype from = 0;
    qsizetype end = r.size();
    for (;;) {
        const qsizetype lf = r.indexOf(u'\n', from);
        QString line = r.mid(from, (lf < 0 || lf > end ? end : lf) - from);
        // A line that begins with a vowel after earlier output gets a comma pause: "ab\n ok" gives
        // the katakana of "ab", then that of ", ok".
        if (!line.isEmpty() && !s.isEmpty() && vowels.contains(line.front()))
            line.prepend(QStringLiteral(", "));
        if (!trimBlanks(line).isEmpty()) {
            s += henkan(ctx, line, ConvMode::japanese, katakanaTranscription) + u' ';
        }
        if (lf < 0 || lf >= end)
            break;
        // The rest after the line feed is trimmed of blanks before it is cut again.
        from = lf + 1;
        while (end > from && r.at(end - 1) == u' ')
            --end;
        while (from < end && r.at(from) == u' ')
            ++from;
    }
    return s;
}

int isEsperantoLetter(QChar c, QStringView previous)
{
    const qsizetype at = esperantoLetters.indexOf(c);
    if (at < 0)
        return 0;
    if (c == u'~')
        return previous == u"u" || previous == u"U" ? int(at) + 1 : 0;
    if (c == u'^')
        return previous.size() == 1 && QStringView(u"cghjs").contains(previous.front().toLower()) ? int(at) + 1 : 0;
    return int(at) + 1;
}
