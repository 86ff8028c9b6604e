/*
 * Turns each character command into calls on the speech character and keeps the program's view of
 * the voice in step with them. genieSUB dispatches on the command name. Speaking goes through
 * speak, which first puts pitch and speed tags in front of the text, then sends a language change
 * only when the requested ID differs from the last one sent, and then sends the utterance. Every
 * platform result passes through handleResult, which ends the program on platform errors and only
 * reports other failures. noteStop and notePause keep the pause flag, the pause button, the text
 * box mark and the kept reading place in step after a stop or pause.
 */
#include "speech/Genie.h"

#include "base/Context.h"
#include "base/Languages.h"
#include "base/Tables.h"
#include "base/Text.h"
#include "platform/Character.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/MainView.h"
#include "platform/TextBox.h"

namespace {

// Errors of the speech platform end the program; other failures are shown and the
// caller goes on.
bool handleResult(Context& ctx, const CharacterResult& result, const QString& command)
{
    if (result.ok())
        return true;
    // A platform error shows the command and its description and ends the program with code 1. The
    // false return tells the caller to skip its trace and bookkeeping.
    if (result.kind == CharacterResult::PlatformError) {
        ctx.dialogs->message(QStringLiteral("(") + command
                             + QStringLiteral(")操作タイミングエラーのため修了") + result.description);
        ctx.events->endProgram(1);
        return false;
    }
    // Any other failure only shows the lower-cased command. The caller still gets false, so
    // nothing is traced as sent.
    ctx.dialogs->message(QStringLiteral("Peedy error ") + command.toLower());
    return false;
}

QString speedAndPitchTags(const AppState& s, int voiceId)
{
    const bool japanese = voiceId == languageId::japanese;
    // The setting picks a table entry, and an entry of 0 adds no tag, so the voice keeps its own
    // rate or pitch.
    const int speed = tables::entryAt(tables::speedTable, japanese ? s.japaneseSpeed : s.foreignSpeed);
    const int pitch = tables::entryAt(tables::pitchTable, japanese ? s.japanesePitch : s.foreignPitch);
    QString tags;
    if (pitch != 0)
        tags += QStringLiteral("\\Pit=%1\\ ").arg(pitch);
    if (speed != 0)
        tags += QStringLiteral("\\Spd=%1\\ ").arg(speed);
    return tags;
}

void speak(Context& ctx, const QString& command, QString& text)
{
    AppState& s = ctx.state;
    int id = 0;
    if (!parseLanguageId(s.requestedLanguageId, id)) {
        // Nothing has asked for a language yet (a key press right after start-up):
        // the Japanese voice serves the Japanese user best.
        s.requestedLanguageId = numText(languageId::japanese);
        id = languageId::japanese;
    }
    // The tags are written back into the caller's text, so the reference overload hands back
    // exactly what was spoken.
    text = speedAndPitchTags(s, id) + text;
    // IDs are compared as text, so " 1041" and "&H411" count as different and cause one more
    // language request.
    if (s.sentLanguageId != s.requestedLanguageId) {
        const CharacterResult r = ctx.character->setLanguageId(id);
        // On failure sentLanguageId keeps its old value, so the next utterance asks for the
        // language again, and this text is not spoken.
        if (!handleResult(ctx, r, command))
            return;
        ctx.writeTrace(QStringLiteral("*ID "), s.requestedLanguageId);
        s.sentLanguageId = s.requestedLanguageId;
    }
    const CharacterResult r = ctx.character->speak(text);
    if (handleResult(ctx, r, command)) {
        ctx.writeTrace(QStringLiteral("*Speak "), text);
        // Only an accepted utterance is recorded for the reading place.
        ctx.places.sent(text);
    }
}

void simple(Context& ctx, const QString& command, const QString& traceTag, const QString& traceText,
            CharacterResult (Character::*operation)())
{
    const CharacterResult r = ((*ctx.character).*operation)();
    if (handleResult(ctx, r, command))
        ctx.writeTrace(traceTag, traceText);
}

} // namespace

void noteStop(Context& ctx)
{
    // The place is kept before the highlight goes, and the pause ends last, so a stop always
    // leaves the pause button off.
    ctx.places.stopped();
    ctx.textBox->setHighlight(0, 0);
    notePause(ctx, false);
}

void notePause(Context& ctx, bool paused)
{
    ctx.state.paused = paused;
    ctx.view->setPaused(paused);
}

void resumeIfPaused(Context& ctx, const QString& callerTag)
{
    // Passing a temporary QString() selects the const overload.
    if (ctx.state.paused)
        genieSUB(ctx, QStringLiteral("Resume"), QString(), callerTag);
}

bool parseLanguageId(const QString& text, int& id)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        id = t.mid(2).toInt(&ok, 16);
    else
        id = t.toInt(&ok, 10);
    // The empty check keeps a blank text false. "&H411" reads as hex 411, which is 1041.
    return ok && !t.isEmpty();
}

void genieSUB(Context& ctx, const QString& command, QString& argument, const QString& callerTag)
{
    if (ctx.trace.traceMode() != 0) // spares building the line on every call
        ctx.writeTrace(QStringLiteral("Genie Sub"), command + QLatin1Char('|') + argument + QLatin1Char('|') + callerTag);
    // Compared without building a lower-cased copy: a reading sends one "ID" per word.
    const auto is = [&command](QLatin1StringView name) { return command.compare(name, Qt::CaseInsensitive) == 0; };
    if (is(QLatin1StringView("id"))) {
        // A language request is only stored here. It reaches the character with the next speak,
        // which compares it with what was last sent.
        ctx.state.requestedLanguageId = argument;
    } else if (is(QLatin1StringView("speak"))) {
        speak(ctx, command, argument);
    } else if (is(QLatin1StringView("play"))) {
        const CharacterResult r = ctx.character->play(argument);
        if (handleResult(ctx, r, command))
            ctx.writeTrace(QStringLiteral("*Play "), argument);
    } else if (is(QLatin1StringView("stop"))) {
        simple(ctx, command, QStringLiteral("*Stop "), QString(), &Character::stop);
        // noteStop runs whatever the stop's result, so the pause flag and the mark are cleared
        // even when the character reports a failure.
        noteStop(ctx);
    } else if (is(QLatin1StringView("pause")) || is(QLatin1StringView("resume"))) {
        const bool pausing = is(QLatin1StringView("pause"));
        const CharacterResult r = pausing ? ctx.character->pause() : ctx.character->resume();
        if (handleResult(ctx, r, command)) {
            ctx.writeTrace(pausing ? QStringLiteral("*Pause ") : QStringLiteral("*Resume "), QString());
            // The pause flag follows only an accepted pause or resume.
            notePause(ctx, pausing);
        }
    } else if (is(QLatin1StringView("show"))) {
        simple(ctx, command, QStringLiteral("*Show "), QString(), &Character::show);
    } else if (is(QLatin1StringView("hide"))) {
        simple(ctx, command, QStringLiteral("*Hide "), QString(), &Character::hide);
    } else {
        // An unknown command makes no character call; it is traced and shown lower-cased.
        const QString cmd = command.toLower();
        ctx.writeTrace(QStringLiteral("*err "), cmd + QStringLiteral(" genieSUB"));
        ctx.dialogs->message(QStringLiteral("err=") + cmd + QStringLiteral(" c$"));
    }
}

void genieSUB(Context& ctx, const QString& command, const QString& argument, const QString& callerTag)
{
    // The copy takes the tagged text that speak writes back, leaving the caller's argument as it
    // was.
    QString copy = argument;
    genieSUB(ctx, command, copy, callerTag);
}
