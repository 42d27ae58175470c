// Network discovery: the crawler's line parser, and the discovery script itself finding a board
// announced on the loopback interface.
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/MDNSCrawler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// Milliseconds, granted separately to each of the four waits in scriptFindsBoardOnLoopback(), so a
// slow run can take several minutes in total.
const int DiscoveryTimeout = 60000;

// Registers one "_http._tcp" service on 127.0.0.1 only and keeps it until standard input closes.
const char* const kRegisterScript = R"(
import socket, sys
from zeroconf import ServiceInfo, Zeroconf
name, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
zc = Zeroconf(interfaces=["127.0.0.1"])
info = ServiceInfo("_http._tcp.local.", name + "._http._tcp.local.",
                   addresses=[socket.inet_aton("127.0.0.1")], port=port, server=host + ".local.")
zc.register_service(info)
print("registered", flush=True)
sys.stdin.read()
zc.unregister_service(info)
zc.close()
)";

} // namespace

// The parser rows hand text straight to parseLine(), while the last two tests run a real script
// from the path that MDNSCrawler::script() names. Both of them write that file, so each must put
// its own content there before it builds a crawler.
class TestMDNSCrawler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parseLine_data();
    void parseLine();
    void disabledDiscoveryStartsNothing();
    void scriptFindsBoardOnLoopback();
};

// Rows with announced == false fill the remaining columns only to complete the row: parseLine()
// returns before it reads them.
void TestMDNSCrawler::parseLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("hostname");
    QTest::addColumn<uint>("port");
    QTest::addColumn<QString>("address");

    QTest::newRow("complete") << "INFO:root:hostname:mill adress:['10.0.0.5'] port:81 service:board" << true
                              << "board" << "mill" << 81u << "10.0.0.5";
    QTest::newRow("any order after the host") << "INFO:root:hostname:mill service:board port:81 adress:['10.0.0.5']"
                                              << true << "board" << "mill" << 81u << "10.0.0.5";
    // Holds the same four tokens as the row above. Only the position of the host differs, and that
    // alone must suppress the entry.
    QTest::newRow("host not first") << "INFO:root:service:board port:81 adress:['10.0.0.5'] hostname:mill" << false
                                    << "" << "" << 0u << "";
    // The service is the last token here, so a line feed that is not stripped would end up in its
    // name.
    QTest::newRow("line feed at the end") << "INFO:root:hostname:mill adress:['10.0.0.5'] port:81 service:board\n"
                                          << true << "board" << "mill" << 81u << "10.0.0.5";
    QTest::newRow("two spaces") << "INFO:root:hostname:mill  adress:['10.0.0.5'] port:81 service:board" << true
                                << "board" << "mill" << 81u << "10.0.0.5";
    // A port that cannot be read becomes 0 but does not suppress the entry.
    QTest::newRow("port not a number") << "INFO:root:hostname:mill adress:['10.0.0.5'] port:http service:board"
                                       << true << "board" << "mill" << 0u << "10.0.0.5";
    // Unknown keys are skipped, whereas a repeated known key rejects the line, see "second port".
    QTest::newRow("unknown token") << "INFO:root:hostname:mill adress:['10.0.0.5'] port:81 service:board txt:x"
                                   << true << "board" << "mill" << 81u << "10.0.0.5";
    QTest::newRow("no service") << "INFO:root:hostname:mill adress:['10.0.0.5'] port:81" << false << "" << ""
                                << 0u << "";
    // Neither 81 nor 82 wins: the whole line is dropped.
    QTest::newRow("second port") << "INFO:root:hostname:mill adress:['10.0.0.5'] port:81 service:board port:82"
                                 << false << "" << "" << 0u << "";
    QTest::newRow("IPv6 address") << "INFO:root:hostname:mill adress:['fe80::1'] port:81 service:board" << false
                                  << "" << "" << 0u << "";
    QTest::newRow("not a service line") << "INFO:root:browsing _http._tcp adress:['10.0.0.5'] port:81 service:b"
                                        << false << "" << "" << 0u << "";
    QTest::newRow("lower-case key") << "INFO:root:Hostname:mill adress:['10.0.0.5'] port:81 service:board" << false
                                    << "" << "" << 0u << "";
}

