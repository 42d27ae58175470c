// The image relief converter: tool heights, the program's text, refused records, progress and
// the job's life; the disc filter against the footprint loop.
#include "ImageJobFixture.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/PoolGate.h"
#include "vantrell/XToGcode/XToGcodeLog.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include "tests/support/TestMain.h"

#include <cstring>
#include <limits>

using namespace ImageJobFixture;

// Test tables carry their cells as QVariant. Declaring the two types as metatypes lets Pixels and
// ImageStats serve as columns of addColumn and be read back by QFETCH.
Q_DECLARE_METATYPE(ImageJobFixture::Pixels)
Q_DECLARE_METATYPE(ImageStats)

namespace {

// The start of a program for a record whose feedrate and speed the test leaves alone. Its first
// line is itself a lift to Z5, the same text that opens a pass, so code that looks for passes has
// to step over it.
const QString header = QStringLiteral("G0 Z5\nG0 X0 Y0\nF800\nS12000\nM3\n");

// A footprint of one's own.
ImageKernelGenerator footprint(const std::vector<KernelElement>& cells)
{
    ImageKernelGenerator kernel;
    // The cells go in as the one inner list of the grid, without a pixel size or diameter, so a
    // test can hand over a footprint that breaks the rules.
    kernel.setGrid({cells});
    return kernel;
}

// The start lines of the passes: the line after every lift but the header's.
QStringList passStarts(const QString& program)
{
    const QStringList lines = program.split('\n');
    QStringList starts;
    for (int i = 1; i + 1 < lines.size(); ++i)
        if (lines[i] == "G0 Z5")
            starts << lines[i + 1];
    return starts;
}

// Compares the bytes of the floats, which is stricter than ==: 0.0 and -0.0 count as different.
// The lengths are compared before the bytes, so memcmp does not read past the shorter column.
bool sameBits(const ReliefHeights::Map& a, const ReliefHeights::Map& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t x = 0; x < a.size(); ++x)
        if (a[x].size() != b[x].size() || std::memcmp(a[x].data(), b[x].data(), a[x].size() * sizeof(float)) != 0)
            return false;
    return true;
}

} // namespace

// Tests of the job from the record to the finished program. The fixture's picture() and record()
// build the input and run() hands back the text, heights, number of reports and progress values;
// the last tests drive ImageToGcode directly, because they need control over its start and end. A
// slot named like a test with "_data" fills that test's table.
class TestImageToGcode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void heights_data();
    void heights();
    void wholeProgram();
    void exampleProgram();
    void backwardStartAlongXInGeneralFormat();
    void bothDirectionsOff();
    void passPositions_data();
    void passPositions();
    void refusedRecords_data();
    void refusedRecords();
    void progress();
    void discFilterGivesTheReference_data();
    void discFilterGivesTheReference();
    void destroyingARunningJobWaitsForIt();
    void startWhileRunningIsRefused();
    void quietWithTheLogOff();
};

