// The 3D view in real windows on an X display, drawn by Mesa's software renderer (on an X server
// of its own): the work page's three scenes with a loaded program, PCB layers and a mesh job,
// grabbed as pictures into the temporary folder ("vantrell-3d-*.png"); the camera framing the
// table of the database's machine row "current"; and the right mouse button, Ctrl, the wheel and
// the left mouse button on the window.
#include "tests/support/Qt3dEngineLeaks.h"
#include "tests/support/WindowTestMain.h"
#include "View3dFixture.h"
#include "View3dWindowFixture.h"
#include "vantrell/app/Database.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/Interface.h"
#include "vantrell/app/Mode_Gcode.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/view3d/GcodeRender.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <Qt3DExtras/Qt3DWindow>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QMesh>
#include <Qt3DRender/QRenderCapture>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using namespace View3dWindowFixture;
using View3dFixture::programGeometry;

namespace {

// The lowest and the highest corner of the box around a vertex buffer's vertices.
std::pair<QVector3D, QVector3D> vertexBox(const QByteArray& bytes)
{
    const auto* xyz = reinterpret_cast<const float*>(bytes.constData());
    QVector3D low(xyz[0], xyz[1], xyz[2]);
    QVector3D high = low;
    for (int i = 3; i + 2 < bytes.size() / int(sizeof(float)); i += 3) {
        const QVector3D p(xyz[i], xyz[i + 1], xyz[i + 2]);
        low = QVector3D(std::min(low.x(), p.x()), std::min(low.y(), p.y()), std::min(low.z(), p.z()));
        high = QVector3D(std::max(high.x(), p.x()), std::max(high.y(), p.y()), std::max(high.z(), p.z()));
    }
    return {low, high};
}

QString dataFile(const char* name)
{
    return qEnvironmentVariable("VANTRELL_SOURCE_DIR") + QStringLiteral("/tests/data/cncjs/") + QLatin1String(name);
}

QStringList programLines(const char* name)
{
    QFile file(dataFile(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", name);
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// The view alone in a shown stack of the size; its window is built when its page shows.
struct ShownView
{
    explicit ShownView(const QSize& size, bool viewShown = true)
    {
        stack.addWidget(&blank);
        render.init(&stack);
        if (viewShown)
            stack.setCurrentWidget(render.getContainer());
        stack.resize(size);
        stack.show();
    }
    bool exposed()
    {
        window = viewWindow(&stack);
        return window && QTest::qWaitForWindowExposed(window) && window->size() == stack.size();
    }

    QStackedWidget stack;
    QWidget blank;
    GcodeRender render;
    Qt3DExtras::Qt3DWindow* window = nullptr;
};

} // namespace

class TestGcodeRenderWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void scenesOfTheWorkPage();
    void cameraFramesTheTableOfTheDatabase();
    void topViewStaysOnThe3DPage_data();
    void topViewStaysOnThe3DPage();
    void mouseAndWheel();
    void withoutTheMachineRowTheCameraStays();
};

void TestGcodeRenderWindow::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    QVERIFY(!setupDatabase().isValid());
    // A column named like the row must not change which row the view reads.
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("ALTER TABLE maschine_settings ADD COLUMN current REAL")));
}

