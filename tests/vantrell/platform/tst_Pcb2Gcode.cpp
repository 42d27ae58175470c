// The PCB layer converter program, run as Vantrell runs it: on the Gerber and Excellon examples
// of the test data and on small files written here, each program checked against what the rest
// of Vantrell reads back; refused input and arguments leave no file.
#include "tests/support/PcbProgramContract.h"
#include "tests/support/PcbStandinArguments.h"
#include "tests/support/TestData.h"
#include "tests/vantrell/platform/PourLayer.h"

#include <QDir>
#include <QFile>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTransform>
#include "tests/support/TestMain.h"

#include <algorithm>
#include <cmath>
#include <limits>

// A board as a table column: what is left of the blank.
Q_DECLARE_METATYPE(QPainterPath)

namespace {

const int kRunTimeoutMs = 120000;
const double kMicrometres = 1000; // in a millimetre
// How much nearer than its radius the cutter's centre may pass the board (mm): a chord of its
// round path 0.01 mm inside the arc, half the 0.001 mm a gap may lack and the program's rounding.
const double kChordAndFit = 0.011;
const QString kExamples = QStringLiteral("usr/share/doc/gerbv/examples/");

const QStringList kCopper = PcbStandinArguments::copper();
const QStringList kDrill = PcbStandinArguments::drill();
const QStringList kOutline = PcbStandinArguments::outline();

QStringList options(const QString& layerSwitch)
{
    if (layerSwitch == QLatin1String("--drill"))
        return kDrill;
    if (layerSwitch == QLatin1String("--outline"))
        return kOutline;
    if (layerSwitch == QLatin1String("--back"))
        return kCopper + QStringList{QStringLiteral("--mirror-absolute=0")};
    return kCopper;
}

QString outputName(const QString& layerSwitch)
{
    return layerSwitch.mid(2) + QStringLiteral(".ngc");
}

PcbProgramContract::Kind kindOf(const QString& layerSwitch)
{
    if (layerSwitch == QLatin1String("--drill"))
        return PcbProgramContract::Kind::Drill;
    if (layerSwitch == QLatin1String("--outline"))
        return PcbProgramContract::Kind::Outline;
    return PcbProgramContract::Kind::Copper;
}

struct StandinRun
{
    int exitCode = -1;
    QString errors;
    bool wroteFile = false;
    QString program;
};

// Runs the program in the working directory with these arguments; the layer's old output goes
// first.
StandinRun runStandin(const QStringList& arguments, const QString& output)
{
    QFile::remove(output);
    QProcess process;
    process.start(QStringLiteral(PCB2GCODE_PROGRAM), arguments);
    StandinRun run;
    if (!process.waitForFinished(kRunTimeoutMs))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    QFile file(output);
    run.wroteFile = file.open(QIODevice::ReadOnly);
    if (run.wroteFile)
        run.program = QString::fromUtf8(file.readAll());
    return run;
}

// Writes `text` as the layer file "layer.b" and runs the program on it with the layer's options.
StandinRun runLayerText(const QString& layerSwitch, const QByteArray& text)
{
    QFile file(QStringLiteral("layer.b"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return {};
    file.close();
    return runStandin(QStringList{layerSwitch, file.fileName()} + options(layerSwitch), outputName(layerSwitch));
}

// A copper layer run with this many extra passes.
StandinRun runCopper(const QString& layerSwitch, const QString& file, int extraPasses)
{
    QStringList arguments = QStringList{layerSwitch, file} + options(layerSwitch);
    arguments[17] = QString::number(extraPasses);
    return runStandin(arguments, outputName(layerSwitch));
}

void writeFile(const QString& name, const QByteArray& text)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The layer file of a row: an example of the test data, or for "-" the row's text written to
// "layer.b".
QString rowInput(const QString& file, const QByteArray& text)
{
    if (file != QLatin1String("-"))
        return testDataFile(kExamples + file);
    writeFile(QStringLiteral("layer.b"), text);
    return QStringLiteral("layer.b");
}

double distanceToSegment(const QPointF& p, const QLineF& segment)
{
    const QPointF d = segment.p2() - segment.p1();
    const double length = QPointF::dotProduct(d, d);
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - segment.p1(), d) / length, 0.0, 1.0) : 0.0;
    const QPointF nearest = segment.p1() + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// The least distance (mm) between a closed path of the cutter's centre and the board (in µm);
// -1 when the path enters the board.
double clearance(const QVector<QPointF>& path, const QPainterPath& board)
{
    QVector<QLineF> edges;
    for (const QPolygonF& contour : board.toSubpathPolygons())
        for (int i = 0; i + 1 < contour.size(); ++i)
            edges.append(QLineF(contour.at(i) / kMicrometres, contour.at(i + 1) / kMicrometres));
    double least = std::numeric_limits<double>::max();
    for (int i = 0; i < path.size(); ++i) {
        const QLineF piece(path.at(i), path.at((i + 1) % path.size()));
        if (board.contains(piece.p1() * kMicrometres))
            return -1;
        for (const QLineF& edge : edges) {
            if (piece.intersects(edge, nullptr) == QLineF::BoundedIntersection)
                return -1;
            least = std::min({least, distanceToSegment(piece.p1(), edge), distanceToSegment(piece.p2(), edge),
                              distanceToSegment(edge.p1(), piece), distanceToSegment(edge.p2(), piece)});
        }
    }
    return least;
}

} // namespace

class TestPcb2Gcode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gerbvLayers_data();
    void gerbvLayers();
    void gerbvDrillTools_data();
    void gerbvDrillTools();
    void refusedInput_data();
    void refusedInput();
    void refusedArguments_data();
    void refusedArguments();
    void failureKeepsTheOldOutput();
    void copperContoursAndHeader();
    void extraPassesAddRings();
    void backLayerMirroredAboutItsMiddle();
    void drillProgram_data();
    void drillProgram();
    void clearPolarityInCopper();
    void pourWithManyClearances();
    void outlinePassesAndTabs();
    void outlineEdgeIsTheLinesMiddle_data();
    void outlineEdgeIsTheLinesMiddle();
    void outlineCutsEveryLoop_data();
    void outlineCutsEveryLoop();
    void letteringLeftWhateverTheCutter_data();
    void letteringLeftWhateverTheCutter();
    void insideCornersCutAsFarAsTheCutterReaches_data();
    void insideCornersCutAsFarAsTheCutterReaches();
    void oneWidthForEveryGap_data();
    void oneWidthForEveryGap();
    void refusalInTheUsersLanguage_data();
    void refusalInTheUsersLanguage();
};

void TestPcb2Gcode::gerbvLayers_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("layerSwitch");
    QTest::addColumn<QRectF>("board"); // mm: where feed moves may go

    QTest::newRow("eaglecad1 top-cop: inch by G70, OC8 macro") << "eaglecad1/top-cop.gbx" << "--front" << QRectF(0, 0, 101, 81);
    QTest::newRow("dan top: several blocks per line, modal D01") << "dan/top.gbx" << "--front" << QRectF(-1, 9, 82, 43);
    QTest::newRow("hellboard front: 1.7 MB of regions") << "hellboard/hellboard.front.gbr" << "--front" << QRectF(-1, -1, 104, 104);
    QTest::newRow("hellboard back") << "hellboard/hellboard.back.gbr" << "--back" << QRectF(-1, -1, 104, 104);
    QTest::newRow("protel top: arcs G03 with G75") << "protel-pnp/SE_SG_IF_V2.GTL" << "--front" << QRectF(-11, 0, 116, 162);
    QTest::newRow("protel bottom") << "protel-pnp/SE_SG_IF_V2.GBL" << "--back" << QRectF(-11, 0, 116, 162);
    QTest::newRow("hellboard drill: INCH,TZ") << "hellboard/hellboard.plated-drill.cnc" << "--drill" << QRectF(0, 0, 102, 102);
    QTest::newRow("ekf2 drill0: M72, no zeros given") << "ekf2/drill0.exc" << "--drill" << QRectF(0, 0, 225, 152);
    QTest::newRow("ekf2 drill1") << "ekf2/drill1.exc" << "--drill" << QRectF(0, 0, 225, 152);
    QTest::newRow("ekf2 drill20") << "ekf2/drill20.exc" << "--drill" << QRectF(0, 0, 225, 152);
    QTest::newRow("ekf2 drill30") << "ekf2/drill30.exc" << "--drill" << QRectF(0, 0, 225, 152);
    QTest::newRow("protel drill: INCH,LZ with FILE_FORMAT") << "protel-pnp/SE_SG_IF_V2.TXT" << "--drill" << QRectF(0, 0, 106, 106);
    QTest::newRow("orcad thruhole: tools in the body") << "orcad/thruhole.tap" << "--drill" << QRectF(0, 0, 30, 20);
    QTest::newRow("orcad top: deprecated %IC%") << "orcad/rs232_cm.top" << "--front" << QRectF(0, 1, 29, 16);
    QTest::newRow("jj: %SFA1.000B1.000%") << "jj/l1-1.grb" << "--front" << QRectF(119, 28, 67, 51);
    QTest::newRow("amacro-ref full-ex: inch macros rotated 30° and 60°") << "amacro-ref/full-ex.grb" << "--front" << QRectF(-1, 2, 13, 4);
    QTest::newRow("uwe: inch macro rotated 45°") << "uwe/example.gbr" << "--front" << QRectF(0, 0, 15, 15);
    QTest::newRow("nollezappare drill: M71 after the header, sizes before it") << "nollezappare/ThruHolePlated.ncd" << "--drill" << QRectF(0, 0, 100, 77);
    QTest::newRow("thermal bpB: thermal macros") << "thermal/bpB.GP1" << "--front" << QRectF(191, 137, 108, 163);
    QTest::newRow("thermal dsp") << "thermal/dsp.GP1" << "--front" << QRectF(0, -45, 166, 162);
    QTest::newRow("am-test: every macro primitive, moiré and thermal too") << "am-test/am-test.gbx" << "--front" << QRectF(-2, -2, 258, 258);
    QTest::newRow("protel outline: the edge's centre, text beside it") << "protel-pnp/SE_SG_IF_V2.GM1" << "--outline" << QRectF(-2, -2, 109, 109);
}

