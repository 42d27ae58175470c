// The camera controller on a real QCamera: the wheel through its event filter, the keys it eats,
// the Ctrl key switching a right-button drag between pan and orbit, and one frame of each motion.
// The drag with the real mouse runs in tst_GcodeRenderWindow.
#include "View3dFixture.h"
#include "vantrell/view3d/MillCamController.h"

#include <QKeyEvent>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QWheelEvent>
#include <Qt3DRender/QCamera>

using View3dFixture::place;

namespace {

bool wheel(MillCamController* controller, int angle)
{
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QObject target;
    return controller->eventFilter(&target, &event);
}

bool key(MillCamController* controller, QEvent::Type type, int code)
{
    QKeyEvent event(type, code, Qt::NoModifier);
    QObject target;
    return controller->eventFilter(&target, &event);
}

} // namespace

class TestMillCamController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void perspectiveWheel_data();
    void perspectiveWheel();
    void orthographicWheel();
    void keysAreEaten();
    void ctrlSwitchesPanAndOrbit();
    void pan_data();
    void pan();
    void orbit();
};

void TestMillCamController::perspectiveWheel_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QVector3D>("position");
    // The camera stands 100 in front of the view centre along +z.
    QTest::newRow("one notch back: 12 away") << -120 << QVector3D(0, 0, 112);
    QTest::newRow("one notch forward: 12 closer") << 120 << QVector3D(0, 0, 88);
    QTest::newRow("angle 5: cut to no move") << 5 << QVector3D(0, 0, 100);
    QTest::newRow("angle 19: one unit") << 19 << QVector3D(0, 0, 99);
    QTest::newRow("past the view centre: on the other side") << 1200 << QVector3D(0, 0, -20);
}

void TestMillCamController::perspectiveWheel()
{
    QFETCH(int, angle);
    QFETCH(QVector3D, position);
    Qt3DRender::QCamera camera;
    camera.lens()->setPerspectiveProjection(45, 16.0f / 9, 0.1f, 3000);
    place(&camera, QVector3D(0, 0, 100), QVector3D(0, 0, 0), QVector3D(0, 1, 0));
    MillCamController controller;
    controller.setCamera(&camera);
    QVERIFY(wheel(&controller, angle));
    VIEW3D_COMPARE_NEAR(camera.position(), position);
    QCOMPARE(camera.viewCenter(), QVector3D(0, 0, 0));
}

void TestMillCamController::orthographicWheel()
{
    Qt3DRender::QCamera camera;
    camera.lens()->setOrthographicProjection(-500, 500, 0, 480, 0.1f, 3000);
    MillCamController controller;
    controller.setCamera(&camera);
    QVERIFY(wheel(&controller, 120));
    // 1.2 % smaller on every side.
    QCOMPARE(camera.left(), -494.0f);
    QCOMPARE(camera.right(), 494.0f);
    QCOMPARE(camera.bottom(), 0.0f);
    QCOMPARE(camera.top(), 474.24f);
    QVERIFY(wheel(&controller, -120));
    QVERIFY(qFuzzyCompare(camera.right(), 494.0f * 1.012f));

    // Without a camera the wheel is eaten all the same.
    MillCamController idle;
    QVERIFY(wheel(&idle, 120));
}

void TestMillCamController::keysAreEaten()
{
    MillCamController controller;
    for (int code : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space, Qt::Key_A, Qt::Key_Control})
        QVERIFY(key(&controller, QEvent::KeyPress, code) && key(&controller, QEvent::KeyRelease, code));
    // Other events go their way.
    QEvent show(QEvent::Show);
    QObject target;
    QVERIFY(!controller.eventFilter(&target, &show));
}

