#include "tests/support/TestMain.h"
#include "TransportFixture.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>

using GRBL::Message::GrblMessage;
using GRBL::Message::makeMessage;
using MessagePtr = QSharedPointer<GrblMessage>;

namespace {

QByteArray withoutLineFeed(const MessagePtr& message)
{
    return message->getData().chopped(1);
}

int countPrefixed(const QStringList& lines, const QString& prefix)
{
    int n = 0;
    for (const QString& line : lines)
        n += line.startsWith(prefix) ? 1 : 0;
    return n;
}

// Four lines to a controller that answers the first "ok" and the second "error:20" and holds its
// replies until the test sends them. The third line waits for the first one's room, the fourth
// behind it.
QList<MessagePtr> writeBehindAnError(TransportFixture& f)
{
    f.sim.setErrorOnLine(2, 20);
    f.sim.setOutputHeld(true);
    const QList<MessagePtr> lines{lineOfSize(60, 1), lineOfSize(50, 2), lineOfSize(70, 3), lineOfSize(20, 4)};
    f.sender->writeMessages(lines);
    return lines;
}

// Only the first lines, as many as given, have reached the controller, and the rest still wait.
void checkOnlyFirstWritten(TransportFixture& f, const QList<MessagePtr>& lines, int written)
{
    // Whatever was written before this byte has reached the controller when it arrives.
    f.sender->writeMessage(realTime(GRBL::Message::StatusQuery));
    QVERIFY(waitUntil([&] { return f.sim.receivedRealtime().contains('?'); }));
    QList<QByteArray> expected;
    for (int i = 0; i < written; ++i)
        expected.append(withoutLineFeed(lines[i]));
    QCOMPARE(f.sim.receivedLines(), expected);
    QCOMPARE(f.counters(), (Counters{128, 0, int(lines.size()) - written}));
    QVERIFY(!f.sim.overflowed());
}

} // namespace

class TestStreaming : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countsLinesIntoBuffer_data() { TransportFixture::addEndpointColumn(); }
    void refusedLineGivesItsBytesBack_data() { TransportFixture::addEndpointColumn(); }
    void refusedLineGivesItsBytesBack();
    void countsLinesIntoBuffer();
    void exactFitNeedsEmptyBuffer_data() { TransportFixture::addEndpointColumn(); }
    void exactFitNeedsEmptyBuffer();
    void realTimeOvertakesPending_data() { TransportFixture::addEndpointColumn(); }
    void realTimeOvertakesPending();
    void settingLinesOnlyInRawReply_data() { TransportFixture::addEndpointColumn(); }
    void settingLinesOnlyInRawReply();
    void statusReportNotInReply_data() { TransportFixture::addEndpointColumn(); }
    void statusReportNotInReply();
    void linesLikeTheLastKeepTheirOwnText_data() { TransportFixture::addEndpointColumn(); }
    void linesLikeTheLastKeepTheirOwnText();
    void okWithNothingInFlight_data() { TransportFixture::addEndpointColumn(); }
    void okWithNothingInFlight();
    void resetReleasesWithoutFinishing_data() { TransportFixture::addEndpointColumn(); }
    void resetReleasesWithoutFinishing();
    void handlerResetsDuringCompletion_data() { TransportFixture::addEndpointColumn(); }
    void handlerResetsDuringCompletion();
    void handlerWritesDuringCompletion_data() { TransportFixture::addEndpointColumn(); }
    void handlerWritesDuringCompletion();
    void overlongLineFailsLocally_data() { TransportFixture::addEndpointColumn(); }
    void overlongLineFailsLocally();
    void completionSplitAcrossFrames_data();
    void completionSplitAcrossFrames();
    void nothingWrittenBehindAnError_data();
    void nothingWrittenBehindAnError();
    void errorReplyEndsInALaterRead_data() { TransportFixture::addEndpointColumn(); }
    void errorReplyEndsInALaterRead();
    void unusableNetworkAddress_data();
    void unusableNetworkAddress();
    void openFailureIsConnectionError_data() { TransportFixture::addEndpointColumn(); }
    void openFailureIsConnectionError();
    void writtenWhileOpeningArrives_data() { TransportFixture::addEndpointColumn(); }
    void writtenWhileOpeningArrives();
    void linkLossMidStream_data() { TransportFixture::addEndpointColumn(); }
    void linkLossMidStream();
};

