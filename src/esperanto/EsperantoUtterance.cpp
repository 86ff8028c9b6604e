/*
 * Turns a converted piece into what the voice is sent. paroliESP pairs the converted text with the
 * source held in reader.sourcePiece and hands the result to paroliESP2. paroliESP2 sends nothing
 * after a Stop; otherwise it passes the text through cleanUtterance, sends it with "speak" and
 * then pumps events.
 */
#include "esperanto/EsperantoUtterance.h"

#include "base/CharSet.h"
#include "base/Context.h"
#include "base/Text.h"
#include "platform/EventPump.h"
#include "speech/Genie.h"

namespace {

// Converted texts shorter than this get blanks or an ideographic space after them:
// the voices clip very short utterances.
constexpr qsizetype shortUtterance = 10;
const QString sevenBlanks = QStringLiteral("       ");

// Punctuation that never starts an utterance, and lone marks that are not said.
constexpr CharSet leadingMarks = u",.。、．";
constexpr CharSet loneMarks = u"。、,.?!？！」）（";

void replaceFirstBar(QString& text)
{
    const qsizetype bar = text.indexOf(u'|');
    if (bar >= 0)
        text[bar] = u'/';
}

} // namespace

void paroliESP(Context& ctx, QString converted)
{
    ctx.writeTrace(QStringLiteral("paroliESP "), converted);
    const AppState& s = ctx.state;
    ReaderState& r = ctx.reader;
    replaceFirstBar(converted);
    // A lone "," or "." stays here; cleanUtterance drops it later as a lone mark.
    if (converted.size() > 1 && (converted.endsWith(u',') || converted.endsWith(u'.')))
        converted.chop(1);
    converted = backslashToYen(converted);
    const QString trimmed = trimBlanks(converted);
    const QString trimmedSource = trimBlanks(r.sourcePiece);
    QString utterance;
    if (trimmed.isEmpty()) {
        // nothing to say
    } else if (trimmed == trimmedSource) {
        utterance = converted;
    } else {
        // A 7-character conversion gets seven blanks, 14 characters in all.
        if (converted.size() < shortUtterance)
            converted += sevenBlanks;
        if (s.balloonMode == BalloonMode::converted) {
            utterance = converted;
        } else {
            QString shown = r.sourcePiece;
            replaceFirstBar(shown);
            // The shown source has its first bar replaced too, matching the converted text.
            utterance = QStringLiteral("\\map=\"") + converted + QStringLiteral("\"=\"") + shown + QStringLiteral("\"\\");
        }
    }
    // Empty when the source is only blanks.
    r.lastSourceChar = trimmedSource.isEmpty() ? QString() : QString(trimmedSource.back());
    paroliESP2(ctx, utterance);
}

QString cleanUtterance(QString utterance, ConvMode convMode)
{
    qsizetype lead = 0;
    // The whole leading run goes, so "、.abc" becomes "abc".
    while (lead < utterance.size() && leadingMarks.contains(utterance.at(lead)))
        ++lead;
    utterance.remove(0, lead);
    if (convMode == ConvMode::japanese && utterance.endsWith(u'.'))
        utterance.chop(1);
    // An utterance of blanks alone is empty as well.
    if ((utterance.size() == 1 && loneMarks.contains(utterance.front())) || trimBlanks(utterance).isEmpty())
        return {};
    if (convMode == ConvMode::japanese && utterance.size() < shortUtterance)
        utterance += u'　';
    return utterance;
}

void paroliESP2(Context& ctx, QString utterance)
{
    ctx.writeTrace(QStringLiteral("paroliESP2 "), utterance);
    // A Stop is checked before any cleaning, so nothing is sent after it.
    if (ctx.state.stopFlag)
        return;
    utterance = cleanUtterance(trimBlanks(utterance), ctx.state.convMode);
    if (!utterance.isEmpty())
        genieSUB(ctx, QStringLiteral("speak"), utterance, QStringLiteral("proliESP2"));
    // Events run even when nothing was said, so a Stop can still arrive.
    ctx.events->processEvents();
}