// A depth of 2.55 mm over 255 grey levels makes one level 0.01 mm, so grey 85 reads as -0.85 in
// the expected rows. Each string is one picture row, top row first, with x running to the right.
// The tool's height is the highest one that the surface under its footprint demands.
void TestImageToGcode::heights_data()
{
    QTest::addColumn<Pixels>("pixels");
    QTest::addColumn<float>("pixelSize");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<float>("depth");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<QStringList>("expected");
    const auto white = [](int, int) { return 255; };
    const auto black = [](int, int) { return 0; };
    const auto oneWhite = [](int x, int y) { return x == 2 && y == 2 ? 255 : 0; };
    const auto checkers = [](int x, int y) { return (x + y) % 2 ? 255 : 0; };
    // Gives 0, 85, 170 and 255 for four columns; a fifth column would leave the grey range.
    const auto ramp = [](int x, int) { return x * 85; };
    const QString deep5 = "-2.55 -2.55 -2.55 -2.55 -2.55";
    const QString flat5 = "0.00 0.00 0.00 0.00 0.00";

    QTest::newRow("white, white deepest: everything at the depth, the border too")
        << picture(3, 2, white) << 1.0f << 3.0f << 2.55f << false << QStringList{"-2.55 -2.55 -2.55", "-2.55 -2.55 -2.55"};
    QTest::newRow("black, white deepest: the surface") << picture(3, 2, black) << 1.0f << 3.0f << 2.55f << false
                                                       << QStringList{"0.00 0.00 0.00", "0.00 0.00 0.00"};
    QTest::newRow("black, black deepest") << picture(3, 2, black) << 1.0f << 3.0f << 2.55f << true
                                          << QStringList{"-2.55 -2.55 -2.55", "-2.55 -2.55 -2.55"};
    QTest::newRow("white, black deepest") << picture(3, 2, white) << 1.0f << 3.0f << 2.55f << true
                                          << QStringList{"0.00 0.00 0.00", "0.00 0.00 0.00"};
    QTest::newRow("negative depth counts as its size") << picture(3, 1, white) << 1.0f << 3.0f << -2.55f << false
                                                       << QStringList{"-2.55 -2.55 -2.55"};
    // A 0.5 mm cutter on 1 mm pixels covers the pixel below it and no neighbour, so the heights
    // are the plain grey values: 0, 85, 170 and 255 become 0.00, -0.85, -1.70 and -2.55.
    QTest::newRow("grey ramp, one-pixel cutter") << picture(4, 1, ramp) << 1.0f << 0.5f << 2.55f << false
                                                 << QStringList{"0.00 -0.85 -1.70 -2.55"};
    QTest::newRow("grey ramp, one-pixel cutter, black deepest") << picture(4, 1, ramp) << 1.0f << 0.5f << 2.55f << true
                                                                << QStringList{"-2.55 -1.70 -0.85 0.00"};
    QTest::newRow("one white pixel, one-pixel cutter") << picture(5, 5, oneWhite) << 1.0f << 0.5f << 2.55f << false
                                                       << QStringList{flat5, flat5, "0.00 0.00 -2.55 0.00 0.00", flat5, flat5};
    // With 0.5 mm pixels and a radius of 0.5 mm the footprint reaches the four direct neighbours.
    // Over the white pixel those are black and lie at the surface, so they hold the tool at 0.
    QTest::newRow("one white pixel: too narrow for the cutter") << picture(5, 5, oneWhite) << 0.5f << 1.0f << 2.55f
                                                                << false << QStringList{flat5, flat5, flat5, flat5, flat5};
    // Inverted, white is the surface and black the bottom. The tool stays at 0 over the peak and
    // its four direct neighbours. A diagonal neighbour is 0.71 mm away, beyond the radius of 0.5
    // mm, so the expected shape is a plus and not a square.
    QTest::newRow("one white peak, black deepest: the cutter stays up wherever it covers the peak")
        << picture(5, 5, oneWhite) << 0.5f << 1.0f << 2.55f << true
        << QStringList{deep5, "-2.55 -2.55 0.00 -2.55 -2.55", "-2.55 0.00 0.00 0.00 -2.55", "-2.55 -2.55 0.00 -2.55 -2.55",
                       deep5};
    // Column 2 touches the black column 3 and is held at 0. Column 0 has to stay deep: if the
    // footprint ran over the left border into column 3, it would come out at 0 too.
    QTest::newRow("white beside a black column: nothing wraps round the border")
        << picture(4, 3, [](int x, int) { return x < 3 ? 255 : 0; }) << 1.0f << 3.0f << 2.55f << false
        << QStringList{"-2.55 -2.55 0.00 0.00", "-2.55 -2.55 0.00 0.00", "-2.55 -2.55 0.00 0.00"};
    QTest::newRow("checkerboard, one-pixel cutter") << picture(3, 2, checkers) << 1.0f << 0.5f << 2.55f << false
                                                    << QStringList{"0.00 -2.55 0.00", "-2.55 0.00 -2.55"};
    QTest::newRow("checkerboard, wider cutter") << picture(3, 2, checkers) << 0.5f << 1.0f << 2.55f << false
                                                << QStringList{"0.00 0.00 0.00", "0.00 0.00 0.00"};
    // In a checkerboard the direct neighbours of a pixel have the other colour, so the footprint
    // covers a surface pixel wherever it stands. That is why both polarities give 0 everywhere.
    QTest::newRow("checkerboard, wider cutter, black deepest") << picture(3, 2, checkers) << 0.5f << 1.0f << 2.55f << true
                                                               << QStringList{"0.00 0.00 0.00", "0.00 0.00 0.00"};
    // Deeper than the cells outside the circle lie: one of them, on the surface, holds the tool
    // 300 mm down.
    QTest::newRow("relief deeper than the outside offset")
        << picture(3, 3, [](int x, int y) { return x == 0 && y == 0 ? 0 : 255; }) << 0.5f << 1.0f << 510.0f << false
        << QStringList{"0.00 0.00 -510.00", "0.00 -300.00 -510.00", "-510.00 -510.00 -510.00"};
}

