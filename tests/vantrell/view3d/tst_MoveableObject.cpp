/*
 * Checks how a mouse drag becomes a proposed position for an entity in a Qt 3D scene, first as
 * plain arithmetic and then through a live window. The arithmetic is a static function fed with a
 * camera's position and rotation, so a table of cases covers it without an engine. The live case
 * sends synthetic mouse events through Qt 3D's input and logic aspects and records the
 * translationUpdate signals. A proposal is only a suggestion: the entity stays where it is when
 * nothing acts on the signal.
 */
#include "View3dFixture.h"
#include "tests/support/Qt3dEngineLeaks.h"
#include "vantrell/view3d/MoveableObject.h"

#include <QSignalSpy>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QWindow>
#include <Qt3DCore/QAspectEngine>
#include <Qt3DCore/QTransform>
#include <Qt3DInput/QInputAspect>
#include <Qt3DInput/QInputSettings>
#include <Qt3DLogic/QLogicAspect>
#include <Qt3DRender/QCamera>
#include <cmath>

using View3dFixture::place;

namespace {

// Milliseconds. An upper limit for the polling wait, which returns as soon as enough proposals
// have arrived.
constexpr int DragTimeout = 10000;

// The proposals as "x y z" texts in thousandths, with -0 written as 0: the ray through the mouse
// meets the plane in single precision, a hundred-millionth off now and then.
QStringList proposals(const QSignalSpy& spy)
{
    // Adding 0.0 turns a negative zero into a positive one: -0.0000001 rounds to -0, which would
    // otherwise print as "-0" and miss the "0" that the checks look for.
    const auto text = [](float v) { return QString::number(std::round(double(v) * 1000.0) / 1000.0 + 0.0); };
    QStringList texts;
    for (const QList<QVariant>& arguments : spy) {
        const QVector3D p = arguments.at(0).value<QVector3D>();
        texts.append(QStringLiteral("%1 %2 %3").arg(text(p.x()), text(p.y()), text(p.z())));
    }
    return texts;
}

} // namespace

class TestMoveableObject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dragProposal_data();
    void dragProposal();
    void transform();
    void dragWithTheMouse();
};

void TestMoveableObject::dragProposal_data()
{
    QTest::addColumn<QVector3D>("cameraPosition");
    QTest::addColumn<QVector3D>("viewCentre");
    QTest::addColumn<QVector3D>("up");
    QTest::addColumn<QVector3D>("translation");
    QTest::addColumn<float>("dx");
    QTest::addColumn<float>("dy");
    // The expected steps equal the camera's distance divided by 200: from 200 away a step is 1,
    // and from 415.986 away it is 2.079928, which takes Z from -100 to -102.079928.
    QTest::addColumn<QVector3D>("proposal");

    // Looking straight down from 200 above, G-code +Y up on the screen.
    const QVector3D above(0, 200, 0);
    const QVector3D origin(0, 0, 0);
    const QVector3D screenUp(0, 0, -1);
    QTest::newRow("mouse right: one unit along X") << above << origin << screenUp << origin << 1.0f << 0.0f
                                                   << QVector3D(1, 0, 0);
    QTest::newRow("mouse up: one unit along G-code Y") << above << origin << screenUp << origin << 0.0f << 1.0f
                                                       << QVector3D(0, 0, -1);
    // Only the direction of (30, 40) counts: its length is 50, so the step is (0.6, 0.8), with
    // mouse up mapped to -Z.
    QTest::newRow("the step is fixed, the direction follows the mouse")
        << above << origin << screenUp << origin << 30.0f << 40.0f << QVector3D(0.6f, 0, -0.8f);
    QTest::newRow("no movement: unchanged") << above << origin << screenUp << QVector3D(5, 50, -7) << 0.0f << 0.0f
                                            << QVector3D(5, 50, -7);
    // Camera 388 in front of and 150 above the job: 415.986 away.
    QTest::newRow("tilted camera: the height stays")
        << QVector3D(150, 200, 288) << QVector3D(150, 0, -240) << QVector3D(0, 1, 0) << QVector3D(150, 50, -100)
        << 0.0f << 1.0f << QVector3D(150, 50, -102.079928f);
}

