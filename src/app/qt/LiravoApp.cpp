#include "app/qt/LiravoApp.h"

#include "base/Context.h"
#include "base/KanjiDictionary.h"
#include "app/LiravoHelp.h"
#include "app/Startup.h"
#include "app/MainForm.h"
#include "app/qt/EndSignals.h"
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

#include "sources/FilePlaces.h"
#include "sources/TextFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSessionManager>
#include <QTimer>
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

// How long a second copy tries to reach the running one's door, and then waits for its
// answer: a copy that is still starting answers once its window is up.
constexpr int reachWaitMs = 1000;
constexpr int answerWaitMs = 5000;

// How often the place in a book is stored while the program runs.
constexpr int keepPlaceMs = 60 * 1000;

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

void sayOnStandardError(const QString& text)
{
    const QByteArray bytes = (QStringLiteral("liravo: ") + text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
}

// A second copy hands its file (or only the wish to see the window) to the running one:
// the exit code when it is done, or nothing when no copy listens at the door and this
// copy is to open its window itself.
std::optional<int> handToRunningCopy(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString file = fileArgument(withoutQtOptions(arguments));
    QString why;
    switch (InstanceChannel::handOver(file, reachWaitMs, answerWaitMs, why)) {
    case InstanceChannel::HandOverResult::taken:
        return 0;
    case InstanceChannel::HandOverResult::notAnswering:
        sayOnStandardError(QStringLiteral(u"すでに動いている LIRAVO が応答しません（%1）。").arg(why)
                           + (file.isEmpty() ? QString() : QStringLiteral(u"%1 は開いていません。").arg(file)));
        return 1;
    case InstanceChannel::HandOverResult::nobodyListens:
        break;
    }
    sayOnStandardError(QStringLiteral(u"動いている LIRAVO に届きません（%1）。このプログラムがウィンドウを開きます。").arg(why));
    return std::nullopt;
}

// Logout, shutdown and `kill` end the program as the menu's end does: the place in the
// book is stored. The session manager's request to save comes before its end.
void keepPlaceOnEveryEnd(QApplication& app, Context& ctx, EndSignals& endSignals)
{
    if (!endSignals.install())
        qWarning("liravo: logout or shutdown will not store the place in the book (no pipe for the signals)");
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [&ctx](QSessionManager&) { leaveFile(ctx); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&ctx] { leaveFile(ctx); });
}

} // namespace

int runLiravo(int argc, char** argv)
{
    // Before the lock and the window: help needs neither a display nor a free instance.
    if (const std::optional<int> answered = answerHelpRequest(argc, argv))
        return *answered;
    StartupTimer startup;
    QCoreApplication::setApplicationName(QStringLiteral("liravo"));
    // A second copy hands its file to the running one and ends before it opens anything;
    // the copy that runs makes its door at once, so that a second start finds it.
    InstanceLock instance;
    if (!instance.acquire()) {
        if (const std::optional<int> handedOver = handToRunningCopy(argc, argv))
            return *handedOver;
    }
    QString doorWhy;
    const int door = InstanceChannel::bindDoor(doorWhy);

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
    if (!channel.listen(door, doorWhy))
        qWarning("liravo: a second start cannot reach this copy: %s", qPrintable(doorWhy));
    QObject::connect(&channel, &InstanceChannel::requested, &*window, [&window, &ctx](const QString& file) {
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
        if (!file.isEmpty())
            openHandedOverFile(ctx, file);
    });
    EndSignals endSignals([&ctx] { fimigi_Click(ctx, 0); });
    keepPlaceOnEveryEnd(app, ctx, endSignals);
    QTimer placeKeeper;
    QObject::connect(&placeKeeper, &QTimer::timeout, [&ctx] { keepPlace(ctx); });
    placeKeeper.start(keepPlaceMs);
    return app.exec();
}
