// The 3D view host without a window: the scene from construction, what each kind of program
// loads, the G-code page's program made on a worker thread (the same geometry as made in the GUI
// thread before, only the newest of several shown), the three scenes, the redraw marker, and the
// page that init() adds without building a window. The window itself runs in
// tst_GcodeRenderWindow.
#include "View3dFixture.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/WorkPool.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/view3d/MoveableObject.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QStackedWidget>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QThreadPool>
#include <QWindow>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QPhongAlphaMaterial>
#include <Qt3DExtras/Qt3DWindow>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QGeometry>
#include <Qt3DRender/QGeometryRenderer>

using View3dFixture::cncjsProgram;
using View3dFixture::component;
using View3dFixture::part;
using View3dFixture::programGeometry;

namespace {

const QStringList Program{"G0 X10 Y20", "G1 X30 Y20 Z-1"};
constexpr int PreviewTimeout = 30000;

// Waits for every task of the work pool, then delivers what they posted.
void settle()
{
    WorkPool::instance()->waitForDone();
    QCoreApplication::sendPostedEvents();
}

// The vertex bytes of the G-code page's program.
QByteArray gcodeVertexBytes(const GcodeRender& render)
{
    return programGeometry(render)->attributes().at(0)->buffer()->data();
}

// Counts the children added to an object.
class ChildCounter : public QObject
{
public:
    explicit ChildCounter(QObject* watched) { watched->installEventFilter(this); }
    int added = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        added += event->type() == QEvent::ChildAdded;
        return false;
    }
};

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
    void gcodeProgramGeometry_data();
    void gcodeProgramGeometry();
    void newestGcodeProgramShown_data();
    void newestGcodeProgramShown();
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
    // The program is made on a worker thread and shown once the event loop runs.
    QVERIFY(render.gcodePreview.getEntities().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(render.gcodePreview.getEntities().size(), 1, PreviewTimeout);
    QCOMPARE(render.gcodePreview.getGcode().size(), 2);
    MoveableObject* entity = render.gcodePreview.getEntities().first();
    QCOMPARE(entity->parent(), render.getRootEntity());
    QCOMPARE(entity->getTranslation(), QVector3D(0, 50, 0));
    // The feed to Z-1 ends at scene height 49.
    const QByteArray bytes = gcodeVertexBytes(render);
    const auto* last = reinterpret_cast<const float*>(bytes.constData()) + 6;
    QCOMPARE(entity->getTransform()->matrix().map(QVector3D(last[0], last[1], last[2])), QVector3D(30, 49, -20));
}

void TestGcodeRender::gcodeProgramGeometry_data()
{
    // The vertices as the GUI thread made them before (SHA-1 of the buffer's bytes), the records
    // and the extents of the G1 end points.
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("vertices");
    QTest::addColumn<QVector4D>("extents");
    QTest::addColumn<QByteArray>("sha1");
    QTest::newRow("inch circle") << "circle-inch.gcode" << 11 << 76 << QVector4D(-12.7f, 0, -12.7f, 0)
                                 << QByteArray("587e240916b76cd6d8ee51f46d5e7146287d215c");
    QTest::newRow("full circles") << "full-circle-without-xyz.gcode" << 18 << 336
                                  << QVector4D(-4.75f, -3.4f, 0.75f, 0.75f)
                                  << QByteArray("57fb4a31040f82e6c2b3a93841759754f53fbeba");
    QTest::newRow("helical thread") << "helical-thread-milling.gcode" << 16 << 313
                                    << QVector4D(0.0235f, -2.38506f, 0.5969f, -0.0939f)
                                    << QByteArray("c26c1b29f6bedf73c9da2f2bbd269d1447201e1f");
    QTest::newRow("40k-line pocket") << "tball-tball-pocket.gcode" << 40301 << 40264
                                     << QVector4D(0, -135.8681f, 135.8667f, 0)
                                     << QByteArray("293e06e00d13da15fa45573a91e33077fc9be103");
}

void TestGcodeRender::gcodeProgramGeometry()
{
    QFETCH(QString, program);
    QFETCH(int, records);
    QFETCH(int, vertices);
    QFETCH(QVector4D, extents);
    QFETCH(QByteArray, sha1);
    GcodeRender render;
    render.setGcode(cncjsProgram(program.toLatin1().constData()), GcodeRender::KindGcode);
    QTRY_COMPARE_WITH_TIMEOUT(render.gcodePreview.getEntities().size(), 1, PreviewTimeout);
    const QByteArray bytes = gcodeVertexBytes(render);
    QCOMPARE(render.gcodePreview.getGcode().size(), records);
    QCOMPARE(bytes.size(), vertices * 3 * int(sizeof(float)));
    QCOMPARE(render.gcodePreview.getBoundingBox(), extents);
    QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(), sha1);
    QCOMPARE(render.gcodePreview.getPosition(), QVector3D(0, 50, 0));
}

void TestGcodeRender::newestGcodeProgramShown_data()
{
    // The lengths of programs given one right after the other, in one turn of the event loop.
    QTest::addColumn<QVector<int>>("lengths");
    QTest::newRow("large, then small") << QVector<int>{100000, 2};
    QTest::newRow("small, then large") << QVector<int>{2, 20000};
    QTest::newRow("three") << QVector<int>{20000, 2, 3000};
}

void TestGcodeRender::newestGcodeProgramShown()
{
    QFETCH(QVector<int>, lengths);
    GcodeRender render;
    ChildCounter entities(render.getRootEntity());
    // Program n moves along Y = n.
    for (int n = 0; n < lengths.size(); ++n) {
        QStringList lines;
        for (int i = 0; i < lengths.at(n); ++i)
            lines.append(QStringLiteral("G1 X%1 Y%2").arg(i % 100).arg(n));
        render.setGcode(lines, GcodeRender::KindGcode);
    }
    const int newest = lengths.size() - 1;
    QTRY_COMPARE_WITH_TIMEOUT(render.gcodePreview.getGcode().size(), lengths.last(), PreviewTimeout);
    QCOMPARE(render.gcodePreview.getGcode().last().getLine(),
             QStringLiteral("G1 X%1 Y%2").arg((lengths.last() - 1) % 100).arg(newest));
    QCOMPARE(render.gcodePreview.getBoundingBox(), QVector4D(0, newest, qMin(lengths.last(), 100) - 1, newest));
    // The older programs, whenever they are made, are never shown: one entity was ever added.
    MoveableObject* shown = render.gcodePreview.getEntities().first();
    settle();
    QCOMPARE(render.gcodePreview.getEntities(), QVector<MoveableObject*>{shown});
    QCOMPARE(render.gcodePreview.getGcode().size(), lengths.last());
    QCOMPARE(entities.added, 1);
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
    QTRY_COMPARE_WITH_TIMEOUT(loaded(render), previews, PreviewTimeout);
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
    QTRY_COMPARE_WITH_TIMEOUT(render.gcodePreview.getEntities().size(), 1, PreviewTimeout);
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

TEST_MAIN(TestGcodeRender)
#include "tst_GcodeRender.moc"