void TestMoveableObject::dragProposal()
{
    QFETCH(QVector3D, cameraPosition);
    QFETCH(QVector3D, viewCentre);
    QFETCH(QVector3D, up);
    QFETCH(QVector3D, translation);
    QFETCH(float, dx);
    QFETCH(float, dy);
    QFETCH(QVector3D, proposal);
    Qt3DRender::QCamera camera;
    place(&camera, cameraPosition, viewCentre, up);
    const QVector3D result =
        MoveableObject::dragProposal(translation, camera.position(), camera.transform()->rotation(), dx, dy);
    QVERIFY2(result.distanceToPoint(proposal) < 1e-4,
             qPrintable(QStringLiteral("%1 %2 %3").arg(result.x()).arg(result.y()).arg(result.z())));
}

void TestMoveableObject::transform()
{
    Qt3DCore::QEntity root;
    auto* entity = new MoveableObject(nullptr, &root);
    QCOMPARE(entity->getTranslation(), QVector3D(0, 0, 0));
    QCOMPARE(entity->getTransform()->scale(), 1.0f);
    QVERIFY(entity->components().contains(entity->getTransform()));
    entity->setTranslation(QVector3D(1, 2, 3));
    entity->setRotationZ(180);
    QCOMPARE(entity->getTranslation(), QVector3D(1, 2, 3));
    QCOMPARE(entity->getTransform()->rotation(), QQuaternion::fromAxisAndAngle(0, 0, 1, 180));
}

void TestMoveableObject::dragWithTheMouse()
{
    // A real scene with Qt 3D's input and logic aspects reading the mouse of a window.
    QWindow window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Qt3DCore::QAspectEngine engine;
    engine.registerAspect(new Qt3DInput::QInputAspect);
    engine.registerAspect(new Qt3DLogic::QLogicAspect);
    // Handed to the engine as a shared pointer below, so the root is on the heap and whatever is
    // parented to it goes with it.
    auto* root = new Qt3DCore::QEntity;
    auto* settings = new Qt3DInput::QInputSettings(root);
    // Without an event source the input aspect would see none of the window's mouse events.
    settings->setEventSource(&window);
    root->addComponent(settings);
    auto* camera = new Qt3DRender::QCamera(root);
    place(camera, QVector3D(0, 200, 0), QVector3D(0, 0, 0), QVector3D(0, 0, -1));
    MoveableObject::setCamera(camera);
    auto* dragged = new MoveableObject(nullptr, root);
    auto* disabled = new MoveableObject(nullptr, root);
    // The counterpart in the same scene that sees the same mouse movement but must propose
    // nothing.
    disabled->setEnabled(false);
    QSignalSpy draggedSpy(dragged, &MoveableObject::translationUpdate);
    QSignalSpy disabledSpy(disabled, &MoveableObject::translationUpdate);
    engine.setRootEntity(Qt3DCore::QEntityPtr(root));

    // Nothing without the button.
    QTest::mouseMove(&window, QPoint(100, 100));
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(100, 100));
    QPoint at(100, 100);
    // The aspects read the mouse frame by frame, so one move may not be enough. Each poll moves 3
    // pixels right and runs the event loop briefly, until three proposals of one step along X are
    // in.
    QVERIFY(QTest::qWaitFor(
        [&] {
            at += QPoint(3, 0);
            QTest::mouseMove(&window, at);
            QTest::qWait(1);
            return proposals(draggedSpy).count(QStringLiteral("1 0 0")) >= 3;
        },
        DragTimeout));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
    // The entity does not move itself: every frame proposes one step from where it stands, or
    // where it stands when the mouse rested.
    for (const QString& proposal : proposals(draggedSpy))
        QVERIFY2(proposal == QLatin1String("1 0 0") || proposal == QLatin1String("0 0 0"), qPrintable(proposal));
    QCOMPARE(draggedSpy.at(0).at(1).value<MoveableObject*>(), dragged);
    // No slot applies the proposals, which is why they stay at "1 0 0" and do not add up to 2, 3
    // and so on.
    QCOMPARE(dragged->getTranslation(), QVector3D(0, 0, 0));
    QCOMPARE(disabledSpy.count(), 0);
    // The camera is set for the class, not for one entity, and dies with the scene, so it is unset
    // while the engine still holds the scene.
    MoveableObject::setCamera(nullptr);
}


TEST_MAIN(TestMoveableObject)
#include "tst_MoveableObject.moc"
