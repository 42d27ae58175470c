// The view's camera: zoom steps of the single-precision 1.3 with their limits, the drawing point
// under the cursor kept while zooming, panning, the conversion back to drawing coordinates and
// the "VIEW" element, whose damaged values are brought back into range when read.
#include "ViewFixture.h"

#include <QDomDocument>
#include <QtTest>
#include "tests/support/TestMain.h"
#include <cfloat>
#include <cmath>

using ViewFixture::Program;

// Qt Test calls init() before every test and every data row; a slot ending in _data fills the
// table its partner reads through QFETCH. Zooming and mapping are mostly checked on a bare Camera,
// the VIEW element through a RenderEngine2D that writes it or reads it back. The arithmetic behind
// the expected values is drawing point = (pixel - translation) / zoom, so a zoom step has to
// change the translation together with the zoom. Doubles and points are compared with Qt's fuzzy
// equality, except in the cursor test, which sets its own tolerance.
class TestCamera : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { ViewFixture::freshStart(); }
    void zoomStepsMultiplyInDoubleSteps();
    void zoomStaysWithinLimits_data();
    void zoomStaysWithinLimits();
    void pointUnderCursorStays_data();
    void pointUnderCursorStays();
    void mapToWorldOfTranslationIsOrigin();
    void transformMovesRightAndUp();
    void viewElementRoundTrip();
    void damagedViewElement_data();
    void damagedViewElement();
    void missingViewElementChangesNothing();
};

void TestCamera::zoomStepsMultiplyInDoubleSteps()
{
    Camera camera;
    // The literal is the float 1.3f widened to double. QCOMPARE lets doubles differ by about one
    // part in 1e12, so a factor of plain 1.3, off by about 4 parts in 1e8, would fail.
    QCOMPARE(Camera::StepFactor, 1.2999999523162842);
    for (int step = 0; step < 11; ++step)
        camera.zoomPosition(QPoint(0, 0), 1);
    // 1.2999999523162842 multiplied eleven times in double, not 1.3^11 (17.921603940...).
    QCOMPARE(camera.getZoom(), 17.921596709405662);
    // With the cursor at (0, 0) and no translation, the kept point is the origin, which sits at
    // pixel 0 whatever the zoom, so the steps must add no drift.
    QCOMPARE(camera.getTranslation(), QPointF(0, 0));
}

void TestCamera::zoomStaysWithinLimits_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("expected");

    // A step that overshoots is cut to the limit, not refused: 9000 * 1.3 would be about 11700 and
    // becomes 10000.
    QTest::newRow("in below the upper limit") << 9000.0 << 1 << 10000.0;
    QTest::newRow("in at the upper limit") << 10000.0 << 1 << 10000.0;
    QTest::newRow("out at the lower limit") << 1.0 << -1 << 1.0;
    QTest::newRow("out just above the lower limit") << 1.2 << -1 << 1.0;
    // The start is the step factor squared, so one step out must land on the factor itself. A
    // value of 0 counts as zooming out.
    QTest::newRow("value 0 zooms out") << 1.6899998760223411 << 0 << 1.2999999523162842;
    QTest::newRow("large value is one step") << 2.0 << 1000 << 2.5999999046325684;
}

void TestCamera::zoomStaysWithinLimits()
{
    QFETCH(double, zoom);
    QFETCH(int, value);
    QFETCH(double, expected);
    Camera camera;
    camera.setZoom(zoom);
    camera.zoomPosition(QPoint(0, 0), value);
    QCOMPARE(camera.getZoom(), expected);
}

void TestCamera::pointUnderCursorStays_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("translation");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<int>("value");

    QTest::newRow("in from the start") << 1.0 << QPointF(0, 0) << QPoint(400, 300) << 1;
    QTest::newRow("out, panned") << 37.5 << QPointF(-1234.5, 987.25) << QPoint(17, 593) << -1;
    QTest::newRow("in at the upper limit") << 10000.0 << QPointF(-5e6, 3e6) << QPoint(1919, 1079) << 1;
    // The limit shortens this step to 10000 / 9000, about 1.11. The translation has to follow that
    // real ratio; computed with the full 1.3, it would let the point slip away from the cursor.
    QTest::newRow("in near the limit") << 9000.0 << QPointF(123456.0, -654321.0) << QPoint(960, 540) << 1;
    // The point's x is (3 + 2.5e8) / 250 = 1000000.012. Floats near a million lie 0.0625 apart, so
    // it is kept as 1000000.0, within the 0.119 that the tolerance allows there.
    QTest::newRow("out far from the origin") << 250.0 << QPointF(-2.5e8, 1.5e8) << QPoint(3, 7) << 0;
}

void TestCamera::pointUnderCursorStays()
{
    QFETCH(double, zoom);
    QFETCH(QPointF, translation);
    QFETCH(QPoint, cursor);
    QFETCH(int, value);
    Camera camera;
    camera.setZoom(zoom);
    camera.setTranslation(translation.x(), translation.y());
    const QPointF before = camera.mapToWorld(cursor.x(), cursor.y());
    camera.zoomPosition(cursor, value);
    const QPointF after = camera.mapToWorld(cursor.x(), cursor.y());
    // The point is kept in single precision: it may move by its float rounding, no more.
    const auto rounding = [](double v) { return std::fabs(v) * double(FLT_EPSILON) + 1e-9; };
    // FLT_EPSILON scales the tolerance with the coordinate; the fixed 1e-9 keeps it above zero for
    // a point on an axis.
    QVERIFY2(std::fabs(after.x() - before.x()) <= rounding(before.x()),
             qPrintable(QStringLiteral("x %1 -> %2").arg(before.x(), 0, 'g', 17).arg(after.x(), 0, 'g', 17)));
    QVERIFY2(std::fabs(after.y() - before.y()) <= rounding(before.y()),
             qPrintable(QStringLiteral("y %1 -> %2").arg(before.y(), 0, 'g', 17).arg(after.y(), 0, 'g', 17)));
}