void TestPcb2Gcode::gerbvLayers()
{
    QFETCH(QString, file);
    QFETCH(QString, layerSwitch);
    QFETCH(QRectF, board);
    const StandinRun run = runStandin(QStringList{layerSwitch, testDataFile(kExamples + file)} + options(layerSwitch),
                                      outputName(layerSwitch));
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QVERIFY(run.wroteFile);
    const PcbProgramContract contract(run.program, kindOf(layerSwitch), board);
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
    // Most of the board is used: a unit misread would shrink or blow up the extent.
    QVERIFY2(contract.cutExtent().width() > board.width() / 3, qPrintable(QString::number(contract.cutExtent().width())));
}

void TestPcb2Gcode::gerbvDrillTools_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<QList<int>>("holes");

    QTest::newRow("hellboard, 0.028 in") << "hellboard/hellboard.plated-drill.cnc" << QStringList{"0.7112mm"} << QList<int>{360};
    QTest::newRow("orcad, tools in the body")
        << "orcad/thruhole.tap" << QStringList{"0.7112mm", "0.8636mm", "0.9906mm"} << QList<int>{9, 3, 1};
    QTest::newRow("nollezappare, millimetres by M71 after the sizes")
        << "nollezappare/ThruHolePlated.ncd" << QStringList{"0.864mm", "0.864mm", "1.092mm", "1.194mm", "1.524mm", "1.956mm"}
        << QList<int>{2, 66, 4, 12, 7, 3};
    QTest::newRow("ekf2 drill30, bits in order of first use")
        << "ekf2/drill30.exc" << QStringList{"0.1524mm", "0.3048mm"} << QList<int>{70, 3};
}

void TestPcb2Gcode::gerbvDrillTools()
{
    QFETCH(QString, file);
    QFETCH(QStringList, sizes);
    QFETCH(QList<int>, holes);
    const StandinRun run = runStandin(QStringList{QStringLiteral("--drill"), testDataFile(kExamples + file)} + kDrill,
                                      QStringLiteral("drill.ngc"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const PcbProgramContract contract(run.program, PcbProgramContract::Kind::Drill, QRectF(0, 0, 225, 152));
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
    QStringList gotSizes;
    QList<int> gotHoles;
    for (const PcbProgramContract::DrillBlock& block : contract.drillBlocks()) {
        gotSizes << block.size;
        gotHoles << block.holes;
    }
    QCOMPARE(gotSizes, sizes);
    QCOMPARE(gotHoles, holes);
}

void TestPcb2Gcode::refusedInput_data()
{
    QTest::addColumn<QString>("layerSwitch");
    QTest::addColumn<QString>("file");      // an example of the test data, or "-" for `text`
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("complaint"); // part of the message on standard error

    QTest::newRow("polarity example: broken aperture, clear polarity") << "--front" << "polarity/6_vbat.gbr" << QByteArray() << "line 175";
    QTest::newRow("protel DRL: binary") << "--drill" << "protel-pnp/SE_SG_IF_V2.DRL" << QByteArray() << "broken tool";
    QTest::newRow("only clear polarity: nothing left")
        << "--front" << "-" << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,1*%%LPC*%D10*X0Y0D03*M02*\n") << "no copper";
    QTest::newRow("scaled image")
        << "--front" << "-" << QByteArray("%FSLAX24Y24*%%MOMM*%%SFA2B2*%%ADD10C,1*%D10*X0Y0D03*M02*\n") << "%SFA2B2%";
    QTest::newRow("incremental coordinates")
        << "--front" << "-" << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,1*%G91*D10*X0Y0D03*M02*\n") << "incremental";
    QTest::newRow("step and repeat")
        << "--front" << "-" << QByteArray("%FSLAX24Y24*%%MOMM*%%SRX2Y2I5J5*%%ADD10C,1*%D10*X0Y0D03*M02*\n") << "step and repeat";
    QTest::newRow("macro of an unknown primitive flashed")
        << "--front" << "-" << QByteArray("%FSLAX24Y24*%%MOIN*%%AMX*8,0,0,0.09*%%ADD19X*%D19*X0Y0D03*M02*\n")
        << "macro primitive 8";
    QTest::newRow("nothing drawn") << "--front" << "-" << QByteArray("%FSLAX24Y24*%%MOMM*%M02*\n") << "no copper";
    QTest::newRow("board beyond 500 mm")
        << "--front" << "-" << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,1*%D10*X6000000Y0D03*M02*\n") << "500 mm";
    QTest::newRow("drill routing") << "--drill" << "-" << QByteArray("M48\nMETRIC\nT1C1.0\n%\nT1\nG00X10Y10\nM30\n") << "G00X10Y10";
    QTest::newRow("drill hole before a tool") << "--drill" << "-" << QByteArray("M48\nMETRIC\nT1C1.0\n%\nX10Y10\nM30\n") << "before any tool";
    QTest::newRow("drill size 1e300")
        << "--drill" << "-" << QByteArray("M48\nMETRIC\nT1C1e300\n%\nT1\nX1.0Y1.0\nM30\n") << "larger than any drill bit";
    QTest::newRow("outline layer with nothing drawn")
        << "--outline" << "-" << QByteArray("%FSLAX24Y24*%%MOMM*%M02*\n") << "no closed board edge";
    // A 20 mm square missing its left side, and a 5 mm mounting hole drawn as a circle inside.
    QTest::newRow("outline missing one side, a closed circle inside")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%G75*D10*X0Y0D02*X200000D01*Y200000D01*X0D01*"
                      "X125000Y100000D02*G03X125000Y100000I-25000J0D01*M02*\n")
        << "the board outline does not close: a line ends at 0.000, 20.000 mm and at 0.000, 0.000 mm";
    QTest::newRow("outline with a cut-out narrower than the cutter")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X200000D01*Y200000D01*X0D01*Y0D01*"
                      "X95000Y95000D02*X105000D01*Y105000D01*X95000D01*Y95000D01*M02*\n")
        << "the cutter does not fit in the cut-out between 9.500, 9.500 mm and 10.500, 10.500 mm";
    QTest::newRow("outline with a board too small for its tabs")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X200000D01*Y200000D01*X0D01*Y0D01*"
                      "X300000Y0D02*X330000D01*Y30000D01*X300000D01*Y0D01*M02*\n")
        << "the tabs take more than half of the outline between 30.000, 0.000 mm and 33.000, 3.000 mm";
    // A cut-out 10 x 10 mm in a 40 x 30 mm board, and a bar that crosses both their edges: the
    // cut-out lies wholly inside the board and the bar, so whether it is board cannot be told.
    QTest::newRow("outline with an edge that crosses a cut-out and the board around it")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X400000D01*Y300000D01*X0D01*Y0D01*"
                      "X100000Y100000D02*X200000D01*Y200000D01*X100000D01*Y100000D01*"
                      "X150000Y120000D02*X500000D01*Y180000D01*X150000D01*Y120000D01*M02*\n")
        << "the edges that cross at 20.000, 18.000 mm do not tell which side of them is board";
    QTest::newRow("outline of two boards 1 mm apart for a 2 mm cutter")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X200000D01*Y200000D01*X0D01*Y0D01*"
                      "X210000Y0D02*X410000D01*Y200000D01*X210000D01*Y0D01*M02*\n")
        << "edges come closer than the cutter's width between 20.001, -0.859 mm and 20.999, 20.859 mm";
    QTest::newRow("outline with an island 1 mm from its cut-out's edge")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X500000D01*Y300000D01*X0D01*Y0D01*"
                      "X100000Y50000D02*X400000D01*Y250000D01*X100000D01*Y50000D01*"
                      "X110000Y100000D02*X200000D01*Y200000D01*X110000D01*Y100000D01*M02*\n")
        << "edges come closer than the cutter's width between 10.001, 9.001 mm and 10.999, 20.999 mm";
    // Two 10 mm squares joined by a neck 1 mm wide.
    QTest::newRow("outline with a cut-out whose neck is narrower than the cutter")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X500000D01*Y300000D01*X0D01*Y0D01*"
                      "X100000Y100000D02*X200000D01*Y145000D01*X250000D01*Y100000D01*X350000D01*Y200000D01*"
                      "X250000D01*Y155000D01*X200000D01*Y200000D01*X100000D01*Y100000D01*M02*\n")
        << "the cutter does not fit in the cut-out between 10.000, 10.000 mm and 35.000, 20.000 mm";
    QTest::newRow("outline of one open line") << "--outline" << "-" << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X200000D01*M02*\n")
                                              << "does not close";
    // A 30 x 20 mm board with a notch 15 mm deep from its top edge at x = 10 mm, narrower than
    // the 2 mm cutter: the path round the board closes over it.
    const auto notched = [](int width) -> QByteArray {
        return "%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X300000D01*Y200000D01*X" + QByteArray::number(100000 + width)
               + "D01*Y50000D01*X100000D01*Y200000D01*X0D01*Y0D01*M02*\n";
    };
    QTest::newRow("outline with a notch 1 mm wide")
        << "--outline" << "-" << notched(10000)
        << "the cutter does not fit into the narrow gap between 10.000, 5.000 mm and 11.000, 19.992 mm: it would stay uncut";
    QTest::newRow("outline with a notch 1.9 mm wide")
        << "--outline" << "-" << notched(19000)
        << "the cutter does not fit into the narrow gap between 10.000, 5.000 mm and 11.900, 19.969 mm: it would stay uncut";
    // The one rule for a notch and a gap between two boards: narrower than the cutter, refused.
    QTest::newRow("outline with a notch 1.99 mm wide")
        << "--outline" << "-" << notched(19900)
        << "the cutter does not fit into the narrow gap between 10.000, 5.000 mm and 11.990, 19.900 mm: it would stay uncut";
    QTest::newRow("outline of two boards 1.99 mm apart")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X200000D01*Y200000D01*X0D01*Y0D01*"
                      "X219900Y0D02*X419900D01*Y200000D01*X219900D01*Y0D01*M02*\n")
        << "edges come closer than the cutter's width between 20.991, -0.047 mm and 20.999, 20.047 mm";
    // A notch 1 mm wide at the top edge and 0.8 mm at its bottom: its sides face each other.
    QTest::newRow("outline with a notch whose sides are a little out of parallel")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X300000D01*Y200000D01*X110000D01*X109000Y50000D01*"
                      "X101000D01*X100000Y200000D01*X0D01*Y0D01*M02*\n")
        << "the cutter does not fit into the narrow gap between 10.000, 5.000 mm and 11.000, 19.992 mm: it would stay uncut";
    // Two arms 10 mm wide and 15 mm long with a slot of 1.5 mm between them.
    QTest::newRow("outline with a slot between two arms narrower than the cutter")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X215000D01*Y250000D01*X115000D01*Y100000D01*"
                      "X100000D01*Y250000D01*X0D01*Y0D01*M02*\n")
        << "the cutter does not fit into the narrow gap between 10.000, 10.000 mm and 11.500, 24.988 mm: it would stay uncut";
    // A 10 mm square cut-out with a finger 1 mm wide and 5 mm long to its right.
    QTest::newRow("outline with a cut-out whose end is narrower than the cutter")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X400000D01*Y200000D01*X0D01*Y0D01*"
                      "X100000Y50000D02*X200000D01*Y95000D01*X250000D01*Y105000D01*X200000D01*Y150000D01*X100000D01*"
                      "Y50000D01*M02*\n")
        << "the cutter does not fit into the narrow gap between 20.008, 9.500 mm and 25.000, 10.500 mm: it would stay uncut";
    // A V 20 mm deep and 2.8 mm wide at the top edge: sides 8° apart, facing each other rather
    // than a corner.
    QTest::newRow("outline with a slit sharper than 10°")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X400000D01*Y300000D01*X214000D01*X200000Y100000D01*"
                      "X186000Y300000D01*X0D01*Y0D01*M02*\n")
        << "the cutter does not fit into the narrow gap between 19.013, 10.067 mm and 20.989, 24.137 mm: it would stay uncut";
    // V notch and triangular cut-out of 10°, 20 and 15 mm long: the same slit in both.
    QTest::newRow("outline with a V notch of 10°")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X400000D01*Y300000D01*X217498D01*X200000Y100000D01*"
                      "X182502Y300000D01*X0D01*Y0D01*M02*\n")
        << "the cutter does not fit into the narrow gap between 19.016, 10.052 mm and 20.986, 21.275 mm: it would stay uncut";
    QTest::newRow("outline with a triangular cut-out of 10°")
        << "--outline" << "-"
        << QByteArray("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X400000D01*Y300000D01*X0D01*Y0D01*"
                      "X100000Y150000D02*X250000Y136877D01*Y163123D01*X100000Y150000D01*M02*\n")
        << "the cutter does not fit into the narrow gap between 10.052, 14.014 mm and 21.275, 15.984 mm: it would stay uncut";
    // A cut-out 15 mm long whose sides open 9° from 0.5 to 2.861 mm wide, in a 40 x 30 mm board:
    // convex, yet its narrow 9.5 mm are a gap the cutter does not reach, as in the same slot
    // ending in a 4 mm chamber.
    const QByteArray framed = "%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X400000D01*Y300000D01*X0D01*Y0D01*";
    QTest::newRow("outline with a tapered slot narrower than the cutter at one end")
        << "--outline" << "-" << framed + "X100000Y147500D02*X250000Y135695D01*Y164305D01*X100000Y152500D01*Y147500D01*M02*\n"
        << "the cutter does not fit into the narrow gap between 10.000, 14.012 mm and 19.378, 15.986 mm: it would stay uncut";
    QTest::newRow("outline with the tapered slot ending in a chamber")
        << "--outline" << "-"
        << framed + "X100000Y147500D02*X250000Y135695D01*Y130000D01*X290000D01*Y170000D01*X250000D01*Y164305D01*"
                    "X100000Y152500D01*Y147500D01*M02*\n"
        << "the cutter does not fit into the narrow gap between 10.000, 14.012 mm and 19.378, 15.986 mm: it would stay uncut";
    // Lines that close an area only together with a board's edge: which side is board is open.
    const QByteArray board = "%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X300000D01*Y200000D01*X0D01*Y0D01*";
    QTest::newRow("outline with a line from the board's edge into it and back")
        << "--outline" << "-" << board + "X100000Y200000D02*Y150000D01*X200000D01*Y200000D01*M02*\n"
        << "a line closes off the area between 10.000, 15.000 mm and 20.000, 20.000 mm only together with another edge: "
           "whether it is board cannot be told";
    QTest::newRow("outline with a line across the board")
        << "--outline" << "-" << board + "X100000Y-10000D02*Y210000D01*M02*\n"
        << "a line closes off the area between 0.000, 0.000 mm and 10.000, 20.000 mm only together with another edge: "
           "whether it is board cannot be told";
    QTest::newRow("outline with a line from the board's edge round an area outside it and back")
        << "--outline" << "-" << board + "X100000Y200000D02*Y250000D01*X200000D01*Y200000D01*M02*\n"
        << "a line closes off the area between 10.000, 20.000 mm and 20.000, 25.000 mm only together with another edge: "
           "whether it is board cannot be told";
}

