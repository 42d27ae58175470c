#include "tests/support/TestMain.h"
#include "TransportFixture.h"

using GRBL::Message::GrblMessage;
using GRBL::Message::makeMessage;
using MessagePtr = QSharedPointer<GrblMessage>;

// 100,000 program lines through each endpoint: the controller's buffer never overflows and
// every line is answered once, in order, none lost or duplicated. A few lines are answered with
// an error their message accepts (an error that is not accepted halts the stream until a reset),
// which tells whether each reply reached its own line.
class TestStreamingSoak : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void streamsManyLines_data() { TransportFixture::addEndpointColumn(); }
    void streamsManyLines();
};

void TestStreamingSoak::streamsManyLines()
{
    QFETCH(Endpoint, endpoint);
    constexpr int count = 100000;
    const QMap<int, int> failing{{1, 20}, {4711, 2}, {65432, 20}, {count, 2}};

    TransportFixture f(endpoint);
    QVERIFY(f.open());
    for (auto it = failing.begin(); it != failing.end(); ++it)
        f.sim.setErrorOnLine(it.key(), it.value());

    QList<MessagePtr> lines;
    QList<QByteArray> expected;
    lines.reserve(count);
    expected.reserve(count);
    for (int i = 1; i <= count; ++i) {
        const MessagePtr m = makeMessage<GrblMessage>(0);
        m->setData("G0 X" + QByteArray::number(i % 997) + "." + QByteArray::number(i % 10) + " Y"
                   + QByteArray::number(i));
        m->setAcceptedErrors({2, 20});
        expected.append(m->getData().chopped(1));
        lines.append(m);
    }
    int finished = 0;
    for (const MessagePtr& m : qAsConst(lines))
        QObject::connect(m.data(), &GrblMessage::msgFinished, [&finished] { ++finished; });
    f.sender->writeMessages(lines);
    lines.clear();

    QVERIFY(waitUntil([&] { return f.completions.size() == count; }, 240000));
    QVERIFY(f.waitForPushedLine());
    QCOMPARE(f.completions.size(), count);
    QCOMPARE(finished, count);
    for (int i = 0; i < count; ++i) {
        const Completion& c = f.completions[i];
        QCOMPARE(c.data.chopped(1), expected[i]);
        QCOMPARE(c.error, 0);
        const int error = failing.value(i + 1, 0);
        QCOMPARE(c.response, QStringList{error == 0 ? QStringLiteral("ok") : QStringLiteral("error:%1").arg(error)});
    }
    QCOMPARE(f.sim.receivedLines(), expected);
    QCOMPARE(f.sim.answeredLines(), count);
    QVERIFY(f.sim.peakOutstanding() <= 128);
    QVERIFY(!f.sim.overflowed());
    QCOMPARE(f.counters(), (Counters{128, 0, 0}));
}

TEST_GUILESS_MAIN(TestStreamingSoak)
#include "tst_StreamingSoak.moc"