// 60, 50 and 30 bytes: the first two fill the buffer to 110, the third waits for the first ok.
void TestStreaming::countsLinesIntoBuffer()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    const QList<MessagePtr> lines{lineOfSize(60, 1), lineOfSize(50, 2), lineOfSize(30, 3)};
    f.sender->writeMessages(lines);
    QCOMPARE(f.counters(), (Counters{18, 2, 1}));
    QVERIFY(waitUntil([&] { return f.completions.size() == 3; }));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(f.completions[i].data, lines[i]->getData());
        QCOMPARE(f.completions[i].response, QStringList{"ok"});
    }
    // While the first line's handlers run, its 60 bytes are not refunded and the third waits.
    QCOMPARE(f.completions[0].counters, (Counters{18, 1, 1}));
    QCOMPARE(f.completions[1].counters, (Counters{48, 1, 0}));
    QCOMPARE(f.completions[2].counters, (Counters{98, 0, 0}));
    QCOMPARE(f.counters(), (Counters{128, 0, 0}));
    QCOMPARE(f.sim.receivedLines(),
             (QList<QByteArray>{withoutLineFeed(lines[0]), withoutLineFeed(lines[1]),
                                withoutLineFeed(lines[2])}));
    QVERIFY(f.sim.peakOutstanding() <= 128);
    QVERIFY(!f.sim.overflowed());
}

// An "error:N" answers its line as an "ok" does: the line's bytes come back to the count.
void TestStreaming::refusedLineGivesItsBytesBack()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    f.sim.setErrorOnLine(1, 20);
    const QList<MessagePtr> lines{lineOfSize(60, 1), lineOfSize(50, 2)};
    f.sender->writeMessages(lines);
    QCOMPARE(f.counters(), (Counters{18, 2, 0}));
    QVERIFY(waitUntil([&] { return f.completions.size() == 2; }));
    QCOMPARE(f.completions[0].response, QStringList{"error:20"});
    QCOMPARE(f.completions[1].response, QStringList{"ok"});
    QCOMPARE(f.completions[1].counters, (Counters{78, 0, 0}));
    QCOMPARE(f.counters(), (Counters{128, 0, 0}));
}

void TestStreaming::exactFitNeedsEmptyBuffer()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    const MessagePtr small = lineOfSize(10, 1);
    const MessagePtr full = lineOfSize(128, 2);
    QCOMPARE(full->getSize(), 128);
    f.sender->writeMessages({small, full});
    QCOMPARE(f.counters(), (Counters{118, 1, 1}));
    QVERIFY(waitUntil([&] { return f.completions.size() == 2; }));
    QCOMPARE(f.completions[0].counters, (Counters{118, 0, 1}));
    QCOMPARE(f.completions[1].data, full->getData());
    QCOMPARE(f.completions[1].counters, (Counters{0, 0, 0}));
    QCOMPARE(f.counters(), (Counters{128, 0, 0}));
    QCOMPARE(f.sim.peakOutstanding(), 128);
    QVERIFY(!f.sim.overflowed());
}

void TestStreaming::realTimeOvertakesPending()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    const QList<MessagePtr> lines{lineOfSize(60, 1), lineOfSize(50, 2), lineOfSize(30, 3)};
    f.sender->writeMessages(lines);
    f.sender->writeMessage(realTime(GRBL::Message::StatusQuery));
    QCOMPARE(f.counters(), (Counters{18, 2, 1}));
    QVERIFY(waitUntil([&] { return f.completions.size() == 3; }));
    QCOMPARE(f.sim.events(), (QList<QByteArray>{lines[0]->getData(), lines[1]->getData(),
                                                QByteArray("?"), lines[2]->getData()}));
    QVERIFY(waitUntil([&] { return countPrefixed(f.info, "<") == 1; }));
    for (const Completion& c : qAsConst(f.completions))
        QCOMPARE(c.response, QStringList{"ok"});
}

