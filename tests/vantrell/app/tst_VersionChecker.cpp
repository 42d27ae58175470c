// The update check against a loopback HTTPS server whose certificate the test makes and trusts:
// what counts as a newer version, when the notice and the banner show, and that TLS failures are
// never ignored.
#include "tests/support/TestCertificates.h"
#include "tests/support/TimeFactor.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/app/VersionChecker.h"
#include "vantrell/app/VersionCheckerWidget.h"
#include "vantrell/grbl/Maschine.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include "tests/support/TestMain.h"

using TestTiming::Timeout;

namespace {

// Shared by the server's address, the check of the default address and the expected request line.
const QString VersionPath = QStringLiteral("/wp-content/uploads/2021/04/Vantrell_Version");

// One-request-per-connection HTTPS server on the loopback interface, answering every request
// with the same status and body and recording what it was asked.
class HttpsServer : public QTcpServer
{
public:
    // Without a port argument the system picks a free one, so url() has to ask serverPort() for
    // it.
    explicit HttpsServer(const TestIdentity& identity) : identity(identity) { listen(QHostAddress::LocalHost); }

    QString url() const { return QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(VersionPath); }

    // Read only when a request arrives, so a test can set status and body after construction, or
    // change them between two checks.
    int status = 200;
    QByteArray body;
    QList<QByteArray> requests; // request line and headers of each request

protected:
    // Takes the raw descriptor so that the connection becomes a QSslSocket instead of QTcpServer's
    // plain socket. The handlers run in the test's own event loop, while check() waits.
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Certificate and key must be in place before startServerEncryption(), as the handshake
        // presents them.
        socket->setLocalCertificate(identity.certificate);
        socket->setPrivateKey(identity.key);
        // On the heap because the headers may arrive over several readyRead signals: both handlers
        // share this buffer, and the disconnect handler frees it.
        auto* request = new QByteArray;
        connect(socket, &QSslSocket::disconnected, socket, [socket, request] {
            delete request;
            socket->deleteLater();
        });
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            // Leaves out the closing blank line, so after a split at '\n' each line but the last
            // still ends in '\r'.
            requests.append(request->left(request->indexOf("\r\n\r\n")));
            request->clear();
            // The length follows the body: "1.9.3" announces 5 bytes, an empty body 0. A 404
            // carries its body too.
            socket->write("HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: text/plain\r\n"
                          "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // Closes only after the pending bytes are written, so the answer is not cut short.
            socket->disconnectFromHost();
        });
        // readyRead brings decrypted data only, so a client that gives up in the handshake leaves
        // requests empty.
        socket->startServerEncryption();
    }

private:
    TestIdentity identity;
};

QNetworkAccessManager* manager(const VersionChecker& checker)
{
    // Finds the manager through the object tree, so it has to stay a descendant of the checker.
    return checker.findChild<QNetworkAccessManager*>();
}

bool noticeShown(const VersionChecker& checker)
{
    // isHidden() rather than !isVisible(): the checker itself is never shown here, so its children
    // are not visible even when nothing has hidden them.
    return !checker.findChild<QWidget*>(QStringLiteral("widget_update"))->isHidden();
}

QString label(const QWidget& widget, const char* name)
{
    return widget.findChild<QLabel*>(QLatin1String(name))->text();
}

} // namespace

class TestVersionChecker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void addressIsASetting();
    void onlyHttps();
    void comparesVersions_data();
    void comparesVersions();
    void bannerStaysHiddenOnceSeen();
    void tlsErrorsAreNotIgnored_data();
    void tlsErrorsAreNotIgnored();

private:
    // Runs one check against the server; the banner lives for the whole test.
    void check(const HttpsServer& server);

    TestIdentity trusted;
    TestIdentity misnamed; // trusted, but for another host name
    TestIdentity untrusted;
    // Declared before the checker, so that the checker is destroyed first, the order init() and
    // cleanupTestCase() also keep.
    QScopedPointer<VersionCheckerWidget> banner;
    QScopedPointer<VersionChecker> checker;
};

