#include "app/qt/LiravoApp.h"

#include "base/Context.h"
#include "base/KanjiDictionary.h"
#include "app/LiravoHelp.h"
#include "app/Startup.h"
#include "app/qt/InstanceChannel.h"
#include "app/qt/InstanceLock.h"
#include "app/qt/JapaneseFonts.h"
#include "app/qt/LiravoWindow.h"
#include "app/qt/QtJapanese.h"
#include "app/qt/StartupTimer.h"
#include "base/Languages.h"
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

#include "sources/TextFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTranslator>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>

namespace {

// The voice is started, and the greeting's voice loaded, on a thread of its own while Qt
// starts on the display: the greeting is heard sooner.
std::unique_ptr<EspeakEngine> startVoice()
{
    auto engine = std::make_unique<EspeakEngine>();
    engine->prepare(languageId::italian);
    return engine;
}

// How long a second copy waits for the running one to take its file.
constexpr int handOverWaitMs = 1000;

// The arguments without Qt's own window-system options and their values, which only
// the window program takes out (a second copy makes no window).
QStringList withoutQtOptions(const QStringList& arguments)
{
    static const QStringList withValue = {"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-display",
                                          "-geometry", "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-style",
                                          "-stylesheet", "-session", "-title", "-name"};
    QStringList kept;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const QString option = argument.startsWith(u"--") ? argument.mid(1) : argument;
        if (i > 0 && !optionsEnded && withValue.contains(option)) {
            ++i; // and its value
            continue;
        }
        optionsEnded = optionsEnded || argument == u"--";
        kept << argument;
    }
    return kept;
}

// A second copy: hands its file (or only the wish to see the window) to the running
// one and ends. When that one does not answer in time, it says so and ends all the same.
int handToRunningCopy(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString file = fileArgument(withoutQtOptions(QCoreApplication::arguments()));
    QString why;
    if (!InstanceChannel::handOver(file, handOverWaitMs, why)) {
        std::fprintf(stderr, "liravo: LIRAVO is running already, but did not answer within a second (%s)\n",
                     qPrintable(why));
    }
    return 0;
}

} // namespace

int runLiravo(int argc, char** argv)
{
    // Before the lock and the window: help needs neither a display nor a free instance.
    if (const std::optional<int> answered = answerHelpRequest(argc, argv))
        return *answered;
    StartupTimer startup;
    QCoreApplication::setApplicationName(QStringLiteral("liravo"));
    // A second copy hands its file to the running one and ends before it opens anything.
    InstanceLock instance;
    if (!instance.acquire())
        return handToRunningCopy(argc, argv);

    std::future<std::unique_ptr<EspeakEngine>> voiceStarting = std::async(std::launch::async, startVoice);
    QApplication app(argc, argv);
    QTranslator qtTexts;
    if (!installJapaneseQtTexts(qtTexts))
        qWarning("liravo: Qt's Japanese texts (qt6-translations-l10n) are missing: its buttons and file dialog speak English");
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
    const std::unique_ptr<EspeakEngine> engine = voiceStarting.get();
    if (!engine->errorText().isEmpty())
        qWarning("liravo: %s", qPrintable(engine->errorText()));
    if (!engine->japaneseErrorText().isEmpty())
        qWarning("liravo: %s", qPrintable(engine->japaneseErrorText()));
    audio->prepare(engine->sampleRate());
    ParrotWindow parrot;
    SpeechCharacter character(*engine, *audio, &parrot);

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
    // From now on a second start reaches this window.
    InstanceChannel channel;
    if (!channel.listen())
        qWarning("liravo: a second start cannot reach this copy: %s", qPrintable(channel.errorString()));
    QObject::connect(&channel, &InstanceChannel::requested, &*window, [&window, &ctx](const QString& file) {
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
        if (!file.isEmpty())
            openHandedOverFile(ctx, file);
    });
    return app.exec();
}