// "$$": the setting lines reach the controller status and the untrimmed reply, never the
// trimmed one.
void TestStreaming::settingLinesOnlyInRawReply()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    const MessagePtr settings = makeMessage<GrblMessage>(0);
    settings->setData("$$");
    f.sender->writeMessage(settings);
    QVERIFY(waitUntil([&] { return f.completions.size() == 1; }));
    const Completion& c = f.completions.first();
    QCOMPARE(c.response, QStringList{"ok"});
    QVERIFY(c.rawResponse.size() > 2);
    const QString lineEnd = endpoint == Endpoint::Pty ? QStringLiteral("\r\n") : QString();
    QCOMPARE(c.rawResponse.last(), "ok" + lineEnd);
    QStringList settingLines;
    for (int i = 0; i < c.rawResponse.size() - 1; ++i) {
        QVERIFY(c.rawResponse[i].endsWith(lineEnd));
        settingLines.append(c.rawResponse[i].trimmed());
        QVERIFY2(settingLines.last().startsWith('$'), qPrintable(settingLines.last()));
    }
    QCOMPARE(f.info, settingLines);
}

void TestStreaming::statusReportNotInReply()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    // The report to '?' comes at once, the ok only after the latency.
    f.sim.setReplyLatency(300);
    const MessagePtr line = makeMessage<GrblMessage>(0);
    line->setData("$G");
    f.sender->writeMessage(line);
    f.sender->writeMessage(realTime(GRBL::Message::StatusQuery));
    QVERIFY(waitUntil([&] { return f.completions.size() == 1; }));
    QCOMPARE(countPrefixed(f.info, "<"), 1);
    const QStringList response = f.completions.first().response;
    QCOMPARE(response.size(), 2);
    QVERIFY(response.first().startsWith("[GC:"));
    QCOMPARE(response.last(), QStringLiteral("ok"));
    QCOMPARE(f.completions.first().rawResponse.size(), 2);
}

// A line is read as the text of the line before it only when their bytes say the same: lines of
// equal length that differ in one letter, and a line whose two bytes above 0x7F are the codes of
// the two characters the line before it held, keep their own text.
void TestStreaming::linesLikeTheLastKeepTheirOwnText()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    const QList<QByteArray> lines{"[MSG:ab]", "[MSG:ac]", "[MSG:ac]", "[MSG:\xC3\x83\xC2\xA9]",
                                  "[MSG:\xC3\xA9]", "[MSG:\xC3\xA9]", "[MSG:ac]"};
    // One line per read: each is read with the one before it as the last line.
    for (int i = 0; i < lines.size(); ++i) {
        f.sim.sendLine(lines[i]);
        QVERIFY(waitUntil([&] { return f.info.size() == i + 1; }));
    }
    const QStringList expected{QStringLiteral("[MSG:ab]"), QStringLiteral("[MSG:ac]"),
                               QStringLiteral("[MSG:ac]"), QStringLiteral("[MSG:\u00C3\u00A9]"),
                               QStringLiteral("[MSG:\u00E9]"), QStringLiteral("[MSG:\u00E9]"),
                               QStringLiteral("[MSG:ac]")};
    QCOMPARE(f.info, expected);
}

void TestStreaming::okWithNothingInFlight()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    f.sim.sendLine("ok");
    f.sim.sendLine("error:20");
    QVERIFY(f.waitForPushedLine());
    QVERIFY(f.completions.isEmpty());
    QCOMPARE(f.info.size(), 1);
    QCOMPARE(f.counters(), (Counters{128, 0, 0}));
    // The dropped completions left nothing behind for the next line's reply.
    f.sender->writeMessage(lineOfSize(20, 1));
    QVERIFY(waitUntil([&] { return f.completions.size() == 1; }));
    QCOMPARE(f.completions.first().response, QStringList{"ok"});
}

