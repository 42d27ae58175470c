// The TLS link to the remote processing service against a loopback TLS server that speaks its
// frames, with certificates made by openssl: whom it trusts, when it connects and reconnects, the
// order of what it sends, and how it cuts what it receives.
#include "tests/support/ServiceServer.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TimeFactor.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/workflows/SSLConnection.h"

#include <QSignalSpy>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QTimer>

using TestTiming::Timeout;

namespace {

// A job request told apart by its number.
ClientMessage* request(int id)
{
    auto* message = new ClientMessage;
    message->mutable_msg_dxf_file()->set_message_id(id);
    return message;
}

// Reduces messages to their numbers, so one comparison checks content, order, losses and
// duplicates of a whole sequence.
QList<int> requestIds(const QList<ClientMessage>& messages)
{
    QList<int> ids;
    for (const ClientMessage& message : messages)
        ids << message.msg_dxf_file().message_id();
    return ids;
}

ServerMessage status(const std::string& text)
{
    ServerMessage message;
    message.mutable_msg_status()->set_msg_status(text);
    return message;
}

// A connection whose delivered messages are kept.
struct Client
{
    // The lambda holds this object's address, so a Client has to stay where it was built; the
    // cases keep it on the stack or behind a scoped pointer.
    Client()
    {
        QObject::connect(&connection, &SSLConnection::signal_message, &connection,
                         [this](const ServerMessage& message) { delivered << message; });
    }
    // Looked up anew at each call and null as long as the connection has no socket, which the case
    // without a host relies on.
    QSslSocket* socket() const { return connection.findChild<QSslSocket*>(); }
    QTimer* retryTimer() const { return connection.findChild<QTimer*>(); }

    // Declared before the spies, whose initialisers take its address. What it emits inside its own
    // constructor is therefore not counted.
    SSLConnection connection;
    QList<ServerMessage> delivered;
    QSignalSpy connected{&connection, &SSLConnection::signal_connected};
    QSignalSpy disconnected{&connection, &SSLConnection::signal_disconnected};
};

} // namespace

// Each case runs its own server and a fresh client and checks both ends: the client through its
// spies, socket, timer and receive buffer, the server through what it recorded per link. The index
// given to messages() is the link's number, 0 for the first one and 1 for the one after a
// reconnect.
class TestSSLConnection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void queuedMessagesLeaveAfterHandshakeInOrder();
    void peerVerification_data();
    void peerVerification();
    void retriesEverySecondUntilFirstConnection();
    void afterServerClosesNextSendReconnects();
    void failedWriteDoesNotHang();
    void frameArrivingInThreeReads();
    void twoFramesInOneRead();
    void brokenStreamDropsLink_data();
    void brokenStreamDropsLink();
    void halfFrameDoesNotReachNextLink();
    void withoutHostNothingIsOpened();

private:
    // A server with the identity, the settings pointing at it, and a client connected to it.
    void connectClient(ServiceServer* server, QScopedPointer<Client>* client);

    // Both identities are made once in initTestCase() and only read afterwards, so the cases can
    // share them.
    TestIdentity authority;
    TestIdentity server;
};

void TestSSLConnection::initTestCase()
{
    // Checked first because a failure here stops the whole run, instead of letting each case run
    // into its timeout.
    QVERIFY(QSslSocket::supportsSsl());
    authority = TestCertificates::selfSigned(QStringLiteral("authority"));
    // Carries the address as well as the name, so the same certificate fits both hosts that
    // peerVerification() connects to.
    server = TestCertificates::issued(QStringLiteral("server"), authority, QStringLiteral("IP:127.0.0.1,DNS:localhost"));
    QVERIFY(!authority.isNull() && !server.isNull());
}

// Runs before every case and every data row, which undoes the host and certificate settings that
// peerVerification() and withoutHostNothingIsOpened() change. The port is left to the cases, since
// it is known only once a server listens.
void TestSSLConnection::init()
{
    VantrellSettings::setServerHost(QStringLiteral("127.0.0.1"));
    VantrellSettings::setServerCaCertificate(authority.certificateFile);
    VantrellSettings::setServerCertificate(server.certificateFile);
}

