#include "app/qt/LiravoApp.h"

#include "base/Context.h"
#include "base/KanjiDictionary.h"
#include "app/LiravoHelp.h"
#include "app/Startup.h"
#include "app/qt/InstanceLock.h"
#include "app/qt/JapaneseFonts.h"
#include "app/qt/LiravoWindow.h"
#include "app/qt/StartupTimer.h"
#include "character/espeak/EspeakEngine.h"
#include "platform/IniSettingsFile.h"
#include "platform/PlaceFile.h"
#include "character/SpeechCharacter.h"
#include "character/qt/AudioSinkFactory.h"
#include "character/qt/ParrotWindow.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtKeySender.h"

#include <QApplication>
#include <optional>

int runLiravo(int argc, char** argv)
{
    // Before the lock and the window: help needs neither a display nor a free instance.
    if (const std::optional<int> answered = answerHelpRequest(argc, argv))
        return *answered;
    StartupTimer startup;
    QCoreApplication::setApplicationName(QStringLiteral("liravo"));
    // A second copy ends before it opens anything, without a word.
    InstanceLock instance;
    if (!instance.acquire())
        return 0;

    QApplication app(argc, argv);
    japaneseFonts::substitute();
    QApplication::setFont(japaneseFonts::font(japaneseFonts::gothic, 9));
    const QString programFolder = QCoreApplication::applicationDirPath();

    QtDialogs dialogs;
    QtClipboard clipboard;
    QtKeySender keys;
    QtEventPump events;
    events.setLastWords([&instance] { instance.release(); });
    IniSettingsFile settings(IniSettingsFile::defaultPath());

    // The optional setting "audio" sends speech to a WAV file or nowhere.
    QString audioWarning;
    const auto audio = makeAudioSink(settings.read(QStringLiteral("audio"), QString()), &audioWarning);
    if (!audioWarning.isEmpty())
        qWarning("%s", qPrintable(audioWarning));
    // Without speech the start-up below says that the Italian engine is missing; the
    // reason goes where someone setting the program up can read it.
    EspeakEngine engine;
    if (!engine.errorText().isEmpty())
        qWarning("liravo: %s", qPrintable(engine.errorText()));
    if (!engine.japaneseErrorText().isEmpty())
        qWarning("liravo: %s", qPrintable(engine.japaneseErrorText()));
    ParrotWindow parrot;
    SpeechCharacter character(engine, *audio, &parrot);

    Context ctx;
    ctx.character = &character;
    ctx.dialogs = &dialogs;
    ctx.clipboard = &clipboard;
    ctx.keys = &keys;
    ctx.events = &events;
    ctx.settings = &settings;
    PlaceFile places(PlaceFile::defaultPath());
    ctx.placeFile = &places;
    ctx.kanji = &KanjiDictionary::installed();

    std::optional<LiravoWindow> window;
    StartupOptions options;
    options.characterName = QStringLiteral("Papago");
    options.characterFile = QStringLiteral("papago.chr");
    options.programFolder = programFolder;
    options.buildWindow = [&] { window.emplace(ctx, programFolder); };
    if (!Form_Load(ctx, options))
        return 1;
    window->show();
    dialogs.setParentWindow(&*window);
    startup.reportWhenShown(*window);
    if (const QString file = fileArgument(QCoreApplication::arguments()); !file.isEmpty())
        openStartupFile(ctx, file);
    return app.exec();
}