// A soft reset as the connection states do it: the reset byte, then reset() empties the
// transport; the released messages never finish.
void TestStreaming::resetReleasesWithoutFinishing()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    f.sim.setReplyLatency(400);
    QList<QPointer<GrblMessage> > watched;
    int finished = 0;
    {
        const QList<MessagePtr> lines{lineOfSize(60, 1), lineOfSize(50, 2), lineOfSize(30, 3)};
        for (const MessagePtr& m : lines) {
            watched.append(m.data());
            QObject::connect(m.data(), &GrblMessage::msgFinished, [&finished] { ++finished; });
        }
        f.sender->writeMessages(lines);
    }
    f.sender->writeMessage(realTime(GRBL::Message::SoftReset));
    f.sender->reset();
    QCOMPARE(f.counters(), (Counters{128, 0, 0}));
    QVERIFY(waitUntil([&] {
        return std::all_of(watched.begin(), watched.end(),
                           [](const QPointer<GrblMessage>& p) { return p.isNull(); });
    }));
    f.sim.setReplyLatency(0);
    const MessagePtr next = lineOfSize(20, 4);
    f.sender->writeMessage(next);
    QVERIFY(waitUntil([&] { return f.completions.size() == 1; }));
    QCOMPARE(f.completions.first().data, next->getData());
    QCOMPARE(finished, 0);
    QCOMPARE(f.counters(), (Counters{128, 0, 0}));
}

// A handler of the first completion resets the transport and writes a new line.
void TestStreaming::handlerResetsDuringCompletion()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    const QList<MessagePtr> lines{lineOfSize(60, 1), lineOfSize(50, 2), lineOfSize(30, 3)};
    const MessagePtr extra = lineOfSize(20, 4);
    QList<int> finished{0, 0, 0, 0};
    const QList<MessagePtr> all = lines + QList<MessagePtr>{extra};
    for (int i = 0; i < all.size(); ++i)
        QObject::connect(all[i].data(), &GrblMessage::msgFinished, [&finished, i] { ++finished[i]; });
    QObject::connect(lines[0].data(), &GrblMessage::msgFinished, [&] {
        f.sender->reset();
        f.sender->writeMessage(extra);
    });
    f.sender->writeMessages(lines);
    // The controller answers the first, the second and the extra line; the third was dropped
    // unwritten by the reset.
    QVERIFY(waitUntil([&] { return f.sim.answeredLines() == 3; }));
    QVERIFY(f.waitForPushedLine());
    QCOMPARE(f.sim.receivedLines().size(), 3);
    QCOMPARE(f.sim.receivedLines().last(), withoutLineFeed(extra));
    // The second line's ok reaches the extra line, the only one in flight by then; the extra
    // line's own ok finds nothing in flight. The first line's bytes are never refunded onto
    // the fresh count.
    QCOMPARE(finished, (QList<int>{1, 0, 0, 1}));
    QCOMPARE(f.completions.size(), 2);
    QCOMPARE(f.completions[0].data, lines[0]->getData());
    QCOMPARE(f.completions[0].counters, (Counters{108, 1, 0}));
    QCOMPARE(f.completions[1].data, extra->getData());
    QCOMPARE(f.completions[1].counters, (Counters{108, 0, 0}));
    QCOMPARE(f.counters(), (Counters{128, 0, 0}));
}

