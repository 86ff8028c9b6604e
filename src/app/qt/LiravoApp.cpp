#include "app/qt/LiravoApp.h"

#include "app/Context.h"
#include "app/qt/InstanceLock.h"
#include "app/qt/JapaneseFonts.h"
#include "app/qt/LiravoWindow.h"
#include "app/qt/StartupTimer.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtKeySender.h"

#include <QApplication>

int runLiravo(int argc, char** argv)
{
    StartupTimer startup;
    QCoreApplication::setApplicationName(QStringLiteral("liravo"));
    // A second copy ends before it opens anything, without a word.
    InstanceLock instance;
    if (!instance.acquire())
        return 0;

    QApplication app(argc, argv);
    japaneseFonts::substitute();
    QApplication::setFont(japaneseFonts::font(japaneseFonts::gothic, 9));

    QtDialogs dialogs;
    QtClipboard clipboard;
    QtKeySender keys;
    QtEventPump events;
    Context ctx;
    ctx.dialogs = &dialogs;
    ctx.clipboard = &clipboard;
    ctx.keys = &keys;
    ctx.events = &events;

    LiravoWindow window(ctx);
    dialogs.setParentWindow(&window);
    window.show();
    startup.reportWhenShown(window);
    return app.exec();
}
