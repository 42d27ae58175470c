// The legacy TCP client against a real server on 127.0.0.1: each job's request goes out as UTF-8,
// the answer collected until the server closes reaches the signal of the job's kind, jobs run in
// queue order, an unreachable server costs four attempts and one alert, no address means no
// connection, and an empty answer turns the PCB page's row red.
#include "tests/support/AlertText.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/workflows/Mode_PCB.h"
#include "vantrell/workflows/TcpSender.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include "tests/support/TestMain.h"

#include <memory>

namespace {

// Milliseconds. The waiting macros return as soon as their condition holds, so the full length is
// spent only by a test that fails.
const int ReplyTimeout = 20000;

// A conversion server at the client's port: each connection's request is read until it has the
// length the test expects, then the server writes its answer and closes the connection.
class ConversionServer : public QObject
{
public:
    // Only the length of the request decides when the answer goes out. Its content is not checked
    // here; the tests compare it through the received list.
    struct Exchange
    {
        QByteArray request;
        QByteArray answer;
    };

    // The port is fixed by the client, so two of these servers cannot listen at once. Each test
    // makes its own and lets it go at the end of its scope.
    bool listen() { return server.listen(QHostAddress::LocalHost, TcpSender::ServerPort); }
    // Exchanges are handed out by order of connection, not matched by content, so call this in the
    // order in which the jobs are queued and before they connect.
    void expect(const QByteArray& request, const QByteArray& answer) { exchanges.append({request, answer}); }

    QList<QByteArray> received;

    ConversionServer()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is drained until
            // it returns null.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                // A connection nobody announced gets an empty exchange: zero bytes are expected,
                // so it is answered with nothing and closed at once.
                const Exchange exchange = exchanges.isEmpty() ? Exchange{} : exchanges.takeFirst();
                // On the heap because the lambda below is copied into the connection: the copies
                // must share the bytes gathered so far. It is freed together with its socket.
                auto* buffer = new QByteArray;
                connect(socket, &QObject::destroyed, this, [buffer] { delete buffer; });
                auto answerWhenComplete = [this, socket, buffer, exchange] {
                    buffer->append(socket->readAll());
                    // A request may arrive in pieces: of the six bytes of "second", a first read
                    // of three leaves the answer waiting for the next readyRead.
                    if (buffer->size() < exchange.request.size())
                        return;
                    received.append(*buffer);
                    socket->write(exchange.answer);
                    // Qt sends what is still waiting to be written before it closes, so the client
                    // gets the whole answer and then the close that marks its end.
                    socket->disconnectFromHost();
                };
                connect(socket, &QTcpSocket::readyRead, this, answerWhenComplete);
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                // Bytes that came in before readyRead was connected would raise no further signal,
                // so what is already there is read now.
                answerWhenComplete();
            }
        });
    }

private:
    QTcpServer server;
    QList<Exchange> exchanges;
};

// Spies on the six answer signals, in the order of their declaration.
struct AnswerSpies
{
    // The position in this list is what the test data calls the signal index: 0 is the outline, 2
    // the top layout, 5 DXF. Spies cannot be copied, hence the shared pointers in the list.
    explicit AnswerSpies(TcpSender& client)
        : spies{std::make_shared<QSignalSpy>(&client, &TcpSender::PcbOutlinefileRec),
                std::make_shared<QSignalSpy>(&client, &TcpSender::STLfileRec),
                std::make_shared<QSignalSpy>(&client, &TcpSender::PcbLayoutfileRec),
                std::make_shared<QSignalSpy>(&client, &TcpSender::PcbDrillfileRec),
                std::make_shared<QSignalSpy>(&client, &TcpSender::PcbLayoutBotfileRec),
                std::make_shared<QSignalSpy>(&client, &TcpSender::DXFfileRec)}
    {
    }
    int total() const
    {
        int count = 0;
        for (const auto& spy : spies)
            count += spy->count();
        return count;
    }
    QList<std::shared_ptr<QSignalSpy>> spies;
};

} // namespace

class TestTcpSender : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanupTestCase();

    void answerReachesTheSignalOfItsKind_data();
    void answerReachesTheSignalOfItsKind();
    void jobsRunInQueueOrderUnknownKindDropped();
    void unreachableServerGivesUpAfterFourAttempts();
    void withoutAddressNothingConnects();
    void emptyAnswerTurnsThePcbRowRed();
};

// Runs before every test and data row. It undoes what a test leaves in shared state: a cleared
// server address or the text of an alert.
void TestTcpSender::init()
{
    VantrellSettings::setLegacyServerHost(QStringLiteral("127.0.0.1"));
    InfoDialog::instance()->hide();
    InfoDialog::instance()->setInfoText(QString());
}

void TestTcpSender::cleanupTestCase()
{
    Maschine::shutdown();
}

// Kinds and signals are numbered differently: kind 0 must arrive at index 2, PcbLayoutfileRec, and
// kind 1 at index 0, PcbOutlinefileRec.
void TestTcpSender::answerReachesTheSignalOfItsKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("signal"); // index in the order of declaration
    QTest::newRow("0 top layout") << 0 << 2;
    QTest::newRow("1 outline") << 1 << 0;
    QTest::newRow("2 drill") << 2 << 3;
    QTest::newRow("3 bottom layout") << 3 << 4;
    QTest::newRow("4 STL") << 4 << 1;
    QTest::newRow("5 DXF") << 5 << 5;
}