// A handler of the first completion writes a line: it queues behind the waiting one.
void TestStreaming::handlerWritesDuringCompletion()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    const QList<MessagePtr> lines{lineOfSize(60, 1), lineOfSize(50, 2), lineOfSize(30, 3)};
    const MessagePtr extra = lineOfSize(16, 4);
    QObject::connect(lines[0].data(), &GrblMessage::msgFinished,
                     [&] { f.sender->writeMessage(extra); });
    f.sender->writeMessages(lines);
    QVERIFY(waitUntil([&] { return f.completions.size() == 4; }));
    const QList<MessagePtr> order = lines + QList<MessagePtr>{extra};
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(f.completions[i].data, order[i]->getData());
    QCOMPARE(f.completions[0].counters, (Counters{18, 1, 2}));
    QCOMPARE(f.completions[1].counters, (Counters{32, 2, 0}));
    QCOMPARE(f.completions[2].counters, (Counters{82, 1, 0}));
    QCOMPARE(f.completions[3].counters, (Counters{112, 0, 0}));
    QCOMPARE(f.counters(), (Counters{128, 0, 0}));
    QCOMPARE(f.sim.receivedLines().last(), withoutLineFeed(extra));
    QVERIFY(!f.sim.overflowed());
}

// A line larger than the whole buffer is never written: once the lines before it are
// answered it fails with error 11. Like every error it holds back the lines behind it until
// the transport is reset (the connection states soft-reset the controller for it).
void TestStreaming::overlongLineFailsLocally()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    const MessagePtr first = lineOfSize(129, 1);
    f.sender->writeMessage(first);
    QCOMPARE(f.completions.size(), 1);
    QCOMPARE(f.completions[0].error, 11);
    QCOMPARE(f.completions[0].response, QStringList{"error:11"});
    QCOMPARE(f.completions[0].rawResponse, QStringList{"error:11"});

    // Held back by the error until the reset.
    f.sender->writeMessage(lineOfSize(20, 5));
    QCOMPARE(f.counters(), (Counters{128, 0, 1}));
    QVERIFY(f.sim.receivedLines().isEmpty());
    f.sender->reset();

    const QList<MessagePtr> lines{lineOfSize(20, 2), lineOfSize(140, 3), lineOfSize(20, 4)};
    f.sender->writeMessages(lines);
    QCOMPARE(f.counters(), (Counters{108, 1, 2}));
    QVERIFY(waitUntil([&] { return f.completions.size() == 3; }));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(f.completions[i + 1].data, lines[i]->getData());
    QCOMPARE(f.completions[1].error, 0);
    QCOMPARE(f.completions[2].error, 11);
    QCOMPARE(f.completions[2].counters, (Counters{128, 0, 1}));
    QVERIFY(f.waitForPushedLine());
    QCOMPARE(f.completions.size(), 3);
    QCOMPARE(f.sim.receivedLines(), QList<QByteArray>{withoutLineFeed(lines[0])});
    QCOMPARE(f.counters(), (Counters{128, 0, 1}));
}

void TestStreaming::completionSplitAcrossFrames_data()
{
    QTest::addColumn<int>("frameBytes");
    QTest::addColumn<bool>("textFrames");
    // "ok\r\nok\r\n" cut after every position; 6 gives "ok\r\nok" and then "\r\n".
    for (int n = 1; n <= 7; ++n)
        QTest::addRow("frames of %d", n) << n << false;
    QTest::newRow("frames of 6, text frames between") << 6 << true;
}

// Lines cut across binary frames are put together again; text frames carry no lines.
void TestStreaming::completionSplitAcrossFrames()
{
    QFETCH(int, frameBytes);
    QFETCH(bool, textFrames);
    TransportFixture f(Endpoint::WebSocket);
    QVERIFY(f.open());
    // The simulator's own answers stay away; the test pushes the two oks itself.
    f.sim.setReplyLatency(600000);
    const QList<MessagePtr> lines{lineOfSize(20, 1), lineOfSize(30, 2)};
    f.sender->writeMessages(lines);
    QVERIFY(waitUntil([&] { return f.sim.receivedLines().size() == 2; }));
    f.sim.setFrameSplit(frameBytes);
    f.sim.setStrayTextFrames(textFrames);
    f.sim.sendLine("ok");
    f.sim.sendLine("ok");
    QVERIFY(waitUntil([&] { return f.completions.size() == 2; }));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(f.completions[i].data, lines[i]->getData());
        QCOMPARE(f.completions[i].response, QStringList{"ok"});
        QCOMPARE(f.completions[i].rawResponse, QStringList{"ok"});
    }
    QCOMPARE(f.completions[0].counters, (Counters{78, 1, 0}));
    QCOMPARE(f.counters(), (Counters{128, 0, 0}));
    QVERIFY(f.info.isEmpty());
}

