// The Excellon reader of the PCB layer converter: tools, holes and slots in millimetres from the
// number formats drill files use, and the commands and sizes it refuses.
#include "vantrell/platform/pcb2gcode/ExcellonReader.h"

#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// Feeds short drill programs to ExcellonReader and compares the result as text. For programs it
// accepts, describe() turns the tools into one line each, in millimetres with three decimals, and
// the test compares the whole string, so the order of tools and holes counts too. For the others
// the exact error text is compared, with its line number. A fresh reader is made for each row, so
// no unit, format or tool carries over.
QString pointText(const QPointF& p)
{
    return QStringLiteral("%1,%2").arg(p.x(), 0, 'f', 3).arg(p.y(), 0, 'f', 3);
}

// "T<n> <diameter>: x,y x,y … slot x,y-x,y …" per tool, one line each, three decimals.
QString describe(const QVector<PcbStandin::ExcellonReader::Tool>& tools)
{
    QStringList lines;
    for (const PcbStandin::ExcellonReader::Tool& tool : tools) {
        QString line = QStringLiteral("T%1 %2:").arg(tool.number).arg(tool.diameter, 0, 'f', 3);
        // Holes are listed before slots whatever their order in the program, so a slot drilled
        // before a hole still stands after it in the text.
        for (const QPointF& hole : tool.holes)
            line += QLatin1Char(' ') + pointText(hole);
        for (const QLineF& slot : tool.slotLines)
            line += QStringLiteral(" slot ") + pointText(slot.p1()) + QLatin1Char('-') + pointText(slot.p2());
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestExcellonReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void holes_data();
    void holes();
    void refused_data();
    void refused();
};

void TestExcellonReader::holes_data()
{
    QTest::addColumn<QByteArray>("drill");
    QTest::addColumn<QString>("tools");

    // The last four digits are decimals: X000665 is 0.0665 inch or 1.689 mm, and Y5 is 0.0005
    // inch, which rounds to 0.013 mm.
    QTest::newRow("INCH,TZ: decimals counted from the right")
        << QByteArray("M48\nINCH,TZ\nT13C0.028\n%\nT13\nX000665Y023500\nX12500Y5\nM30\n")
        << "T13 0.711: 1.689,59.690 31.750,0.013";
    // Trailing zeros are missing here, so the digits are placed from the left: X0152 is 01.52 inch
    // or 38.608 mm.
    QTest::newRow("INCH,LZ: two integer digits from the left")
        << QByteArray("M48\nINCH,LZ\nT1C0.012\n%\nT01\nX0152Y00455\nX03035Y0166\nM30\n")
        << "T1 0.305: 38.608,11.557 77.089,42.164";
    // The same digits as X0152 in the row before, with three integer places: 015.2 inch, ten times
    // as far.
    QTest::newRow("FILE_FORMAT comment sets the digits")
        << QByteArray("M48\n;FILE_FORMAT=3:3\nINCH,LZ\nT1C0.012\n%\nT1\nX0152Y00455\nM30\n")
        << "T1 0.305: 386.080,115.570";
    QTest::newRow("METRIC with points, Y kept from the hole before")
        << QByteArray("M48\nMETRIC\nT1C0.8\n%\nT1\nX20.0Y5.0\nX-2.5\nM30\n") << "T1 0.800: 20.000,5.000 -2.500,5.000";
    // The pattern gives three integer digits: X010500 is 010.500 and the short Y002 is 2 mm.
    QTest::newRow("METRIC,LZ with a digits pattern")
        << QByteArray("M48\nMETRIC,LZ,000.000\nT1C1.0\n%\nT1\nX010500Y002\nM30\n") << "T1 1.000: 10.500,2.000";
    // T0 is an ordinary tool here because it has a diameter. The second header does not drop the
    // tools of the first, and X43740 keeps the Y of the hole before it.
    QTest::newRow("M72 without a unit line, header twice")
        << QByteArray("G90\nM72\nM48\nT0C0.006\nT5C0.028\n%\nG90\nM72\nM48\n%\nT5\nX69724Y10689\nX43740\nT0\nX1Y2\nM30\n")
        << "T5 0.711: 177.099,27.150 111.100,27.150\nT0 0.152: 0.003,0.005";
    // Without any unit the sizes and positions are in inches: 0.028 inch is 0.711 mm. A definition
    // in the body also selects its tool, since no separate T line follows.
    QTest::newRow("tools defined in the body, feeds and speeds")
        << QByteArray("%\nT1C0.028F200S100\nX002250Y002300\nT2C0.034F200S100\nX010000Y002200\nM30\n")
        << "T1 0.711: 5.715,5.842\nT2 0.864: 25.400,5.588";
    // T2 comes first although its number is higher, and selecting it again adds to its first entry
    // instead of making a second one.
    QTest::newRow("tools in order of their first hole, comments and CR")
        << QByteArray("M48\r\n; a comment\r\nMETRIC\r\nT1C1\r\nT2C2\r\n%\r\nT2\r\nX1.0Y1.0\r\nT1\r\nX2.0Y2.0\r\nT2\r\nX3.0Y3.0\r\nM30\r\n")
        << "T2 2.000: 1.000,1.000 3.000,3.000\nT1 1.000: 2.000,2.000";
    QTest::newRow("slots: G85 between two positions, an axis left out kept")
        << QByteArray("M48\nMETRIC\nT1C1.0\nT2C0.8\n%\nT2\nX1.0Y1.0G85X5.0Y1.0\nX2.0Y3.0\nT1\nX7.0Y7.0G85Y9.0\nM30\n")
        << "T2 0.800: 2.000,3.000 slot 1.000,1.000-5.000,1.000\nT1 1.000: slot 7.000,7.000-7.000,9.000";
    // X0100 is 0.0100 inch or 0.254 mm; both ends of the slot are read in the file's number
    // format.
    QTest::newRow("inch slot without decimal points")
        << QByteArray("M48\nINCH,TZ\nT1C0.04\n%\nT1\nX0100Y0100G85X0200Y0100\nM30\n") << "T1 1.016: slot 0.254,0.254-0.508,0.254";
    // A board program's layout: the sizes come before any unit, M71 after the header's end.
    QTest::newRow("M71 after the header: the sizes before it in millimetres")
        << QByteArray("M48\nT01C.864\nT02C1.092\nR,H\n/\n%\nG90\nM71\nG93X000000Y000000\nG05\nT01\nX40500Y6270\nT02\nY3730\nT00\nM30\n")
        << "T1 0.864: 40.500,6.270\nT2 1.092: 40.500,3.730";
    // M95 ends the header just as the percent sign does in the other rows.
    QTest::newRow("M71 after M95, sizes in the body before it")
        << QByteArray("M48\nM95\nT1C0.8\nM71\nX10.0Y5.0\nM30\n") << "T1 0.800: 10.000,5.000";
    // The tool keeps 0.8 mm from METRIC, while M72 applies to the positions after it: X0100
    // becomes 0.0100 inch.
    QTest::newRow("a unit after the sizes' own changes neither: METRIC sizes, M72 holes")
        << QByteArray("M48\nMETRIC\nT1C0.8\n%\nM72\nT1\nX0100Y0200\nM30\n") << "T1 0.800: 0.254,0.508";
    // T1 waits for a unit and takes INCH, 0.04 inch or 1.016 mm; the later METRIC no longer
    // changes it but applies to T2 and to the holes.
    QTest::newRow("sizes before INCH, then METRIC: the first unit named")
        << QByteArray("M48\nT1C0.04\nINCH,TZ\n%\nMETRIC\nT2C0.8\nT1\nX1.0Y1.0\nT2\nX2.0Y2.0\nM30\n")
        << "T1 1.016: 1.000,1.000\nT2 0.800: 2.000,2.000";
    // Reading stops at M30, so the hole of T1 after it does not count and T1 stays without holes.
    QTest::newRow("a tool without holes is left out")
        << QByteArray("M48\nMETRIC\nT1C1\nT2C2\n%\nT2\nX1.0Y1.0\nM30\nT1\nX5.0Y5.0\n") << "T2 2.000: 1.000,1.000";
}

void TestExcellonReader::holes()
{
    QFETCH(QByteArray, drill);
    QFETCH(QString, tools);
    PcbStandin::ExcellonReader reader;
    QVERIFY2(reader.read(drill), qPrintable(reader.errorText()));
    QCOMPARE(describe(reader.tools()), tools);
}

void TestExcellonReader::refused_data()
{
    QTest::addColumn<QByteArray>("drill");
    QTest::addColumn<QString>("error");

    const QByteArray header = "M48\nMETRIC\nT1C1.0\n%\n";
    QTest::newRow("routing") << header + "T1\nG00X10Y10\n" << "line 6: the drill command G00X10Y10 is not supported";
    QTest::newRow("repeated pattern") << header + "T1\nX1.0Y1.0\nR5X1.0\n" << "line 7: the drill command R5X1.0 is not supported";
    QTest::newRow("hole before a tool") << header + "X1.0Y1.0\n" << "line 5: a hole before any tool";
    QTest::newRow("tool without a diameter") << header + "T7\nX1.0Y1.0\n" << "line 6: the tool T7 has no diameter";
    QTest::newRow("broken diameter") << QByteArray("M48\nT1C-1\n") << "line 2: broken tool diameter T1C-1";
    // A number read only up to its exponent would be an acceptable 1 mm. The error text shows the
    // command in capitals.
    QTest::newRow("size 1e300, exponent read whole")
        << QByteArray("M48\nMETRIC\nT1C1e300\n") << "line 3: the tool T1C1E300 is larger than any drill bit (10 mm)";
    // 1E400 does not fit in a double, so it is reported as broken and not as too large.
    QTest::newRow("size beyond reach of any number") << QByteArray("M48\nT1C1E400\n") << "line 2: broken tool diameter T1C1E400";
    // 0.5 inch is 12.7 mm and over the limit; the same figure in millimetres would be accepted.
    QTest::newRow("half an inch") << QByteArray("M48\nINCH\nT1C0.5\n") << "line 3: the tool T1C0.5 is larger than any drill bit (10 mm)";
    QTest::newRow("a size before the unit, in the unit named later")
        << QByteArray("M48\nT1C0.5\n%\nM72\nT1\nX1Y1\n") << "line 2: the tool T1C0.5 is larger than any drill bit (10 mm)";
    QTest::newRow("a size of a file that never names its unit: inches")
        << QByteArray("M48\nT1C0.5\n%\nT1\nX1Y1\nM30\n") << "line 2: the tool T1C0.5 is larger than any drill bit (10 mm)";
    // G93 to X0 Y0 changes nothing and is accepted among the holes rows; any other origin would
    // shift the positions after it.
    QTest::newRow("zero set away from the origin") << header + "G93X1.0Y0\n" << "line 5: the drill command G93X1.0Y0 is not supported";
    QTest::newRow("two slots on a line") << header + "T1\nX1.0G85X2.0G85X3.0\n" << "line 6: the drill command X1.0G85X2.0G85X3.0 is not supported";
    QTest::newRow("coordinate beyond reach") << header + "T1\nX99999.0\n" << "line 6: coordinate 99999.0 lies beyond ±1000 mm";
    QTest::newRow("a word in a hole") << header + "T1\nX1.0Z2\n" << "line 6: the drill command X1.0Z2 is not supported";
}

void TestExcellonReader::refused()
{
    QFETCH(QByteArray, drill);
    QFETCH(QString, error);
    PcbStandin::ExcellonReader reader;
    QVERIFY(!reader.read(drill));
    QCOMPARE(reader.errorText(), error);
}

TEST_GUILESS_MAIN(TestExcellonReader)
#include "tst_ExcellonReader.moc"
