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
    ctx.dialogs->message(QStringLiteral(u"読上げエラー　") + numText(stageCode));
    return stageCode;
}

// Japanese for the Japanese settings and the guide, the program's name in the
// foreign engine otherwise.
QString startMessageText(const AppState& s)
{
    const bool japanese = languageIdOf(s.languageSetting) == languageId::japanese || s.helpMode;
    return japanese ? QStringLiteral(u"読み上げ開始") : QStringLiteral("LIRAVO");
}

// The phrase follows the language of the reading that just ended: the Japanese one after
// the mixed, romaji and Japanese readings and the guide, the Esperanto one after an
// Esperanto reading; none after the foreign languages.
const QString japaneseEndPhrase = QStringLiteral(u"\\pit=200\\読み上げ終了");

QString endPhrase(const AppState& s)
{
    if (s.readingLanguage == lang::romaji || s.readingLanguage == lang::mixed || s.languageSetting == lang::japanese || s.helpMode)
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

    if (!s.helpMode && !isLanguageIndex(s.readingLanguage))
        return failed(ctx, 2);
    const int id = s.helpMode ? languageId::japanese : languageIdOf(s.readingLanguage);
    genieSUB(ctx, QStringLiteral("ID"), numText(id), load);

    if (s.sendEsc)
        ctx.keys->send(QStringLiteral("{ESC}"));
    const bool stoppedBefore = s.stopFlag;
    ctx.events->processEvents();
    // A Stop pressed just now: the user asked for silence, so no start message.
    const bool stoppedNow = !stoppedBefore && s.stopFlag;

    if (!s.characterShown) {
        genieSUB(ctx, QStringLiteral("Show"), QString(), load);
        s.characterShown = true;
    }
    if (s.startMessage && !stoppedNow) {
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
    if (s.endMessage && !s.stopFlag) {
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
    if (s.characterVisibility == CharacterVisibility::whileReading) {
        genieSUB(ctx, QStringLiteral("Hide"), QString(), unload);
        s.characterShown = false;
    }
}

void genieSTOP(Context& ctx, const QString& tag)
{
    ctx.writeTrace(QStringLiteral("genieSTOP"), tag);
    ctx.character->stop();
    noteStop(ctx);
}