void TestStreaming::nothingWrittenBehindAnError_data()
{
    QTest::addColumn<Endpoint>("endpoint");
    QTest::addColumn<QList<int>>("cuts");
    QTest::addColumn<QByteArray>("between");
    QTest::addColumn<bool>("thirdWritten");
    // The replies "ok\r\nerror:20\r\n" reach the transport in one read, or cut where given.
    QTest::newRow("pty: ok and error in one read") << Endpoint::Pty << QList<int>{} << QByteArray() << false;
    QTest::newRow("websocket: ok and error in one frame")
        << Endpoint::WebSocket << QList<int>{} << QByteArray() << false;
    QTest::newRow("websocket: a status report between")
        << Endpoint::WebSocket << QList<int>{} << QByteArray("<Idle|MPos:0.000,0.000,0.000|FS:0,0>\r\n") << false;
    // Only a read that ends right after the ok, before any byte of the error, lets the third line
    // go: nothing had told of the error yet. Every other cut holds it back.
    for (int cut = 1; cut < 14; ++cut)
        QTest::addRow("websocket: cut after %d bytes", cut)
            << Endpoint::WebSocket << QList<int>{cut} << QByteArray() << (cut == 4);
    QTest::newRow("websocket: byte by byte")
        << Endpoint::WebSocket << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13} << QByteArray() << true;
}

// Its replies reach the transport in reads cut every way: the fourth line is never written, the
// third only when the ok came alone.
void TestStreaming::nothingWrittenBehindAnError()
{
    QFETCH(Endpoint, endpoint);
    QFETCH(QList<int>, cuts);
    QFETCH(QByteArray, between);
    QFETCH(bool, thirdWritten);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    const QList<MessagePtr> lines = writeBehindAnError(f);
    QVERIFY(waitUntil([&] { return f.sim.answeredLines() == 2; }));
    const QByteArray replies = f.sim.takeHeldOutput();
    QCOMPARE(replies, QByteArray("ok\r\nerror:20\r\n"));
    const QByteArray stream = replies.left(4) + between + replies.mid(4);
    f.sim.setOutputHeld(false);
    int from = 0;
    for (const int cut : qAsConst(cuts) + QList<int>{int(stream.size())}) {
        f.sim.sendBytes(stream.mid(from, cut - from));
        from = cut;
    }
    QVERIFY(waitUntil([&] { return f.completions.size() == (thirdWritten ? 3 : 2); }));
    QCOMPARE(f.completions[1].error, 20);
    checkOnlyFirstWritten(f, lines, thirdWritten ? 3 : 2);
}

// A read that ends inside the error reply: the ok before it completes its line at once, the
// error's first bytes wait for the rest of the reply (in the port, or the frame buffer) and fail
// the second line once it has come. Nothing is written behind the error.
void TestStreaming::errorReplyEndsInALaterRead()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    const QList<MessagePtr> lines = writeBehindAnError(f);
    QVERIFY(waitUntil([&] { return f.sim.answeredLines() == 2; }));
    QCOMPARE(f.sim.takeHeldOutput(), QByteArray("ok\r\nerror:20\r\n"));
    f.sim.setOutputHeld(false);
    f.sim.sendBytes("ok\r\ner");
    QVERIFY(waitUntil([&] { return f.completions.size() == 1; }));
    f.sim.sendBytes("ror:20\r\n");
    QVERIFY(waitUntil([&] { return f.completions.size() == 2; }));
    QCOMPARE(f.completions[1].error, 20);
    const QString lineEnd = endpoint == Endpoint::Pty ? QStringLiteral("\r\n") : QString();
    QCOMPARE(f.completions[1].rawResponse, QStringList{"error:20" + lineEnd});
    checkOnlyFirstWritten(f, lines, 2);
}

