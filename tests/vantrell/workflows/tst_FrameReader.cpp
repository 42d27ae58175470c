// The receive side of the remote link's framing, fed the way a socket delivers bytes: frames cut
// across reads, several in one read, broken prefixes and frames that are no message.
#include "vantrell/Messages/Server.pb.h"
#include "vantrell/workflows/FrameReader.h"

#include <QTest>
#include "tests/support/TestMain.h"

Q_DECLARE_METATYPE(QList<int>)

namespace {

// A status message whose serialized size is exactly size bytes, where one exists: the text takes
// the size less the tags and lengths around it (4 to 8 bytes).
ServerMessage statusOfSize(int size, char fill = 'a')
{
    ServerMessage message;
    for (int overhead = 4; overhead <= 8; ++overhead) {
        message.mutable_msg_status()->set_msg_status(std::string(size - overhead, fill));
        if (int(message.ByteSizeLong()) == size)
            break;
    }
    return message;
}

QByteArray frameOf(const ServerMessage& message)
{
    const std::string body = message.SerializeAsString();
    QByteArray frame;
    quint64 size = body.size();
    do {
        frame += char((size & 0x7F) | (size > 0x7F ? 0x80 : 0));
        size >>= 7;
    } while (size);
    return frame + QByteArray(body.data(), int(body.size()));
}

// Feeds the reads one by one and cuts after each; the statuses' lengths delivered, per read.
QList<QList<int>> deliveries(FrameReader* reader, const QList<QByteArray>& reads)
{
    QList<QList<int>> delivered;
    for (const QByteArray& read : reads) {
        reader->append(read.constData(), read.size());
        QList<int> now;
        ServerMessage message;
        while (reader->next(&message) == FrameReader::Step::Message)
            now << int(message.msg_status().msg_status().size());
        delivered << now;
    }
    return delivered;
}

} // namespace

class TestFrameReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void messageSizes();
    void frameOverThreeReads();
    void splitPrefixIsComputedAgain();
    void readsCarryingSeveralFrames_data();
    void readsCarryingSeveralFrames();
    void unparsableFrameIsDropped();
    void brokenStreams_data();
    void brokenStreams();
    void clearForgetsHalfFrame();
};

void TestFrameReader::messageSizes()
{
    // The fixture's arithmetic, checked once.
    for (int size : {5, 100, 129, 300, 20000})
        QCOMPARE(int(statusOfSize(size).ByteSizeLong()), size);
}

void TestFrameReader::frameOverThreeReads()
{
    // A 300-byte message behind its two-byte prefix: 0xAC 0x02.
    const QByteArray frame = frameOf(statusOfSize(300));
    QCOMPARE(frame.size(), 302);
    QCOMPARE(frame.left(2), QByteArray("\xAC\x02"));

    FrameReader reader;
    ServerMessage message;
    reader.append(frame.constData(), 100);
    QCOMPARE(reader.expectedLength(), 302);
    QCOMPARE(reader.next(&message), FrameReader::Step::Waiting);
    reader.append(frame.constData() + 100, 100);
    QCOMPARE(reader.next(&message), FrameReader::Step::Waiting);
    QCOMPARE(reader.buffered(), 200);
    reader.append(frame.constData() + 200, 102);
    QCOMPARE(reader.next(&message), FrameReader::Step::Message);
    QCOMPARE(message.msg_status().msg_status(), std::string(294, 'a'));
    QCOMPARE(reader.next(&message), FrameReader::Step::Waiting);
    QCOMPARE(reader.expectedLength(), -1);
    QCOMPARE(reader.buffered(), 0);
}

void TestFrameReader::splitPrefixIsComputedAgain()
{
    // 0x96 0x01: a 150-byte message; the first read holds only the prefix's first byte.
    const QByteArray frame = frameOf(statusOfSize(150));
    QCOMPARE(frame.left(2), QByteArray("\x96\x01"));
    FrameReader reader;
    ServerMessage message;
    reader.append(frame.constData(), 1);
    QCOMPARE(reader.expectedLength(), 0x16 + 1); // provisional: the size so far plus the byte
    QCOMPARE(reader.next(&message), FrameReader::Step::Waiting);
    reader.append(frame.constData() + 1, 30);
    QCOMPARE(reader.expectedLength(), 152);
    QCOMPARE(reader.next(&message), FrameReader::Step::Waiting);
    reader.append(frame.constData() + 31, frame.size() - 31);
    QCOMPARE(reader.next(&message), FrameReader::Step::Message);
    QCOMPARE(int(message.msg_status().msg_status().size()), 144);
}

