// The 3D view host without a window: the scene from construction, what each kind of program
// loads, the three scenes, the redraw marker, and the page that init() adds without building a
// window. The window itself runs in tst_GcodeRenderWindow.
#include "View3dFixture.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/view3d/MoveableObject.h"

#include <QGuiApplication>
#include <QStackedWidget>
#include <QTest>
#include <QWindow>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QPhongAlphaMaterial>
#include <Qt3DExtras/Qt3DWindow>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QGeometry>
#include <Qt3DRender/QGeometryRenderer>

using View3dFixture::component;
using View3dFixture::part;

namespace {

const QStringList Program{"G0 X10 Y20", "G1 X30 Y20 Z-1"};

// Which previews hold a program: "gcode", "mesh", then the PCB layers "top", "drill", "outline",
// "second side".
QStringList loaded(const GcodeRender& render)
{
    QStringList found;
    if (!render.gcodePreview.getGcode().isEmpty())
        found << QStringLiteral("gcode");
    if (!render.stlPreview.getGcode().isEmpty())
        found << QStringLiteral("mesh");
    const char* const layers[] = {"top", "drill", "outline", "second side"};
    for (int layer = PcbRenderHelper::TopLayout; layer <= PcbRenderHelper::SecondSide; ++layer)
        if (!render.pcbPreview.getGcode(PcbRenderHelper::Layer(layer)).isEmpty())
            found << QLatin1String(layers[layer]);
    return found;
}

// Whether any Qt 3D window exists.
bool anyWindow()
{
    for (QWindow* window : QGuiApplication::allWindows())
        if (qobject_cast<Qt3DExtras::Qt3DWindow*>(window))
            return true;
    return false;
}

} // namespace

class TestGcodeRender : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void sceneExistsFromConstruction();
    void gcodeProgramFloatsAboveTheOrigin();
    void kinds_data();
    void kinds();
    void scenes_data();
    void scenes();
    void forceRedraw();
    void initAddsThePageOnly();
};

void TestGcodeRender::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestGcodeRender::sceneExistsFromConstruction()
{
    GcodeRender render;
    Qt3DCore::QEntity* root = render.getRootEntity();
    QVERIFY(root);
    QVERIFY(!root->parent());
    QCOMPARE(Maschine::instance()->getGcodeRender(), &render);
    QVERIFY(render.getMillingTable());
    for (const char* name : {"table", "grid", "probe", "workpiece", "plate", "plateScrews", "arrowX", "redrawMarker"})
        QVERIFY2(part(root, name), name);
    // The PCB blank is translucent.
    QVERIFY(component<Qt3DExtras::QPhongAlphaMaterial>(part(root, "workpiece")));
    // The PCB preview's origin handle is the one program entity.
    QCOMPARE(root->findChildren<MoveableObject*>().size(), 1);
    QVERIFY(render.gcodePreview.getEntities().isEmpty());
    QVERIFY(!render.getContainer());
    // Camera slots before there is a camera do nothing.
    render.setCameraSettings(300, 480, 25, 25);
    render.setCameraSettings(QVector3D(1, 2, 3), QVector3D());
    render.setOrthographic(true);
    render.setOrthographic(false);
    render.renderScene();
}

void TestGcodeRender::gcodeProgramFloatsAboveTheOrigin()
{
    GcodeRender render;
    render.setGcode(Program, GcodeRender::KindGcode);
    QCOMPARE(render.gcodePreview.getGcode().size(), 2);
    QCOMPARE(render.gcodePreview.getEntities().size(), 1);
    MoveableObject* entity = render.gcodePreview.getEntities().first();
    QCOMPARE(entity->parent(), render.getRootEntity());
    QCOMPARE(entity->getTranslation(), QVector3D(0, 50, 0));
    // The feed to Z-1 ends at scene height 49.
    const auto* renderer = entity->componentsOfType<Qt3DRender::QGeometryRenderer>().first();
    const QByteArray bytes = renderer->geometry()->attributes().at(0)->buffer()->data();
    const auto* last = reinterpret_cast<const float*>(bytes.constData()) + 6;
    QCOMPARE(entity->getTransform()->matrix().map(QVector3D(last[0], last[1], last[2])), QVector3D(30, 49, -20));
}

void TestGcodeRender::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("previews");
    QTest::newRow("0: G-code page") << 0 << QStringList{"gcode"};
    QTest::newRow("1: mesh job") << 1 << QStringList{"mesh"};
    QTest::newRow("2: PCB outline") << 2 << QStringList{"outline"};
    QTest::newRow("3: PCB drill") << 3 << QStringList{"drill"};
    QTest::newRow("4: PCB top layout") << 4 << QStringList{"top"};
    QTest::newRow("5: PCB second side") << 5 << QStringList{"second side"};
    QTest::newRow("6: ignored") << 6 << QStringList();
    QTest::newRow("-1: ignored") << -1 << QStringList();
}