void TestStreaming::unusableNetworkAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("ownPort");
    QTest::newRow("host name") << "localhost" << 0 << true;
    QTest::newRow("empty") << "" << 0 << true;
    QTest::newRow("address with path") << "127.0.0.1/x" << 0 << true;
    QTest::newRow("address with port") << "127.0.0.1:1" << 0 << true;
    QTest::newRow("octet out of range") << "127.0.0.256" << 0 << true;
    QTest::newRow("port 0") << "127.0.0.1" << 0 << false;
    QTest::newRow("port 65536") << "127.0.0.1" << 65536 << false;
    QTest::newRow("port wrapping to 1") << "127.0.0.1" << 65537 << false;
}

// An address or port from the network that is not a plain IP address and a port in 1-65535
// opens nothing: it is one connection error that says so, and the record is no longer valid.
// The next usable record connects as usual.
void TestStreaming::unusableNetworkAddress()
{
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(bool, ownPort);
    TransportFixture f(Endpoint::WebSocket);
    QVERIFY(f.open());
    QSignalSpy connected(&f.sim, &GrblSimulator::clientConnected);
    MDNSEntry entry;
    entry.address = address;
    entry.port = ownPort ? f.sim.webSocketPort() : quint32(port);
    auto bad = QSharedPointer<GrblMaschine>::create(entry);
    f.sender->setMachine(bad);
    QCOMPARE(f.info, QStringList{QStringLiteral("CONERROR:The network address %1:%2 of the machine cannot be used.\n")
                                     .arg(address)
                                     .arg(entry.port)});
    QVERIFY(!bad->isValid());
    QVERIFY(f.connectTransport());
    // The only connection is the usable record's.
    QCOMPARE(connected.count(), 1);
    QVERIFY(countPrefixed(f.info, "CONERROR:") == 0);
}

void TestStreaming::openFailureIsConnectionError()
{
    QFETCH(Endpoint, endpoint);
    QSharedPointer<GrblMaschine> machine;
    std::unique_ptr<GRBL::BaseSender> sender;
    if (endpoint == Endpoint::Pty) {
        machine = QSharedPointer<GrblMaschine>::create(QStringLiteral("/dev/vantrell-no-such-device"));
        sender = std::make_unique<GRBL::SenderSerialFast>();
    } else {
        QTcpServer unused;
        QVERIFY(unused.listen(QHostAddress::LocalHost));
        MDNSEntry entry;
        entry.address = QStringLiteral("127.0.0.1");
        entry.port = unused.serverPort();
        unused.close();
        machine = QSharedPointer<GrblMaschine>::create(entry);
        sender = std::make_unique<GRBL::SendSerialFastEthernet>();
    }
    QStringList info;
    QObject::connect(sender.get(), &GRBL::BaseSender::grblinfo,
                     [&info](const QString& line) { info.append(line); });
    sender->setMachine(machine);
    QVERIFY(waitUntil([&] { return !info.isEmpty(); }));
    QVERIFY(info.first().startsWith("CONERROR:"));
    QVERIFY(info.first().endsWith('\n'));
    QVERIFY(!machine->isValid());

    // The same transport then reaches a controller: what the failed channel still had to say
    // came before, and a second report of it would be counted anew.
    GrblSimulator sim;
    QSignalSpy connected(&sim, &GrblSimulator::clientConnected);
    QSharedPointer<GrblMaschine> working;
    if (endpoint == Endpoint::Pty) {
        QVERIFY(sim.startPty());
        working = QSharedPointer<GrblMaschine>::create(sim.ptyPath());
    } else {
        QVERIFY(sim.startWebSocket());
        MDNSEntry entry;
        entry.address = QStringLiteral("127.0.0.1");
        entry.port = sim.webSocketPort();
        working = QSharedPointer<GrblMaschine>::create(entry);
    }
    sender->setMachine(working);
    QVERIFY(waitUntil([&] { return connected.count() == 1; }));
    int markers = 0;
    QVERIFY(GrblSim::pushUntilPassedOn(sim, info, markers));
    QCOMPARE(countPrefixed(info, "CONERROR:"), 1);
}

