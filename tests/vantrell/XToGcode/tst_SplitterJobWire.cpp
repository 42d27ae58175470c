// SplitterJobWire: the job program's records read as they come, cut anywhere (the pipe hands them
// over in pieces of any size); output that is no record, among it heads that declare more than
// any record holds, refused without room taken for them; the job read back as it was written.
#include "tests/support/ProgramActivity.h"
#include "vantrell/XToGcode/SplitterJobWire.h"

#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// The largest program the readers below take.
const qint64 kMaxProgram = 64000000;

// A record of the program's piece `piece`, as the job program writes it.
QByteArray programRecord(const QByteArray& piece)
{
    return SplitterJobWire::programPieceHead(piece.size()) + piece;
}

// Two counts of rings, the program in two pieces and a result, one after the other, as the program
// writes them.
QByteArray pocketOutput()
{
    SplitterJob::Refusal refusal;
    refusal.kind = SplitterJob::Refusal::PocketTooLarge;
    refusal.detail = QStringLiteral("Ränder");
    refusal.bytes = 65100000;
    refusal.clearedPercent = 5.8;
    return SplitterJobWire::ringsRecord(1) + programRecord("G21\nG0 Z3.000\n") + SplitterJobWire::ringsRecord(2)
           + programRecord("M5\n") + SplitterJobWire::resultRecord(refusal, 1234567890);
}

} // namespace

class TestSplitterJobWire : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordsReadInPieces_data();
    void recordsReadInPieces();
    void outputThatIsNoRecord_data();
    void outputThatIsNoRecord();
    void headLongerThanAnyRecord_data();
    void headLongerThanAnyRecord();
    void jobReadAsWritten();
};

void TestSplitterJobWire::recordsReadInPieces_data()
{
    QTest::addColumn<int>("pieceBytes");
    QTest::newRow("a byte at a time") << 1;
    QTest::newRow("pieces of two bytes") << 2;
    QTest::newRow("pieces across the heads") << 3;
    QTest::newRow("pieces of a head's size") << 5;
    QTest::newRow("all at once") << 100000;
}

void TestSplitterJobWire::recordsReadInPieces()
{
    QFETCH(int, pieceBytes);
    const QByteArray output = pocketOutput();
    SplitterJobWire::Reader reader(kMaxProgram);
    for (int at = 0; at < output.size(); at += pieceBytes) {
        QVERIFY(!reader.hasResult());
        QVERIFY(reader.add(output.mid(at, pieceBytes)));
    }
    QVERIFY(reader.hasResult());
    QCOMPARE(reader.rings(), 2);
    QCOMPARE(reader.result().program, QByteArray("G21\nG0 Z3.000\nM5\n"));
    QCOMPARE(reader.result().processorNs, qint64(1234567890));
    QCOMPARE(reader.result().refusal.kind, SplitterJob::Refusal::PocketTooLarge);
    QCOMPARE(reader.result().refusal.detail, QStringLiteral("Ränder"));
    QCOMPARE(reader.result().refusal.bytes, qint64(65100000));
    QCOMPARE(reader.result().refusal.clearedPercent, 5.8);
    // Nothing comes after the result.
    QVERIFY(reader.add(QByteArray()));
    QVERIFY(!reader.add("R"));
}

void TestSplitterJobWire::outputThatIsNoRecord_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("text") << QByteArray("ring 1\n");
    QTest::newRow("a count of rings too long") << QByteArray("R\0\0\0\x05\0\0\0\x01\0", 10);
    QTest::newRow("a result of an unknown kind")
        << QByteArray(SplitterJobWire::resultRecord(SplitterJob::Refusal(), 0)).replace(5, 4, "\0\0\0\x09", 4);
    QTest::newRow("a result with more in it")
        << QByteArray(SplitterJobWire::resultRecord(SplitterJob::Refusal(), 0) + '\0').replace(4, 1, "\x21", 1);
    QTest::newRow("more after the result")
        << SplitterJobWire::resultRecord(SplitterJob::Refusal(), 0) + SplitterJobWire::ringsRecord(3);
    QTest::newRow("a piece after the result")
        << SplitterJobWire::resultRecord(SplitterJob::Refusal(), 0) + programRecord("M5\n");
}

