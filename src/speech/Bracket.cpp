#include "speech/Bracket.h"

#include "base/Context.h"
#include "base/Languages.h"
#include "base/Text.h"
#include "platform/Character.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/KeySender.h"
#include "speech/Genie.h"

namespace {

const QString load = QStringLiteral("load");
const QString unload = QStringLiteral("unload");

// Stage numbers: 1 stopping, 2 requesting the language, 3 sending Esc, 4 showing,
// 5 the start message.
int failed(Context& ctx, int stageCode)
{
    if (ctx.dialogs)
        ctx.dialogs->message(QStringLiteral(u"読上げエラー　") + numText(stageCode));
    return stageCode;
}

// Japanese for the Japanese settings and the guide, the program's name in the
// foreign engine otherwise.
QString startMessageText(const AppState& s)
{
    const bool japanese = languageIdOf(s.languageSetting) == languageId::japanese || s.helpMode == 1;
    return japanese ? QStringLiteral(u"読み上げ開始") : QStringLiteral("LIRAVO");
}

// The phrase follows the language of the reading that just ended; none for the
// foreign languages and after the mixed reader.
const QString japaneseEndPhrase = QStringLiteral(u"\\pit=200\\読み上げ終了");

QString endPhrase(const AppState& s)
{
    if (s.readingLanguage == lang::romaji || s.readingLanguage == lang::mixed || s.languageSetting == lang::japanese || s.helpMode == 1)
        return japaneseEndPhrase;
    if (s.readingLanguage == lang::esperanto)
        return QStringLiteral("\\map=\"gis baldau\"=\"** G^is baldau~ **\"\\");
    return {};
}

} // namespace

int GenieLoad(Context& ctx)
{
    AppState& s = ctx.state;
    ctx.writeTrace(QStringLiteral("GenieLoad"), QStringLiteral("-----"));
    genieSUB(ctx, QStringLiteral("Stop"), QString(), load);

    if (s.helpMode != 1 && !isLanguageIndex(s.readingLanguage))
        return failed(ctx, 2);
    const int id = s.helpMode == 1 ? languageId::japanese : languageIdOf(s.readingLanguage);
    genieSUB(ctx, QStringLiteral("ID"), numText(id), load);

    if (s.sendEsc != 0) {
        if (ctx.keys) // a keystroke that cannot be sent is no reason to stop reading
            ctx.keys->send(QStringLiteral("{ESC}"));
    }
    const bool stoppedBefore = s.stopFlag != 0;
    if (ctx.events)
        ctx.events->processEvents();
    // A Stop pressed just now: the user asked for silence, so no start message.
    const bool stoppedNow = !stoppedBefore && s.stopFlag != 0;

    if (s.characterShown == 0) {
        genieSUB(ctx, QStringLiteral("Show"), QString(), load);
        s.characterShown = 1;
    }
    if (s.startMessage != 0 && !stoppedNow) {
        if (!isLanguageIndex(s.languageSetting))
            return failed(ctx, 5);
        genieSUB(ctx, QStringLiteral("Speak"), startMessageText(s), load);
    }
    return 0;
}

void GenieUnload(Context& ctx)
{
    AppState& s = ctx.state;
    ctx.writeTrace(QStringLiteral("GenieUnload   "), QStringLiteral("----"));
    // A reading cut short by Stop ends without its closing phrase.
    if (s.endMessage != 0 && s.stopFlag == 0) {
        const QString phrase = endPhrase(s);
        // Esperanto read in the mixed setting ends with the Italian voice: the Japanese
        // phrase needs the Japanese one.
        if (phrase == japaneseEndPhrase)
            genieSUB(ctx, QStringLiteral("ID"), numText(languageId::japanese), unload);
        if (!phrase.isEmpty())
            genieSUB(ctx, QStringLiteral("speak"), phrase, unload);
    }
    genieSUB(ctx, QStringLiteral("Play"), QStringLiteral("Greet"), unload);
    genieSUB(ctx, QStringLiteral("Play"), QStringLiteral("restpose"), unload);
    if (s.characterVisibility != 0) {
        genieSUB(ctx, QStringLiteral("Hide"), QString(), unload);
        s.characterShown = 0;
    }
}

void genieSTOP(Context& ctx, const QString& tag)
{
    ctx.writeTrace(QStringLiteral("genieSTOP"), tag);
    if (ctx.character)
        ctx.character->stop();
    noteStop(ctx);
}