void TestGcodeRenderWindow::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestGcodeRenderWindow::scenesOfTheWorkPage()
{
    Interface work;
    work.resize(1280, 800);
    work.show();
    QVERIFY(QTest::qWaitForWindowExposed(&work));
    QVERIFY(!viewWindow(&work)); // nothing is drawn before a working page shows the view
    QTest::mouseClick(work.findChild<QToolButton*>(QStringLiteral("button_gcode")), Qt::LeftButton);
    Qt3DExtras::Qt3DWindow* window = viewWindow(&work);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    GcodeRender* render = Maschine::instance()->getGcodeRender();
    QTRY_VERIFY_WITH_TIMEOUT(meshesLoaded(render), Timeout);
    FrameGrabber grabber(window, render);

    // The G-code page's program floats over the axis arrows; no table.
    auto* page = work.findChild<Mode_Gcode*>(QStringLiteral("GCODE"));
    page->openFile(dataFile("jsdc.gcode"));
    QVERIFY(QTest::qWaitFor([page] { return page->isLoaded(); }, Timeout));
    QTRY_VERIFY_WITH_TIMEOUT(render->gcodePreview.getGcode().size() > 2000, Timeout);
    const QImage gcode =
        grabber.grabShowing("vantrell-3d-gcode.png", showing({ProgramPath, RedArrow, BlueArrow}, 20));
    QVERIFY(!gcode.isNull());
    QCOMPARE(gcode.size(), window->size() * window->devicePixelRatio());
    QVERIFY(pixels(gcode, Background) > gcode.width() * gcode.height() * 9 / 10);
    QVERIFY(pixels(gcode, TableTop) < 100);
    // Qt 3D bounds the path by the corners of its box, which its extents show: those of every
    // vertex.
    const Qt3DRender::QGeometry* path = programGeometry(*render);
    const auto box = vertexBox(path->attributes().at(0)->buffer()->data());
    QTRY_COMPARE_WITH_TIMEOUT(path->minExtent(), box.first, Timeout);
    QCOMPARE(path->maxExtent(), box.second);
    work.screen()->grabWindow(work.winId()).save(QDir::temp().filePath(QStringLiteral("vantrell-3d-workpage.png")));

    // The PCB page: table, grid, the board with its probe, and the layers on the board.
    QTest::mouseClick(work.findChild<QToolButton*>(QStringLiteral("button_pcb")), Qt::LeftButton);
    render->getMillingTable()->changePCBSize(100, 80, 1.6f);
    render->getMillingTable()->changePCBPosition(20, 30, 0);
    render->getMillingTable()->changeProbePosition(10, 20, 1.6f);
    render->pcbPreview.pcbSizeChanged(100, 80, 1.6f);
    render->pcbPreview.pcbPositionChanged(20, 30, 0);
    QStringList copper{"( top )", "( copper )", "( layer )"};
    for (int i = 0; i < 8; ++i) {
        const int x = 10 + 10 * i;
        copper << QStringLiteral("G0 X%1 Y10").arg(x) << QStringLiteral("G1 Z-0.05")
               << QStringLiteral("G1 X%1 Y70").arg(x) << QStringLiteral("G1 X%1 Y70").arg(x + 4)
               << QStringLiteral("G1 X%1 Y10").arg(x + 4) << QStringLiteral("G1 X%1 Y10").arg(x)
               << QStringLiteral("G0 Z2");
    }
    render->setGcode(copper, GcodeRender::KindPcbTop);
    render->setGcode({"G0 X3 Y3", "G1 Z-1.7", "G1 X97", "G1 Y77", "G1 X3", "G1 Y3", "G0 Z5"},
                     GcodeRender::KindPcbOutline);
    const QImage pcb = grabber.grabShowing("vantrell-3d-pcb.png", showing({ProgramPath, TableTop}, 200));
    QVERIFY(!pcb.isNull());
    QCOMPARE(pixels(pcb, BlueArrow), 0);
    QCOMPARE(pixels(pcb, Plate), 0);

    // The 3D page: table, grid, the sacrificial plate with its screws and the job on it.
    QTest::mouseClick(work.findChild<QToolButton*>(QStringLiteral("button_stl")), Qt::LeftButton);
    // What the machine settings page sends when it loads its table.
    render->stlPreview.changeTable(300, 480, 25, 25);
    render->getMillingTable()->setPlateThickness(10);
    render->setGcode(programLines("tball-tball-pocket.gcode"), GcodeRender::KindMeshJob);
    render->stlPreview.setHeight(QVector3D(60, 10.4f, -100));
    const QImage stl = grabber.grabShowing("vantrell-3d-stl.png", showing({ProgramPath, Plate, TableTop}, 200));
    QVERIFY(!stl.isNull());
    QCOMPARE(pixels(stl, BlueArrow), 0);
    // Everything fitted: no alert.
    QVERIFY(!InfoDialog::instance()->isVisible());
}