void TestMillCamController::ctrlSwitchesPanAndOrbit()
{
    Qt3DRender::QCamera camera;
    camera.lens()->setPerspectiveProjection(45, 16.0f / 9, 0.1f, 3000);
    MillCamController controller;
    QCOMPARE(controller.motion(true), MillCamController::Still); // no camera
    controller.setCamera(&camera);
    QCOMPARE(controller.motion(false), MillCamController::Still);
    QCOMPARE(controller.motion(true), MillCamController::Orbit);
    // Pressing Ctrl in the middle of a drag pans; releasing it orbits again.
    key(&controller, QEvent::KeyPress, Qt::Key_Control);
    QCOMPARE(controller.motion(true), MillCamController::Pan);
    QCOMPARE(controller.motion(false), MillCamController::Still);
    key(&controller, QEvent::KeyPress, Qt::Key_Shift);
    QCOMPARE(controller.motion(true), MillCamController::Pan);
    key(&controller, QEvent::KeyRelease, Qt::Key_Control);
    QCOMPARE(controller.motion(true), MillCamController::Orbit);

    // The top view only pans.
    camera.lens()->setOrthographicProjection(-100, 100, 0, 100, 0.1f, 3000);
    QCOMPARE(controller.motion(true), MillCamController::Still);
    key(&controller, QEvent::KeyPress, Qt::Key_Control);
    QCOMPARE(controller.motion(true), MillCamController::Pan);
}

void TestMillCamController::pan_data()
{
    QTest::addColumn<QVector3D>("position");
    QTest::addColumn<QVector3D>("viewCentre");
    QTest::addColumn<QVector3D>("up");
    QTest::addColumn<float>("dx");
    QTest::addColumn<float>("dy");
    QTest::addColumn<QVector3D>("step");

    // Straight down from 300 with G-code +Y up on the screen: 1 unit per frame.
    const QVector3D above(0, 300, 0);
    const QVector3D screenUp(0, 0, -1);
    QTest::newRow("mouse right: the table follows, the camera goes -X")
        << above << QVector3D() << screenUp << 1.0f << 0.0f << QVector3D(-1, 0, 0);
    QTest::newRow("mouse up: towards G-code -Y") << above << QVector3D() << screenUp << 0.0f << 1.0f
                                                 << QVector3D(0, 0, 1);
    QTest::newRow("the step does not follow the mouse speed")
        << above << QVector3D() << screenUp << 30.0f << 40.0f << QVector3D(-0.6f, 0, 0.8f);
    QTest::newRow("no movement: no step") << above << QVector3D() << screenUp << 0.0f << 0.0f << QVector3D();
    // The framed 300 x 480 table, 528 from its middle: 1.76 per frame, level.
    QTest::newRow("tilted camera: the height stays")
        << QVector3D(150, 180.587f, 256.158f) << QVector3D(150, 0, -240) << QVector3D(0, 0.939692f, -0.34202f)
        << 0.0f << 1.0f << QVector3D(0, 0, 1.76f);
}

void TestMillCamController::pan()
{
    QFETCH(QVector3D, position);
    QFETCH(QVector3D, viewCentre);
    QFETCH(QVector3D, up);
    QFETCH(float, dx);
    QFETCH(float, dy);
    QFETCH(QVector3D, step);
    Qt3DRender::QCamera camera;
    place(&camera, position, viewCentre, up);
    MillCamController::moveCamera(&camera, MillCamController::Pan, dx, dy, 0.016f);
    VIEW3D_COMPARE_NEAR(camera.position(), position + step);
    VIEW3D_COMPARE_NEAR(camera.viewCenter(), viewCentre + step);
}

void TestMillCamController::orbit()
{
    Qt3DRender::QCamera camera;
    place(&camera, QVector3D(0, 0, 100), QVector3D(0, 0, 0), QVector3D(0, 1, 0));
    // Half a second at one unit: 30 degrees about the vertical, the view centre stays.
    MillCamController::moveCamera(&camera, MillCamController::Orbit, 1, 0, 0.5f);
    VIEW3D_COMPARE_NEAR(camera.position(), QVector3D(-50, 0, 86.6025f));
    QCOMPARE(camera.viewCenter(), QVector3D(0, 0, 0));
    // Then 30 degrees of tilt.
    MillCamController::moveCamera(&camera, MillCamController::Orbit, 0, 1, 0.5f);
    VIEW3D_COMPARE_NEAR(camera.position(), QVector3D(-43.3013f, -50, 75));
    QVERIFY(qFuzzyCompare(camera.position().distanceToPoint(QVector3D()), 100.0f));

    MillCamController::moveCamera(&camera, MillCamController::Still, 1, 1, 0.5f);
    VIEW3D_COMPARE_NEAR(camera.position(), QVector3D(-43.3013f, -50, 75));
}

TEST_MAIN(TestMillCamController)
#include "tst_MillCamController.moc"
