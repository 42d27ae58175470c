/*
 * Checks how a G-code program is rewritten into a plain line list. Each data row pairs a program
 * with its expected output; the helper parses the lines into records, runs a normaliser over them
 * and returns its lines, which must match the row exactly, spacing and order included. Every
 * expected output starts with G0 Z15, even for an empty program.
 */
#include "vantrell/view3d/GcodeNormalizer.h"

#include <QTest>
#include "tests/support/TestMain.h"

namespace {

QStringList normalise(const QStringList& program)
{
    QVector<GcodeWordParser> records;
    for (const QString& line : program)
        records.append(GcodeWordParser(line));
    // A new normaliser for each call, so no position or motion mode carries over from one row to
    // the next.
    GcodeNormalizer normalizer;
    normalizer.run(records);
    return normalizer.getLines();
}

// Three lines without moves, which the normaliser removes again.
const QStringList Header{"(header 1)", "(header 2)", "(header 3)"};

} // namespace

class TestGcodeNormalizer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void run_data();
    void run();
};

// Rewritten moves name all three axes, filling those the input left out from the current position;
// copied lines keep their own text.
void TestGcodeNormalizer::run_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QStringList>("output");

    QTest::newRow("feed split every 5 mm")
        << Header + QStringList{"G00 X0 Y0 Z0", "G01 X12"}
        << QStringList{"G0 Z15", "G0 X 0Y 0Z 0", "G1 X 5Y 0Z 0", "G1 X 10Y 0Z 0", "G1 X 12Y 0Z 0"};
    QTest::newRow("4.99 mm: one line") << Header + QStringList{"G0 X0 Y0 Z0", "G1 X4.99"}
                                       << QStringList{"G0 Z15", "G0 X 0Y 0Z 0", "G1 X 4.99Y 0Z 0"};
    // X3 Y4 is a diagonal of exactly 5 mm, so the length counts along the path and the limit
    // itself is not split.
    QTest::newRow("exactly 5 mm: one line") << Header + QStringList{"G0 X0 Y0 Z0", "G1 X3 Y4"}
                                            << QStringList{"G0 Z15", "G0 X 0Y 0Z 0", "G1 X 3Y 4Z 0"};
    // The last piece ends on the target, without a second line for Y-10.
    QTest::newRow("exactly 10 mm: 5 and 10")
        << Header + QStringList{"G0 X0 Y0 Z0", "G1 Y-10 Z0"}
        << QStringList{"G0 Z15", "G0 X 0Y 0Z 0", "G1 X 0Y -5Z 0", "G1 X 0Y -10Z 0"};
    QTest::newRow("beyond 500 mm reads 0, also for later moves")
        << Header + QStringList{"G0 X600 Y-501 Z-0.1", "G1 Y4"}
        << QStringList{"G0 Z15", "G0 X 0Y 0Z -0.1", "G1 X 0Y 4Z -0.1"};
    // From the arc's end (10, 10) the feed is 4 mm and stays one line; from (0, 0) it would be
    // about 17.2 mm and be split.
    QTest::newRow("arc copied, the next move starts at its end")
        << Header + QStringList{"G0 X0 Y0 Z0", "G2 X10 Y10 I5 J0", "G1 X10 Y14"}
        << QStringList{"G0 Z15", "G0 X 0Y 0Z 0", "G2 X10 Y10 I5 J0", "G1 X 10Y 14Z 0"};
    QTest::newRow("axis words in arc mode are copied")
        << Header + QStringList{"G0 X0 Y0 Z0", "G3 X2 Y2 I1", "X4 Y0 I1", "G1 X4 Y3"}
        << QStringList{"G0 Z15", "G0 X 0Y 0Z 0", "G3 X2 Y2 I1", "X4 Y0 I1", "G1 X 4Y 3Z 0"};
    QTest::newRow("axis words with a feed are copied in feed mode")
        << Header + QStringList{"G0 X0 Y0 Z0", "G1 X1", "X5 F300", "X2"}
        << QStringList{"G0 Z15", "G0 X 0Y 0Z 0", "G1 X 1Y 0Z 0", "X5 F300", "G1 X 2Y 0Z 0"};
    QTest::newRow("axis words repeat the feed") << Header + QStringList{"G0 X0 Y0 Z0", "G1 X1", "Y1"}
                                                << QStringList{"G0 Z15", "G0 X 0Y 0Z 0", "G1 X 1Y 0Z 0",
                                                               "G1 X 1Y 1Z 0"};
    // The feed line comes before the move, so it already applies to it.
    QTest::newRow("feed of a feed move kept on a line of its own")
        << Header + QStringList{"G0 X0 Y0 Z0", "G01 X5 F360", "G1 X6"}
        << QStringList{"G0 Z15", "G0 X 0Y 0Z 0", "F360", "G1 X 5Y 0Z 0", "G1 X 6Y 0Z 0"};
    QTest::newRow("feed of a rapid move kept")
        << Header + QStringList{"G0 X1 Y0 Z0 F1500.5"} << QStringList{"G0 Z15", "F1500.5", "G0 X 1Y 0Z 0"};
    // M5 X3 holds an axis word but does not become a move.
    QTest::newRow("other lines copied")
        << Header + QStringList{"G0 X0 Y0 Z0", "M3 S10000", "M5 X3", "G4 P1", "G90 G21", "; X comment", "T1"}
        << QStringList{"G0 Z15", "G0 X 0Y 0Z 0", "M3 S10000", "M5 X3", "G4 P1", "G90 G21", "; X comment", "T1"};
    // The pieces at 5, 10 and 12 are those of a start at X0.
    QTest::newRow("a first feed from no position: no exponent notation")
        << Header + QStringList{"G1 X12"} << QStringList{"G0 Z15", "G1 X 5Y 0Z 0", "G1 X 10Y 0Z 0", "G1 X 12Y 0Z 0"};
    QTest::newRow("small values written out")
        << Header + QStringList{"G0 X0.00001 Y-0.000123 Z1e-9"} << QStringList{"G0 Z15", "G0 X 0.00001Y -0.000123Z 0"};
    // The first three records go whatever they hold, here even two moves, which is why the other
    // programs start with Header.
    QTest::newRow("fewer than three lines: all removed") << QStringList{"G0 X1", "G1 X2"} << QStringList{"G0 Z15"};
    QTest::newRow("empty program") << QStringList{} << QStringList{"G0 Z15"};
}

void TestGcodeNormalizer::run()
{
    QFETCH(QStringList, program);
    QFETCH(QStringList, output);
    QCOMPARE(normalise(program), output);
}

TEST_APPLESS_MAIN(TestGcodeNormalizer)
#include "tst_GcodeNormalizer.moc"