void TestPcb2Gcode::refusedInput()
{
    QFETCH(QString, layerSwitch);
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(QString, complaint);
    const StandinRun run = runStandin(QStringList{layerSwitch, rowInput(file, text)} + options(layerSwitch), outputName(layerSwitch));
    QVERIFY(run.exitCode > 0);
    QVERIFY(!run.wroteFile);
    QVERIFY2(run.errors.contains(complaint), qPrintable(run.errors));
}

void TestPcb2Gcode::refusedArguments_data()
{
    QTest::addColumn<QStringList>("arguments"); // "IN" stands for a readable copper layer
    QTest::addColumn<QString>("complaint");

    const QStringList front{QStringLiteral("--front"), QStringLiteral("IN")};
    QStringList zeroSafe = kCopper;
    zeroSafe[3] = QStringLiteral("0.00");
    QStringList zeroFeed = kCopper;
    zeroFeed[11] = QStringLiteral("0.00");
    QStringList word = kCopper;
    word[7] = QStringLiteral("deep");
    QTest::newRow("unknown option") << front + kCopper + QStringList{"--spindle-speed", "1"} << "spindle-speed";
    QTest::newRow("no layer switch") << kCopper << "exactly one";
    QTest::newRow("two layer switches") << front + QStringList{"--back", "IN"} + kCopper << "exactly one";
    QTest::newRow("value missing at the end") << front + kCopper + QStringList{"--zchange"} << "zchange";
    QTest::newRow("option missing") << front + kCopper.mid(0, 17) << "mill-speed";
    QTest::newRow("not a number") << front + word << "deep";
    QTest::newRow("travel at the board's surface") << front + zeroSafe << "zsafe";
    QTest::newRow("no feed") << front + zeroFeed << "mill-feed";
    QTest::newRow("input missing") << QStringList{"--front", "missing.b"} + kCopper << "missing.b";
}

void TestPcb2Gcode::refusedArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, complaint);
    writeFile(QStringLiteral("copper.b"), "%FSLAX24Y24*%%MOMM*%%ADD10C,1*%D10*X0Y0D03*M02*\n");
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^IN$")), QStringLiteral("copper.b"));
    const StandinRun run = runStandin(arguments, QStringLiteral("front.ngc"));
    QVERIFY(run.exitCode > 0);
    QVERIFY(!run.wroteFile);
    QVERIFY2(run.errors.contains(complaint), qPrintable(run.errors));
}