void TestFrameReader::readsCarryingSeveralFrames_data()
{
    QTest::addColumn<QList<int>>("cuts");       // read boundaries in the stream of three frames
    QTest::addColumn<QList<QList<int>>>("expected"); // status lengths delivered after each read

    // Frames of 101, 302 and 6 bytes: statuses of 96, 294 and 1 characters.
    QTest::newRow("all three in one read") << QList<int>{409} << QList<QList<int>>{{96, 294, 1}};
    QTest::newRow("two, then one") << QList<int>{403, 6} << QList<QList<int>>{{96, 294}, {1}};
    QTest::newRow("a frame and half the next") << QList<int>{252, 157} << QList<QList<int>>{{96}, {294, 1}};
    QTest::newRow("the next prefix split") << QList<int>{102, 307} << QList<QList<int>>{{96}, {294, 1}};
    QTest::newRow("all but the last byte") << QList<int>{408, 1} << QList<QList<int>>{{96, 294}, {1}};
}

void TestFrameReader::readsCarryingSeveralFrames()
{
    QFETCH(QList<int>, cuts);
    QFETCH(QList<QList<int>>, expected);
    const QByteArray stream = frameOf(statusOfSize(100)) + frameOf(statusOfSize(300)) + frameOf(statusOfSize(5));
    QCOMPARE(stream.size(), 409);
    QList<QByteArray> reads;
    int at = 0;
    for (int size : cuts) {
        reads << stream.mid(at, size);
        at += size;
    }
    QCOMPARE(at, stream.size());
    FrameReader reader;
    QCOMPARE(deliveries(&reader, reads), expected);
    QCOMPARE(reader.buffered(), 0);
}

void TestFrameReader::unparsableFrameIsDropped()
{
    // A complete frame whose bytes are no ServerMessage (field 2 claims 5 bytes, has 1) is
    // consumed; the frame after it arrives.
    const QByteArray garbage("\x03\x12\x05\x01", 4);
    const QByteArray good = frameOf(statusOfSize(20));
    const QByteArray stream = garbage + good;
    FrameReader reader;
    reader.append(stream.constData(), stream.size());
    ServerMessage message;
    QCOMPARE(reader.next(&message), FrameReader::Step::Dropped);
    QCOMPARE(reader.next(&message), FrameReader::Step::Message);
    QCOMPARE(int(message.msg_status().msg_status().size()), 16);
    QCOMPARE(reader.next(&message), FrameReader::Step::Waiting);
}

void TestFrameReader::brokenStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("cap");

    QTest::newRow("six-byte prefix") << QByteArray("\x80\x80\x80\x80\x80\x01", 6) << qint64(64 << 20);
    QTest::newRow("five bytes, all continued") << QByteArray("\xff\xff\xff\xff\xff", 5) << qint64(64 << 20);
    QTest::newRow("size above 64 MiB") << QByteArray("\x81\x80\x80\x20", 4) << qint64(64 << 20); // 64 MiB + 1
    QTest::newRow("size of 4 GiB") << QByteArray("\xff\xff\xff\xff\x0f", 5) << qint64(64 << 20);
    QTest::newRow("size above a cap of 100") << QByteArray("\x65", 1) << qint64(100);
}

void TestFrameReader::brokenStreams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, cap);
    FrameReader reader;
    reader.setMaxMessageSize(cap);
    ServerMessage message;
    reader.append(bytes.constData(), bytes.size());
    QCOMPARE(reader.next(&message), FrameReader::Step::Broken);
    reader.clear();
    QCOMPARE(reader.buffered(), 0);
    QCOMPARE(reader.expectedLength(), -1);
    // Once cleared it reads again.
    const QByteArray good = frameOf(statusOfSize(20));
    reader.append(good.constData(), good.size());
    QCOMPARE(reader.next(&message), FrameReader::Step::Message);
}

void TestFrameReader::clearForgetsHalfFrame()
{
    // Half a frame of one link, then a whole frame of the next: only the second is read.
    const QByteArray old = frameOf(statusOfSize(300, 'o'));
    const QByteArray fresh = frameOf(statusOfSize(40, 'n'));
    FrameReader reader;
    reader.append(old.constData(), 150);
    reader.clear();
    reader.append(fresh.constData(), fresh.size());
    ServerMessage message;
    QCOMPARE(reader.next(&message), FrameReader::Step::Message);
    QCOMPARE(message.msg_status().msg_status(), std::string(36, 'n'));
    QCOMPARE(reader.next(&message), FrameReader::Step::Waiting);
}

TEST_GUILESS_MAIN(TestFrameReader)
#include "tst_FrameReader.moc"