void TestImageToGcode::heights()
{
    QFETCH(Pixels, pixels);
    QFETCH(float, pixelSize);
    QFETCH(float, diameter);
    QFETCH(float, depth);
    QFETCH(bool, invert);
    QFETCH(QStringList, expected);
    // Pixels are stored by column: the outer size is the width and the size of a column the
    // height. The size in millimetres is worked back from the pixel size, so that the record ends
    // up with the pixel size the row asks for.
    ImageStats s = record(pixels, pixelSize * float(pixels.size()), pixelSize * float(pixels[0].size()), diameter, depth);
    s.invert = invert;
    // The same expected rows hold for the normal way and for the reference way of computing
    // heights, so an error shared by both still shows here, where discFilterGivesTheReference
    // would miss it.
    for (const bool reference : {false, true}) {
        const Result r = run(s, reference);
        QCOMPARE(r.reports, 1);
        QCOMPARE(heightRows(r.heights), expected);
    }
}

void TestImageToGcode::wholeProgram()
{
    // Row 0: 0, 51, 102; row 1: 153, 204, 255; 1 mm pixels, a cutter narrower than one.
    ImageStats s = record(picture(3, 2, [](int x, int y) { return (3 * y + x) * 51; }), 3, 2, 0.5f);
    // The passes along Y are already on in the fixture's record; this adds the passes along X
    // after them.
    s.linesX = true;
    const Result r = run(s);
    // The first pass climbs column 0 from the bottom row, grey 153 and Z-1.53 at Y 0, to the top
    // row, grey 0 and Z0.00 at Y 1. The next one comes back down column 1, so the direction
    // alternates from pass to pass. A start at the near end is written as a bare "0", one at the
    // far end of a Y pass with two decimals.
    QCOMPARE(r.gcode, header + "G0 Z5\n"
                               "G1 X0.00 Y0\n"
                               "G1 Y0.00 Z-1.53\n"
                               "G1 Y1.00 Z0.00\n"
                               "G0 Z5\n"
                               "G1 X1.00 Y1.00\n"
                               "G1 Y1.00 Z-0.51\n"
                               "G1 Y0.00 Z-2.04\n"
                               "G0 Z5\n"
                               "G1 X2.00 Y0\n"
                               "G1 Y0.00 Z-2.55\n"
                               "G1 Y1.00 Z-1.02\n"
                               // Along X the picture's top row lies at Y 2, one pitch above its
                               // place in the passes along Y.
                               "G0 Z5\n"
                               "G1 X0 Y2.00\n"
                               "G1 X0.00 Z0.00\n"
                               "G1 X1.00 Z-0.51\n"
                               "G1 X2.00 Z-1.02\n"
                               "G0 Z5\n"
                               "G1 X2 Y1.00\n"
                               "G1 X2.00 Z-2.55\n"
                               "G1 X1.00 Z-2.04\n"
                               "G1 X0.00 Z-1.53\n"
                               "G53 G0 Z0\n");
}

