// SplitterJobWire: the job program's records read as they come, cut anywhere (the pipe hands them
// over in pieces of any size), handed over or read straight into the reader's rooms, the program
// into the one room taken at its size; output that is no record, among it heads that declare more
// than any record holds or a program larger than told, refused without room taken for them; the
// job read back as it was written; a program of megabytes read intact.
#include "tests/support/ProgramActivity.h"
#include "vantrell/XToGcode/SplitterJobWire.h"

#include <QTest>
#include "tests/support/TestMain.h"

#include <algorithm>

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
    return SplitterJobWire::ringsRecord(1) + SplitterJobWire::programSizeRecord(17) + programRecord("G21\nG0 Z3.000\n")
           + SplitterJobWire::ringsRecord(2) + programRecord("M5\n") + SplitterJobWire::resultRecord(refusal, 1234567890);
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
    void ringCountsEndAtTheProgramsBound();
    void headLongerThanAnyRecord_data();
    void headLongerThanAnyRecord();
    void largeProgramReadIntact();
    void jobReadAsWritten();
};

void TestSplitterJobWire::recordsReadInPieces_data()
{
    QTest::addColumn<int>("pieceBytes");
    // Read as the splitter reads the pipe: into the room the reader gives.
    QTest::addColumn<bool>("intoRoom");
    for (bool intoRoom : {false, true}) {
        const char* how = intoRoom ? ", into the reader's rooms" : ", handed over";
        QTest::addRow("a byte at a time%s", how) << 1 << intoRoom;
        QTest::addRow("pieces of two bytes%s", how) << 2 << intoRoom;
        QTest::addRow("pieces across the heads%s", how) << 3 << intoRoom;
        QTest::addRow("pieces of a head's size%s", how) << 5 << intoRoom;
        QTest::addRow("all at once%s", how) << 100000 << intoRoom;
    }
}

void TestSplitterJobWire::recordsReadInPieces()
{
    QFETCH(int, pieceBytes);
    QFETCH(bool, intoRoom);
    const QByteArray output = pocketOutput();
    SplitterJobWire::Reader reader(kMaxProgram);
    // Where the program's room lies once its size is known.
    const char* programRoom = nullptr;
    for (int at = 0; at < output.size();) {
        QVERIFY(!reader.hasResult());
        if (intoRoom) {
            qint64 room = 0;
            char* to = reader.room(&room);
            QVERIFY(room > 0);
            const int bytes = int(std::min<qint64>({room, qint64(pieceBytes), qint64(output.size() - at)}));
            std::copy_n(output.constData() + at, bytes, to);
            QVERIFY(reader.took(bytes));
            at += bytes;
        } else {
            QVERIFY(reader.add(output.mid(at, pieceBytes)));
            at += pieceBytes;
        }
        if (!programRoom && reader.result().program.capacity() > 0)
            programRoom = reader.result().program.constData();
    }
    QVERIFY(reader.hasResult());
    // Taken once, at the size told: the program was never moved.
    QCOMPARE(reader.result().program.constData(), programRoom);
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
    QTest::newRow("a piece before the program's size") << programRecord("M5\n");
    QTest::newRow("a program longer than its size")
        << SplitterJobWire::programSizeRecord(4) + programRecord("M5\n") + programRecord("M5\n");
    QTest::newRow("a result before the whole program")
        << SplitterJobWire::programSizeRecord(6) + programRecord("M5\n") + SplitterJobWire::resultRecord(SplitterJob::Refusal(), 0);
    QTest::newRow("the size told twice") << SplitterJobWire::programSizeRecord(3) + SplitterJobWire::programSizeRecord(3);
    QTest::newRow("a negative size") << SplitterJobWire::programSizeRecord(-1);
    QTest::newRow("an empty piece") << SplitterJobWire::programSizeRecord(3) + SplitterJobWire::programPieceHead(0);
    // A pocket counts its rings one by one.
    QTest::newRow("a count of rings told again") << SplitterJobWire::ringsRecord(1) + SplitterJobWire::ringsRecord(1);
    QTest::newRow("a count of rings skipping one") << SplitterJobWire::ringsRecord(1) + SplitterJobWire::ringsRecord(3);
    QTest::newRow("a first count of rings above 1") << SplitterJobWire::ringsRecord(2);
}

void TestSplitterJobWire::ringCountsEndAtTheProgramsBound()
{
    // A ring adds at least 100 bytes to a program of at most 1000: 10 rings, and the one that
    // passes the bound, are the most a job counts.
    SplitterJobWire::Reader reader(1000);
    for (int rings = 1; rings <= 11; ++rings)
        QVERIFY(reader.add(SplitterJobWire::ringsRecord(rings)));
    QCOMPARE(reader.rings(), 11);
    QVERIFY(!reader.add(SplitterJobWire::ringsRecord(12)));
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
    QTest::newRow("a program of 2 GB") << SplitterJobWire::programSizeRecord(0x7fffffff);
    QTest::newRow("a program a byte larger than the largest") << SplitterJobWire::programSizeRecord(kMaxProgram + 1);
    QTest::newRow("a piece a byte longer than the longest")
        << SplitterJobWire::programPieceHead(SplitterJobWire::ProgramPieceBytes + 1) + piece;
    QTest::newRow("a result a byte longer than the longest")
        << SplitterJobWire::ringsRecord(1) + QByteArray("E\0\x04\0\x01", 5) + piece;
    // Pieces of the longest size, each a whole record, until the program would be larger than
    // a job's program may be.
    QByteArray pieces = SplitterJobWire::programSizeRecord(kMaxProgram);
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

void TestSplitterJobWire::largeProgramReadIntact()
{
    // Several megabytes, not a whole number of pages, in the largest pieces, read in the uneven
    // amounts a pipe hands over: every byte where it was written, in the one room.
    const int programBytes = 5 * 1024 * 1024 + 123;
    QByteArray program(programBytes, Qt::Uninitialized);
    for (int at = 0; at < programBytes; ++at)
        program[at] = char('A' + (at * 7 + at / 4096) % 26);
    QByteArray output = SplitterJobWire::programSizeRecord(programBytes);
    for (int at = 0; at < programBytes; at += SplitterJobWire::ProgramPieceBytes)
        output += programRecord(program.mid(at, SplitterJobWire::ProgramPieceBytes));
    output += SplitterJobWire::resultRecord(SplitterJob::Refusal(), 1);
    SplitterJobWire::Reader reader(kMaxProgram);
    const char* programRoom = nullptr;
    for (int at = 0, turn = 0; at < output.size(); ++turn) {
        qint64 room = 0;
        char* to = reader.room(&room);
        const int bytes = int(std::min<qint64>({room, qint64(65536 + 4099 * (turn % 7)), qint64(output.size() - at)}));
        std::copy_n(output.constData() + at, bytes, to);
        QVERIFY(reader.took(bytes));
        at += bytes;
        if (!programRoom && reader.result().program.capacity() > 0)
            programRoom = reader.result().program.constData();
    }
    QVERIFY(reader.hasResult());
    QCOMPARE(reader.result().program.constData(), programRoom);
    QCOMPARE(reader.result().program.size(), programBytes);
    QVERIFY(reader.result().program == program);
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