void TestGcodeRenderWindow::cameraFramesTheTableOfTheDatabase()
{
    ShownView view(QSize(1600, 900));
    QVERIFY(view.exposed());
    Qt3DRender::QCamera* camera = view.window->camera();
    QCOMPARE(camera->projectionType(), Qt3DRender::QCameraLens::PerspectiveProjection);
    QCOMPARE(camera->fieldOfView(), 45.0f);
    VIEW3D_COMPARE_NEAR(camera->viewCenter(), QVector3D(150, 0, -240));
    VIEW3D_COMPARE_NEAR(camera->position(), QVector3D(150, 180.587f, 256.158f));

    view.render.setOrthographic(true);
    QCOMPARE(camera->projectionType(), Qt3DRender::QCameraLens::OrthographicProjection);
    QVERIFY2(qAbs(camera->left() + 516.667f) < 1e-2f && qAbs(camera->right() - 516.667f) < 1e-2f,
             qPrintable(QStringLiteral("%1 %2").arg(camera->left()).arg(camera->right())));
    QCOMPARE(camera->bottom(), 0.0f);
    QCOMPARE(camera->top(), 480.0f);
    VIEW3D_COMPARE_NEAR(camera->position(), QVector3D(0, 480, 0));

    view.render.setOrthographic(false);
    QCOMPARE(camera->projectionType(), Qt3DRender::QCameraLens::PerspectiveProjection);
    VIEW3D_COMPARE_NEAR(camera->position(), QVector3D(150, 180.587f, 256.158f));
    // The machine settings frame another table.
    view.render.setCameraSettings(480, 300, 50, 50);
    VIEW3D_COMPARE_NEAR(camera->viewCenter(), QVector3D(240, 0, -150));
    view.render.setCameraSettings(QVector3D(1, 2, 3), QVector3D(4, 5, 6));
    QCOMPARE(camera->position(), QVector3D(1, 2, 3));
    QCOMPARE(camera->viewCenter(), QVector3D(4, 5, 6));
}

void TestGcodeRenderWindow::topViewStaysOnThe3DPage_data()
{
    QTest::addColumn<bool>("pcbPage");
    QTest::newRow("PCB page") << true;
    QTest::newRow("G-code page") << false;
}

void TestGcodeRenderWindow::topViewStaysOnThe3DPage()
{
    QFETCH(bool, pcbPage);
    ShownView view(QSize(1600, 900));
    QVERIFY(view.exposed());
    Qt3DRender::QCamera* camera = view.window->camera();
    const auto showOtherPage = [&view, pcbPage] {
        if (pcbPage)
            view.render.showPcbScene();
        else
            view.render.showGcodeScene();
    };
    const auto isTopView = [camera] {
        return camera->projectionType() == Qt3DRender::QCameraLens::OrthographicProjection
               && qAbs(camera->left() + 516.667f) < 1e-2f && qAbs(camera->right() - 516.667f) < 1e-2f
               && camera->bottom() == 0.0f && camera->top() == 480.0f
               && camera->position().distanceToPoint(QVector3D(0, 480, 0)) < 1e-2f;
    };
    const auto isPerspective = [camera] {
        return camera->projectionType() == Qt3DRender::QCameraLens::PerspectiveProjection
               && camera->fieldOfView() == 45.0f
               && camera->position().distanceToPoint(QVector3D(150, 180.587f, 256.158f)) < 1e-2f
               && camera->viewCenter().distanceToPoint(QVector3D(150, 0, -240)) < 1e-2f;
    };

    view.render.showStlScene();
    view.render.setOrthographic(true);
    QVERIFY(isTopView());
    // The other page shows the whole table in perspective, and the 3D page its top view again.
    showOtherPage();
    QVERIFY(isPerspective());
    view.render.showStlScene();
    QVERIFY(isTopView());
    // Zoomed in the top view: the other page is not cropped by it.
    QWheelEvent wheel(QPointF(800, 450), QPointF(800, 450), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.window, &wheel);
    QVERIFY(camera->right() < 516.0f);
    showOtherPage();
    QVERIFY(isPerspective());
    // The top view given up on the 3D page: every page stays in perspective.
    view.render.showStlScene();
    view.render.setOrthographic(false);
    QVERIFY(isPerspective());
    showOtherPage();
    QVERIFY(isPerspective());
    view.render.showStlScene();
    QVERIFY(isPerspective());
}