void TestImageToGcode::exampleProgram()
{
    // 100 × 80 pixels as 50 × 40 mm: even columns a ramp down the picture, odd ones white, so a
    // pass that read the wrong column would show.
    const Result r = run(record(picture(100, 80, [](int x, int y) { return x % 2 ? 255 : 3 * y; }), 50, 40, 0.4f));
    const QStringList lines = r.gcode.split('\n');
    // Five header lines, 50 passes of 82 lines (lift, start and 80 points), the closing lift, and
    // the empty string that split() leaves after the last line break: 4107 in all.
    QCOMPARE(lines.size(), 5 + 50 * 82 + 1 + 1);
    QCOMPARE(lines.mid(0, 5), (QStringList{"G0 Z5", "G0 X0 Y0", "F800", "S12000", "M3"}));
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"G53 G0 Z0", ""}));
    QStringList starts;
    // Pixels are 0.5 mm and passes 1 mm apart, so pass p belongs to the even column 2p. Odd passes
    // start at the last pixel's position, 79 × 0.5 = 39.50, and not at the picture's edge at 40.
    for (int p = 0; p < 50; ++p)
        starts << (p % 2 ? QString("G1 X%1.00 Y39.50").arg(p) : QString("G1 X%1.00 Y0").arg(p));
    QCOMPARE(passStarts(r.gcode), starts);
    for (int p = 0; p < 50; ++p) {
        const QStringList pass = lines.mid(5 + 82 * p, 82);
        QCOMPARE(pass[0], QString("G0 Z5"));
        // Up the Y axis from the picture's bottom row, then down again.
        const bool up = p % 2 == 0;
        // The bottom row is y = 79 with grey 237, hence Z-2.37 at Y 0; the row above has grey 234
        // and lies at Y 0.50. A white column read by mistake would show Z-2.55 here.
        QCOMPARE(pass[2], up ? QString("G1 Y0.00 Z-2.37") : QString("G1 Y39.50 Z0.00"));
        QCOMPARE(pass[3], up ? QString("G1 Y0.50 Z-2.34") : QString("G1 Y39.00 Z-0.03"));
        QCOMPARE(pass[81], up ? QString("G1 Y39.50 Z0.00") : QString("G1 Y0.00 Z-2.37"));
        // The pattern fits neither the lift nor the start line, so the 80 hits are exactly the
        // points of the pass, each with two decimals in both numbers.
        QCOMPARE(pass.filter(QRegularExpression("^G1 Y\\d+\\.\\d\\d Z-?\\d+\\.\\d\\d$")).size(), 80);
    }
}

// Along X the far start is written in the general format, 99 × 0.5 as "49.5", while Y keeps two
// decimals. Rows go from Y 40.00 down to 1.00, which is 40 passes; the last is an odd one and
// therefore starts at the far end.
void TestImageToGcode::backwardStartAlongXInGeneralFormat()
{
    ImageStats s = record(picture(100, 80, [](int, int) { return 0; }), 50, 40, 0.4f);
    s.linesY = false;
    s.linesX = true;
    const QStringList starts = passStarts(run(s).gcode);
    QCOMPARE(starts.size(), 40);
    QCOMPARE(starts.mid(0, 3), (QStringList{"G1 X0 Y40.00", "G1 X49.5 Y39.00", "G1 X0 Y38.00"}));
    QCOMPARE(starts.last(), QString("G1 X49.5 Y1.00"));
}

// With no direction switched on the program is still a whole one: header, then the closing lift,
// with no pass between them. The speed of a million is chosen because a general format with six
// digits would write it as 1e+06.
void TestImageToGcode::bothDirectionsOff()
{
    ImageStats s = record(picture(10, 8, [](int x, int) { return x; }), 5, 4, 1);
    s.linesY = false;
    s.feedrate = 1234.5f;
    s.speed = 1e6f;
    // The general format, never an exponent.
    QCOMPARE(run(s).gcode, QString("G0 Z5\nG0 X0 Y0\nF1234.5\nS1000000\nM3\nG53 G0 Z0\n"));
}