void TestCamera::mapToWorldOfTranslationIsOrigin()
{
    Camera camera;
    camera.setZoom(13.7);
    camera.setTranslation(-321.25, 77.5);
    QCOMPARE(camera.mapToWorld(-321.25, 77.5), QPointF(0, 0));
    // The top left corner is pixel (0, 0), so its drawing point is the negated translation divided
    // by the zoom, about (23.45, -5.66).
    QCOMPARE(camera.topLeftWorld(), QPointF(321.25 / 13.7, -77.5 / 13.7));
}

void TestCamera::transformMovesRightAndUp()
{
    Program program;
    Camera* camera = program.camera();
    camera->setZoom(2.0);
    camera->setTranslation(100, 100);
    // (400 - 100) / 2 and (300 - 100) / 2 give (150, 100). After the pan, (403 - 103) / 2 and (297
    // - 97) / 2 give the same point. The offsets are pixels and are not scaled by the zoom.
    const QPointF drawn = camera->mapToWorld(400, 300);
    camera->transform(3, -3);
    QCOMPARE(camera->getTranslation(), QPointF(103, 97));
    // What was under (400, 300) is now three pixels to the right and three up.
    QCOMPARE(camera->mapToWorld(403, 297), drawn);
}

void TestCamera::viewElementRoundTrip()
{
    Program program;
    // The tiny fractions show whether the element keeps full double precision: a zoom read back as
    // 37.125 would be off by 1e-10, just more than the fuzzy comparison accepts at this size.
    program.camera()->setZoom(37.1250000001);
    program.camera()->setTranslation(-12.5, 400.0000003);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("VantrellDrawFile"));
    document.appendChild(root);
    program.view()->getXML(root, document);

    // A second view does the reading, so the values can only reach its camera through the element.
    RenderEngine2D loaded;
    QVERIFY(loaded.loadFromXML(root));
    QCOMPARE(loaded.getCamera()->getZoom(), 37.1250000001);
    QCOMPARE(loaded.getCamera()->getTranslation(), QPointF(-12.5, 400.0000003));
    const QDomElement view = root.firstChildElement(QStringLiteral("VIEW"));
    QCOMPARE(view.attribute(QStringLiteral("x_transform")), QStringLiteral("-12.5"));
}

void TestCamera::damagedViewElement_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("translation");

    QTest::newRow("no attributes") << "<VIEW/>" << 1.0 << QPointF(0, 0);
    // A zoom of 0 would make the mapping divide by zero, so it becomes 1. The translation beside
    // it is still taken.
    QTest::newRow("zoom 0") << "<VIEW zoom=\"0\" x_transform=\"5\" y_transform=\"6\"/>" << 1.0 << QPointF(5, 6);
    QTest::newRow("zoom not a number") << "<VIEW zoom=\"nan\"/>" << 1.0 << QPointF(0, 0);
    // Text that is no number converts to 0 and so ends at the lower limit as well.
    QTest::newRow("zoom no number at all") << "<VIEW zoom=\"big\"/>" << 1.0 << QPointF(0, 0);
    QTest::newRow("zoom negative") << "<VIEW zoom=\"-3\"/>" << 1.0 << QPointF(0, 0);
    QTest::newRow("zoom too large") << "<VIEW zoom=\"20000\"/>" << 10000.0 << QPointF(0, 0);
    QTest::newRow("zoom infinite") << "<VIEW zoom=\"inf\"/>" << 10000.0 << QPointF(0, 0);
    QTest::newRow("zoom within the limits") << "<VIEW zoom=\"2.5\"/>" << 2.5 << QPointF(0, 0);
    QTest::newRow("translation not finite")
        << "<VIEW zoom=\"3\" x_transform=\"inf\" y_transform=\"nan\"/>" << 3.0 << QPointF(0, 0);
    // Each coordinate is judged by itself: -1e400 does not fit a double and becomes 0, while the
    // valid 7.5 stays.
    QTest::newRow("translation beyond double")
        << "<VIEW x_transform=\"-1e400\" y_transform=\"7.5\"/>" << 1.0 << QPointF(0, 7.5);
}

void TestCamera::damagedViewElement()
{
    QFETCH(QString, element);
    QFETCH(double, zoom);
    QFETCH(QPointF, translation);
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<VantrellDrawFile>%1</VantrellDrawFile>").arg(element)));
    QDomElement root = document.documentElement();
    RenderEngine2D view;
    // Values unlike any expected result, so a row passes only if reading really replaced them,
    // also where attributes are missing.
    view.getCamera()->setZoom(50);
    view.getCamera()->setTranslation(1, 2);
    QVERIFY(view.loadFromXML(root));
    QCOMPARE(view.getCamera()->getZoom(), zoom);
    QCOMPARE(view.getCamera()->getTranslation(), translation);
}

void TestCamera::missingViewElementChangesNothing()
{
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<VantrellDrawFile><CAD/></VantrellDrawFile>")));
    QDomElement root = document.documentElement();
    RenderEngine2D view;
    view.getCamera()->setZoom(50);
    view.getCamera()->setTranslation(1, 2);
    // The false result tells a missing element from a damaged one, which loads as true with
    // repaired values. Here the camera must keep what it had.
    QVERIFY(!view.loadFromXML(root));
    QCOMPARE(view.getCamera()->getZoom(), 50.0);
    QCOMPARE(view.getCamera()->getTranslation(), QPointF(1, 2));
}

TEST_MAIN(TestCamera)
#include "tst_Camera.moc"