void TestGcodeRender::kinds()
{
    QFETCH(int, kind);
    QFETCH(QStringList, previews);
    GcodeRender render;
    render.setGcode(Program, kind);
    QCOMPARE(loaded(render), previews);
    if (kind == GcodeRender::KindMeshJob)
        QCOMPARE(render.stlPreview.getPosition(), QVector3D(0, 50, 0));
}

void TestGcodeRender::scenes_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<QStringList>("shown");
    const QStringList tableAndGrid{"table", "grid"};
    const QStringList arrows{"arrowX", "arrowY", "arrowZ"};
    QTest::newRow("G-code") << 0 << arrows + QStringList{"gcode"};
    QTest::newRow("PCB") << 1 << tableAndGrid + QStringList{"workpiece", "probe", "pcb"};
    QTest::newRow("3D") << 2 << tableAndGrid + QStringList{"plate", "plateScrews", "mesh"};
}

void TestGcodeRender::scenes()
{
    QFETCH(int, scene);
    QFETCH(QStringList, shown);
    GcodeRender render;
    render.setGcode(Program, GcodeRender::KindGcode);
    render.setGcode(Program, GcodeRender::KindMeshJob);
    render.setGcode(Program, GcodeRender::KindPcbTop);
    render.setGcode(Program, GcodeRender::KindPcbDrill);
    render.setGcode(Program, GcodeRender::KindPcbOutline);
    render.setGcode(Program, GcodeRender::KindPcbSecondSide);
    // Each scene switch flips the redraw marker: two switches hide it.
    Qt3DCore::QEntity* marker = part(render.getRootEntity(), "redrawMarker");
    render.showGcodeScene();
    QVERIFY(marker->isEnabled());
    switch (scene) {
    case 0:
        render.showPcbScene();
        render.showGcodeScene();
        break;
    case 1:
        render.showPcbScene();
        break;
    default:
        render.showStlScene();
        break;
    }
    QCOMPARE(marker->isEnabled(), scene == 0);

    QStringList found;
    for (const char* name : {"table", "grid", "arrowX", "arrowY", "arrowZ", "workpiece", "probe", "plate", "plateScrews"})
        if (part(render.getRootEntity(), name)->isEnabled())
            found << QLatin1String(name);
    if (render.gcodePreview.getEntities().first()->isEnabled())
        found << QStringLiteral("gcode");
    // Every PCB entity, the origin handle among them, follows the PCB scene.
    int pcbShown = 0;
    int pcbEntities = 0;
    for (MoveableObject* entity : render.getRootEntity()->findChildren<MoveableObject*>()) {
        const Gcoderenderhelper* owner = entity->getOwner();
        if (owner == &render.gcodePreview || &owner->getGcode() == &render.stlPreview.getGcode())
            continue;
        ++pcbEntities;
        pcbShown += entity->isEnabled();
    }
    QCOMPARE(pcbEntities, 5);
    QVERIFY(pcbShown == 0 || pcbShown == 5);
    if (pcbShown)
        found << QStringLiteral("pcb");
    for (MoveableObject* entity : render.getRootEntity()->findChildren<MoveableObject*>())
        if (&entity->getOwner()->getGcode() == &render.stlPreview.getGcode() && entity->isEnabled())
            found << QStringLiteral("mesh");
    QCOMPARE(found, shown);
}

void TestGcodeRender::forceRedraw()
{
    GcodeRender render;
    Qt3DCore::QEntity* marker = part(render.getRootEntity(), "redrawMarker");
    render.forceRedraw();
    QVERIFY(marker->isEnabled());
    render.forceRedraw();
    QVERIFY(!marker->isEnabled());
}

void TestGcodeRender::initAddsThePageOnly()
{
    QStackedWidget stack;
    QWidget first;
    stack.addWidget(&first);
    {
        GcodeRender render;
        render.init(&stack);
        QCOMPARE(stack.count(), 2);
        QCOMPARE(stack.widget(1), render.getContainer());
        QCOMPARE(stack.currentWidget(), &first);
        QCOMPARE(render.getContainer()->minimumSize(), QSize(200, 100));
        QCOMPARE(render.getContainer()->maximumSize(), QSize(1920, 1080));
        render.init(&stack);
        QCOMPARE(stack.count(), 2);
        // No window until the page shows.
        QVERIFY(!anyWindow());
        render.setOrthographic(true);
        render.renderScene();
    }
    // The page goes with the view.
    QCOMPARE(stack.count(), 1);
}

QTEST_MAIN(TestGcodeRender)
#include "tst_GcodeRender.moc"
