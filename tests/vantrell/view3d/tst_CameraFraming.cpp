// How the camera frames the table, on a real QCamera: the perspective lens, the perspective view
// of the table's middle tilted 20 degrees down, and the orthographic top view.
#include "View3dFixture.h"
#include "vantrell/view3d/CameraFraming.h"

#include <QTest>
#include "tests/support/TestMain.h"
#include <Qt3DRender/QCamera>

class TestCameraFraming : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void perspectiveLens();
    void perspective_data();
    void perspective();
    void topView_data();
    void topView();
};

void TestCameraFraming::perspectiveLens()
{
    Qt3DRender::QCamera camera;
    camera.lens()->setOrthographicProjection(-1, 1, -1, 1, 1, 2);
    CameraFraming::setPerspectiveLens(&camera);
    QCOMPARE(camera.projectionType(), Qt3DRender::QCameraLens::PerspectiveProjection);
    QCOMPARE(camera.fieldOfView(), 45.0f);
    QCOMPARE(camera.aspectRatio(), 1.7777778f);
    QCOMPARE(camera.nearPlane(), 0.1f);
    QCOMPARE(camera.farPlane(), 3000.0f);
}

void TestCameraFraming::perspective_data()
{
    QTest::addColumn<float>("tableX");
    QTest::addColumn<float>("tableY");
    QTest::addColumn<QVector3D>("viewCentre");
    QTest::addColumn<QVector3D>("position");

    // Before the tilt the camera stands at (150, 0, 288), 528 from the centre (150, 0, -240);
    // 20 degrees up: 528 sin 20 = 180.587 high, 528 cos 20 = 496.158 in front.
    QTest::newRow("300 x 480") << 300.0f << 480.0f << QVector3D(150, 0, -240) << QVector3D(150, 180.587f, 256.158f);
    // A table towards -Y: before the tilt at 1.6 x 480 = 768, again 528 from its middle.
    QTest::newRow("300 x -480") << 300.0f << -480.0f << QVector3D(150, 0, 240) << QVector3D(150, 180.587f, 736.158f);
    QTest::newRow("480 x 300") << 480.0f << 300.0f << QVector3D(240, 0, -150) << QVector3D(240, 112.867f, 160.099f);
}

void TestCameraFraming::perspective()
{
    QFETCH(float, tableX);
    QFETCH(float, tableY);
    QFETCH(QVector3D, viewCentre);
    QFETCH(QVector3D, position);
    Qt3DRender::QCamera camera;
    CameraFraming::framePerspective(&camera, tableX, tableY);
    VIEW3D_COMPARE_NEAR(camera.viewCenter(), viewCentre);
    VIEW3D_COMPARE_NEAR(camera.position(), position);
    // Still upright, looking down on the table.
    QVERIFY(camera.upVector().y() > 0.9f);
}

void TestCameraFraming::topView_data()
{
    QTest::addColumn<float>("tableX");
    QTest::addColumn<float>("tableY");
    QTest::addColumn<float>("aspect");
    QTest::addColumn<QRectF>("window"); // left, bottom, width, height

    QTest::newRow("300 x 480 in 1600 x 900") << 300.0f << 480.0f << 1600.0f / 900
                                             << QRectF(QPointF(-516.6667, 0), QPointF(516.6667, 480));
    QTest::newRow("300 x 480 in a square") << 300.0f << 480.0f << 1.0f << QRectF(QPointF(-330, 0), QPointF(330, 480));
    QTest::newRow("480 x 300 in 1600 x 900") << 480.0f << 300.0f << 1600.0f / 900
                                             << QRectF(QPointF(0, -330), QPointF(480, 330));
    QTest::newRow("480 x 300 in a square") << 480.0f << 300.0f << 1.0f << QRectF(QPointF(0, -330), QPointF(480, 330));
    QTest::newRow("-480 x 300") << -480.0f << 300.0f << 1.0f << QRectF(QPointF(-480, -330), QPointF(0, 330));
    QTest::newRow("300 x -480") << 300.0f << -480.0f << 1.0f << QRectF(QPointF(-330, -480), QPointF(330, 0));
}

void TestCameraFraming::topView()
{
    QFETCH(float, tableX);
    QFETCH(float, tableY);
    QFETCH(float, aspect);
    QFETCH(QRectF, window);
    Qt3DRender::QCamera camera;
    CameraFraming::frameTopView(&camera, tableX, tableY, aspect);
    QCOMPARE(camera.projectionType(), Qt3DRender::QCameraLens::OrthographicProjection);
    QVERIFY2(qAbs(camera.left() - window.left()) < 1e-3 && qAbs(camera.right() - window.right()) < 1e-3
                 && qAbs(camera.bottom() - window.top()) < 1e-3 && qAbs(camera.top() - window.bottom()) < 1e-3,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(camera.left()).arg(camera.right()).arg(camera.bottom()).arg(
                 camera.top())));
    QCOMPARE(camera.nearPlane(), 0.1f);
    QCOMPARE(camera.farPlane(), 3000.0f);
    // Straight above the table's origin corner, G-code +Y up on the screen.
    VIEW3D_COMPARE_NEAR(camera.viewCenter(), QVector3D(0, 0, 0));
    if (tableY > 0) {
        VIEW3D_COMPARE_NEAR(camera.position(), QVector3D(0, tableY, 0));
        VIEW3D_COMPARE_NEAR(camera.upVector(), QVector3D(0, 0, -1));
    }
}

TEST_MAIN(TestCameraFraming)
#include "tst_CameraFraming.moc"
