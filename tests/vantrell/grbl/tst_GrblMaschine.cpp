/*
 * Checks that a machine record reports the right type, validity, name and device path however it
 * was made. One test takes a network record to MDNSEntry and back, another runs once per row of
 * serialRecord_data, whose "how" column picks a constructor or a setter. The last checks that a
 * change of the valid flag is seen through a second shared pointer.
 */
#include "vantrell/grbl/GrblMaschine.h"

#include <QSharedPointer>
#include <QTest>
#include "tests/support/TestMain.h"

class TestGrblMaschine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void networkRecord();
    void serialRecord_data();
    void serialRecord();
    void validFlagIsShared();
};

void TestGrblMaschine::networkRecord()
{
    MDNSEntry entry;
    entry.service = QStringLiteral("board");
    entry.hostname = QStringLiteral("mill");
    entry.port = 81;
    entry.address = QStringLiteral("10.0.0.5");
    const GrblMaschine machine(entry);
    QCOMPARE(machine.getType(), int(GrblMaschine::Network));
    QVERIFY(machine.isValid());
    // The name is the host name and the address with a line break between them; service and port
    // do not appear in it.
    QCOMPARE(machine.getName(), QStringLiteral("mill\n10.0.0.5"));
    const MDNSEntry back = machine.toMDNSEntry();
    QCOMPARE(back.service, entry.service);
    QCOMPARE(back.hostname, entry.hostname);
    QCOMPARE(back.port, entry.port);
    QCOMPARE(back.address, entry.address);
}

void TestGrblMaschine::serialRecord_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("devicePath");
    // A port info names only a port that exists on this computer.
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    // Without a serial port first() has nothing to return, so these two rows are left out and only
    // the device path rows run.
    if (!ports.isEmpty()) {
        QTest::newRow("port info") << "info" << ports.first().portName() << "";
        QTest::newRow("setPort on a network record") << "setPort" << ports.first().portName() << "";
    }
    QTest::newRow("device path") << "path" << "/dev/pts/7" << "/dev/pts/7";
    QTest::newRow("setDevicePath on a network record") << "setDevicePath" << "/dev/pts/7" << "/dev/pts/7";
}

void TestGrblMaschine::serialRecord()
{
    QFETCH(QString, how);
    QFETCH(QString, name);
    QFETCH(QString, devicePath);
    MDNSEntry entry;
    entry.hostname = QStringLiteral("mill");
    entry.address = QStringLiteral("10.0.0.5");
    GrblMaschine machine(entry);
    // The record starts as an invalid network one, so setPort and setDevicePath must change the
    // type and also make it valid again; a setter that left the flag alone fails below.
    machine.setValid(false);
    if (how == QLatin1String("info"))
        machine = GrblMaschine(QSerialPortInfo(name));
    else if (how == QLatin1String("setPort"))
        machine.setPort(QSerialPortInfo(name));
    else if (how == QLatin1String("path"))
        machine = GrblMaschine(name);
    else
        machine.setDevicePath(name);
    QCOMPARE(machine.getType(), int(GrblMaschine::Serial));
    QVERIFY(machine.isValid());
    QCOMPARE(machine.getName(), name);
    QCOMPARE(machine.getDevicePath(), devicePath);
}

void TestGrblMaschine::validFlagIsShared()
{
    const auto record = QSharedPointer<GrblMaschine>::create(QStringLiteral("/dev/pts/7"));
    const QSharedPointer<GrblMaschine> other = record;
    record->setValid(false);
    QVERIFY(!other->isValid());
}

TEST_GUILESS_MAIN(TestGrblMaschine)
#include "tst_GrblMaschine.moc"