// Passes stand at 0, step, 2 × step and so on, as long as the position is below the width. For
// width 10 and step 3 that is 0, 3, 6 and 9; for step 10 the second position equals the width and
// drops out. The picture has four rows of 1 mm, so every second start is at Y3.00.
void TestImageToGcode::passPositions_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<float>("step");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("step dividing the width") << 10.0f << 10 << 2.5f
                                             << QStringList{"G1 X0.00 Y0", "G1 X2.50 Y3.00", "G1 X5.00 Y0", "G1 X7.50 Y3.00"};
    QTest::newRow("step not dividing the width stops before it")
        << 10.0f << 10 << 3.0f << QStringList{"G1 X0.00 Y0", "G1 X3.00 Y3.00", "G1 X6.00 Y0", "G1 X9.00 Y3.00"};
    QTest::newRow("step of the width") << 10.0f << 10 << 10.0f << QStringList{"G1 X0.00 Y0"};
    QTest::newRow("step above the width") << 10.0f << 10 << 12.0f << QStringList{"G1 X0.00 Y0"};
    QTest::newRow("several passes per column") << 2.0f << 2 << 0.5f
                                               << QStringList{"G1 X0.00 Y0", "G1 X0.50 Y3.00", "G1 X1.00 Y0", "G1 X1.50 Y3.00"};
}

void TestImageToGcode::passPositions()
{
    QFETCH(float, width);
    QFETCH(int, columns);
    QFETCH(float, step);
    ImageStats s = record(picture(columns, 4, [](int, int) { return 0; }), width, 4, 0.1f);
    s.lineStep = step;
    QTEST(passStarts(run(s).gcode), "expected");
}

void TestImageToGcode::refusedRecords_data()
{
    QTest::addColumn<ImageStats>("stats");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // The base record must itself be accepted, and its first row proves that it is. The other rows
    // change a copy of it in one respect, so a refusal can be put down to that change.
    const ImageStats good = record(picture(4, 3, [](int x, int y) { return 60 * x + y; }), 4, 3, 1);
    QTest::newRow("usable record") << good;
    const auto changed = [&good](const std::function<void(ImageStats&)>& change) {
        ImageStats s = good;
        change(s);
        return s;
    };
    QTest::newRow("line step 0") << changed([](ImageStats& s) { s.lineStep = 0; });
    QTest::newRow("negative line step") << changed([](ImageStats& s) { s.lineStep = -1; });
    // Comparisons such as "step <= 0" are false for a NaN, so a check written that way lets it
    // through. It needs a row of its own beside zero and the negative step.
    QTest::newRow("line step not a number") << changed([nan](ImageStats& s) { s.lineStep = nan; });
    // Pixels and pixel size are emptied together, so that the record agrees with itself and is not
    // refused for a mismatch between the two.
    QTest::newRow("no picture") << changed([](ImageStats& s) {
        s.pixels.clear();
        s.sizePx = QPoint();
    });
    QTest::newRow("fewer columns than the size says") << changed([](ImageStats& s) { s.pixels.pop_back(); });
    // Only column 2 loses a pixel. The number of columns still fits the size, so this is found
    // only by looking at the length of the columns beyond the first.
    QTest::newRow("a short column") << changed([](ImageStats& s) { s.pixels[2].pop_back(); });
    // A new generator replaces the kernel first, so no footprint of the base record can remain
    // when the pixel size of 0 yields none.
    QTest::newRow("no footprint (pixel size 0)") << changed([](ImageStats& s) {
        s.kernel = ImageKernelGenerator();
        s.kernel.set2DKernel(0, 1);
    });
    QTest::newRow("footprint without its centre") << changed([](ImageStats& s) {
        s.kernel = footprint({{0.5f, 0.5f, 1, 0, 0.0f}});
    });
    QTest::newRow("depth not a number") << changed([nan](ImageStats& s) { s.reliefDepth = nan; });
    QTest::newRow("infinite depth") << changed([infinity](ImageStats& s) { s.reliefDepth = infinity; });
    QTest::newRow("infinite width") << changed([infinity](ImageStats& s) { s.sizeMM.setX(infinity); });
}

