#include "app/Startup.h"

#include "base/Context.h"
#include "base/Ini.h"
#include "app/MainForm.h"
#include "reading/WindowStatus.h"
#include "base/Languages.h"
#include "platform/Character.h"
#include "platform/Dialogs.h"
#include "platform/MainView.h"

namespace {

bool fail(Context& ctx, const QString& message)
{
    if (ctx.dialogs)
        ctx.dialogs->message(message);
    return false;
}

bool loadCharacter(Context& ctx, const StartupOptions& options)
{
    if (!ctx.character || !ctx.character->load(options.characterName, options.characterFile).ok())
        return fail(ctx, QStringLiteral(u"Peedy SET　エラー"));
    // Set directly, not through the command routine: the first utterance still sets
    // the engine again, since nothing has been recorded as sent.
    if (!ctx.character->setLanguageId(languageId::italian).ok())
        return fail(ctx, QStringLiteral(u"イタリア語音声合成エンジン未登録"));
    return true;
}

// The Italian engine says the respelled greeting while the balloon shows the
// Esperanto; no speed or pitch tags. A hide queues behind it, so it is heard.
void greet(Context& ctx)
{
    AppState& s = ctx.state;
    ctx.character->show();
    s.characterShown = 1;
    ctx.character->speak(QStringLiteral("\\Map=\"saluu'ton!\"=\"Saluton !\"\\ "));
    if (s.characterVisibility != 0) {
        s.characterShown = 0;
        ctx.character->hide();
    }
}

QString key(std::u16string_view k)
{
    return QString::fromUtf16(k.data(), k.size());
}

void readSettings(Context& ctx, const QString& programFolder)
{
    AppState& s = ctx.state;
    s.endMessage = readIniNumber(ctx, u"gxis");
    s.startMessage = readIniNumber(ctx, u"KAISI");
    s.sendEsc = readIniNumber(ctx, u"ESC");
    s.languageSetting = readIniNumber(ctx, u"言語");
    s.readingLanguage = s.languageSetting;
    s.splitOnDashes = readIniNumber(ctx, u"区切");
    s.foreignSpeed = readIniNumber(ctx, u"speed");
    s.foreignPitch = readIniNumber(ctx, u"pit");
    s.japaneseSpeed = readIniNumber(ctx, u"speedj");
    s.japanesePitch = readIniNumber(ctx, u"pitj");
    s.lastFolder = readIni(ctx, key(lastFolderKey), programFolder);
    if (s.lastFolder.isEmpty())
        s.lastFolder = programFolder;
    s.listSpeechMode = readIniNumber(ctx, u"mesflg");
}

void sizeWindow(Context& ctx)
{
    AppState& s = ctx.state;
    constexpr int width = 9600;
    constexpr int height = 6300;
    s.textBoxWidth = width - 400;
    s.textBoxHeight = height - 2200;
    if (!ctx.view)
        return;
    ctx.view->setWindowSize(width, height);
    ctx.view->setTextBoxSize(s.textBoxWidth, s.textBoxHeight);
}

bool showsTestMenu(const QString& programFolder)
{
    const QString folder = programFolder.toLower() + QLatin1Char('/');
    return folder.contains(QString::fromUtf16(developmentFolder));
}

} // namespace

bool Form_Load(Context& ctx, const StartupOptions& options)
{
    if (!loadCharacter(ctx, options))
        return false;
    AppState& s = ctx.state;
    s.characterVisibility = readIniNumber(ctx, u"PEEDY");
    greet(ctx);

    // The language, speed and pitch tables and the shared strings are constants.
    s.convMode = 1;
    readSettings(ctx, options.programFolder);
    setCaption(ctx);
    sizeWindow(ctx);
    s.helpMode = 0;
    s.charsPerRead = readIniNumber(ctx, u"文字数");
    showStatus(ctx);
    if (ctx.view)
        ctx.view->setTestMenuVisible(showsTestMenu(options.programFolder));
    return true;
}