void TestTcpSender::answerReachesTheSignalOfItsKind()
{
    QFETCH(int, kind);
    QFETCH(int, signal);
    // A request with text beyond ASCII, and an answer far larger than one segment.
    const QString request = QStringLiteral("STL\n12\nWürfel\n");
    QString answer;
    // About 429,000 bytes in UTF-8. With so many two-byte letters, a read may well end inside one,
    // so the text only compares equal if it is decoded across such borders.
    for (int i = 0; i < 20000; ++i)
        answer += QStringLiteral("G1 X%1 Y2 ; Fräse\n").arg(i);
    ConversionServer server;
    QVERIFY(server.listen());
    server.expect(request.toUtf8(), answer.toUtf8());
    TcpSender client;
    AnswerSpies spies(client);

    client.queueJob(kind, request);
    QTRY_COMPARE_WITH_TIMEOUT(spies.total(), 1, ReplyTimeout);
    // Together with the total of 1 this shows that the other five signals stayed silent.
    QCOMPARE(spies.spies.at(signal)->count(), 1);
    QCOMPARE(spies.spies.at(signal)->first().first().toString(), answer);
    QCOMPARE(server.received, QList<QByteArray>{request.toUtf8()});
    QVERIFY(alertText().isEmpty());
}

void TestTcpSender::jobsRunInQueueOrderUnknownKindDropped()
{
    ConversionServer server;
    QVERIFY(server.listen());
    server.expect("first", "dropped answer");
    server.expect("second", "G0 Z5\n");
    server.expect("third", "");
    TcpSender client;
    AnswerSpies spies(client);
    QSignalSpy layout(&client, &TcpSender::PcbLayoutfileRec);
    QSignalSpy drill(&client, &TcpSender::PcbDrillfileRec);

    // Kinds run from 0 to 5. Kind 6 is still sent and answered, as the received list shows, but
    // raises no signal.
    client.queueJob(6, QStringLiteral("first"));
    client.queueJob(TcpSender::KindPcbTop, QStringLiteral("second"));
    client.queueJob(TcpSender::KindPcbDrill, QStringLiteral("third"));
    // The last job's signal is enough to wait for, since the jobs before it have finished by then.
    QTRY_COMPARE_WITH_TIMEOUT(drill.count(), 1, ReplyTimeout);
    QCOMPARE(server.received, QList<QByteArray>({"first", "second", "third"}));
    QCOMPARE(layout.count(), 1);
    QCOMPARE(layout.first().first().toString(), QStringLiteral("G0 Z5\n"));
    // The server's close at once: an empty answer.
    QCOMPARE(drill.first().first().toString(), QString());
    QCOMPARE(spies.total(), 2);
}

void TestTcpSender::unreachableServerGivesUpAfterFourAttempts()
{
    TcpSender client;
    AnswerSpies spies(client);
    client.queueJob(TcpSender::KindPcbTop, QStringLiteral("request"));
    // Read without running the event loop: all four attempts are made before queueJob returns, and
    // their sockets are still children of the client.
    QCOMPARE(client.findChildren<QTcpSocket*>().size(), 4);
    QCOMPARE(alertText(), QStringLiteral("Network error\nKein Internet oder Server offline"));
    QCOMPARE(spies.total(), 0);

    // The job is gone; the next one connects afresh once the server is there.
    ConversionServer server;
    QVERIFY(server.listen());
    server.expect("again", "G0 Z5\n");
    client.queueJob(TcpSender::KindPcbOutline, QStringLiteral("again"));
    QTRY_COMPARE_WITH_TIMEOUT(spies.total(), 1, ReplyTimeout);
    QCOMPARE(spies.spies.at(0)->count(), 1);
    QCOMPARE(server.received, QList<QByteArray>{"again"});
}

void TestTcpSender::withoutAddressNothingConnects()
{
    VantrellSettings::setLegacyServerHost(QString());
    ConversionServer server;
    // The server does listen, so a missing connection can only come from the missing address.
    QVERIFY(server.listen());
    TcpSender client;
    AnswerSpies spies(client);
    client.queueJob(TcpSender::KindPcbTop, QStringLiteral("request"));
    QVERIFY(client.findChildren<QTcpSocket*>().isEmpty());
    QVERIFY(alertText().isEmpty());
    QCOMPARE(spies.total(), 0);
}

void TestTcpSender::emptyAnswerTurnsThePcbRowRed()
{
    ConversionServer server;
    QVERIFY(server.listen());
    server.expect("top", "");
    TcpSender client;
    Mode_PCB page;
    // The page must be attached before the job is queued, or it would miss the answer.
    page.setInterface(&client, nullptr, nullptr);
    auto* label = page.findChild<QLabel*>(QStringLiteral("Label_TopLayout"));
    client.queueJob(TcpSender::KindPcbTop, QStringLiteral("top"));
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("No results, try uploading a different design."), ReplyTimeout);
    QCOMPARE(page.findChild<QProgressBar*>(QStringLiteral("progressBar_Top"))->styleSheet(),
             QStringLiteral("QProgressBar::chunk {background-color: red;}"));
    QCOMPARE(page.findChild<QWidget*>(QStringLiteral("QW_TopLayout"))->styleSheet(),
             QStringLiteral("background-color: rgb(253, 151, 38);"));
}

TEST_MAIN(TestTcpSender)
#include "tst_TcpSender.moc"