void TestPcb2Gcode::failureKeepsTheOldOutput()
{
    // The program writes beside the output and renames: a failed run leaves what was there.
    writeFile(QStringLiteral("front.ngc"), "earlier program\n");
    writeFile(QStringLiteral("broken.b"), "%FSLAX24Y24*%%MOMM*%%ADD10C,1*%D10*X0Y0D07*M02*\n");
    QProcess process;
    process.start(QStringLiteral(PCB2GCODE_PROGRAM), QStringList{QStringLiteral("--front"), QStringLiteral("broken.b")} + kCopper);
    QVERIFY(process.waitForFinished(kRunTimeoutMs));
    QCOMPARE(process.exitCode(), 1);
    QFile file(QStringLiteral("front.ngc"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier program\n"));
    QCOMPARE(QDir::current().entryList({QStringLiteral("front.ngc*")}, QDir::Files), QStringList{"front.ngc"});
}

void TestPcb2Gcode::copperContoursAndHeader()
{
    // One 2 × 2 mm pad at (10, 10); no extra pass.
    writeFile(QStringLiteral("pad.b"), "%FSLAX24Y24*%%MOMM*%%ADD10R,2X2*%D10*X100000Y100000D03*M02*\n");
    const StandinRun run = runCopper(QStringLiteral("--front"), QStringLiteral("pad.b"), 0);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QStringList lines = run.program.split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(0, 17), (QStringList{
        "( front copper: isolation milling )",
        "( 1 rings, the first 0.1 off the copper )",
        "( input pad.b )",
        "G21 ( millimetres )",
        "G90 ( absolute coordinates )",
        "G94 ( feed per minute )",
        "G00 Z30",
        "S12000",
        "M3",
        "G04 P1 ( spindle run-up )",
        "( 1 contours )",
        "G04 P0 ( dwell for no time )",
        "G00 Z5",
        lines.at(13),
        "F150",
        "G01 Z-0.1",
        "F300",
    }));
    QVERIFY(lines.at(13).startsWith(QLatin1String("G00 X")));
    QCOMPARE(lines.mid(lines.size() - 4), (QStringList{"G00 Z30", "M5", "M2", ""}));
    const PcbProgramContract contract(run.program, PcbProgramContract::Kind::Copper, QRectF(0, 0, 20, 20));
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
    QCOMPARE(contract.contours(), 1);
    // The pad's edge 0.1 mm further out, corners rounded.
    const QRectF box = contract.cutExtent();
    QVERIFY(qAbs(box.left() - 8.9) < 0.001 && qAbs(box.right() - 11.1) < 0.001);
    QVERIFY(qAbs(box.top() - 8.9) < 0.001 && qAbs(box.bottom() - 11.1) < 0.001);
    QVERIFY(contract.cutPaths().first().size() > 8);
}

void TestPcb2Gcode::extraPassesAddRings()
{
    // Two extra passes: rings at 0.1, then 0.8 tool widths (0.16 mm) apart: 0.26 and 0.42.
    writeFile(QStringLiteral("pad.b"), "%FSLAX24Y24*%%MOMM*%%ADD10C,2*%D10*X100000Y100000D03*M02*\n");
    const StandinRun run = runCopper(QStringLiteral("--front"), QStringLiteral("pad.b"), 2);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const PcbProgramContract contract(run.program, PcbProgramContract::Kind::Copper, QRectF(0, 0, 20, 20));
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
    QCOMPARE(contract.contours(), 3);
    const QVector<double> radii{1.1, 1.26, 1.42};
    for (int i = 0; i < 3; ++i) {
        const QRectF ring = PcbProgramContract::boxOf(contract.cutPaths().at(i));
        QVERIFY2(qAbs(ring.width() / 2 - radii.at(i)) < 0.01, qPrintable(QString::number(ring.width())));
        QVERIFY(qAbs(ring.center().x() - 10) < 0.01 && qAbs(ring.center().y() - 10) < 0.01);
    }
}

void TestPcb2Gcode::backLayerMirroredAboutItsMiddle()
{
    // A 2 mm pad at x 10 and a 4 mm pad at x 30: copper from 9 to 32, middle 20.5.
    writeFile(QStringLiteral("pads.b"), "%FSLAX24Y24*%%MOMM*%%ADD10R,2X2*%%ADD11R,4X4*%"
                                        "D10*X100000Y100000D03*D11*X300000Y100000D03*M02*\n");
    const StandinRun run = runCopper(QStringLiteral("--back"), QStringLiteral("pads.b"), 0);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const PcbProgramContract contract(run.program, PcbProgramContract::Kind::Copper, QRectF(0, 0, 40, 20));
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
    QCOMPARE(contract.contours(), 2);
    QMap<int, double> centreBySize; // contour width (0.1 mm steps) → centre x
    for (const QVector<QPointF>& path : contract.cutPaths())
        centreBySize.insert(qRound(PcbProgramContract::boxOf(path).width() * 10), PcbProgramContract::boxOf(path).center().x());
    QCOMPARE(centreBySize.keys(), (QList<int>{22, 42}));
    QVERIFY2(qAbs(centreBySize.value(22) - 31) < 0.001, qPrintable(QString::number(centreBySize.value(22))));
    QVERIFY2(qAbs(centreBySize.value(42) - 11) < 0.001, qPrintable(QString::number(centreBySize.value(42))));
}

void TestPcb2Gcode::drillProgram_data()
{
    QTest::addColumn<QByteArray>("drill");
    QTest::addColumn<QStringList>("program"); // after the input line and the modes

    const QStringList change{"G00 Z30", "M5", "", "M6 (Tool change.)", "M0 (Temporary machine stop.)", "M3", "G04 P1 ( spindle run-up )", "G00 Z5"};
    const auto changeTo = [&change](const QString& size) {
        QStringList lines = change;
        lines[2] = QStringLiteral("(MSG, Change tool bit to drill size ") + size + QStringLiteral("mm)");
        return lines;
    };
    const auto hole = [](const QString& at) { return QStringList{"G0 " + at, "G1 Z-2.1 F300", "G0 Z5"}; };
    const QStringList end{"G00 Z30", "M5", "M2", ""};
    // Metric with points, a tool defined in the body, Y kept from the hole before; nearest first
    // from the origin.
    QTest::newRow("bits in order of first use, holes nearest first")
        << QByteArray("M48\nMETRIC,TZ\nT1C0.8\nT2C1.0\n%\nT2\nX20.0Y5.0\nT1\nX10.0Y5.0\nX2.0\nT3C3.2\nX30.0Y30.0\nM30\n")
        << QStringList{"( drill: 4 holes with 3 bits )"} + changeTo("1") + hole("X20 Y5") + changeTo("0.8") + hole("X2 Y5")
               + hole("X10 Y5") + changeTo("3.2") + hole("X30 Y30") + end;
    // A 1 mm slot for a 0.8 mm bit: holes a quarter of the bit (0.2 mm) apart from end to end.
    QTest::newRow("slot as a row of overlapping holes")
        << QByteArray("M48\nMETRIC\nT1C0.8\n%\nT1\nX10.0Y5.0G85X11.0Y5.0\nX20.0Y5.0\nM30\n")
        << QStringList{"( drill: 7 holes with 1 bits, 1 slots as rows of holes )"} + changeTo("0.8") + hole("X10 Y5")
               + hole("X10.2 Y5") + hole("X10.4 Y5") + hole("X10.6 Y5") + hole("X10.8 Y5") + hole("X11 Y5") + hole("X20 Y5") + end;
}

void TestPcb2Gcode::drillProgram()
{
    QFETCH(QByteArray, drill);
    QFETCH(QStringList, program);
    const StandinRun run = runLayerText(QStringLiteral("--drill"), drill);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QStringList lines = run.program.split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(1, 5), (QStringList{"( input layer.b )", "G21 ( millimetres )", "G90 ( absolute coordinates )",
                                           "G94 ( feed per minute )", "S12000"}));
    lines.erase(lines.begin() + 1, lines.begin() + 6);
    QCOMPARE(lines, program);
}

void TestPcb2Gcode::clearPolarityInCopper()
{
    // A 10 mm square pour with a 2 mm square cleared in its middle: one ring 0.1 mm outside the
    // pour and one 0.1 mm inside the clearance.
    writeFile(QStringLiteral("pour.b"), "%FSLAX24Y24*%%MOMM*%G36*X0Y0D02*X100000D01*Y100000D01*X0D01*Y0D01*G37*"
                                        "%LPC*%%ADD10R,2X2*%D10*X50000Y50000D03*M02*\n");
    const StandinRun run = runCopper(QStringLiteral("--front"), QStringLiteral("pour.b"), 0);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const PcbProgramContract contract(run.program, PcbProgramContract::Kind::Copper, QRectF(-1, -1, 12, 12));
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
    QCOMPARE(contract.contours(), 2);
    QList<QRectF> boxes;
    for (const QVector<QPointF>& path : contract.cutPaths())
        boxes << PcbProgramContract::boxOf(path);
    std::sort(boxes.begin(), boxes.end(), [](const QRectF& a, const QRectF& b) { return a.width() < b.width(); });
    const QList<QRectF> expected{QRectF(4.1, 4.1, 1.8, 1.8), QRectF(-0.1, -0.1, 10.2, 10.2)};
    for (int i = 0; i < 2; ++i)
        QVERIFY2(qAbs(boxes[i].left() - expected[i].left()) < 0.001 && qAbs(boxes[i].right() - expected[i].right()) < 0.001
                     && qAbs(boxes[i].top() - expected[i].top()) < 0.001 && qAbs(boxes[i].bottom() - expected[i].bottom()) < 0.001,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(boxes[i].left()).arg(boxes[i].top()).arg(boxes[i].right()).arg(boxes[i].bottom())));
}

