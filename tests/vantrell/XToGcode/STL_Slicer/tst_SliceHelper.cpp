/*
 * Checks how SliceHelper turns a mesh and its settings into finishing faces, finishing areas and a
 * list of layers. Except for the slope threshold, which needs settings alone, the tests load a
 * small mesh, compute its slice heights, pass settings made from that mesh to the helper and call
 * plan() before reading results. Planned bundles these steps for the tests that need no change in
 * between. Layer lists are compared either as text, which pins kind, height and order at once, or
 * by height within a tolerance.
 */
#include "MeshFixtures.h"
#include "vantrell/XToGcode/STL_Slicer/src/SliceHelper.h"

#include <QTest>
#include "tests/support/TestMain.h"

using namespace STLSlicerN;
using namespace MeshFixtures;

namespace {

// "kind@z" for each layer, z with nine significant digits.
QString layersText(const std::vector<SliceLayer>& layers)
{
    QStringList parts;
    for (const SliceLayer& l : layers)
        parts << QString("%1@%2").arg(l.kind).arg(double(l.z), 0, 'g', 9);
    return parts.join(' ');
}

// Must format exactly as layersText does. Nine significant digits tell any two floats apart, so
// comparing the texts compares heights exactly: 4.000011f and 4.0000011f give different strings.
QString layer(int kind, float z)
{
    return QString("%1@%2").arg(kind).arg(double(z), 0, 'g', 9);
}

// Loads the triangles, chooses their slice heights for `depthStep` and plans.
struct Planned
{
    Planned(const Triangles& triangles, float diameter, float finishStep, float depthStep, float maxDepth)
    {
        load(binaryStl(triangles), "part.stl", mesh);
        captureLog([&] {
            // The order matters: the settings are made from the mesh after its heights are
            // computed, and plan() needs both.
            mesh.computeSliceHeights(depthStep);
            helper.setSettings(settingsFor(mesh, diameter, finishStep, depthStep, maxDepth));
            helper.plan(mesh);
        });
    }
    Mesh mesh;
    SliceHelper helper;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. A test must fetch its columns with the names and types declared there.
class TestSliceHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void slopeThreshold_data();
    void slopeThreshold();
    void boxGetsOnlyItsRoughingHeights_data();
    void boxGetsOnlyItsRoughingHeights();
    void pyramidAt45DegreesIsOneFinishingArea();
    void finishingFacesBySlope_data();
    void finishingFacesBySlope();
    void diameterLayers_data();
    void diameterLayers();
    void zeroFinishingStepPlansNoFinishing();
    void crowdedLayersAreThinnedOut_data();
    void crowdedLayersAreThinnedOut();
};

void TestSliceHelper::slopeThreshold_data()
{
    QTest::addColumn<float>("finishStep");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<float>("threshold");
    QTest::newRow("0.1 mm step, 3 mm cutter") << 0.1f << 3.0f << 1.9091f;
    QTest::newRow("0.1 mm step, 6 mm cutter") << 0.1f << 6.0f << 0.9548f;
    // With a zero diameter the quotient has no value, yet the angle is still defined as 90
    // degrees. When the step is zero too, the result is 0.
    QTest::newRow("no cutter diameter") << 0.1f << 0.0f << 90.0f;
    QTest::newRow("no step") << 0.0f << 3.0f << 0.0f;
    QTest::newRow("neither") << 0.0f << 0.0f << 0.0f;
}

void TestSliceHelper::slopeThreshold()
{
    QFETCH(float, finishStep);
    QFETCH(float, diameter);
    QFETCH(float, threshold);
    SliceHelper helper;
    SliceSettings s;
    s.finishStep = finishStep;
    s.cutter.diameter = diameter;
    helper.setSettings(s);
    // Expected values are the arctangent of step over diameter in degrees, cut off after four
    // decimals: atan(0.1 / 3) is 1.90915 and appears as 1.9091. QCOMPARE allows floats a relative
    // difference of only 1 in 100000, so a rounded 1.9092 would fail.
    QCOMPARE(helper.slopeThreshold(), threshold);
}

void TestSliceHelper::boxGetsOnlyItsRoughingHeights_data()
{
    QTest::addColumn<float>("maxDepth");
    QTest::addColumn<QString>("layers");
    QTest::newRow("whole height") << 10.0f
                                  << QStringList{layer(2, 0.0000111f), layer(2, 1.000011f), layer(2, 4.000011f),
                                                 layer(2, 7.000011f)}.join(' ');
    // The box top is at 10, so a depth of 7 ends at height 3 and drops the layers at 1.000011 and
    // 0.0000111.
    QTest::newRow("7 mm deep") << 7.0f << QStringList{layer(2, 4.000011f), layer(2, 7.000011f)}.join(' ');
    // The limit is now height 8, above the highest roughing layer at 7.000011, so the plan is
    // empty.
    QTest::newRow("2 mm deep") << 2.0f << QString();
}

void TestSliceHelper::boxGetsOnlyItsRoughingHeights()
{
    QFETCH(float, maxDepth);
    QFETCH(QString, layers);
    Planned p(cube(), 3, 0.1f, 3, maxDepth);
    QVERIFY(p.helper.finishFaces().empty());
    QVERIFY(p.helper.finishAreas().empty());
    QCOMPARE(layersText(p.helper.layers()), layers);
}

void TestSliceHelper::pyramidAt45DegreesIsOneFinishingArea()
{
    // Sides at 45 degrees from z 0 to 5; 3 mm cutter, finishing step 0.1, roughing step 3, and
    // room to cut 1 mm below the base.
    Planned p(pyramid(5, 5), 3, 0.1f, 3, 6);
    QCOMPARE(p.helper.slopeThreshold(), 1.9091f);
    QCOMPARE(p.helper.finishFaces().size(), std::size_t(4));
    QCOMPARE(p.helper.finishAreas().size(), std::size_t(1));
    const FinishArea& area = p.helper.finishAreas().front();
    QCOMPARE(area.zMax, 5.0f);
    // A relative tolerance around zero is zero, so this demands exactly 0.
    QCOMPARE(area.zMin, 0.0f);
    // The base square grown by 0.52 × 3 mm, corners kept (miter joins).
    QCOMPARE(area.outline.size(), std::size_t(1));
    QCOMPARE(area.outline[0].size(), std::size_t(4));
    for (const ClipperLib::IntPoint& pt : area.outline[0]) {
        // Outline coordinates are integers in thousandths of a millimetre: half the base is 5,
        // plus 0.52 × 3 = 1.56, gives 6.56 mm or 6560.
        QCOMPARE(std::abs(pt.X), ClipperLib::cInt(6560));
        QCOMPARE(std::abs(pt.Y), ClipperLib::cInt(6560));
    }

    const std::vector<SliceLayer>& layers = p.helper.layers();
    // The roughing layer 0.05 above the apex lies above the mesh and is gone; the top layer is
    // the first finishing level, just below the apex.
    QCOMPARE(layers.back().kind, int(Finish));
    QCOMPARE(layers.back().z, float(5 - 0.0000157));
    std::vector<float> finishing;
    for (const SliceLayer& l : layers) {
        QVERIFY(l.z <= 5);
        if (l.kind == Finish) {
            finishing.push_back(l.z);
            QCOMPARE(l.areas.size(), std::size_t(1));
            // Compares addresses: a finishing layer points at the element held by finishAreas(),
            // not at a copy.
            QCOMPARE(l.areas[0], &area);
        } else {
            QVERIFY(l.areas.empty());
        }
    }
    // Every 0.1 mm below the apex, except at the roughing heights 2.000011 and 0.0000111 whose
    // finishing neighbours were thinned out.
    QCOMPARE(finishing.size(), std::size_t(49));
    // Only the level dropped at 2 leaves a double gap, from 1.9 to 2.1. The one dropped at 0 was
    // at the low end, so the run just starts at 0.1. The gaps are signed, so this also proves that
    // the layers rise in height.
    int doubleGaps = 0;
    for (std::size_t i = 1; i < finishing.size(); ++i) {
        const float gap = finishing[i] - finishing[i - 1];
        QVERIFY2(std::fabs(gap - 0.1f) < 1e-4f || std::fabs(gap - 0.2f) < 1e-4f, qPrintable(QString::number(gap)));
        doubleGaps += gap > 0.15f;
    }
    QCOMPARE(doubleGaps, 1);
    QVERIFY(finishing.front() > 0.05f && finishing.front() < 0.15f);
    // The roughing layer 0.05 above the area's last level (one step below its base) stays.
    QCOMPARE(layers.front().kind, int(Rough));
    QVERIFY2(std::fabs(layers.front().z + 0.05f) < 1e-4f, qPrintable(layersText(layers)));
    QVERIFY(layersText(layers).contains(layer(2, 2.000011f)));
    QVERIFY(layersText(layers).contains(layer(2, 0.0000111f)));
}

// Slope is 0 for a vertical face and 90 for a flat one. Faces strictly between 0 and 89.5 count as
// finishing faces, even at 0.0001, far below the slope threshold of 1.9091 that these settings
// give.
void TestSliceHelper::finishingFacesBySlope_data()
{
    QTest::addColumn<float>("slope");
    QTest::addColumn<bool>("finishing");
    QTest::newRow("flat within half a degree") << 89.5f << false;
    QTest::newRow("just steeper") << 89.4999f << true;
    QTest::newRow("45 degrees") << 45.0f << true;
    QTest::newRow("barely inclined") << 0.0001f << true;
    QTest::newRow("vertical") << 0.0f << false;
    QTest::newRow("looking down") << -30.0f << false;
}

void TestSliceHelper::finishingFacesBySlope()
{
    QFETCH(float, slope);
    QFETCH(bool, finishing);
    Mesh mesh;
    QVERIFY(load("v 0 0 0\nv 1 0 0\nv 0 1 1\nf 1 2 3\n", "face.obj", mesh));
    // Overrides the slope obtained on loading, so each row tests the limits without needing
    // matching geometry. It has to happen before plan().
    mesh.faces[0]->slope = slope;
    SliceHelper helper;
    captureLog([&] {
        mesh.computeSliceHeights(1);
        helper.setSettings(settingsFor(mesh, 3, 0.1f, 1, 1));
        helper.plan(mesh);
    });
    QCOMPARE(helper.finishFaces().size(), std::size_t(finishing ? 1 : 0));
}

void TestSliceHelper::diameterLayers_data()
{
    QTest::addColumn<float>("diameter");
    QTest::addColumn<QString>("layers");
    // Kind 2 marks roughing layers and kind 0 the extra ones spaced by the cutter diameter.
    const QString roughing = QStringList{layer(2, 0.0000111f), layer(2, 1.000011f), layer(2, 4.000011f), layer(2, 7.000011f)}.join(' ');
    // Every 2 mm below the top, 0.0000011 above; the one at 4 stays beside the roughing layer.
    QTest::newRow("2 mm cutter, 3 mm step")
        << 2.0f
        << QStringList{layer(2, 0.0000111f), layer(2, 1.000011f), layer(0, 2.0000011f), layer(0, 4.0000011f),
                       layer(2, 4.000011f), layer(0, 6.0000011f), layer(2, 7.000011f), layer(0, 8.0000011f)}
               .join(' ');
    // A cutter as wide as the roughing step adds no layers, the same result as having no diameter.
    QTest::newRow("3 mm cutter, 3 mm step") << 3.0f << roughing;
    QTest::newRow("no diameter") << 0.0f << roughing;
}

void TestSliceHelper::diameterLayers()
{
    QFETCH(float, diameter);
    QFETCH(QString, layers);
    Planned p(cube(), diameter, 0.1f, 3, 10);
    QCOMPARE(layersText(p.helper.layers()), layers);
}

void TestSliceHelper::zeroFinishingStepPlansNoFinishing()
{
    Planned p(pyramid(5, 5), 3, 0, 3, 5);
    // The area is still found with a zero step, but it contributes neither finishing levels nor
    // the extra roughing layers seen with a step of 0.1.
    QCOMPARE(p.helper.finishAreas().size(), std::size_t(1));
    QCOMPARE(layersText(p.helper.layers()), (QStringList{layer(2, 0.0000111f), layer(2, 2.000011f)}.join(' ')));
}

void TestSliceHelper::crowdedLayersAreThinnedOut_data()
{
    QTest::addColumn<bool>("withPyramid");
    QTest::addColumn<QList<float>>("roughing");
    QTest::addColumn<QList<float>>("gone");
    QTest::addColumn<QList<float>>("kept");
    // The pyramid's finishing level nearest 3 lies 0.0000157 above 3 (within float error).
    QTest::newRow("finishing just below a roughing layer") << true << QList<float>{3.01f} << QList<float>{3.0f} << QList<float>{3.01f};
    // The roughing layer wins whichever side the finishing level is on: a distance of 0.01 removes
    // the finishing level, while 0.04 in the next row keeps both.
    QTest::newRow("finishing just above a roughing layer") << true << QList<float>{2.99f} << QList<float>{3.0f} << QList<float>{2.99f};
    QTest::newRow("roughing layer 0.04 away") << true << QList<float>{3.04f} << QList<float>{} << QList<float>{3.0f, 3.04f};
    QTest::newRow("roughing 0.005 apart: the upper stays") << false << QList<float>{3.5f, 3.505f} << QList<float>{3.5f} << QList<float>{3.505f};
    QTest::newRow("roughing 0.02 apart: both stay") << false << QList<float>{3.5f, 3.52f} << QList<float>{} << QList<float>{3.5f, 3.52f};
}

void TestSliceHelper::crowdedLayersAreThinnedOut()
{
    QFETCH(bool, withPyramid);
    QFETCH(QList<float>, roughing);
    QFETCH(QList<float>, gone);
    QFETCH(QList<float>, kept);
    Mesh mesh;
    QVERIFY(load(binaryStl(withPyramid ? pyramid(5, 5) : cube(5)), "part.stl", mesh));
    SliceHelper helper;
    captureLog([&] {
        mesh.computeSliceHeights(100);
        SliceSettings s = settingsFor(mesh, 3, 0.1f, 100, 5);
        // Replaces the computed heights so that each row controls the spacing exactly. This must
        // precede setSettings().
        s.sliceHeights.assign(roughing.begin(), roughing.end());
        helper.setSettings(s);
        helper.plan(mesh);
    });
    auto near = [&helper](float z) {
        for (const SliceLayer& l : helper.layers()) {
            // The tolerance is wide enough for the 0.0000157 offset of finishing levels, yet below
            // the smallest spacing tested, 0.005, so a neighbour cannot pass for the height
            // sought.
            if (std::fabs(l.z - z) < 1e-3f)
                return true;
        }
        return false;
    };
    for (float z : gone)
        QVERIFY2(!near(z), qPrintable(layersText(helper.layers())));
    for (float z : kept)
        QVERIFY2(near(z), qPrintable(layersText(helper.layers())));
}

// The Q_OBJECT class is defined in this source file, so the moc output has to be included here,
// after the class definition.
TEST_GUILESS_MAIN(TestSliceHelper)
#include "tst_SliceHelper.moc"