// The order matters: the server has to listen before its port can be stored, and the port has to
// be stored before the client is built, because the client starts trying at construction. Request
// 0 arriving proves that the link is up and encrypted. It stays in messages(0), so later checks on
// that link have to count it.
void TestSSLConnection::connectClient(ServiceServer* service, QScopedPointer<Client>* client)
{
    QVERIFY(service->start());
    VantrellSettings::setServerPort(service->serverPort());
    client->reset(new Client);
    (*client)->connection.send(request(0));
    QTRY_COMPARE_WITH_TIMEOUT(service->allMessages().size(), 1, Timeout);
}

void TestSSLConnection::queuedMessagesLeaveAfterHandshakeInOrder()
{
    ServiceServer service(server);
    QVERIFY(service.start());
    VantrellSettings::setServerPort(service.serverPort());
    Client client;
    for (int id = 1; id <= 3; ++id)
        client.connection.send(request(id));
    // No wait has run since the sends, so the handshake is still open and the three requests can
    // only be waiting in the client.
    QCOMPARE(service.encryptedConnections(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(requestIds(service.allMessages()), (QList<int>{1, 2, 3}), Timeout);
    QCOMPARE(client.connected.count(), 1);

    client.connection.send(request(4));
    // Request 4 is appended to the messages of link 0, so an open link is used again rather than
    // replaced.
    QTRY_COMPARE_WITH_TIMEOUT(requestIds(service.messages(0)), (QList<int>{1, 2, 3, 4}), Timeout);
    QCOMPARE(service.connections(), 1);
    QVERIFY(!client.retryTimer()->isActive());
}

void TestSSLConnection::peerVerification_data()
{
    // The certificate columns hold keys of the identities map in peerVerification(). "none" is not
    // a key there and ends up as the path of a missing file.
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("presented");   // the server's certificate
    QTest::addColumn<QString>("trustedAuthority");
    QTest::addColumn<QString>("pinned");      // the server certificate setting
    QTest::addColumn<bool>("accepted");

    QTest::newRow("issued by the authority") << "127.0.0.1" << "server" << "authority" << "server" << true;
    // Without a pinned certificate the authority alone has to be enough, and the host is matched
    // by its DNS entry.
    QTest::newRow("issued by the authority, by name") << "localhost" << "server" << "authority" << "none" << true;
    QTest::newRow("pinned self-signed server certificate") << "127.0.0.1" << "pinned" << "other authority" << "pinned"
                                                           << true;
    // This certificate names the right host and address, so only its issuer can be the reason for
    // the refusal.
    QTest::newRow("issued by another authority") << "127.0.0.1" << "foreign" << "authority" << "server" << false;
    // The reverse case: the issuer is trusted, but the certificate names neither the address nor
    // localhost.
    QTest::newRow("issued for another host") << "127.0.0.1" << "misnamed" << "authority" << "server" << false;
    QTest::newRow("another host asked for") << "localhost" << "pinned" << "authority" << "pinned" << false;
    QTest::newRow("self-signed stranger") << "127.0.0.1" << "stranger" << "authority" << "server" << false;
    // Being trusted as an issuer does not let a certificate pass as the server's.
    QTest::newRow("the authority's own certificate") << "127.0.0.1" << "authority" << "authority" << "server" << false;
    // With neither file readable the client has to refuse a certificate that is otherwise in
    // order, not accept whatever it is shown.
    QTest::newRow("nothing trusted") << "127.0.0.1" << "server" << "none" << "none" << false;
}

void TestSSLConnection::peerVerification()
{
    QFETCH(QString, host);
    QFETCH(QString, presented);
    QFETCH(QString, trustedAuthority);
    QFETCH(QString, pinned);
    QFETCH(bool, accepted);
    // Static because this function runs once per data row: the certificates are generated for the
    // first row and reused by the others.
    static QMap<QString, TestIdentity> identities;
    if (identities.isEmpty()) {
        const TestIdentity other = TestCertificates::selfSigned(QStringLiteral("otherauthority"));
        identities.insert(QStringLiteral("authority"), authority);
        identities.insert(QStringLiteral("server"), server);
        identities.insert(QStringLiteral("other authority"), other);
        identities.insert(QStringLiteral("foreign"), TestCertificates::issued(QStringLiteral("foreign"), other,
                                                                               QStringLiteral("IP:127.0.0.1,DNS:localhost")));
        identities.insert(QStringLiteral("misnamed"),
                          TestCertificates::issued(QStringLiteral("misnamed"), authority,
                                                   QStringLiteral("DNS:service.vantrell.example")));
        identities.insert(QStringLiteral("pinned"), TestCertificates::selfSigned(QStringLiteral("pinned"),
                                                                                  QStringLiteral("IP:127.0.0.1")));
        identities.insert(QStringLiteral("stranger"), TestCertificates::selfSigned(QStringLiteral("stranger"),
                                                                                    QStringLiteral("IP:127.0.0.1")));
        for (const TestIdentity& identity : qAsConst(identities))
            QVERIFY(!identity.isNull());
    }
    VantrellSettings::setServerHost(host);
    const auto file = [](const QString& name) {
        return identities.contains(name) ? identities.value(name).certificateFile : QStringLiteral("missing.pem");
    };
    VantrellSettings::setServerCaCertificate(file(trustedAuthority));
    VantrellSettings::setServerCertificate(file(pinned));
    ServiceServer service(identities.value(presented));
    QVERIFY(service.start());
    VantrellSettings::setServerPort(service.serverPort());

    Client client;
    client.connection.send(request(7));
    if (accepted) {
        // Waits for the request itself, so a row passes only if data gets through and not merely
        // the handshake.
        QTRY_COMPARE_WITH_TIMEOUT(requestIds(service.allMessages()), QList<int>{7}, Timeout);
        QCOMPARE(client.connected.count(), 1);
        QCOMPARE(client.disconnected.count(), 0);
    } else {
        // At least one rather than exactly one, because the retry timer can start another attempt
        // before the wait looks.
        QTRY_VERIFY_WITH_TIMEOUT(client.disconnected.count() >= 1, Timeout);
        // Pins down the cause: a refused port or a lost link would also count as disconnected, but
        // with another error.
        QCOMPARE(client.socket()->error(), QAbstractSocket::SslHandshakeFailedError);
        QCOMPARE(client.connected.count(), 0);
        // Seen from the server, the handshake never completed and the queued request was not
        // handed to a peer that failed the check.
        QCOMPARE(service.encryptedConnections(), 0);
        QVERIFY(service.allMessages().isEmpty());
    }
}

void TestSSLConnection::retriesEverySecondUntilFirstConnection()
{
    // A port on which nothing listens yet.
    quint16 port;
    {
        // Listening without a port number lets the system pick a free one. The block's end closes
        // this server again, so the client's first attempts at that port are refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    VantrellSettings::setServerPort(port);
    Client client;
    QTimer* timer = client.retryTimer();
    // Already active although nothing was sent: the client tries to connect from its construction
    // on.
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QSignalSpy ticks(timer, &QTimer::timeout);
    // A failed attempt emits signal_disconnected too, even though no link was ever up; two of them
    // show that the attempts repeat.
    QTRY_VERIFY_WITH_TIMEOUT(client.disconnected.count() >= 2, Timeout);
    QVERIFY(ticks.count() >= 2);
    QVERIFY(timer->isActive());

    ServiceServer service(server);
    // The same port again, so the running client finds the server at a later try without any
    // change of settings.
    QVERIFY(service.start(port));
    QTRY_COMPARE_WITH_TIMEOUT(service.encryptedConnections(), 1, Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(client.connected.count(), 1, Timeout);
    QVERIFY(!timer->isActive());
    // A tick that falls into the handshake must not open a second connection beside the first.
    QCOMPARE(service.connections(), 1);
}

void TestSSLConnection::afterServerClosesNextSendReconnects()
{
    ServiceServer service(server);
    QScopedPointer<Client> client;
    connectClient(&service, &client);
    service.client()->disconnectFromHost();
    QTRY_COMPARE_WITH_TIMEOUT(client->socket()->state(), QAbstractSocket::UnconnectedState, Timeout);
    // Nothing reopens the link by itself.
    QVERIFY(!client->retryTimer()->isActive());
    QCOMPARE(service.connections(), 1);

    // This one send has to do both: open link 1 and keep the request until the handshake is done.
    client->connection.send(request(1));
    QTRY_COMPARE_WITH_TIMEOUT(requestIds(service.messages(1)), QList<int>{1}, Timeout);
    QCOMPARE(service.connections(), 2);
    QCOMPARE(client->connected.count(), 2);
    QVERIFY(!client->retryTimer()->isActive());
}

void TestSSLConnection::failedWriteDoesNotHang()
{
    ServiceServer service(server);
    QScopedPointer<Client> client;
    connectClient(&service, &client);
    // The link vanishes without a word: the client still thinks it is up, and its write fails.
    QSslSocket* socket = client->socket();
    // With signals blocked, abort() closes the socket at once and the connection object is not
    // told. They have to be unblocked before the next send, or the events of the following link
    // would go unheard as well.
    socket->blockSignals(true);
    socket->abort();
    socket->blockSignals(false);
    client->connection.send(request(1));

    // The failed message is not lost: it leaves first on the next link.
    client->connection.send(request(2));
    QTRY_COMPARE_WITH_TIMEOUT(requestIds(service.messages(1)), (QList<int>{1, 2}), Timeout);
    // The first link saw only request 0, so request 1 was delivered once and not on both links.
    QCOMPARE(requestIds(service.messages(0)), QList<int>{0});
}

void TestSSLConnection::frameArrivingInThreeReads()
{
    ServiceServer service(server);
    QScopedPointer<Client> client;
    connectClient(&service, &client);
    // A 300-byte message behind its two-byte prefix.
    const QByteArray frame = ServiceServer::frame(status(std::string(294, 's')));
    // The 294 characters exceed 127, so each of the two nested fields needs a one-byte tag and a
    // two-byte length: 294 + 3 + 3 = 300. The prefix for 300 takes two bytes more, which gives
    // 302.
    QCOMPARE(frame.size(), 302);
    // A reference, so the checks below follow the connection's own buffer as it fills.
    const FrameReader& received = client->connection.receiveBuffer();

    service.send(frame.left(100));
    // Each part is awaited before the next is sent; otherwise the transport could join them and
    // the frame would arrive in fewer reads.
    QTRY_COMPARE_WITH_TIMEOUT(received.buffered(), 100, Timeout);
    // The length counts the prefix too and is known from the first part on.
    QCOMPARE(received.expectedLength(), 302);
    service.send(frame.mid(100, 100));
    QTRY_COMPARE_WITH_TIMEOUT(received.buffered(), 200, Timeout);
    QVERIFY(client->delivered.isEmpty());
    service.send(frame.mid(200));
    QTRY_COMPARE_WITH_TIMEOUT(client->delivered.size(), 1, Timeout);
    QCOMPARE(client->delivered.first().msg_status().msg_status(), std::string(294, 's'));
    QCOMPARE(received.buffered(), 0);
    // -1 stands for no frame begun; the buffer has to return to it after each complete frame.
    QCOMPARE(received.expectedLength(), -1);
}

void TestSSLConnection::twoFramesInOneRead()
{
    ServiceServer service(server);
    QScopedPointer<Client> client;
    connectClient(&service, &client);
    const QByteArray third = ServiceServer::frame(status("third"));
    // Two whole frames and the first 3 bytes of a third go out in one write. The reader has to go
    // on cutting after the first frame and keep the rest, not drop it.
    service.send(ServiceServer::frame(status("first")) + ServiceServer::frame(status("second")) + third.left(3));
    QTRY_COMPARE_WITH_TIMEOUT(client->delivered.size(), 2, Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(client->connection.receiveBuffer().buffered(), 3, Timeout);
    service.send(third.mid(3));
    QTRY_COMPARE_WITH_TIMEOUT(client->delivered.size(), 3, Timeout);
    QCOMPARE(client->delivered.at(0).msg_status().msg_status(), "first");
    QCOMPARE(client->delivered.at(1).msg_status().msg_status(), "second");
    QCOMPARE(client->delivered.at(2).msg_status().msg_status(), "third");
}

void TestSSLConnection::brokenStreamDropsLink_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Each byte with its high bit set announces another one. A 32-bit size needs at most five
    // bytes, so a sixth means the stream is broken.
    QTest::newRow("six-byte prefix") << QByteArray("\x80\x80\x80\x80\x80\x01", 6);
    // The low seven bits come first: 0x69 + 7 × 128 = 105 + 896 = 1001, one more than the limit
    // the test sets.
    QTest::newRow("size above the cap") << QByteArray("\xe9\x07", 2); // 1001 bytes announced
}

void TestSSLConnection::brokenStreamDropsLink()
{
    QFETCH(QByteArray, bytes);
    ServiceServer service(server);
    QScopedPointer<Client> client;
    connectClient(&service, &client);
    // Lowered to 1000 so that two bytes are enough to exceed it. No message body follows, so the
    // link has to drop on the announced size alone.
    client->connection.setMaxMessageSize(1000);
    service.send(bytes);
    QTRY_COMPARE_WITH_TIMEOUT(client->socket()->state(), QAbstractSocket::UnconnectedState, Timeout);
    QCOMPARE(client->connection.receiveBuffer().buffered(), 0);
    QVERIFY(client->delivered.isEmpty());

    // The next request opens a fresh link, on which frames are read again.
    client->connection.send(request(1));
    // Waits for the second handshake before the server sends, so that the frame below travels on
    // the new link.
    QTRY_COMPARE_WITH_TIMEOUT(service.encryptedConnections(), 2, Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(requestIds(service.messages(1)), QList<int>{1}, Timeout);
    service.send(ServiceServer::frame(status("fresh")));
    QTRY_COMPARE_WITH_TIMEOUT(client->delivered.size(), 1, Timeout);
    QCOMPARE(client->delivered.first().msg_status().msg_status(), "fresh");
}

void TestSSLConnection::halfFrameDoesNotReachNextLink()
{
    ServiceServer service(server);
    QScopedPointer<Client> client;
    connectClient(&service, &client);
    const QByteArray old = ServiceServer::frame(status(std::string(294, 'o')));
    service.send(old.left(150));
    // The half frame has to be in the client's buffer before the server closes; otherwise there
    // would be nothing left over to clear.
    QTRY_COMPARE_WITH_TIMEOUT(client->connection.receiveBuffer().buffered(), 150, Timeout);
    service.client()->disconnectFromHost();
    QTRY_COMPARE_WITH_TIMEOUT(client->socket()->state(), QAbstractSocket::UnconnectedState, Timeout);
    // Cleared when the link ends, before any new one is opened, and the expected length of 302 is
    // forgotten with it.
    QCOMPARE(client->connection.receiveBuffer().buffered(), 0);
    QCOMPARE(client->connection.receiveBuffer().expectedLength(), -1);

    client->connection.send(request(1));
    QTRY_COMPARE_WITH_TIMEOUT(requestIds(service.messages(1)), QList<int>{1}, Timeout);
    // Were the old half still buffered, this frame would only be the middle of it.
    service.send(ServiceServer::frame(status("new")));
    QTRY_COMPARE_WITH_TIMEOUT(client->delivered.size(), 1, Timeout);
    QCOMPARE(client->delivered.first().msg_status().msg_status(), "new");
    QCOMPARE(client->connection.receiveBuffer().buffered(), 0);
}

void TestSSLConnection::withoutHostNothingIsOpened()
{
    VantrellSettings::setServerHost(QString());
    Client client;
    // Judged right after construction, so the client has read the host setting by then.
    QVERIFY(!client.connection.isEnabled());
    client.connection.send(request(1));
    // The socket is not created ahead of need: even a send leaves none behind while the connection
    // is disabled.
    QVERIFY(!client.socket());
    QVERIFY(!client.retryTimer()->isActive());
    // Wider than socket(), which finds only TLS sockets: a plain TCP socket would show up here
    // too.
    QVERIFY(client.connection.findChildren<QAbstractSocket*>().isEmpty());
}

TEST_GUILESS_MAIN(TestSSLConnection)
#include "tst_SSLConnection.moc"