// What is written at once after the machine is chosen, before a network link has finished
// connecting, reaches the controller in its order and is answered.
void TestStreaming::writtenWhileOpeningArrives()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QSharedPointer<GrblMaschine> machine;
    if (endpoint == Endpoint::Pty) {
        QVERIFY(f.sim.startPty());
        f.sender = std::make_unique<GRBL::SenderSerialFast>();
        machine = QSharedPointer<GrblMaschine>::create(f.sim.ptyPath());
    } else {
        QVERIFY(f.sim.startWebSocket());
        f.sender = std::make_unique<GRBL::SendSerialFastEthernet>();
        MDNSEntry entry;
        entry.address = QStringLiteral("127.0.0.1");
        entry.port = f.sim.webSocketPort();
        machine = QSharedPointer<GrblMaschine>::create(entry);
    }
    QStringList replies;
    QObject::connect(f.sender.get(), &GRBL::BaseSender::messageComplete,
                     [&replies](QSharedPointer<GrblMessage>& m) { replies += m->getResponse(); });
    f.sender->setMachine(machine);
    const MessagePtr line = lineOfSize(20, 1);
    f.sender->writeMessage(realTime(GRBL::Message::StatusQuery));
    f.sender->writeMessage(line);
    QVERIFY(waitUntil([&] { return replies == QStringList{"ok"}; }));
    QCOMPARE(f.sim.events(), (QList<QByteArray>{QByteArray("?"), line->getData()}));
    QVERIFY(machine->isValid());
}

// Pulling the link while lines stream: one connection error, an invalid record; the next
// connection starts from an empty transport.
void TestStreaming::linkLossMidStream()
{
    QFETCH(Endpoint, endpoint);
    TransportFixture f(endpoint);
    QVERIFY(f.open());
    QList<MessagePtr> lines;
    for (int i = 0; i < 3000; ++i)
        lines.append(lineOfSize(12 + i % 20, i));
    f.sender->writeMessages(lines);
    QVERIFY(waitUntil([&] { return f.sim.answeredLines() >= 300; }));
    f.sim.closeLink();
    QVERIFY(waitUntil([&] { return countPrefixed(f.info, "CONERROR:") > 0; }));
    QCOMPARE(countPrefixed(f.info, "CONERROR:"), 1);
    QVERIFY(!f.machine->isValid());
    QVERIFY(f.completions.size() < lines.size());

    if (endpoint == Endpoint::Pty)
        QVERIFY(f.sim.startPty());
    f.completions.clear();
    // A second report of the lost channel, coming late, would fail the new connection.
    QVERIFY(f.connectTransport());
    QCOMPARE(f.counters(), (Counters{128, 0, 0}));
    QList<MessagePtr> fresh;
    QList<QByteArray> expected;
    for (int i = 0; i < 100; ++i) {
        fresh.append(lineOfSize(40, 10000 + i));
        expected.append(withoutLineFeed(fresh.last()));
    }
    f.sender->writeMessages(fresh);
    QVERIFY(waitUntil([&] { return f.completions.size() == fresh.size(); }));
    QCOMPARE(f.sim.receivedLines(), expected);
    QCOMPARE(f.completions.last().data, fresh.last()->getData());
    QCOMPARE(f.counters(), (Counters{128, 0, 0}));
    QVERIFY(f.machine->isValid());
}

TEST_GUILESS_MAIN(TestStreaming)
#include "tst_Streaming.moc"