void TestVersionChecker::initTestCase()
{
    // Lets QSignalSpy record the reply pointer that finished() carries.
    qRegisterMetaType<QNetworkReply*>();
    QVERIFY(QSslSocket::supportsSsl());
    trusted = TestCertificates::selfSigned(QStringLiteral("trusted"), QStringLiteral("IP:127.0.0.1"));
    misnamed = TestCertificates::selfSigned(QStringLiteral("misnamed"), QStringLiteral("DNS:update.vantrell.example"));
    untrusted = TestCertificates::selfSigned(QStringLiteral("untrusted"), QStringLiteral("IP:127.0.0.1"));
    for (const TestIdentity* identity : {&trusted, &misnamed, &untrusted})
        QVERIFY(!identity->isNull());
    // This process trusts two of the test certificates as authorities; nothing ignores a TLS error.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The untrusted identity is left out on purpose; its address matches, so only its unknown
    // authority can fail.
    configuration.addCaCertificate(trusted.certificate);
    configuration.addCaCertificate(misnamed.certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void TestVersionChecker::init()
{
    checker.reset();
    banner.reset(new VersionCheckerWidget);
    banner->hide();
    // Runs before each data row as well; a version recorded by an earlier test would otherwise
    // keep the banner hidden.
    VantrellSettings::setVersionRecognized(QString());
}

void TestVersionChecker::cleanupTestCase()
{
    checker.reset();
    banner.reset();
    Maschine::shutdown();
}

// The address is saved first because the checker sends its request on construction. The spy can
// follow, since the answer needs the event loop, which first runs in wait(). finished() also comes
// for failed requests, so the TLS and 404 cases pass through here too.
void TestVersionChecker::check(const HttpsServer& server)
{
    VantrellSettings::setVersionUrl(server.url());
    checker.reset(new VersionChecker);
    QSignalSpy finished(manager(*checker), &QNetworkAccessManager::finished);
    QVERIFY(finished.wait(Timeout));
}

void TestVersionChecker::addressIsASetting()
{
    // Holds only while no test has saved an address, and init() does not reset it: this test has
    // to stay first.
    QCOMPARE(VantrellSettings::versionUrl(), VantrellSettings::defaultVersionUrl());
    QVERIFY(VantrellSettings::defaultVersionUrl().startsWith(QLatin1String("https://")));
    QVERIFY(VantrellSettings::defaultVersionUrl().endsWith(VersionPath));
    VantrellSettings::setVersionUrl(QStringLiteral("https://127.0.0.1:1/x"));
    QCOMPARE(VantrellSettings::versionUrl(), QStringLiteral("https://127.0.0.1:1/x"));
}

void TestVersionChecker::onlyHttps()
{
    HttpsServer server(trusted);
    VantrellSettings::setVersionUrl(server.url().replace(QLatin1String("https:"), QLatin1String("http:")));
    checker.reset(new VersionChecker);
    // A reply is a child of its manager and the search is recursive, so a request begun in the
    // constructor would be found without waiting.
    QVERIFY(checker->findChildren<QNetworkReply*>().isEmpty());
    QVERIFY(!noticeShown(*checker));
}

// The rows are built around 1.9.2 as the running version; when that changes, they have to change
// with it.
void TestVersionChecker::comparesVersions_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("newer"); // the version shown, or empty when nothing is

    QTest::newRow("1.9.3") << 200 << QByteArray("1.9.3") << "1.9.3";
    QTest::newRow("1.9.3 and a line feed") << 200 << QByteArray("1.9.3\n") << "1.9.3";
    QTest::newRow("white space around") << 200 << QByteArray(" \t1.9.3\r\n") << "1.9.3";
    QTest::newRow("major decides") << 200 << QByteArray("2.0.0") << "2.0.0";
    // As text "1.10.0" sorts before "1.9.2"; as numbers 10 is above 9.
    QTest::newRow("numbers, not text") << 200 << QByteArray("1.10.0") << "1.10.0";
    QTest::newRow("same version") << 200 << QByteArray("1.9.2") << "";
    QTest::newRow("older patch") << 200 << QByteArray("1.8.5") << "";
    // Major 0 is below 1, so the larger minor number 10 must not count.
    QTest::newRow("older major") << 200 << QByteArray("0.10.0") << "";
    QTest::newRow("two parts") << 200 << QByteArray("1.9") << "";
    QTest::newRow("four parts") << 200 << QByteArray("1.9.3.1") << "";
    QTest::newRow("letters") << 200 << QByteArray("v1.9.3") << "";
    // A lenient number parser such as QString::toInt() would read "+3" as 3 and see a newer
    // version.
    QTest::newRow("sign") << 200 << QByteArray("1.9.+3") << "";
    QTest::newRow("two lines") << 200 << QByteArray("1.9.3\n2.0.0") << "";
    QTest::newRow("HTML page") << 200
                               << QByteArray("<!DOCTYPE html><html><body><p>2.0.0</p><img src=x></body></html>\n")
                               << "";
    QTest::newRow("empty file") << 200 << QByteArray() << "";
    QTest::newRow("HTTP error") << 404 << QByteArray("1.9.3") << "";
    // 4005 bytes that would trim to a valid "1.9.3", so only the size can rule it out.
    QTest::newRow("oversized") << 200 << QByteArray("1.9.3") + QByteArray(4000, ' ') << "";
}

void TestVersionChecker::comparesVersions()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, newer);
    HttpsServer server(trusted);
    server.status = status;
    server.body = body;
    check(server);

    QCOMPARE(server.requests.size(), 1);
    const QList<QByteArray> request = server.requests.first().split('\n');
    QCOMPARE(request.first().trimmed(), "GET " + VersionPath.toUtf8() + " HTTP/1.1");
    // The '\r' is what the split at '\n' leaves on a header line that is not the last.
    QVERIFY(request.contains("User-Agent: MyOwnBrowser 1.0\r"));

    // Notice and banner agree here only because init() cleared the recognized version.
    QCOMPARE(noticeShown(*checker), !newer.isEmpty());
    QCOMPARE(!banner->isHidden(), !newer.isEmpty());
    if (!newer.isEmpty()) {
        QCOMPARE(label(*checker, "label_next_version"), newer);
        QCOMPARE(label(*banner, "label_version"), newer);
    }
    // Checked in every row: the text comes from the network, and a plain text label shows markup
    // as characters.
    QCOMPARE(checker->findChild<QLabel*>(QStringLiteral("label_next_version"))->textFormat(), Qt::PlainText);
    QCOMPARE(banner->findChild<QLabel*>(QStringLiteral("label_version"))->textFormat(), Qt::PlainText);
    QTRY_VERIFY_WITH_TIMEOUT(checker->findChildren<QNetworkReply*>().isEmpty(), Timeout); // the reply is freed
}

