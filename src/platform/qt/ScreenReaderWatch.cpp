/*
 * Decides whether a screen reader runs by asking the AT-SPI accessibility registry over D-Bus,
 * without ever blocking. start asks the session bus for the accessibility bus address;
 * connectToBus opens a named connection, subscribes to the registry's change signals and asks
 * once. Each change restarts a single-shot timer that calls askRegistry. Every askRegistry starts
 * a numbered round with two questions, the registered applications' names and the event listeners'
 * processes. Answers from an older round are dropped, found combines the two verdicts, and settle
 * emits runningChanged only when the result changes.
 */
#include "platform/qt/ScreenReaderWatch.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

const QString registry = QStringLiteral("org.a11y.atspi.Registry");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString registryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString registryInterface = QStringLiteral("org.a11y.atspi.Registry");
// A question the bus does not answer in this time has no answer.
constexpr int answerWithinMs = 3000;
// Applications register one after another as a session starts: one question after the last.
constexpr int settleMs = 300;

using Applications = QList<QPair<QString, QString>>; // bus name, object path

// Reads a GetChildren reply as an array of (bus name, object path) structures; an error reply or
// one without arguments gives an empty list, which askNames counts as no screen reader.
Applications applicationsIn(const QDBusMessage& reply)
{
    Applications apps;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return apps;
    const auto list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        apps.append({service, path.path()});
    }
    list.endArray();
    return apps;
}

// Properties.Get wraps the value in a variant; anything but a normal reply gives an empty name,
// which never matches.
QString nameIn(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

} // namespace

ScreenReaderWatch::ScreenReaderWatch(QObject* parent) : QObject(parent)
{
    // Restarting a running single-shot timer pushes its timeout back, so a burst of changes less
    // than settleMs apart leads to a single askRegistry, settleMs after the last change.
    again_.setSingleShot(true);
    again_.setInterval(settleMs);
    connect(&again_, &QTimer::timeout, this, &ScreenReaderWatch::askRegistry);
}

bool ScreenReaderWatch::isScreenReaderName(const QString& applicationName)
{
    return applicationName.compare(QLatin1StringView("orca"), Qt::CaseInsensitive) == 0;
}

bool ScreenReaderWatch::isScreenReaderCommand(const QByteArray& commandLine)
{
    // The program, or the script a Python runs (the first two arguments).
    const QList<QByteArray> arguments = commandLine.split('\0');
    // Each of the first two arguments is cut after its last slash, so "/usr/bin/x" is checked as
    // "x"; an argument without a slash stays whole, because lastIndexOf gives -1.
    for (qsizetype i = 0; i < std::min<qsizetype>(arguments.size(), 2); ++i)
        if (isScreenReaderName(QString::fromLocal8Bit(arguments.at(i).mid(arguments.at(i).lastIndexOf('/') + 1))))
            return true;
    return false;
}

void ScreenReaderWatch::start()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    // Without a session bus nothing is asked, and running stays false.
    if (!session.isConnected())
        return;
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                             QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    // The watcher is a child of this object and deletes itself once finished; a failed or
    // timed-out call leaves the watch unconnected.
    auto* answer = new QDBusPendingCallWatcher(session.asyncCall(call, answerWithinMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            connectToBus(reply.arguments().constFirst().toString());
    });
}

void ScreenReaderWatch::connectToBus(const QString& address)
{
    if (address.isEmpty())
        return;
    // The fixed name lets the later questions reach this same connection through
    // QDBusConnection(connectionName_).
    connectionName_ = QStringLiteral("liravo-screen-reader-watch");
    QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName_);
    if (!bus.isConnected())
        return;
    connected_ = true;
    // The registry says so on its desktop object whenever an application comes or goes.
    bus.connect(registry, rootPath, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("ChildrenChanged"),
                this, SLOT(registryChanged(QDBusMessage)));
    for (const char* signal : {"EventListenerRegistered", "EventListenerDeregistered"})
        bus.connect(registry, registryPath, registryInterface, QLatin1StringView(signal), this,
                    SLOT(registryChanged(QDBusMessage)));
    askRegistry();
}

void ScreenReaderWatch::registryChanged(const QDBusMessage&)
{
    again_.start();
}