void TestPcb2Gcode::pourWithManyClearances()
{
    // One ring around the pour, one inside each clearance and one around each pad in it.
    writeFile(QStringLiteral("pour.b"), pourWithPads());
    const StandinRun run = runCopper(QStringLiteral("--front"), QStringLiteral("pour.b"), 0);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const PcbProgramContract contract(run.program, PcbProgramContract::Kind::Copper, QRectF(-1, -1, 62, 62));
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
    QCOMPARE(contract.contours(), 801);
    QMap<int, int> contoursByWidth; // width in 0.1 mm steps → contours
    for (const QVector<QPointF>& path : contract.cutPaths())
        ++contoursByWidth[qRound(PcbProgramContract::boxOf(path).width() * 10)];
    QCOMPARE(contoursByWidth, (QMap<int, int>{{7, 400}, {8, 400}, {602, 1}}));
}

void TestPcb2Gcode::outlinePassesAndTabs()
{
    // A 20 × 20 mm square drawn with a 0.1 mm pen; a 2 mm cutter outside it.
    writeFile(QStringLiteral("edge.b"), "%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X200000D01*Y200000D01*X0D01*Y0D01*M02*\n");
    const StandinRun run = runStandin(QStringList{QStringLiteral("--outline"), QStringLiteral("edge.b")} + kOutline,
                                      QStringLiteral("outline.ngc"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const PcbProgramContract contract(run.program, PcbProgramContract::Kind::Outline, QRectF(-1.1, -1.1, 22.2, 22.2));
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
    QCOMPARE(contract.passDepths(), (QVector<double>{-0.5, -1, -1.5, -1.6}));
    // The first pass stays above the tabs' height of -0.9.
    QCOMPARE(contract.tabsPerPass(), (QVector<int>{0, 4, 4, 4}));
    // Each tab: 0.7 mm of board plus the cutter's 2 mm.
    QCOMPARE(contract.tabLengths().size(), 12);
    for (const double length : contract.tabLengths())
        QVERIFY2(qAbs(length - 2.7) < 0.001, qPrintable(QString::number(length)));
    // The square's edge is the middle of the line, plus the cutter's radius.
    const QRectF box = contract.cutExtent();
    QVERIFY(qAbs(box.left() + 1) < 0.001 && qAbs(box.right() - 21) < 0.001);
    QVERIFY(qAbs(box.top() + 1) < 0.001 && qAbs(box.bottom() - 21) < 0.001);
}

void TestPcb2Gcode::outlineEdgeIsTheLinesMiddle_data()
{
    QTest::addColumn<QByteArray>("gerber");
    QTest::addColumn<QRectF>("cut"); // mm: the box of the cutter's path, 2 mm cutter

    const QByteArray mm = "%FSLAX24Y24*%%MOMM*%";
    QTest::newRow("20 mm square, 0.5 mm pen")
        << mm + "%ADD10C,0.5*%D10*X0Y0D02*X200000D01*Y200000D01*X0D01*Y0D01*M02*" << QRectF(-1, -1, 22, 22);
    QTest::newRow("square pen")
        << mm + "%ADD10R,0.3X0.3*%D10*X0Y0D02*X200000D01*Y200000D01*X0D01*Y0D01*M02*" << QRectF(-1, -1, 22, 22);
    QTest::newRow("board as a region") << mm + "G36*X0Y0D02*X200000D01*Y200000D01*X0D01*Y0D01*G37*M02*" << QRectF(-1, -1, 22, 22);
    QTest::newRow("separate lines, any order and direction")
        << mm + "%ADD10C,0.2*%D10*X300000Y0D02*X300000Y200000D01*X0Y0D02*X300000Y0D01*"
                "X300000Y200000D02*X0Y200000D01*X0Y0D02*X0Y200000D01*M02*" << QRectF(-1, -1, 32, 22);
    QTest::newRow("text and a mounting hole inside, a title above")
        << mm + "%ADD10C,0.2*%G75*D10*X0Y0D02*X200000D01*Y200000D01*X0D01*Y0D01*"
                "X125000Y100000D02*G03X125000Y100000I-25000J0D01*G01X20000Y20000D02*X60000Y60000D01*"
                "X0Y230000D02*X150000Y230000D01*M02*" << QRectF(-1, -1, 22, 22);
}

void TestPcb2Gcode::outlineEdgeIsTheLinesMiddle()
{
    QFETCH(QByteArray, gerber);
    QFETCH(QRectF, cut);
    const StandinRun run = runLayerText(QStringLiteral("--outline"), gerber);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const PcbProgramContract contract(run.program, PcbProgramContract::Kind::Outline, cut.adjusted(-0.01, -0.01, 0.01, 0.01));
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
    const QRectF box = contract.cutExtent();
    QVERIFY2(qAbs(box.left() - cut.left()) < 0.001 && qAbs(box.right() - cut.right()) < 0.001 && qAbs(box.top() - cut.top()) < 0.001
                 && qAbs(box.bottom() - cut.bottom()) < 0.001,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom())));
}

