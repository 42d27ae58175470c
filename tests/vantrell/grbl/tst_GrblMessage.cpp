/*
 * Checks how messages to the controller turn text into bytes and replies into results, without a
 * link: the tests hand the reply lines to setResponse themselves. Plain messages are checked for
 * white space and line ends, the real-time ones for their single byte. For jogs and probes the
 * tests check how an error number or a probe line decides the outcome. Data functions ending in
 * _data supply the rows, and the last test covers when a shared message is destroyed.
 */
#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/JogMessage.h"
#include "vantrell/grbl/Probe.h"
#include "vantrell/grbl/Speed.h"

#include <QSignalSpy>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QVector4D>

using namespace GRBL::Message;

class TestGrblMessage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void setDataSimplifies_data();
    void setDataSimplifies();
    void completionError_data();
    void completionError();
    void speedBytes_data();
    void speedBytes();
    void probe_data();
    void probe();
    void deleterIsDeferred();
};

void TestGrblMessage::setDataSimplifies_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray() << QByteArray("\n");
    QTest::newRow("plain") << QByteArray("G1 X10 Y5") << QByteArray("G1 X10 Y5\n");
    // Blanks at both ends go, and each run inside becomes one space: " \t " and the two line feeds
    // both shrink to a single one, then one line feed is added.
    QTest::newRow("runs of blanks") << QByteArray("  G1 \t X10\n\nY5  \r\n") << QByteArray("G1 X10 Y5\n");
    QTest::newRow("only blanks") << QByteArray(" \t ") << QByteArray("\n");
    QTest::newRow("leading space") << QByteArray(" G1 X10") << QByteArray("G1 X10\n");
    QTest::newRow("trailing space") << QByteArray("G1 X10 ") << QByteArray("G1 X10\n");
    QTest::newRow("two spaces") << QByteArray("G1  X10") << QByteArray("G1 X10\n");
    QTest::newRow("tab") << QByteArray("G1\tX10") << QByteArray("G1 X10\n");
    QTest::newRow("line end inside") << QByteArray("G1\r\nX10") << QByteArray("G1 X10\n");
    QTest::newRow("vertical tab and form feed") << QByteArray("G1\vX10\f") << QByteArray("G1 X10\n");
    // Only blanks, tabs and line ends are white space: other bytes stay where they are.
    QTest::newRow("control byte kept") << QByteArray("G1\x01X10") << QByteArray("G1\x01X10\n");
    QTest::newRow("byte above 0x7F kept") << QByteArray("G1 X\xC3\xA9 Y5") << QByteArray("G1 X\xC3\xA9 Y5\n");
    QTest::newRow("control byte before a space") << QByteArray("G1\x01 X10") << QByteArray("G1\x01 X10\n");
}

void TestGrblMessage::setDataSimplifies()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, data);
    GrblMessage m(GrblMessage::Queued);
    // A message that was given no text already holds the closing line feed.
    QCOMPARE(m.getData(), QByteArray("\n"));
    m.setData(text);
    QCOMPARE(m.getData(), data);
    // The size counts the added line feed: "G1 X10 Y5" has 9 characters and gives 10.
    QCOMPARE(m.getSize(), data.size());
}

void TestGrblMessage::completionError_data()
{
    QTest::addColumn<bool>("jog");
    QTest::addColumn<QStringList>("reply");
    QTest::addColumn<int>("error");
    QTest::newRow("ok") << false << QStringList{"ok"} << 0;
    QTest::newRow("error 20") << false << QStringList{"error:20"} << 20;
    QTest::newRow("lines before ok") << false << QStringList{"[GC:G0 G54]", "ok"} << 0;
    QTest::newRow("plain error 15") << false << QStringList{"error:15"} << 15;
    // Errors 8 and 15 count as success for a jog only; the row above expects 15 to stay an error
    // for a plain message.
    QTest::newRow("jog error 15 accepted") << true << QStringList{"error:15"} << 0;
    QTest::newRow("jog error 8 accepted") << true << QStringList{"error:8"} << 0;
    QTest::newRow("jog error 9 fails") << true << QStringList{"error:9"} << 9;
    // A completion without a readable number is never success, not even for a jog.
    QTest::newRow("bare error") << false << QStringList{"error"} << int(GrblMessage::UnreadableError);
    QTest::newRow("error text") << false << QStringList{"error:Bad command"} << int(GrblMessage::UnreadableError);
    QTest::newRow("jog bare error") << true << QStringList{"error"} << int(GrblMessage::UnreadableError);
    QTest::newRow("error 0") << false << QStringList{"error:0"} << int(GrblMessage::UnreadableError);
    QTest::newRow("FluidNC large") << false << QStringList{"error:152"} << 152;
}