void ScreenReaderWatch::askRegistry()
{
    if (!connected_)
        return;
    // The new round number makes every answer still in flight stale; pending_ is two because found
    // waits for one verdict from each of the two questions.
    const int round = ++round_;
    pending_ = 2;
    seen_ = false;
    askListeners();
    const QDBusMessage call = QDBusMessage::createMethodCall(registry, rootPath, accessibleInterface,
                                                             QStringLiteral("GetChildren"));
    auto* answer = new QDBusPendingCallWatcher(QDBusConnection(connectionName_).asyncCall(call, answerWithinMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, round](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (round == round_)
            askNames(applicationsIn(w->reply()));
    });
}

// Each application's name, all asked at once; the first screen reader among them settles it.
void ScreenReaderWatch::askNames(const Applications& applications)
{
    const int round = round_;
    if (applications.isEmpty()) {
        found(round, false);
        return;
    }
    // Shared by every reply of this round: waiting counts the unanswered names, and found stops
    // the rest once one name matches. For example, with three applications whose second answers
    // with a screen reader's name, found(round, true) runs on that answer and the third answer is
    // ignored.
    auto waiting = std::make_shared<qsizetype>(applications.size());
    auto found = std::make_shared<bool>(false);
    for (const auto& [service, path] : applications) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("Get"));
        call << accessibleInterface << QStringLiteral("Name");
        auto* answer = new QDBusPendingCallWatcher(QDBusConnection(connectionName_).asyncCall(call, answerWithinMs), this);
        connect(answer, &QDBusPendingCallWatcher::finished, this, [this, round, waiting, found](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            if (round != round_ || *found)
                return;
            *found = isScreenReaderName(nameIn(w->reply()));
            if (*found || --*waiting == 0)
                this->found(round, *found);
        });
    }
}

// The programs that listen to the registry's events, by their command lines.
void ScreenReaderWatch::askListeners()
{
    const int round = round_;
    const QDBusMessage call = QDBusMessage::createMethodCall(registry, registryPath, registryInterface,
                                                             QStringLiteral("GetRegisteredEvents"));
    auto* answer = new QDBusPendingCallWatcher(QDBusConnection(connectionName_).asyncCall(call, answerWithinMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, round](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (round != round_)
            return;
        // Each listener's bus name and event; the names' processes say what they are.
        QSet<QString> listeners;
        const QDBusMessage reply = w->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            const auto list = reply.arguments().constFirst().value<QDBusArgument>();
            list.beginArray();
            while (!list.atEnd()) {
                QString name;
                QString event;
                list.beginStructure();
                list >> name >> event;
                list.endStructure();
                // Only the bus names are kept, so a listener registered for several events is
                // looked up once.
                listeners.insert(name);
            }
            list.endArray();
        }
        QDBusConnectionInterface* bus = QDBusConnection(connectionName_).interface();
        bool screenReader = false;
        for (const QString& name : std::as_const(listeners)) {
            const QDBusReply<uint> pid = bus ? bus->servicePid(name) : QDBusReply<uint>();
            // The process id comes from the bus daemon, and the /proc command line is read only
            // when that id is valid; the first screen reader found ends the search.
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid.isValid() ? pid.value() : 0));
            if (pid.isValid() && commandLine.open(QIODevice::ReadOnly) && isScreenReaderCommand(commandLine.readAll())) {
                screenReader = true;
                break;
            }
        }
        // Also sent, as false, when the reply failed, so the round never waits for this question.
        found(round, screenReader);
    });
}

// One of the round's two questions answered: the round settles when the first says yes
// or both have said no.
void ScreenReaderWatch::found(int round, bool screenReader)
{
    // Verdicts from an older round, or arriving after the round settled, are ignored.
    if (round != round_ || pending_ == 0)
        return;
    seen_ = seen_ || screenReader;
    --pending_;
    // A yes settles the round at once and zeroes pending_, so the other question's later answer is
    // dropped; two noes settle it as false.
    if (seen_) {
        pending_ = 0;
        settle(true);
    } else if (pending_ == 0) {
        settle(false);
    }
}

void ScreenReaderWatch::settle(bool running)
{
    // Emits only on a change, so a first round that finds no screen reader emits nothing, because
    // running_ starts false.
    if (running == running_)
        return;
    running_ = running;
    emit runningChanged(running);
}
