/*
 * Asks the desktop's screen saver service for an inhibition on construction and gives it back on
 * destruction. The constructor only sends the request; the answer handler stores the cookie, which
 * the destructor must return to lift that inhibition.
 */
#include "vantrell/platform/KeepAwake.h"

#include "vantrell/platform/PlatformLog.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

// A desktop session announces its bus, or keeps it at the user's runtime folder. Without either
// the bus library would try to launch a bus of its own, on which no screen saver can answer.
bool hasSessionBus()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

} // namespace

KeepAwake::KeepAwake(QObject* parent) : QObject(parent)
{
    if (!hasSessionBus()) {
        qCDebug(lcPlatform) << "KeepAwake: no session bus";
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << QStringLiteral("Controlling a milling machine");
    // Being a child of this object, the watcher goes with it, so no answer can reach a destroyed
    // object.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answer) {
        // Deleted later because this runs inside the watcher's own signal.
        answer->deleteLater();
        const QDBusPendingReply<uint> reply = *answer;
        if (reply.isError()) {
            qCDebug(lcPlatform) << "KeepAwake:" << reply.error().message();
            return;
        }
        cookie = reply.value();
        // Set before the signal, so that a slot asking isInhibited() already gets true.
        inhibited = true;
        Q_EMIT inhibitedChanged(true);
    });
}

KeepAwake::~KeepAwake()
{
    // Without a granted request there is no valid cookie to return.
    if (!inhibited)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    call << cookie;
    // Sent without waiting for a reply, so destruction does not block.
    QDBusConnection::sessionBus().send(call);
}