void TestGrblMessage::completionError()
{
    QFETCH(bool, jog);
    QFETCH(QStringList, reply);
    QFETCH(int, error);
    QSharedPointer<GrblMessage> m = jog ? makeMessage<JogMessage>() : makeMessage<GrblMessage>(0);
    m->setProgress(QStringLiteral("37%"));
    QSignalSpy finished(m.data(), &GrblMessage::msgFinished);
    // The raw reply is stored before setResponse, the call that emits msgFinished, and must not
    // emit the signal itself: the count below stays at 1.
    m->setRawResponse(reply);
    m->setResponse(reply);
    QCOMPARE(m->getError(), error);
    QCOMPARE(m->getResponse(), reply);
    QCOMPARE(m->getRawResponse(), reply);
    QCOMPARE(finished.count(), 1);
    // The signal carries the progress text set before the reply came.
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("37%"));
}

void TestGrblMessage::speedBytes_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    // The position in this string is the command number: 0 gives 0x18, 3 gives "!", 21 gives 0xA1.
    // A byte inserted or moved here shifts the expected value of the commands after it. There is
    // no 0x98 between 0x97 (13) and 0x99 (14).
    const QByteArray bytes("\x18?~!\x84\x85\x90\x91\x92\x93\x94\x95\x96\x97\x99\x9A\x9B\x9C\x9D\x9E\xA0\xA1", 22);
    for (int i = 0; i < bytes.size(); ++i)
        QTest::addRow("command %d", i) << i << bytes.mid(i, 1);
    // Numbers outside the table, here 25 and -1, give no bytes at all, yet getCommand still
    // returns them unchanged.
    QTest::newRow("25") << 25 << QByteArray();
    QTest::newRow("-1") << -1 << QByteArray();
}

void TestGrblMessage::speedBytes()
{
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    Speed s(command);
    QCOMPARE(s.getType(), int(GrblMessage::RealTime));
    // Unlike a line of text, a real-time command gets no line feed.
    QCOMPARE(s.getData(), data);
    QCOMPARE(s.getSize(), data.size());
    QCOMPARE(s.getCommand(), command);
    QVERIFY(!data.contains('\x98'));
}

void TestGrblMessage::probe_data()
{
    QTest::addColumn<QStringList>("reply");
    QTest::addColumn<bool>("successful");
    QTest::addColumn<int>("error");
    QTest::addColumn<float>("z");
    QTest::newRow("touched") << QStringList{"[PRB:1.000,2.000,-3.500:1]", "ok"} << true << 0 << -3.5f;
    QTest::newRow("last probe line wins")
        << QStringList{"[PRB:0,0,-1.000:1]", "[PRB:1.000,2.000,-7.250:1]", "ok"} << true << 0 << -7.25f;
    // 99 is the z that the test puts into the target beforehand, so rows expecting 99.0f say that
    // the target was left alone.
    QTest::newRow("no contact") << QStringList{"[PRB:1.000,2.000,-3.500:0]", "ok"} << false << 0 << 99.0f;
    QTest::newRow("no probe line") << QStringList{"ok"} << false << 0 << 99.0f;
    // With one coordinate missing, -3.500 must not be taken for z.
    QTest::newRow("two coordinates") << QStringList{"[PRB:1.000,-3.500:1]", "ok"} << false << 0 << 99.0f;
    // A failing line never counts as a successful probe, even after a probe line.
    QTest::newRow("probe then error") << QStringList{"[PRB:1.000,2.000,-3.500:1]", "error:9"} << false << 9 << 99.0f;
    QTest::newRow("rejected") << QStringList{"error:9"} << false << 9 << 99.0f;
}

void TestGrblMessage::probe()
{
    QFETCH(QStringList, reply);
    QFETCH(bool, successful);
    QFETCH(int, error);
    QFETCH(float, z);
    // The probe is given the address of this vector, so the vector has to outlive the handling of
    // the reply.
    QVector4D target(5, 6, 99, 8);
    auto p = makeMessage<Probe>(&target);
    p->setData("G38.2 Z-50 F300");
    QSignalSpy finished(p.data(), &GrblMessage::msgFinished);
    p->setResponse(reply);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(p->isSuccessful(), successful);
    QCOMPARE(p->getError(), error);
    QCOMPARE(p->getResponse(), reply);
    // Only z may change: x, y and w keep 5, 6 and 8 though the probe line reports 1.000 and 2.000.
    // The expected values, such as -7.25, are exact in a float, so no tolerance is needed.
    QCOMPARE(target, QVector4D(5, 6, z, 8));
}

void TestGrblMessage::deleterIsDeferred()
{
    // QPointer turns null when its object is destroyed, so it shows the moment of deletion without
    // keeping the message alive.
    QPointer<GrblMessage> watched;
    {
        auto m = makeMessage<GrblMessage>(0);
        watched = m.data();
    }
    // The last shared pointer is gone, but the message must still exist: its deletion only waits
    // as a posted event.
    QVERIFY(watched);
    // No event loop runs here to carry out the deletion, so the posted event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watched);
}

TEST_GUILESS_MAIN(TestGrblMessage)
#include "tst_GrblMessage.moc"
