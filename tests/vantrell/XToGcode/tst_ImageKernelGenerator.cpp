// The cutter's footprint on the pixel grid.
#include "vantrell/XToGcode/ImageKernelGenerator.h"

#include <QStringList>
#include <QTest>
#include "tests/support/TestMain.h"

#include <limits>

namespace {

// The grid as rows of marks: "X" inside the tool circle, "#" outside; one row per column offset.
QStringList marks(const ImageKernelGenerator& kernel)
{
    QStringList rows;
    for (const auto& cells : kernel.grid()) {
        QString row;
        // The third mark catches a zOffset that is neither 0 nor 300: no expected grid contains
        // "?", so such a cell fails the comparison instead of passing as outside.
        for (const KernelElement& e : cells)
            row += e.zOffset == 0 ? 'X' : e.zOffset == 300 ? '#' : '?';
        rows << row;
    }
    return rows;
}

} // namespace

class TestImageKernelGenerator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void footprint_data();
    void footprint();
    void cellsKnowTheirPlace();
    void sizesAtFineResolution_data();
    void sizesAtFineResolution();
    void unusableSizes();
};

void TestImageKernelGenerator::footprint_data()
{
    QTest::addColumn<float>("pixelSize");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("cutter smaller than a pixel") << 1.0f << 0.5f << QStringList{"X"};
    QTest::newRow("no diameter") << 1.0f << 0.0f << QStringList{"X"};
    // 1.0 / 0.5 gives 2 cells, widened to 3 so that one cell is the centre. The radius is 0.5:
    // side cell centres lie exactly 0.5 away and count as inside, corners lie about 0.71 away and
    // do not.
    QTest::newRow("two pixels: made odd, the circle through the side cells") << 0.5f << 1.0f
                                                                              << QStringList{"#X#", "XXX", "#X#"};
    // The radius of 0.95 falls short of the side cells at distance 1, so only the centre is marked
    // although the grid is 3 wide.
    QTest::newRow("just under two pixels") << 1.0f << 1.9f << QStringList{"###", "#X#", "###"};
    // The corners are about 1.41 from the centre, within the radius of 1.5, so the whole square is
    // marked.
    QTest::newRow("three pixels") << 1.0f << 3.0f << QStringList{"XXX", "XXX", "XXX"};
    // With a radius of 2.1, the cell at offset 2, 0 is inside, while 2, 1 at about 2.24 is
    // outside.
    QTest::newRow("a little over four pixels")
        << 1.0f << 4.2f << QStringList{"##X##", "#XXX#", "XXXXX", "#XXX#", "##X##"};
    QTest::newRow("negative pixel size") << -1.0f << 3.0f << QStringList{"X"};
}

void TestImageKernelGenerator::footprint()
{
    QFETCH(float, pixelSize);
    QFETCH(float, diameter);
    ImageKernelGenerator kernel;
    kernel.set2DKernel(pixelSize, diameter);
    QTEST(marks(kernel), "expected");
}

void TestImageKernelGenerator::cellsKnowTheirPlace()
{
    ImageKernelGenerator kernel;
    kernel.set2DKernel(0.5f, 1.0f);
    // The first index runs along x and the second along y. Positions are cell centres measured
    // from the grid's edge: x is (0 + 0.5) * 0.5 = 0.25 and y is (2 + 0.5) * 0.5 = 1.25, while dx
    // and dy count whole cells from the centre.
    const KernelElement& corner = kernel.grid()[0][2];
    QCOMPARE(corner.x, 0.25f);
    QCOMPARE(corner.y, 1.25f);
    QCOMPARE(corner.dx, -1);
    QCOMPARE(corner.dy, 1);
    QCOMPARE(corner.zOffset, 300.0f);
    const KernelElement& centre = kernel.grid()[1][1];
    QCOMPARE(centre.x, 0.75f);
    QCOMPARE(centre.y, 0.75f);
    QCOMPARE(centre.dx, 0);
    QCOMPARE(centre.dy, 0);
    QCOMPARE(centre.zOffset, 0.0f);
}

void TestImageKernelGenerator::sizesAtFineResolution_data()
{
    QTest::addColumn<float>("diameter");
    QTest::addColumn<int>("size");
    // 1 / 0.05 is 20 cells, made odd.
    QTest::newRow("1 mm") << 1.0f << 21;
    QTest::newRow("3 mm") << 3.0f << 61;
}

void TestImageKernelGenerator::sizesAtFineResolution()
{
    QFETCH(float, diameter);
    QFETCH(int, size);
    ImageKernelGenerator kernel;
    kernel.set2DKernel(0.05f, diameter);
    QCOMPARE(int(kernel.grid().size()), size);
    for (const auto& cells : kernel.grid())
        QCOMPARE(int(cells.size()), size);
    // The middle row runs across the circle (its end cells lie on it, where the rounding of
    // 0.05 decides); the corners lie outside it.
    QCOMPARE(marks(kernel)[size / 2].mid(1, size - 2), QString(size - 2, 'X'));
    QCOMPARE(marks(kernel)[0][0], QChar('#'));
    QCOMPARE(marks(kernel)[size - 1][size - 1], QChar('#'));
}

void TestImageKernelGenerator::unusableSizes()
{
    ImageKernelGenerator kernel;
    // A full square to start from: a 2 mm cutter at this pixel size would leave the corners out,
    // so a changed grid would show.
    kernel.set2DKernel(1.0f, 3.0f);
    // A pixel size of 0 leaves the grid as it was.
    kernel.set2DKernel(0.0f, 2.0f);
    QCOMPARE(marks(kernel), (QStringList{"XXX", "XXX", "XXX"}));
    // Not a number, or more cells than a footprint may have: no grid.
    kernel.set2DKernel(std::numeric_limits<float>::quiet_NaN(), 3.0f);
    QVERIFY(kernel.grid().empty());
    // Filled again, so that the empty grid below comes from the next call and is not left over
    // from the one before.
    kernel.set2DKernel(1.0f, 3.0f);
    kernel.set2DKernel(1e-9f, 3.0f);
    QVERIFY(kernel.grid().empty());
    // The largest width accepted here is 2001 cells a side; half a pixel more gives no grid.
    kernel.set2DKernel(1.0f, 2001.0f);
    QCOMPARE(int(kernel.grid().size()), 2001);
    kernel.set2DKernel(1.0f, 2001.5f);
    QVERIFY(kernel.grid().empty());
}

TEST_GUILESS_MAIN(TestImageKernelGenerator)
#include "tst_ImageKernelGenerator.moc"