void TestImageToGcode::refusedRecords()
{
    QFETCH(ImageStats, stats);
    const Result r = run(stats);
    QCOMPARE(r.reports, 1);
    // The accepted row leaves here. For the refused ones check() has to name a problem, and the
    // job still reports once, with an empty program and no heights.
    if (QTest::currentDataTag() == QLatin1String("usable record")) {
        QCOMPARE(ImageToGcode::check(stats), ImageToGcode::Problem::None);
        QVERIFY(r.gcode.startsWith(header + "G0 Z5\n"));
        return;
    }
    QVERIFY(ImageToGcode::check(stats) != ImageToGcode::Problem::None);
    QCOMPARE(r.gcode, QString());
    QVERIFY(r.heights.empty());
}

void TestImageToGcode::progress()
{
    // Many columns: many blocks handed out.
    const Result r = run(record(picture(400, 3, [](int x, int y) { return x ^ y; }), 40, 0.3f, 0.3f));
    QCOMPARE(r.reports, 1);
    // The size is checked before last() and first() are called, since both need a list that is not
    // empty. The values must rise strictly from above 0 to 100, so a repeated or late smaller
    // value fails.
    QVERIFY(r.progress.size() > 1);
    QCOMPARE(r.progress.last(), 100);
    QVERIFY(r.progress.first() > 0);
    for (int i = 1; i < r.progress.size(); ++i)
        QVERIFY2(r.progress[i] > r.progress[i - 1], qPrintable(QString::number(r.progress[i])));
}

void TestImageToGcode::discFilterGivesTheReference_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<float>("pixelSize");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<float>("depth");
    QTest::addColumn<int>("levels");
    QTest::addColumn<bool>("disc");
    // levels: grey values drawn from 0, 255/(levels-1) … 255; few levels make ties.
    QTest::newRow("one pixel") << 1 << 1 << 1.0f << 3.0f << 3.0f << 256 << true;
    QTest::newRow("one row") << 17 << 1 << 0.25f << 1.0f << 3.0f << 256 << true;
    QTest::newRow("one column") << 1 << 23 << 0.25f << 1.0f << 3.0f << 256 << true;
    QTest::newRow("n 3") << 13 << 9 << 0.5f << 1.0f << 2.0f << 256 << true;
    QTest::newRow("n 13, two levels") << 40 << 30 << 0.25f << 3.0f << 3.0f << 2 << true;
    QTest::newRow("n 13, five levels") << 41 << 37 << 0.25f << 3.0f << 7.5f << 5 << true;
    QTest::newRow("n 21, odd pixel size") << 70 << 55 << 0.0517f << 1.0f << 1.3f << 256 << true;
    QTest::newRow("footprint larger than the picture") << 25 << 20 << 0.05f << 3.0f << 3.0f << 256 << true;
    QTest::newRow("depth 0") << 20 << 20 << 0.2f << 1.0f << 0.0f << 256 << true;
    // Cells outside the circle count as lying 300 mm lower. While the relief is shallower than
    // that, such a cell cannot hold the tool and the disc alone decides; at 300.0 mm, in the next
    // row, this no longer holds and the filter must step aside.
    QTest::newRow("just shallower than the outside offset") << 30 << 20 << 0.2f << 1.0f << 299.9f << 256 << true;
    QTest::newRow("as deep as the outside offset: the footprint loop") << 30 << 20 << 0.2f << 1.0f << 300.0f << 3 << false;
    QTest::newRow("negative diameter: centre outside, the footprint loop") << 9 << 9 << 1.0f << -1.0f << 3.0f << 256 << false;
}

