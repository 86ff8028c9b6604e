#include "app/Startup.h"

#include "base/Context.h"
#include "base/Ini.h"
#include "app/MainForm.h"
#include "reading/WindowStatus.h"
#include "base/Languages.h"
#include "platform/Character.h"
#include "platform/Dialogs.h"
#include "platform/MainView.h"
#include "sources/TextFile.h"

#include <QDir>
#include <QUrl>

namespace {

bool fail(Context& ctx, const QString& message)
{
    ctx.dialogs->message(message);
    return false;
}

bool loadCharacter(Context& ctx, const StartupOptions& options)
{
    if (!ctx.character->load(options.characterName, options.characterFile).ok())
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
    s.characterShown = true;
    ctx.character->speak(QStringLiteral("\\Map=\"saluu'ton!\"=\"Saluton !\"\\ "));
    if (s.characterVisibility == CharacterVisibility::whileReading) {
        s.characterShown = false;
        ctx.character->hide();
    }
}

// Every stored number of the settings table, in the table's order, then the last
// folder.
void readSettings(Context& ctx, const QString& programFolder)
{
    AppState& s = ctx.state;
    for (const Setting& setting : settingsTable)
        if (setting.stored())
            setting.setIn(s, readIniNumber(ctx, setting.key));
    s.readingLanguage = s.languageSetting;
    s.lastFolder = readIni(ctx, QString::fromUtf16(lastFolderKey.data(), qsizetype(lastFolderKey.size())),
                           programFolder);
    if (s.lastFolder.isEmpty())
        s.lastFolder = programFolder;
}

void sizeWindow(Context& ctx)
{
    AppState& s = ctx.state;
    constexpr int width = 9600;
    constexpr int height = 6300;
    s.textBoxWidth = width - 400;
    s.textBoxHeight = height - 2200;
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
    readSettings(ctx, options.programFolder);
    greet(ctx);
    if (options.buildWindow)
        options.buildWindow();

    // The language, speed and pitch tables and the shared strings are constants.
    s.convMode = ConvMode::italian;
    setCaption(ctx);
    sizeWindow(ctx);
    s.helpMode = false;
    showStatus(ctx);
    ctx.view->setTestMenuVisible(showsTestMenu(options.programFolder));
    return true;
}

QString fileArgument(const QStringList& arguments)
{
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
            continue;
        }
        if (argument.isEmpty() || (!optionsEnded && argument.startsWith(u'-')))
            continue;
        const QUrl url(argument);
        const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
        return QDir::cleanPath(QDir::current().absoluteFilePath(path));
    }
    return {};
}

void openStartupFile(Context& ctx, const QString& path)
{
    openChosenFile(ctx, path);
}