void TestVersionChecker::bannerStaysHiddenOnceSeen()
{
    HttpsServer server(trusted);
    server.body = "1.9.3\n";
    check(server);
    QVERIFY(!banner->isHidden());

    // "Ok" records the version and hides the banner.
    banner->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    QVERIFY(banner->isHidden());
    // Recorded without the line feed that the body carried.
    QCOMPARE(VantrellSettings::versionRecognized(), QStringLiteral("1.9.3"));

    // The next start gets the same answer: only the version page tells.
    banner.reset(new VersionCheckerWidget);
    banner->hide();
    check(server);
    QVERIFY(noticeShown(*checker));
    QVERIFY(banner->isHidden());

    // A still newer version shows the banner again.
    server.body = "1.9.4";
    // The banner is kept from the previous check, still hidden, so only the new version can have
    // shown it.
    check(server);
    QVERIFY(!banner->isHidden());
    QCOMPARE(label(*banner, "label_version"), QStringLiteral("1.9.4"));
}

void TestVersionChecker::tlsErrorsAreNotIgnored_data()
{
    QTest::addColumn<QString>("identity");

    QTest::newRow("unknown authority") << "untrusted";
    QTest::newRow("wrong host name") << "misnamed";
}

void TestVersionChecker::tlsErrorsAreNotIgnored()
{
    QFETCH(QString, identity);
    HttpsServer server(identity == QLatin1String("misnamed") ? misnamed : untrusted);
    // Newer than the running version, so notice and banner would both appear if the body were ever
    // accepted.
    server.body = "2.0.0";
    check(server);
    // The connection ended before the GET was sent, not merely before its answer was used.
    QVERIFY(server.requests.isEmpty());
    QVERIFY(!noticeShown(*checker));
    QVERIFY(banner->isHidden());
}

TEST_MAIN(TestVersionChecker)
#include "tst_VersionChecker.moc"