void TestGcodeRenderWindow::mouseAndWheel()
{
    ShownView view(QSize(800, 600));
    QVERIFY(view.exposed());
    Qt3DRender::QCamera* camera = view.window->camera();
    const QVector3D centre = camera->viewCenter();
    const float distance = camera->position().distanceToPoint(centre);
    QPoint at(400, 300);
    const auto dragUntil = [&](Qt::MouseButton button, const QPoint& step, const std::function<bool()>& done) {
        QTest::mousePress(view.window, button, {}, at);
        const bool reached = QTest::qWaitFor(
            [&] {
                at += step;
                QTest::mouseMove(view.window, at);
                QTest::qWait(1);
                return done();
            },
            Timeout);
        QTest::mouseRelease(view.window, button, {}, at);
        return reached;
    };

    // Right button: the camera orbits the table's middle.
    const QVector3D before = camera->position();
    QVERIFY(dragUntil(Qt::RightButton, QPoint(2, 0), [&] { return camera->position().distanceToPoint(before) > 20; }));
    VIEW3D_COMPARE_NEAR(camera->viewCenter(), centre);
    QVERIFY(qAbs(camera->position().distanceToPoint(centre) - distance) < 0.5f);

    // With Ctrl: camera and view centre pan level.
    QTest::keyPress(view.window, Qt::Key_Control);
    const float height = camera->position().y();
    QVERIFY(dragUntil(Qt::RightButton, QPoint(2, 0), [&] { return camera->viewCenter().distanceToPoint(centre) > 5; }));
    QVERIFY(qAbs(camera->viewCenter().y() - centre.y()) < 1e-3f);
    QVERIFY(qAbs(camera->position().y() - height) < 1e-3f);
    QTest::keyRelease(view.window, Qt::Key_Control);

    // The wheel: one notch back is 12 further away.
    const float away = camera->position().distanceToPoint(camera->viewCenter());
    const QPointF where(at);
    QWheelEvent wheel(where, where, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(view.window, &wheel);
    QVERIFY(qAbs(camera->position().distanceToPoint(camera->viewCenter()) - away - 12) < 1e-2f);

    // Left button in the 3D scene: the job follows and stays on the table.
    view.render.showStlScene();
    view.render.setGcode({"G0 X10 Y20", "G1 Z-1", "G1 X110", "G1 Y70", "G1 X10", "G1 Y20"}, GcodeRender::KindMeshJob);
    QSignalSpy moved(&view.render.stlPreview, &STLRenderHelper::posChanged);
    QVERIFY(dragUntil(Qt::LeftButton, QPoint(-4, 0), [&] { return view.render.stlPreview.getPosition().x() == -10; }));
    QVERIFY(!moved.isEmpty());
    QCOMPARE(view.render.stlPreview.getPosition().y(), 50.0f);
}

void TestGcodeRenderWindow::withoutTheMachineRowTheCameraStays()
{
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("DELETE FROM maschine_settings WHERE machine_name = 'current'")));
    {
        ShownView view(QSize(800, 600));
        QVERIFY(view.exposed());
        Qt3DRender::QCamera* camera = view.window->camera();
        const Qt3DRender::QCamera untouched;
        QCOMPARE(camera->position(), untouched.position());
        QCOMPARE(camera->viewCenter(), untouched.viewCenter());
        view.render.setOrthographic(true);
        QCOMPARE(camera->projectionType(), Qt3DRender::QCameraLens::PerspectiveProjection);
    }
    // Machine settings that arrive before the view shows are kept for its camera.
    ShownView later(QSize(800, 600), false);
    QVERIFY(QTest::qWaitForWindowExposed(&later.stack));
    QVERIFY(!viewWindow(&later.stack));
    later.render.setCameraSettings(300, 480, 25, 25);
    later.stack.setCurrentWidget(later.render.getContainer());
    QVERIFY(later.exposed());
    VIEW3D_COMPARE_NEAR(later.window->camera()->viewCenter(), QVector3D(150, 0, -240));
}

VANTRELL_WINDOW_TEST_MAIN(TestGcodeRenderWindow)

#include "tst_GcodeRenderWindow.moc"