void TestPcb2Gcode::outlineCutsEveryLoop_data()
{
    QTest::addColumn<QByteArray>("gerber");
    // µm (the curves of the path operations are made straight finely enough only at that scale):
    // what is left of the blank as the edges enclose it
    QTest::addColumn<QPainterPath>("board");
    QTest::addColumn<QList<QRectF>>("loops"); // mm: the cutter's path round each loop, in the order cut
    QTest::addColumn<QList<int>>("tabs");     // in the deepest pass of each loop
    QTest::addColumn<QList<QPointF>>("swept");  // mm: places off the board that the cutter's edge must pass over

    const QByteArray mm = "%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%G75*D10*";
    const QByteArray board = "X0Y0D02*X500000D01*Y300000D01*X0D01*Y0D01*";
    const auto rect = [](double x, double y, double w, double h) {
        QPainterPath path;
        path.addRect(x * kMicrometres, y * kMicrometres, w * kMicrometres, h * kMicrometres);
        return path;
    };
    const auto circle = [](double x, double y, double r) {
        QPainterPath path;
        path.addEllipse(QPointF(x, y) * kMicrometres, r * kMicrometres, r * kMicrometres);
        return path;
    };
    // A 2 mm cutter: inside a cut-out, 1 mm in from its edge; round a board, 1 mm out.
    QTest::newRow("50 x 30 mm board with a 10 mm hole")
        << mm + board + "X300000Y150000D02*G03X300000Y150000I-50000J0D01*M02*" << rect(0, 0, 50, 30).subtracted(circle(25, 15, 5))
        << QList<QRectF>{QRectF(21, 11, 8, 8), QRectF(-1, -1, 52, 32)} << QList<int>{0, 4} << QList<QPointF>();
    QTest::newRow("board with two holes, the one nearer the origin first")
        << mm + board + "X430000Y150000D02*G03X430000Y150000I-30000J0D01*X130000Y150000D02*G03X130000Y150000I-30000J0D01*M02*"
        << rect(0, 0, 50, 30).subtracted(circle(10, 15, 3)).subtracted(circle(40, 15, 3))
        << QList<QRectF>{QRectF(8, 13, 4, 4), QRectF(38, 13, 4, 4), QRectF(-1, -1, 52, 32)} << QList<int>{0, 0, 4} << QList<QPointF>();
    // Drawn: board A, B's hole, board B, A's hole.
    QTest::newRow("panel of two boards: each board's hole before it")
        << mm + "X0Y0D02*X200000D01*Y200000D01*X0D01*Y0D01*X430000Y100000D02*G03X430000Y100000I-30000J0D01*"
                "G01X300000Y0D02*X500000D01*Y200000D01*X300000D01*Y0D01*X130000Y100000D02*G03X130000Y100000I-30000J0D01*M02*"
        << rect(0, 0, 20, 20).subtracted(circle(10, 10, 3)).united(rect(30, 0, 20, 20).subtracted(circle(40, 10, 3)))
        << QList<QRectF>{QRectF(8, 8, 4, 4), QRectF(-1, -1, 22, 22), QRectF(38, 8, 4, 4), QRectF(29, -1, 22, 22)}
        << QList<int>{0, 4, 0, 4} << QList<QPointF>();
    QTest::newRow("island inside a cut-out: island, cut-out, board")
        << mm + board + "X100000Y50000D02*X400000D01*Y250000D01*X100000D01*Y50000D01*"
                        "X200000Y100000D02*X300000D01*Y200000D01*X200000D01*Y100000D01*M02*"
        << rect(0, 0, 50, 30).subtracted(rect(10, 5, 30, 20)).united(rect(20, 10, 10, 10))
        << QList<QRectF>{QRectF(19, 9, 12, 12), QRectF(11, 6, 28, 18), QRectF(-1, -1, 52, 32)} << QList<int>{4, 0, 4} << QList<QPointF>();
    // One line that crosses itself at 20, 20: a lobe of 15 x 15 mm to the lower left, one of
    // 15 x 10 mm to the upper right, run round in opposite senses.
    const QByteArray figureEight = "X200000Y200000D02*X350000D01*Y300000D01*X200000D01*Y50000D01*X50000D01*Y200000D01*X200000D01*";
    QTest::newRow("figure eight inside a board: each lobe a cut-out")
        << mm + "X0Y0D02*X500000D01*Y350000D01*X0D01*Y0D01*" + figureEight + "M02*"
        << rect(0, 0, 50, 35).subtracted(rect(5, 5, 15, 15)).subtracted(rect(20, 20, 15, 10))
        << QList<QRectF>{QRectF(6, 6, 13, 13), QRectF(21, 21, 13, 8), QRectF(-1, -1, 52, 37)} << QList<int>{0, 0, 4} << QList<QPointF>();
    QTest::newRow("figure eight alone: two boards touching where it crosses, cut round as one")
        << mm + figureEight + "M02*" << rect(5, 5, 15, 15).united(rect(20, 20, 15, 10))
        << QList<QRectF>{QRectF(4, 4, 32, 27)} << QList<int>{4} << QList<QPointF>();
    const QByteArray overlapping = "X0Y0D02*X300000D01*Y200000D01*X0D01*Y0D01*X150000Y100000D02*X450000D01*Y300000D01*X150000D01*Y100000D01*";
    QTest::newRow("two overlapping boards: one path round both")
        << mm + overlapping + "M02*" << rect(0, 0, 30, 20).united(rect(15, 10, 30, 20))
        << QList<QRectF>{QRectF(-1, -1, 47, 32)} << QList<int>{4} << QList<QPointF>();
    QTest::newRow("overlapping boards with a hole where they overlap")
        << mm + overlapping + "X245000Y150000D02*G03X245000Y150000I-20000J0D01*M02*"
        << rect(0, 0, 30, 20).united(rect(15, 10, 30, 20)).subtracted(circle(22.5, 15, 2))
        << QList<QRectF>{QRectF(21.5, 14, 2, 2), QRectF(-1, -1, 47, 32)} << QList<int>{0, 4} << QList<QPointF>();
    const QByteArray square = "X0Y0D02*X200000D01*Y200000D01*X0D01*Y0D01*";
    QTest::newRow("board and hole each drawn twice, the hole once each way: each cut once")
        << mm + square + "X130000Y100000D02*G03X130000Y100000I-30000J0D01*" + square
               + "X130000Y100000D02*G02X130000Y100000I-30000J0D01*M02*"
        << rect(0, 0, 20, 20).subtracted(circle(10, 10, 3)) << QList<QRectF>{QRectF(8, 8, 4, 4), QRectF(-1, -1, 22, 22)}
        << QList<int>{0, 4} << QList<QPointF>();
    QTest::newRow("board drawn as lines and as a region: cut once")
        << mm + square + "G36*X0Y0D02*X200000D01*Y200000D01*X0D01*Y0D01*G37*M02*" << rect(0, 0, 20, 20)
        << QList<QRectF>{QRectF(-1, -1, 22, 22)} << QList<int>{4} << QList<QPointF>();
    QTest::newRow("panel of two boards sharing an edge: cut round as one")
        << mm + square + "X200000Y0D02*X400000D01*Y200000D01*X200000D01*Y0D01*M02*" << rect(0, 0, 40, 20)
        << QList<QRectF>{QRectF(-1, -1, 42, 22)} << QList<int>{4} << QList<QPointF>();
    QTest::newRow("panel of two boards touching at a corner: cut round as one")
        << mm + square + "X200000Y200000D02*X400000D01*Y400000D01*X200000D01*Y200000D01*M02*"
        << rect(0, 0, 20, 20).united(rect(20, 20, 20, 20)) << QList<QRectF>{QRectF(-1, -1, 42, 42)} << QList<int>{4} << QList<QPointF>();
    // The cutter's centre goes down the middle of the notch to a radius above its bottom.
    QTest::newRow("notch a little wider than the cutter: the path goes down into it")
        << mm + "X0Y0D02*X300000D01*Y200000D01*X121000D01*Y50000D01*X100000D01*Y200000D01*X0D01*Y0D01*M02*"
        << rect(0, 0, 30, 20).subtracted(rect(10, 5, 2.1, 16)) << QList<QRectF>{QRectF(-1, -1, 32, 22)} << QList<int>{4}
        << QList<QPointF>{QPointF(11.05, 5.05), QPointF(10.05, 12)};
    // A gap exactly as wide as the cutter takes it, in a notch as between two boards, and so does
    // one narrower by half the 0.001 mm that a gap may lack.
    for (const auto& [width, name] : {std::pair<double, const char*>{2, "exactly as wide as"}, {1.9995, "0.0005 mm narrower than"}}) {
        const QByteArray right = QByteArray::number(qRound((20 + width) * 10000));
        QTest::addRow("notch %s the cutter: the path goes down into it", name)
            << mm + "X0Y0D02*X300000D01*Y200000D01*X" + QByteArray::number(qRound((10 + width) * 10000))
                   + "D01*Y50000D01*X100000D01*Y200000D01*X0D01*Y0D01*M02*"
            << rect(0, 0, 30, 20).subtracted(rect(10, 5, width, 16)) << QList<QRectF>{QRectF(-1, -1, 32, 22)} << QList<int>{4}
            << QList<QPointF>{QPointF(11, 5.05), QPointF(10.05, 6.5), QPointF(11.95, 12)};
        QTest::addRow("two boards a gap %s the cutter apart: the path round each", name)
            << mm + square + "X" + right + "Y0D02*X" + QByteArray::number(qRound((40 + width) * 10000)) + "D01*Y200000D01*X" + right
                   + "D01*Y0D01*M02*"
            << rect(0, 0, 20, 20).united(rect(20 + width, 0, 20, 20)) << QList<QRectF>{QRectF(-1, -1, 22, 22), QRectF(21, -1, 22, 22)}
            << QList<int>{4, 4} << QList<QPointF>{QPointF(20.05, 10), QPointF(21.95, 10)};
    }
    // One line that crosses itself at 10, 10 and so encloses a 20 x 15 mm lobe inside the board.
    QTest::newRow("open line crossing itself inside the board: its lobe a cut-out")
        << mm + "X0Y0D02*X500000D01*Y350000D01*X0D01*Y0D01*X50000Y100000D02*X300000D01*Y250000D01*X100000D01*Y50000D01*M02*"
        << rect(0, 0, 50, 35).subtracted(rect(10, 10, 20, 15)) << QList<QRectF>{QRectF(11, 11, 18, 13), QRectF(-1, -1, 52, 37)}
        << QList<int>{0, 4} << QList<QPointF>{QPointF(20, 10.05), QPointF(29.95, 17)};
    QTest::newRow("board drawn as four lines that run past its corners: the square they enclose")
        << mm + "X-10000Y0D02*X210000D01*X200000Y-10000D02*Y210000D01*X210000Y200000D02*X-10000D01*X0Y210000D02*Y-10000D01*M02*"
        << rect(0, 0, 20, 20) << QList<QRectF>{QRectF(-1, -1, 22, 22)} << QList<int>{4} << QList<QPointF>();
    // A "P" 2 mm high: the cutter fits in nothing it encloses; one 10 mm high: it does.
    const QByteArray wide = "X0Y0D02*X300000D01*Y200000D01*X0D01*Y0D01*";
    QTest::newRow("small letter beside the board: lettering, left")
        << mm + wide + "X400000Y0D02*Y20000D01*X410000D01*Y10000D01*X400000D01*M02*" << rect(0, 0, 30, 20)
        << QList<QRectF>{QRectF(-1, -1, 32, 22)} << QList<int>{4} << QList<QPointF>();
    QTest::newRow("large letter beside the board: what it encloses a board of its own")
        << mm + wide + "X400000Y0D02*Y100000D01*X450000D01*Y50000D01*X400000D01*M02*" << rect(0, 0, 30, 20).united(rect(40, 5, 5, 5))
        << QList<QRectF>{QRectF(-1, -1, 32, 22), QRectF(39, 4, 7, 7)} << QList<int>{4, 4} << QList<QPointF>();
}

void TestPcb2Gcode::outlineCutsEveryLoop()
{
    QFETCH(QByteArray, gerber);
    QFETCH(QPainterPath, board);
    QFETCH(QList<QRectF>, loops);
    QFETCH(QList<int>, tabs);
    QFETCH(QList<QPointF>, swept);
    const StandinRun run = runLayerText(QStringLiteral("--outline"), gerber);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QRectF reach;
    for (const QRectF& loop : loops)
        reach |= loop;
    const PcbProgramContract contract(run.program, PcbProgramContract::Kind::Outline, reach.adjusted(-0.01, -0.01, 0.01, 0.01));
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
    const QVector<PcbProgramContract::OutlineLoop> cut = contract.outlineLoops();
    QCOMPARE(cut.size(), loops.size());
    for (int i = 0; i < cut.size(); ++i) {
        const QRectF& box = cut.at(i).box;
        const QRectF& want = loops.at(i);
        QVERIFY2(qAbs(box.left() - want.left()) < 0.01 && qAbs(box.right() - want.right()) < 0.01
                     && qAbs(box.top() - want.top()) < 0.01 && qAbs(box.bottom() - want.bottom()) < 0.01,
                 qPrintable(QStringLiteral("loop %1: %2 %3 %4 %5").arg(i).arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom())));
        // Every loop goes down to the full depth of -1.6 in 0.5 mm steps.
        QCOMPARE(cut.at(i).passes, 4);
        QCOMPARE(cut.at(i).tabs, tabs.at(i));
    }
    // The cutter's edge keeps out of the board everywhere: its centre stays a radius away, less
    // the 0.01 mm its round corners may cut across and the half of the 0.001 mm a gap may lack.
    for (const QVector<QPointF>& path : contract.cutPaths()) {
        const double kept = clearance(path, board);
        QVERIFY2(kept > 1 - kChordAndFit, qPrintable(QStringLiteral("a path comes within %1 mm of the board").arg(kept)));
    }
    // What must be cut is within the cutter's radius of a path.
    for (const QPointF& place : swept) {
        double nearest = std::numeric_limits<double>::max();
        for (const QVector<QPointF>& path : contract.cutPaths())
            for (int i = 0; i < path.size(); ++i)
                nearest = std::min(nearest, distanceToSegment(place, QLineF(path.at(i), path.at((i + 1) % path.size()))));
        QVERIFY2(nearest <= 1.001, qPrintable(QStringLiteral("the cutter passes %1 mm from %2, %3").arg(nearest).arg(place.x()).arg(place.y())));
    }
}