void TestImageToGcode::discFilterGivesTheReference()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(float, pixelSize);
    QFETCH(float, diameter);
    QFETCH(float, depth);
    QFETCH(int, levels);
    QFETCH(bool, disc);
    for (quint32 seed : {1u, 2u, 3u}) {
        // Fixed seeds make the pictures the same in every run, so the seed and polarity in a
        // failure message are enough to repeat it.
        QRandomGenerator random(seed);
        const Pixels pixels = picture(columns, rows, [&](int, int) {
            // The integer division spreads the levels over the grey range: five levels give 0, 63,
            // 127, 191 and 255, two give 0 and 255.
            return levels == 256 ? int(random.bounded(256)) : int(random.bounded(levels)) * 255 / (levels - 1);
        });
        for (const bool invert : {false, true}) {
            ImageStats s = record(pixels, pixelSize * float(columns), pixelSize * float(rows), diameter, depth);
            s.invert = invert;
            s.linesX = true;
            s.lineStep = pixelSize;
            // Makes sure that the row tests what it claims. If the filter silently did not apply,
            // both runs would take the footprint loop and agree without proving anything.
            QCOMPARE(ReliefHeights(s).discFilterApplies(), disc);
            const Result fast = run(s);
            const Result reference = run(s, true);
            // Two refused records would also agree with each other, so an empty program must be
            // ruled out before the comparison.
            QVERIFY(!reference.gcode.isEmpty());
            QVERIFY2(sameBits(fast.heights, reference.heights), qPrintable(QString("seed %1, invert %2").arg(seed).arg(invert)));
            QVERIFY(fast.gcode == reference.gcode);
            // Heights lie between the full depth and the surface. With depth 0 this leaves nothing
            // but 0.
            for (const auto& column : fast.heights)
                for (float h : column)
                    QVERIFY2(h <= 0 && h >= -std::fabs(depth), qPrintable(QString::number(double(h))));
        }
    }
}

void TestImageToGcode::destroyingARunningJobWaitsForIt()
{
    const ImageStats s = record(picture(300, 200, [](int x, int y) { return x * y; }), 30, 20, 1);
    auto* job = new ImageToGcode;
    job->setReferenceHeights(true);
    bool finished = false;
    // The direct connection runs the lambda inside the emitting call. No event loop turns during
    // the delete, so a queued call would not arrive before the job is gone.
    QObject::connect(job, &ImageToGcode::gcodeGenerated, job, [&finished] { finished = true; }, Qt::DirectConnection);
    {
        // The job cannot have ended before it is destroyed.
        PoolGate gate;
        QVERIFY(job->start(&s));
        QVERIFY(job->isRunning());
        delete job;
    }
    QVERIFY(finished);
}

void TestImageToGcode::startWhileRunningIsRefused()
{
    const ImageStats s = record(picture(300, 200, [](int x, int y) { return x * y; }), 30, 20, 1);
    ImageStats other = s;
    // A line step of 0 is refused and gives an empty program. The text of the answer therefore
    // tells which of the two records was run.
    other.lineStep = 0;
    ImageToGcode job;
    QObject receiver;
    int arrived = 0;
    QObject::connect(&job, &ImageToGcode::gcodeGenerated, &receiver, [&arrived] { ++arrived; });
    QVERIFY(!job.start(nullptr));
    {
        // The first job cannot have ended before the second start.
        PoolGate gate;
        QVERIFY(job.start(&s));
        QVERIFY(!job.start(&other));
    }
    QVERIFY(QTest::qWaitFor([&] { return arrived > 0 && !job.isRunning(); }, JobTimeout));
    // One more round of the event loop gives a surplus report the chance to arrive before the
    // count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(arrived, 1);
    // The first job's program, not the refused one's empty one.
    QVERIFY(job.gcode().startsWith(header));
    // Once done, it starts again.
    QVERIFY(job.start(&other));
    // A refused record is still a started job: start() returns true, and the report comes with an
    // empty program that replaces the first one.
    QVERIFY(QTest::qWaitFor([&] { return arrived == 2 && !job.isRunning(); }, JobTimeout));
    QCOMPARE(job.gcode(), QString());
}

void TestImageToGcode::quietWithTheLogOff()
{
    // With the log off, as it is by default, a job writes nothing to standard output or error.
    QVERIFY(!lcXToGcode().isDebugEnabled());
    ImageStats s = record(picture(40, 30, [](int x, int y) { return (x * 7 + y * 3) % 256; }), 40, 30, 3);
    s.linesX = true;
    // Kept outside the lambda so that the checks can run after the capture. They prove that a job
    // really ran; silence from a job that did nothing would mean little.
    Result r;
    QCOMPARE(capturedOutput([&] { r = run(s); }), QByteArray());
    QCOMPARE(r.reports, 1);
    QVERIFY(r.gcode.contains(QLatin1String("G53 G0 Z0")));
}

TEST_GUILESS_MAIN(TestImageToGcode)
#include "tst_ImageToGcode.moc"
