// Vantrell's start: "opengl_version" on the first start, the restart with OpenGL ES and exit code
// 3 when desktop OpenGL is older than 3.3, and no restart without a context. Runs the program
// itself; the OpenGL version it reads is given through VANTRELL_OPENGL_VERSION. The program is
// started under the name of a recorder script, so a restart runs the recorder, which writes down
// the arguments it got, instead of a second Vantrell.
#include "tests/support/TestFiles.h"
#include "vantrell/app/VantrellSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

const int StartTimeout = 60000;
const QStringList kArguments{QStringLiteral("one"), QStringLiteral("two words")};

QString recorder()
{
    return QFileInfo(QStringLiteral("recorder.sh")).absoluteFilePath();
}

QString restartRecord()
{
    return QFileInfo(QStringLiteral("restarted.txt")).absoluteFilePath();
}

} // namespace

class TestProgramStart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void openglChoice_data();
    void openglChoice();
};

void TestProgramStart::initTestCase()
{
    QFile script(recorder());
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/restarted.txt\"\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
}

void TestProgramStart::init()
{
    for (const char* file : {"Vantrell", "vantrelldb", "restarted.txt"})
        QFile::remove(QLatin1String(file));
}

void TestProgramStart::openglChoice_data()
{
    QTest::addColumn<QString>("stored");      // "opengl_version" before the start; "-": no file
    QTest::addColumn<QString>("version");     // what the OpenGL probe reads
    QTest::addColumn<bool>("restarts");
    QTest::addColumn<QString>("storedAfter");

    QTest::newRow("first start, 3.3") << "-" << "3.3" << false << "auto";
    QTest::newRow("first start, 4.5") << "-" << "4.5" << false << "auto";
    QTest::newRow("first start, 3.2") << "-" << "3.2" << true << "OpenglES";
    QTest::newRow("first start, 2.1") << "-" << "2.1" << true << "OpenglES";
    QTest::newRow("no answer to the version query") << "-" << "0.0" << true << "OpenglES";
    QTest::newRow("first start, no context") << "-" << "none" << false << "auto";
    QTest::newRow("restarted once") << "OpenglES" << "3.2" << false << "OpenglES";
    QTest::newRow("hardware and auto") << "OpenglHW auto" << "2.1" << true << "OpenglES";
    QTest::newRow("hardware only") << "OpenglHW" << "2.1" << false << "OpenglHW";
}

void TestProgramStart::openglChoice()
{
    QFETCH(QString, stored);
    QFETCH(QString, version);
    QFETCH(bool, restarts);
    if (stored != QLatin1String("-"))
        VantrellSettings::setOpenglVersion(stored);

    QProcess vantrell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VANTRELL_OPENGL_VERSION"), version);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    vantrell.setProcessEnvironment(environment);
    vantrell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The program runs under the recorder's name: its first argument is the recorder.
    vantrell.start(QStringLiteral("/bin/bash"), QStringList{QStringLiteral("-c"), QStringLiteral("exec -a \"$0\" \"$@\""),
                                                            recorder(), QStringLiteral(VANTRELL_EXECUTABLE)}
                                                    + kArguments);
    QVERIFY(vantrell.waitForStarted(StartTimeout));

    if (restarts) {
        QVERIFY(vantrell.waitForFinished(StartTimeout));
        QCOMPARE(vantrell.exitStatus(), QProcess::NormalExit);
        QCOMPARE(vantrell.exitCode(), 3);
        // The recorder runs on its own; it has finished when the last argument is written.
        QTRY_VERIFY_WITH_TIMEOUT(TestFiles::read(restartRecord()).endsWith("two words\n"), StartTimeout);
        QCOMPARE(QString::fromUtf8(TestFiles::read(restartRecord())).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList{recorder()} + kArguments);
        // No main window was made.
        QVERIFY(!QFile::exists(QStringLiteral("vantrelldb")));
    } else {
        // The main window creates the database: the program went on without a restart.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QStringLiteral("vantrelldb")) || vantrell.state() == QProcess::NotRunning,
                                 StartTimeout);
        QCOMPARE(vantrell.state(), QProcess::Running);
        vantrell.terminate();
        QVERIFY(vantrell.waitForFinished(StartTimeout));
        QVERIFY(!QFile::exists(restartRecord()));
    }
    QTEST(VantrellSettings::openglVersion(), "storedAfter");
}

TEST_GUILESS_MAIN(TestProgramStart)
#include "tst_ProgramStart.moc"