void TestPcb2Gcode::letteringLeftWhateverTheCutter_data()
{
    QTest::addColumn<QString>("file");     // an example of the test data, or "-" for `text`
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("cutter");   // diameter, mm
    QTest::addColumn<QRectF>("loop");      // mm: the cutter's path round the board, the one loop cut

    // An "e" and an "a" 1.2 mm high, drawn as the protel outline draws its title (each one line
    // that ends on itself), inside a 30 x 20 mm board and above it. A 0.2 mm cutter fits inside
    // either letter, but a board that small could not hold its tabs.
    const auto letters = [](int x, int y) {
        QByteArray text;
        for (const QVector<QPoint>& letter : {QVector<QPoint>{{35, 0}, {12, 0}, {0, 12}, {0, 35}, {12, 47}, {35, 47}, {47, 35}, {47, 23}, {0, 23}},
                                               QVector<QPoint>{{75, 47}, {98, 47}, {110, 35}, {110, 0}, {75, 0}, {63, 12}, {75, 23}, {110, 23}}})
            for (int i = 0; i < letter.size(); ++i)
                text += 'X' + QByteArray::number(x + letter.at(i).x() * 254) + 'Y' + QByteArray::number(y + letter.at(i).y() * 254)
                        + (i == 0 ? "D02*" : "D01*");
        return text;
    };
    QTest::newRow("letters inside a board and above it, 0.2 mm cutter")
        << "-"
        << "%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X300000D01*Y200000D01*X0D01*Y0D01*" + letters(100000, 100000)
               + letters(100000, 220000) + "M02*\n"
        << "0.20" << QRectF(-0.1, -0.1, 30.2, 20.2);
    // A 105 mm square board, its title above it in letters 1.8 mm high.
    QTest::newRow("protel outline, 0.2 mm cutter") << "protel-pnp/SE_SG_IF_V2.GM1" << QByteArray() << "0.20"
                                                   << QRectF(-0.1, -0.1, 105.2036, 105.2036);
    QTest::newRow("protel outline, 0.8 mm cutter") << "protel-pnp/SE_SG_IF_V2.GM1" << QByteArray() << "0.80"
                                                   << QRectF(-0.4, -0.4, 105.8036, 105.8036);
    QTest::newRow("protel outline, 1 mm cutter") << "protel-pnp/SE_SG_IF_V2.GM1" << QByteArray() << "1.00"
                                                 << QRectF(-0.5, -0.5, 106.0036, 106.0036);
    QTest::newRow("protel outline, 1.5 mm cutter") << "protel-pnp/SE_SG_IF_V2.GM1" << QByteArray() << "1.50"
                                                   << QRectF(-0.75, -0.75, 106.5036, 106.5036);
}

// Lettering on the outline layer is left whatever the cutter: the board alone is cut, with its
// tabs.
void TestPcb2Gcode::letteringLeftWhateverTheCutter()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(QString, cutter);
    QFETCH(QRectF, loop);
    QStringList arguments = QStringList{QStringLiteral("--outline"), rowInput(file, text)} + kOutline;
    arguments[11] = cutter;
    const StandinRun run = runStandin(arguments, QStringLiteral("outline.ngc"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const PcbProgramContract contract(run.program, PcbProgramContract::Kind::Outline, loop.adjusted(-0.01, -0.01, 0.01, 0.01));
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
    const QVector<PcbProgramContract::OutlineLoop> cut = contract.outlineLoops();
    QCOMPARE(cut.size(), 1);
    const QRectF& box = cut.first().box;
    QVERIFY2(qAbs(box.left() - loop.left()) < 0.01 && qAbs(box.right() - loop.right()) < 0.01 && qAbs(box.top() - loop.top()) < 0.01
                 && qAbs(box.bottom() - loop.bottom()) < 0.01,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom())));
    QCOMPARE(cut.first().passes, 4);
    QCOMPARE(cut.first().tabs, 4);
}

void TestPcb2Gcode::insideCornersCutAsFarAsTheCutterReaches_data()
{
    QTest::addColumn<QList<QPolygonF>>("edges");  // mm: the board's outer edge, then its cut-outs
    QTest::addColumn<QString>("cutter");          // diameter, mm
    QTest::addColumn<QList<QPointF>>("corners");  // mm: inside corners of the board
    QTest::addColumn<QList<double>>("reach");     // mm: how near each corner the cutter's centre comes

    // The cutter's centre stops where it touches both sides of a corner of angle a: its radius
    // divided by sin(a / 2) from the corner.
    const QPolygonF square({{0, 0}, {40, 0}, {40, 30}, {0, 30}});
    // Arms 3 mm wide and 10 mm long rising from the top edge of a 60 x 20 mm board, leaning so
    // that their right sides meet the edge at 60°, 79° and 84°.
    QTest::newRow("arms meeting the board at 60°, 79° and 84°")
        << QList<QPolygonF>{QPolygonF({{0, 0}, {60, 0}, {60, 20}, {48.0165, 20}, {49.0618, 29.9452}, {46.0453, 29.9452}, {45, 20},
                                       {28.0562, 20}, {29.9643, 29.8163}, {26.9081, 29.8163}, {25, 20}, {8.4641, 20},
                                       {13.4641, 28.6603}, {10, 28.6603}, {5, 20}, {0, 20}})}
        << "2.00" << QList<QPointF>{{8.4641, 20}, {28.0562, 20}, {48.0165, 20}} << QList<double>{2.0, 1.5721, 1.4945};
    // An arm 2.7 mm wide meeting a 40 x 20 mm board at 79°, with the smallest and a large cutter.
    const QPolygonF arm({{0, 0}, {40, 0}, {40, 20}, {22.7505, 20}, {24.6586, 29.8163}, {21.9081, 29.8163}, {20, 20}, {0, 20}});
    QTest::newRow("arm 2.7 mm wide at 79°, 0.2 mm cutter") << QList<QPolygonF>{arm} << "0.20" << QList<QPointF>{{22.7505, 20}}
                                                            << QList<double>{0.1572};
    QTest::newRow("arm 2.7 mm wide at 79°, 1.5 mm cutter") << QList<QPolygonF>{arm} << "1.50" << QList<QPointF>{{22.7505, 20}}
                                                            << QList<double>{1.1791};
    QTest::newRow("triangle cut-out of 15 mm sides")
        << QList<QPolygonF>{square, QPolygonF({{12.5, 7.5}, {27.5, 7.5}, {20, 20.4904}})} << "2.00"
        << QList<QPointF>{{12.5, 7.5}, {27.5, 7.5}, {20, 20.4904}} << QList<double>{2.0, 2.0, 2.0};
    QTest::newRow("right-triangle cut-out") << QList<QPolygonF>{square, QPolygonF({{10, 5}, {25, 5}, {10, 20}})} << "2.00"
                                            << QList<QPointF>{{10, 5}, {25, 5}, {10, 20}} << QList<double>{1.4142, 2.6131, 2.6131};
    QTest::newRow("triangular cut-out with a corner of 15°")
        << QList<QPolygonF>{square, QPolygonF({{10, 15}, {25, 13.0252}, {25, 16.9748}})} << "2.00"
        << QList<QPointF>{{10, 15}} << QList<double>{7.6613};
    QTest::newRow("rhombus cut-out with corners of 80° and 100°")
        << QList<QPolygonF>{square, QPolygonF({{10, 15}, {20, 6.609}, {30, 15}, {20, 23.391}})} << "2.00"
        << QList<QPointF>{{10, 15}, {20, 6.609}, {30, 15}, {20, 23.391}} << QList<double>{1.5557, 1.3054, 1.5557, 1.3054};
    QTest::newRow("V notch of 53°, 20 mm wide")
        << QList<QPolygonF>{QPolygonF({{0, 0}, {40, 0}, {40, 30}, {30, 30}, {20, 10}, {10, 30}, {0, 30}})} << "2.00"
        << QList<QPointF>{{20, 10}} << QList<double>{2.2361};
    // 20 mm deep, 7.053 mm wide at the top edge: sides 20° apart, mouth corners of 100°.
    QTest::newRow("V notch of 20°")
        << QList<QPolygonF>{QPolygonF({{0, 0}, {40, 0}, {40, 30}, {23.5265, 30}, {20, 10}, {16.4735, 30}, {0, 30}})} << "2.00"
        << QList<QPointF>{{20, 10}} << QList<double>{5.7588};
}

