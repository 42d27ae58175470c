// Keep-awake on a private session bus: the desktop's screen-saver service is asked to inhibit and
// released again; without the service nothing happens and nothing blocks.
#include "vantrell/platform/KeepAwake.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QDBusPendingCallWatcher>
#include <QTest>
#include "tests/support/TestMain.h"
#include "tests/support/TimeFactor.h"

namespace {

// The screen-saver service as a desktop offers it.
class ScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList inhibits;
    QList<uint> released;

public Q_SLOTS:
    uint Inhibit(const QString& application, const QString& reason)
    {
        inhibits << application + QLatin1Char('|') + reason;
        return 4711;
    }
    void UnInhibit(uint cookie) { released << cookie; }
};

} // namespace

class TestKeepAwake : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void withoutServiceNothingHappens();
    void inhibitsAndReleases();

private:
    QProcess bus;
    QString address;
};

void TestKeepAwake::initTestCase()
{
    bus.start(QStringLiteral("/usr/bin/dbus-daemon"),
              {QStringLiteral("--config-file=/usr/share/dbus-1/session.conf"), QStringLiteral("--nofork"),
               QStringLiteral("--print-address=1")});
    QVERIFY2(bus.waitForStarted(TestTiming::Timeout), "dbus-daemon (Debian package dbus-daemon) is needed");
    QTRY_VERIFY_WITH_TIMEOUT(bus.canReadLine(), TestTiming::Timeout);
    address = QString::fromUtf8(bus.readLine()).trimmed();
    // Before the first use of the session bus in this process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestKeepAwake::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("screensaver"));
    bus.terminate();
    bus.waitForFinished(TestTiming::Timeout);
}

void TestKeepAwake::withoutServiceNothingHappens()
{
    KeepAwake awake;
    // The bus answers the request at once, that nobody owns the name; the watcher of the
    // request goes once that answer has been handled.
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.ScreenSaver")));
    QVERIFY(awake.findChild<QDBusPendingCallWatcher*>());
    QTRY_VERIFY_WITH_TIMEOUT(!awake.findChild<QDBusPendingCallWatcher*>(), TestTiming::Timeout);
    QVERIFY(!awake.isInhibited());
}

void TestKeepAwake::inhibitsAndReleases()
{
    QCoreApplication::setApplicationName(QStringLiteral("vantrell"));
    QDBusConnection desktop = QDBusConnection::connectToBus(address, QStringLiteral("screensaver"));
    ScreenSaver saver;
    QVERIFY(desktop.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver, QDBusConnection::ExportAllSlots));
    QVERIFY(desktop.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

    {
        KeepAwake awake;
        QTRY_VERIFY_WITH_TIMEOUT(awake.isInhibited(), TestTiming::Timeout);
        QCOMPARE(saver.inhibits, QStringList{QStringLiteral("vantrell|Controlling a milling machine")});
        QVERIFY(saver.released.isEmpty());
    }
    QTRY_COMPARE_WITH_TIMEOUT(saver.released, QList<uint>{4711}, TestTiming::Timeout);
    desktop.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
}

TEST_GUILESS_MAIN(TestKeepAwake)
#include "tst_KeepAwake.moc"