void TestSplitterJobWire::outputThatIsNoRecord()
{
    QFETCH(QByteArray, output);
    SplitterJobWire::Reader reader(kMaxProgram);
    QVERIFY(!reader.add(output));
    QVERIFY(!reader.hasResult());
    // And it stays so.
    QVERIFY(!reader.add(SplitterJobWire::ringsRecord(1)));
}

void TestSplitterJobWire::headLongerThanAnyRecord_data()
{
    QTest::addColumn<QByteArray>("output");
    const QByteArray piece(SplitterJobWire::ProgramPieceBytes, 'G');
    QTest::newRow("a piece of 2 GB") << QByteArray("P\x7f\xff\xff\xff", 5);
    QTest::newRow("a result of 4 GB") << QByteArray("E\xff\xff\xff\xff", 5);
    QTest::newRow("a count of rings of 1 GB") << QByteArray("R\x40\0\0\0", 5);
    QTest::newRow("a piece a byte longer than the longest")
        << SplitterJobWire::programPieceHead(SplitterJobWire::ProgramPieceBytes + 1) + piece;
    QTest::newRow("a result a byte longer than the longest")
        << SplitterJobWire::ringsRecord(1) + QByteArray("E\0\x04\0\x01", 5) + piece;
    // Pieces of the longest size, each a whole record, until the program would be larger than
    // a job's program may be.
    QByteArray pieces;
    for (qint64 bytes = 0; bytes <= kMaxProgram; bytes += piece.size())
        pieces += programRecord(piece);
    QTest::newRow("pieces beyond the largest program") << pieces;
}

void TestSplitterJobWire::headLongerThanAnyRecord()
{
    QFETCH(QByteArray, output);
    const qint64 before = ProgramActivity::statusBytes("VmSize");
    SplitterJobWire::Reader reader(kMaxProgram);
    QVERIFY(!reader.add(output));
    QVERIFY(!reader.hasResult());
    // Neither the reader nor this process took room for what the head declares: at most the
    // program's largest size, taken as its pieces came.
    const qint64 taken = ProgramActivity::statusBytes("VmSize") - before;
    QVERIFY2(reader.heldBytes() <= 2 * kMaxProgram, qPrintable(QString::number(reader.heldBytes())));
    QVERIFY2(taken < 256 * 1024 * 1024, qPrintable(QString::number(taken)));
    QVERIFY(!reader.add(SplitterJobWire::ringsRecord(1)));
}

void TestSplitterJobWire::jobReadAsWritten()
{
    SplitterJob::Settings settings;
    settings.feed = 400;
    settings.speed = 12000;
    settings.depth = 1.5f;
    settings.depthPerPass = 0.3f;
    settings.toolDiameter = 0.1f;
    settings.mode = SplitCut;
    settings.inch = true;
    settings.scale = 10000000;
    settings.maxProgramBytes = 64000000;
    const QVector<ClipperLib::Paths> shapes{
        {{{0, 0}, {100000000, 0}, {100000000, -5}}},
        {{{-9000000000000000000, 9000000000000000000}, {1, 2}, {3, 4}, {5, 6}}, {}},
    };
    const QByteArray input = SplitterJobWire::jobInput(settings, shapes);
    SplitterJob::Settings read;
    QVector<ClipperLib::Paths> readShapes;
    QVERIFY(SplitterJobWire::readJobInput(input, &read, &readShapes));
    QCOMPARE(read.feed, 400.0f);
    QCOMPARE(read.speed, 12000.0f);
    QCOMPARE(read.depth, 1.5f);
    QCOMPARE(read.depthPerPass, 0.3f);
    QCOMPARE(read.toolDiameter, 0.1f);
    QCOMPARE(read.mode, int(SplitCut));
    QCOMPARE(read.inch, true);
    QCOMPARE(read.scale, 10000000);
    QCOMPARE(read.maxProgramBytes, qint64(64000000));
    QVERIFY(readShapes == shapes);
    // A job cut short, or with more after it, is none.
    QVERIFY(!SplitterJobWire::readJobInput(input.left(input.size() - 1), &read, &readShapes));
    QVERIFY(!SplitterJobWire::readJobInput(input + '\0', &read, &readShapes));
}

TEST_GUILESS_MAIN(TestSplitterJobWire)
#include "tst_SplitterJobWire.moc"