// A corner is cut as far as the cutter reaches, whatever its angle and the cutter: the sliver its
// roundness leaves is no narrow gap.
void TestPcb2Gcode::insideCornersCutAsFarAsTheCutterReaches()
{
    QFETCH(QList<QPolygonF>, edges);
    QFETCH(QString, cutter);
    QFETCH(QList<QPointF>, corners);
    QFETCH(QList<double>, reach);
    QByteArray gerber = "%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*";
    QPainterPath board;
    board.setFillRule(Qt::OddEvenFill);
    QRectF box;
    for (const QPolygonF& edge : edges) {
        for (int i = 0; i <= edge.size(); ++i) {
            const QPointF& p = edge.at(i % edge.size());
            gerber += 'X' + QByteArray::number(qRound(p.x() * 10000)) + 'Y' + QByteArray::number(qRound(p.y() * 10000)) + (i == 0 ? "D02*" : "D01*");
        }
        board.addPolygon(QPolygonF(edge) << edge.first());
        box |= edge.boundingRect();
    }
    board = QTransform::fromScale(kMicrometres, kMicrometres).map(board);
    writeFile(QStringLiteral("corners.b"), gerber + "M02*\n");
    QStringList arguments = QStringList{QStringLiteral("--outline"), QStringLiteral("corners.b")} + kOutline;
    arguments[11] = cutter;
    const StandinRun run = runStandin(arguments, QStringLiteral("outline.ngc"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const double radius = cutter.toDouble() / 2;
    const PcbProgramContract contract(run.program, PcbProgramContract::Kind::Outline, box.adjusted(-radius - 0.01, -radius - 0.01, radius + 0.01, radius + 0.01));
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
    // The cutter's edge keeps out of the board, less what its round corners may cut across: the
    // 0.01 mm of a chord, also where the arc round a sharp outer corner (as at the arms' tops or
    // a narrow V's mouth) ends with a longer step.
    for (const QVector<QPointF>& path : contract.cutPaths()) {
        const double kept = clearance(path, board);
        QVERIFY2(kept > radius - kChordAndFit, qPrintable(QStringLiteral("a path comes within %1 mm of the board").arg(kept)));
    }
    // Into each corner until it touches both its sides.
    for (int c = 0; c < corners.size(); ++c) {
        double nearest = std::numeric_limits<double>::max();
        for (const QVector<QPointF>& path : contract.cutPaths())
            for (int i = 0; i < path.size(); ++i)
                nearest = std::min(nearest, distanceToSegment(corners.at(c), QLineF(path.at(i), path.at((i + 1) % path.size()))));
        QVERIFY2(qAbs(nearest - reach.at(c)) < 0.005,
                 qPrintable(QStringLiteral("the cutter's centre comes %1 mm near the corner at %2, %3").arg(nearest).arg(corners.at(c).x()).arg(corners.at(c).y())));
    }
}

void TestPcb2Gcode::oneWidthForEveryGap_data()
{
    QTest::addColumn<QString>("shape");     // "notch", "slot" or "gap"
    QTest::addColumn<double>("width");      // mm
    QTest::addColumn<double>("angle");      // degrees the drawing is turned by about 20, 15 mm
    QTest::addColumn<QString>("complaint"); // part of the refusal; empty: cut

    // A 2 mm cutter takes a gap down to 1.999 mm wide, whatever the shape around it and however
    // turned; 0.00005 mm narrower is refused.
    const QStringList shapes{"notch", "slot", "gap"};
    const QStringList refused{"the cutter does not fit into the narrow gap between 10.000, 5.000 mm and 11.999, 19.878 mm",
                              "the cutter does not fit in the cut-out between 10.000, 14.000 mm and 25.000, 15.999 mm",
                              "edges come closer than the cutter's width between 20.999, -0.000 mm and 20.999, 20.000 mm"};
    const QStringList refusedTurned{"the cutter does not fit into the narrow gap", "the cutter does not fit in the cut-out",
                                    "edges come closer than the cutter's width"};
    for (int i = 0; i < shapes.size(); ++i)
        for (const double angle : {0.0, 30.0}) {
            const QString& shape = shapes.at(i);
            QTest::addRow("%s 1.99895 mm, %g°", qPrintable(shape), angle) << shape << 1.99895 << angle
                                                                       << (angle == 0 ? refused.at(i) : refusedTurned.at(i));
            QTest::addRow("%s 1.999 mm, %g°", qPrintable(shape), angle) << shape << 1.999 << angle << QString();
            QTest::addRow("%s 1.99905 mm, %g°", qPrintable(shape), angle) << shape << 1.99905 << angle << QString();
        }
}

// A notch 15 mm deep from the top edge of a 30 x 20 mm board at x = 10 mm, a slot 15 mm long
// in a 40 x 30 mm board at y = 14 mm, or two 20 mm square boards side by side: one width rule
// for the three, and where the cutter fits, its edge passes over the whole gap.
void TestPcb2Gcode::oneWidthForEveryGap()
{
    QFETCH(QString, shape);
    QFETCH(double, width);
    QFETCH(double, angle);
    QFETCH(QString, complaint);
    QList<QPolygonF> edges;
    QPolygonF swept; // mm: the ends and sides of the gap
    if (shape == QLatin1String("notch")) {
        edges << QPolygonF({{0, 0}, {30, 0}, {30, 20}, {10 + width, 20}, {10 + width, 5}, {10, 5}, {10, 20}, {0, 20}});
        swept << QPointF(10 + width / 2, 5.05) << QPointF(10.05, 12) << QPointF(9.95 + width, 12);
    } else if (shape == QLatin1String("slot")) {
        edges << QPolygonF({{0, 0}, {40, 0}, {40, 30}, {0, 30}}) << QPolygonF({{10, 14}, {25, 14}, {25, 14 + width}, {10, 14 + width}});
        swept << QPointF(10.05, 14 + width / 2) << QPointF(24.95, 14 + width / 2) << QPointF(17.5, 14.05) << QPointF(17.5, 13.95 + width);
    } else {
        edges << QPolygonF({{0, 0}, {20, 0}, {20, 20}, {0, 20}}) << QPolygonF({{20 + width, 0}, {40 + width, 0}, {40 + width, 20}, {20 + width, 20}});
        swept << QPointF(20.05, 10) << QPointF(19.95 + width, 10);
    }
    const QTransform turn = QTransform().translate(20, 15).rotate(angle).translate(-20, -15);
    swept = turn.map(swept);
    QByteArray gerber = "%FSLAX26Y26*%%MOMM*%%ADD10C,0.1*%D10*";
    QPainterPath board;
    board.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& drawn : edges) {
        const QPolygonF edge = turn.map(drawn);
        for (int i = 0; i <= edge.size(); ++i) {
            const QPointF& p = edge.at(i % edge.size());
            gerber += 'X' + QByteArray::number(qRound64(p.x() * 1e6)) + 'Y' + QByteArray::number(qRound64(p.y() * 1e6)) + (i == 0 ? "D02*" : "D01*");
        }
        board.addPolygon(QPolygonF(edge) << edge.first());
    }
    board = QTransform::fromScale(kMicrometres, kMicrometres).map(board);
    const StandinRun run = runLayerText(QStringLiteral("--outline"), gerber + "M02*\n");
    if (!complaint.isEmpty()) {
        QVERIFY(run.exitCode > 0);
        QVERIFY(!run.wroteFile);
        QVERIFY2(run.errors.contains(complaint), qPrintable(run.errors));
        return;
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const PcbProgramContract contract(run.program, PcbProgramContract::Kind::Outline, QRectF(-20, -20, 80, 80));
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
    for (const QVector<QPointF>& path : contract.cutPaths()) {
        const double kept = clearance(path, board);
        QVERIFY2(kept > 1 - kChordAndFit, qPrintable(QStringLiteral("a path comes within %1 mm of the board").arg(kept)));
    }
    for (const QPointF& place : swept) {
        double nearest = std::numeric_limits<double>::max();
        for (const QVector<QPointF>& path : contract.cutPaths())
            for (int i = 0; i < path.size(); ++i)
                nearest = std::min(nearest, distanceToSegment(place, QLineF(path.at(i), path.at((i + 1) % path.size()))));
        QVERIFY2(nearest <= 1.001, qPrintable(QStringLiteral("the cutter passes %1 mm from %2, %3").arg(nearest).arg(place.x()).arg(place.y())));
    }
}

void TestPcb2Gcode::refusalInTheUsersLanguage_data()
{
    QTest::addColumn<QByteArray>("language"); // as Vantrell names it to the programs it runs
    QTest::addColumn<QString>("complaint");
    QTest::newRow("none") << QByteArray() << "edges come closer than the cutter's width between 20.001, -0.859 mm and 20.999, 20.859 mm";
    QTest::newRow("English") << QByteArray("en") << "edges come closer than the cutter's width between 20.001, -0.859 mm and 20.999, 20.859 mm";
    QTest::newRow("German") << QByteArray("ge")
                            << "Kanten kommen sich näher, als der Fräser breit ist, zwischen 20.001, -0.859 mm und 20.999, 20.859 mm";
    QTest::newRow("Persian") << QByteArray("fa")
                             << "لبه‌ها بیش از پهنای فرز به هم نزدیک می‌شوند، بین 20.001, -0.859 mm و 20.999, 20.859 mm";
}

// Two boards 1 mm apart for a 2 mm cutter, refused in the language Vantrell runs in.
void TestPcb2Gcode::refusalInTheUsersLanguage()
{
    QFETCH(QByteArray, language);
    QFETCH(QString, complaint);
    writeFile(QStringLiteral("apart.b"), "%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X200000D01*Y200000D01*X0D01*Y0D01*"
                                         "X210000Y0D02*X410000D01*Y200000D01*X210000D01*Y0D01*M02*\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("VANTRELL_LANGUAGE"));
    if (!language.isEmpty())
        environment.insert(QStringLiteral("VANTRELL_LANGUAGE"), QString::fromLatin1(language));
    QFile::remove(QStringLiteral("outline.ngc"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PCB2GCODE_PROGRAM), QStringList{QStringLiteral("--outline"), QStringLiteral("apart.b")} + kOutline);
    QVERIFY(process.waitForFinished(kRunTimeoutMs));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QStringLiteral("pcb2gcode: apart.b: ") + complaint + QLatin1Char('\n'));
    QVERIFY(!QFile::exists(QStringLiteral("outline.ngc")));
}

TEST_GUILESS_MAIN(TestPcb2Gcode)
#include "tst_Pcb2Gcode.moc"