// The entries are counted right after the call without running an event loop, so the crawler has
// to emit its signal synchronously from parseLine().
void TestMDNSCrawler::parseLine()
{
    QFETCH(QString, line);
    QFETCH(bool, announced);
    MDNSCrawler crawler;
    QList<MDNSEntry> entries;
    connect(&crawler, &MDNSCrawler::sNewMDNSEntry, this, [&entries](MDNSEntry e) { entries.append(e); });

    crawler.parseLine(line);
    QCOMPARE(entries.size(), announced ? 1 : 0);
    if (!announced)
        return;
    QTEST(entries.first().service, "service");
    QTEST(entries.first().hostname, "hostname");
    // QTEST needs the same type as the column, which is declared as uint.
    QTEST(uint(entries.first().port), "port");
    QTEST(entries.first().address, "address");
}

// Neither crawler is started by hand before its first check, so the constructor itself must act on
// the setting. That is why the setting is written before each crawler is built.
void TestMDNSCrawler::disabledDiscoveryStartsNothing()
{
    VantrellSettings::setMdnsEnable(false);
    MDNSCrawler off;
    QVERIFY(!off.isRunning());

    VantrellSettings::setMdnsEnable(true);
    // QFile does not create missing directories, so the folder has to exist before the script is
    // opened for writing.
    QDir().mkpath(QStringLiteral("Module/DXF/crawler"));
    QFile script(MDNSCrawler::script());
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Reading standard input blocks until it is closed, which keeps the process alive for the
    // checks below.
    script.write("import sys\nsys.stdin.read()\n");
    script.close();
    MDNSCrawler on;
    QVERIFY(on.isRunning());
    // A second start while it runs changes nothing; the destructor ends the script.
    on.start();
    QVERIFY(on.isRunning());
}

// A second process announces the service and the crawler runs the project's own script to find it.
// The announcement is confirmed before the crawler is built, and the crawler is gone before the
// announcement is withdrawn.
void TestMDNSCrawler::scriptFindsBoardOnLoopback()
{
    // Needs VANTRELL_SOURCE_DIR in the environment. Without it the copy fails and the message
    // shows the incomplete path.
    const QString source = qEnvironmentVariable("VANTRELL_SOURCE_DIR") + QStringLiteral("/vantrell/Module/DXF/crawler/main.py");
    QDir().mkpath(QStringLiteral("Module/DXF/crawler"));
    // QFile::copy() refuses to overwrite, and disabledDiscoveryStartsNothing() leaves its own
    // script at this path.
    QFile::remove(MDNSCrawler::script());
    QVERIFY2(QFile::copy(source, MDNSCrawler::script()), qPrintable(source));

    // Names of this run only: other tests may announce boards on the same host at the same time.
    const QString id = QString::number(QCoreApplication::applicationPid());
    // Process 4321, for example, announces service vantrelltest4321 on host mill4321.
    const QString service = QStringLiteral("vantrelltest") + id;
    const QString host = QStringLiteral("mill") + id;
    QFile reg(QStringLiteral("register.py"));
    QVERIFY(reg.open(QIODevice::WriteOnly));
    reg.write(kRegisterScript);
    reg.close();
    QProcess board;
    board.start(MDNSCrawler::interpreter(),
                {QFileInfo(reg).absoluteFilePath(), service, host, QStringLiteral("8181")});
    QVERIFY(board.waitForStarted(DiscoveryTimeout));
    // Also stops when the process ends early, for instance because zeroconf is not installed. The
    // next check then fails at once with the error output instead of waiting out the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(board.canReadLine() || board.state() == QProcess::NotRunning,
                             DiscoveryTimeout);
    QVERIFY2(board.readLine().startsWith("registered"), board.readAllStandardError().constData());

    VantrellSettings::setMdnsEnable(true);
    QList<MDNSEntry> found;
    {
        MDNSCrawler crawler;
        connect(&crawler, &MDNSCrawler::sNewMDNSEntry, this, [&](MDNSEntry e) {
            if (e.service == service)
                found.append(e);
        });
        QTRY_VERIFY_WITH_TIMEOUT(!found.isEmpty(), DiscoveryTimeout);
    }
    // End of input releases sys.stdin.read() in the script, which then unregisters the service and
    // exits by itself.
    board.closeWriteChannel();
    QVERIFY(board.waitForFinished(DiscoveryTimeout));

    QCOMPARE(found.size(), 1);
    // The script registers the server as host + ".local."; the closing dot must be gone from the
    // reported name.
    QCOMPARE(found.first().hostname, host + QStringLiteral(".local"));
    QCOMPARE(found.first().address, QStringLiteral("127.0.0.1"));
    QCOMPARE(found.first().port, 8181u);
}

TEST_GUILESS_MAIN(TestMDNSCrawler)
#include "tst_MDNSCrawler.moc"
