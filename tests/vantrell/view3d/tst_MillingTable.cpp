// The machine table scene built on a scene root, without a window: its parts with their meshes,
// transforms and materials, the grid, the slots of the machine and PCB settings, the parts'
// switches and the redraw marker; and the table's meshes in the resources, to their stated sizes.
#include "View3dFixture.h"
#include "vantrell/view3d/MillingTable.h"
#include "vantrell/view3d/View3dResources.h"

#include <QFile>
#include <QTest>
#include "tests/support/TestMain.h"
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QCuboidMesh>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QPhongAlphaMaterial>
#include <Qt3DExtras/QPhongMaterial>
#include <Qt3DRender/QMesh>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

using View3dFixture::component;
using View3dFixture::part;

namespace {

// A table scene under its own root; the root goes first, as the 3D view host orders it.
struct TableScene
{
    // Both members are already built when the constructor body runs, so root is valid here
    // although it is declared after table.
    TableScene() { table.buildScene(root.get()); }
    Qt3DCore::QEntity* get(const char* name) const { return part(root.get(), name); }
    Qt3DCore::QTransform* transform(const char* name) const { return component<Qt3DCore::QTransform>(get(name)); }

    // Members are destroyed in reverse order of declaration, so root, declared below, goes before
    // table. Swapping the two lines would turn the order round.
    MillingTable table;
    std::unique_ptr<Qt3DCore::QEntity> root = std::make_unique<Qt3DCore::QEntity>();
};

// Turns an entity's mesh into a string the data rows can state: a fixed word for the two
// primitives, the source URL for a mesh loaded from a file. An entity with none of these gives a
// null string, which matches no row.
QString meshOf(const Qt3DCore::QEntity* entity)
{
    if (component<Qt3DExtras::QCuboidMesh>(entity))
        return QStringLiteral("cuboid");
    if (component<Qt3DExtras::QCylinderMesh>(entity))
        return QStringLiteral("cylinder");
    if (auto* mesh = component<Qt3DRender::QMesh>(entity))
        return mesh->source().toString();
    return QString();
}

// The two Phong materials are unrelated classes, so each needs its own lookup. With neither on the
// entity the result is an invalid colour, which differs from every real one, and the comparison
// fails.
QColor diffuseOf(const Qt3DCore::QEntity* entity)
{
    if (auto* phong = component<Qt3DExtras::QPhongMaterial>(entity))
        return phong->diffuse();
    if (auto* alpha = component<Qt3DExtras::QPhongAlphaMaterial>(entity)) {
        // The material keeps its alpha in the colour.
        QColor colour = alpha->diffuse();
        // Opaque again, so that a translucent part can be compared with a plain QColor(r, g, b),
        // whose alpha is 255.
        colour.setAlpha(255);
        return colour;
    }
    return QColor();
}

// The line entities of the current grid: the x of the lines along Y and the scene z of the lines
// along X, each checked for its length across the whole table.
bool gridLines(const Qt3DCore::QEntity* grid, float width, float depth, QList<float>* xs, QList<float>* zs)
{
    // Direct children only: the grid entity itself is not in the list, and each child has to be a
    // line, since anything else makes the function return false.
    for (auto* line : grid->findChildren<Qt3DCore::QEntity*>(QString(), Qt::FindDirectChildrenOnly)) {
        const auto* transform = component<Qt3DCore::QTransform>(line);
        if (!component<Qt3DExtras::QCuboidMesh>(line) || diffuseOf(line) != QColor(0, 0, 0))
            return false;
        const QVector3D t = transform->translation();
        // The unit cuboid is stretched to the table's length in one direction only, and that
        // direction tells which kind of line it is. For a 300 x 480 table (1, 1, 480) is a line
        // along Y and gives an x, (300, 1, 1) is a line along X and gives a z.
        if (transform->scale3D() == QVector3D(1, 1, depth) && t.y() == 0)
            xs->append(t.x());
        else if (transform->scale3D() == QVector3D(width, 1, 1) && t.y() == 0)
            zs->append(t.z());
        else
            return false;
    }
    std::sort(xs->begin(), xs->end());
    // G-code +Y is scene -z, so descending z puts the lines in order of rising G-code Y: -25, -50,
    // and so on. The zs in the data rows must be written in this order, because grid() does not
    // sort them.
    std::sort(zs->begin(), zs->end(), std::greater<float>());
    return true;
}

// Evenly spaced values, the first included: steps(-25, -25, 19) runs from -25 to -475.
QList<float> steps(float first, float step, int count)
{
    QList<float> values;
    for (int i = 0; i < count; ++i)
        values.append(first + i * step);
    return values;
}

} // namespace

// Each test that needs a table builds its own TableScene, so no setting carries over from one test
// or data row to the next.
class TestMillingTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parts_data();
    void parts();
    void fixtureMaterials();
    void grid_data();
    void grid();
    void tableFollowsSettings();
    void probe();
    void workpiece();
    void plateThickness();
    void switches();
    void redrawMarker();
    void sceneDestroyedFirst();
    void resourceMeshes_data();
    void resourceMeshes();
};

// The row names are more than labels: parts() looks the entity up by the name of the current row,
// so a row must be called exactly as its entity.
void TestMillingTable::parts_data()
{
    QTest::addColumn<QString>("mesh");
    QTest::addColumn<QVector3D>("scale");
    QTest::addColumn<QVector3D>("translation");
    QTest::addColumn<QQuaternion>("rotation");
    QTest::addColumn<QColor>("diffuse");

    const QString arrow = QStringLiteral("qrc:/Resources/obj/Pfeil.obj");
    // Read from a fresh material, so the row expects whatever diffuse colour Qt gives a Phong
    // material by default.
    const QColor tableDefault = Qt3DExtras::QPhongMaterial().diffuse();
    // The centre lies at half the height of 4, so the cylinder stands with its foot at y = 0.
    QTest::newRow("probe") << "cylinder" << QVector3D(3, 4, 3) << QVector3D(0, 2, 0) << QQuaternion()
                           << QColor(216, 156, 23);
    // Centre and size together give a box from x 0 to 300, y -10 to 0 and z -480 to 0: the table's
    // top is the plane y = 0 and its G-code origin is the scene origin. The minus signs in the
    // scale do not change that extent.
    QTest::newRow("table") << "cuboid" << QVector3D(300, -10, -480) << QVector3D(150, -5, -240) << QQuaternion()
                           << tableDefault;
    // A cube of 0.1 whose place lies inside the table's box, just below the top and next to the
    // origin corner.
    QTest::newRow("redrawMarker") << "cuboid" << QVector3D(0.1f, 0.1f, 0.1f) << QVector3D(1, -1, -1)
                                  << QQuaternion() << QColor(100, 100, 100);
    QTest::newRow("plate") << "qrc:/Resources/obj/Opferplatte.obj" << QVector3D(1, 1, 1) << QVector3D()
                           << QQuaternion() << QColor(244, 223, 66);
    QTest::newRow("plateScrews") << "qrc:/Resources/obj/Opferplatte_schrauben.obj" << QVector3D(1, 1, 1)
                                 << QVector3D() << QQuaternion() << QColor(130, 97, 48);
    QTest::newRow("workpiece") << "cuboid" << QVector3D(1, 1, 1) << QVector3D() << QQuaternion()
                               << QColor(130, 97, 48);
    // The arrow mesh runs from its origin along -z, as its extents in resourceMeshes_data() show.
    // Turned by -90 degrees about y it points to +X; unturned it points to G-code +Y, which is
    // scene -z; turned by 90 degrees about x it points up.
    QTest::newRow("arrowX") << arrow << QVector3D(2, 2, 2) << QVector3D(0, 48, 0)
                            << QQuaternion::fromAxisAndAngle(0, 1, 0, -90) << QColor(255, 0, 0);
    QTest::newRow("arrowY") << arrow << QVector3D(2, 2, 2) << QVector3D(0, 48, 0) << QQuaternion()
                            << QColor(0, 255, 0);
    QTest::newRow("arrowZ") << arrow << QVector3D(2, 2, 2) << QVector3D(0, 48, 0)
                            << QQuaternion::fromAxisAndAngle(1, 0, 0, 90) << QColor(0, 0, 255);
}

void TestMillingTable::parts()
{
    QFETCH(QString, mesh);
    QFETCH(QVector3D, scale);
    QFETCH(QVector3D, translation);
    QFETCH(QQuaternion, rotation);
    QFETCH(QColor, diffuse);
    TableScene scene;
    const Qt3DCore::QEntity* entity = scene.get(QTest::currentDataTag());
    QVERIFY(entity);
    QVERIFY(entity->isEnabled());
    QCOMPARE(meshOf(entity), mesh);
    const auto* transform = component<Qt3DCore::QTransform>(entity);
    QVERIFY(transform);
    QCOMPARE(transform->scale3D(), scale);
    QCOMPARE(transform->translation(), translation);
    // Fuzzy, because the quaternions come from sines and cosines of the angle.
    QVERIFY(qFuzzyCompare(transform->rotation(), rotation));
    QCOMPARE(diffuseOf(entity), diffuse);
}

void TestMillingTable::fixtureMaterials()
{
    TableScene scene;
    auto* plate = component<Qt3DExtras::QPhongAlphaMaterial>(scene.get("plate"));
    QVERIFY(plate);
    // rgb() leaves the alpha out, so only the colour itself is compared here.
    QCOMPARE(plate->ambient().rgb(), QColor(244, 223, 66).rgb());
    // The tolerance allows for the rounding of the alpha when it is stored in a colour.
    QVERIFY(qAbs(plate->alpha() - 0.8f) < 1e-3f);
    QCOMPARE(plate->shininess(), 0.2f);
    for (const char* name : {"plateScrews", "workpiece", "arrowX", "arrowY", "arrowZ", "probe"}) {
        auto* material = component<Qt3DExtras::QPhongMaterial>(scene.get(name));
        QVERIFY2(material, name);
        QCOMPARE(material->specular(), material->diffuse());
        // The probe's shininess is deliberately outside this check; only its specular colour is
        // compared.
        if (qstrcmp(name, "probe") != 0)
            QCOMPARE(material->shininess(), 0.2f);
    }
    // The three arrows share one mesh.
    QCOMPARE(component<Qt3DRender::QMesh>(scene.get("arrowX")), component<Qt3DRender::QMesh>(scene.get("arrowZ")));
}

void TestMillingTable::grid_data()
{
    QTest::addColumn<float>("tableX");
    QTest::addColumn<float>("tableY");
    QTest::addColumn<float>("gridX");
    QTest::addColumn<float>("gridY");
    QTest::addColumn<QList<float>>("xs");
    QTest::addColumn<QList<float>>("zs");

    // Lines stand at whole multiples of the spacing strictly inside the table: 300 / 25 = 12 steps
    // leave 11 lines from 25 to 275, and 480 / 25 = 19.2 leaves 19, the last at 475.
    QTest::newRow("300 x 480 at 25 x 25: 11 and 19 lines")
        << 300.0f << 480.0f << 25.0f << 25.0f << steps(25, 25, 11) << steps(-25, -25, 19);
    QTest::newRow("300 x 480 at 30 x 40: 9 and 11 lines")
        << 300.0f << 480.0f << 30.0f << 40.0f << steps(30, 30, 9) << steps(-40, -40, 11);
    // 300 and 480 are multiples of 100 and 240, so a line on the far edge would show up here as an
    // extra value.
    QTest::newRow("no line on the edges") << 300.0f << 480.0f << 100.0f << 240.0f << QList<float>{100, 200}
                                          << QList<float>{-240};
    QTest::newRow("spacing 0: none") << 300.0f << 480.0f << 0.0f << 0.0f << QList<float>() << QList<float>();
    QTest::newRow("negative spacing: none") << 300.0f << 480.0f << -25.0f << -25.0f << QList<float>()
                                            << QList<float>();
    QTest::newRow("table of no length: none") << 0.0f << 0.0f << 25.0f << 25.0f << QList<float>() << QList<float>();
    // A negative size lets the table extend the other way from the origin: x takes negative
    // values, and G-code Y -200 and -400 become z 200 and 400.
    QTest::newRow("table towards -X and -Y") << -300.0f << -480.0f << 100.0f << 200.0f
                                             << QList<float>{-200, -100} << QList<float>{400, 200};
}

void TestMillingTable::grid()
{
    QFETCH(float, tableX);
    QFETCH(float, tableY);
    QFETCH(float, gridX);
    QFETCH(float, gridY);
    QFETCH(QList<float>, xs);
    QFETCH(QList<float>, zs);
    TableScene scene;
    scene.table.changeTable(tableX, tableY, gridX, gridY);
    // The old grid goes at the next pass of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<Qt3DCore::QEntity*> grids =
        scene.root->findChildren<Qt3DCore::QEntity*>(QStringLiteral("grid"), Qt::FindDirectChildrenOnly);
    // Exactly one grid may remain, even where it has no lines; a second one would mean that the
    // replaced grid was left under the root.
    QCOMPARE(grids.size(), 1);
    QList<float> foundXs;
    QList<float> foundZs;
    // The lines' scales are lengths and stay positive for a table towards -X and -Y, hence the
    // absolute values.
    QVERIFY(gridLines(grids.first(), std::fabs(tableX), std::fabs(tableY), &foundXs, &foundZs));
    std::sort(xs.begin(), xs.end());
    QCOMPARE(foundXs, xs);
    QCOMPARE(foundZs, zs);
    // Lines along X run through the table's middle, lines along Y likewise.
    for (auto* line : grids.first()->findChildren<Qt3DCore::QEntity*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVector3D t = component<Qt3DCore::QTransform>(line)->translation();
        QVERIFY(t.z() == -tableY / 2 || t.x() == tableX / 2);
    }
}

void TestMillingTable::tableFollowsSettings()
{
    TableScene scene;
    const QList<Qt3DCore::QEntity*> grids =
        scene.root->findChildren<Qt3DCore::QEntity*>(QStringLiteral("grid"), Qt::FindDirectChildrenOnly);
    QList<float> xs;
    QList<float> zs;
    // No changeTable() has run yet, so this is the grid that buildScene() makes by itself: the
    // same 11 and 19 lines as at 25 x 25.
    QVERIFY(gridLines(grids.first(), 300, 480, &xs, &zs));
    QCOMPARE(xs.size(), 11);
    QCOMPARE(zs.size(), 19);

    scene.table.changeTable(480, 300, 50, 50);
    QCOMPARE(scene.transform("table")->scale3D(), QVector3D(480, -10, -300));
    QCOMPARE(scene.transform("table")->translation(), QVector3D(240, -5, -150));
    scene.table.changeTable(-200, -100, 50, 50);
    // The scale takes the size without its sign; the direction shows in the centre alone. With
    // -200 and -100 the box covers x -200 to 0 and z 0 to 100.
    QCOMPARE(scene.transform("table")->scale3D(), QVector3D(200, -10, -100));
    QCOMPARE(scene.transform("table")->translation(), QVector3D(-100, -5, 50));
}

void TestMillingTable::probe()
{
    TableScene scene;
    scene.table.changeProbePosition(10, 20, -5);
    // The cylinder is 7 high with its centre at 3.5, so the foot stays at y = 0 while the height
    // changes with the position. G-code Y 20 becomes z -20.
    QCOMPARE(scene.transform("probe")->scale3D(), QVector3D(3, 7, 3));
    QCOMPARE(scene.transform("probe")->translation(), QVector3D(10, 3.5f, -20));
}

void TestMillingTable::workpiece()
{
    TableScene scene;
    scene.table.changePCBSize(100, 80, 1.6f);
    QCOMPARE(scene.transform("workpiece")->scale3D(), QVector3D(100, 1.6f, 80));
    // The corner at G-code (20, 30), the underside on the table.
    scene.table.changePCBPosition(20, 30, 0);
    // The centre is the corner plus half the size: 20 + 100 / 2 = 70 in x, 0 + 1.6 / 2 = 0.8 in
    // height, and -(30 + 80 / 2) = -70 in z.
    QCOMPARE(scene.transform("workpiece")->translation(), QVector3D(70, 0.8f, -70));
    // A later size keeps the centre until the position comes again.
    scene.table.changePCBSize(-50, -40, -2);
    // Negative sizes count by their amount, in the scale and in the centre: the next position
    // gives 20 + 25 = 45, 0 + 1 = 1 and -(30 + 20) = -50.
    QCOMPARE(scene.transform("workpiece")->scale3D(), QVector3D(50, 2, 40));
    QCOMPARE(scene.transform("workpiece")->translation(), QVector3D(70, 0.8f, -70));
    scene.table.changePCBPosition(20, 30, 0);
    QCOMPARE(scene.transform("workpiece")->translation(), QVector3D(45, 1, -50));

    Qt3DCore::QEntity* blank = scene.get("workpiece");
    scene.table.setWorkpieceOpacity(0.8f);
    // The material is exchanged, not added to: the opaque one must be off the entity while the
    // translucent one is on it, and the reverse at opacity 1.
    QVERIFY(!component<Qt3DExtras::QPhongMaterial>(blank));
    // The argument is not the alpha itself: 0.8 is expected to give a material of alpha 0.5.
    QVERIFY(qAbs(component<Qt3DExtras::QPhongAlphaMaterial>(blank)->alpha() - 0.5f) < 1e-3f);
    QCOMPARE(diffuseOf(blank), QColor(130, 97, 48));
    scene.table.setWorkpieceOpacity(1);
    QVERIFY(!component<Qt3DExtras::QPhongAlphaMaterial>(blank));
    QVERIFY(component<Qt3DExtras::QPhongMaterial>(blank));
}

void TestMillingTable::plateThickness()
{
    TableScene scene;
    scene.table.setPlateThickness(10);
    // The plate mesh is 2 high, so a thickness of 10 needs a scale of 10 / 2 = 5. The screws are
    // not stretched but lifted by the added thickness, 10 - 2 = 8. Another height of the mesh
    // would change both numbers.
    QCOMPARE(scene.transform("plate")->scale3D(), QVector3D(1, 5, 1));
    QCOMPARE(scene.transform("plateScrews")->translation(), QVector3D(0, 8, 0));
}

void TestMillingTable::switches()
{
    TableScene scene;
    // Lists the enabled parts in the order they were asked for, so one comparison covers the shown
    // and the hidden parts, and a failure prints the names.
    const auto enabled = [&scene](std::initializer_list<const char*> names) {
        QStringList shown;
        for (const char* name : names)
            if (scene.get(name)->isEnabled())
                shown.append(QLatin1String(name));
        return shown.join(QLatin1Char(' '));
    };
    const auto all = {"table", "grid", "arrowX", "arrowY", "arrowZ", "workpiece", "probe", "plate", "plateScrews"};

    scene.table.showAxisArrows(true);
    scene.table.setWorkpieceVisible(false);
    scene.table.setPlateVisible(false);
    QCOMPARE(enabled(all), QStringLiteral("arrowX arrowY arrowZ"));
    // A grid built while the arrows show stays hidden with the table.
    scene.table.changeTable(300, 480, 50, 50);
    // The replaced grid is still a child of the root until its deferred deletion runs; without
    // this the lookup by name could find the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(enabled(all), QStringLiteral("arrowX arrowY arrowZ"));

    scene.table.showAxisArrows(false);
    scene.table.setWorkpieceVisible(true);
    // The probe follows the workpiece's switch: it is back here together with the blank and
    // missing below, where only the plate is on. Table and grid depend on the arrows alone.
    QCOMPARE(enabled(all), QStringLiteral("table grid workpiece probe"));
    scene.table.setWorkpieceVisible(false);
    scene.table.setPlateVisible(true);
    QCOMPARE(enabled(all), QStringLiteral("table grid plate plateScrews"));
}

// The returned flag is the opposite of the marker's enabled state after the call. The marker
// starts enabled and the first call leaves it so; from then on the calls alternate.
void TestMillingTable::redrawMarker()
{
    TableScene scene;
    Qt3DCore::QEntity* marker = scene.get("redrawMarker");
    QCOMPARE(scene.table.toggleRedrawMarker(), false);
    QVERIFY(marker->isEnabled());
    QCOMPARE(scene.table.toggleRedrawMarker(), true);
    QVERIFY(!marker->isEnabled());
    QCOMPARE(scene.table.toggleRedrawMarker(), false);
    QVERIFY(marker->isEnabled());
}

void TestMillingTable::sceneDestroyedFirst()
{
    TableScene scene;
    // Deleting the root deletes its child entities with it, while the table object lives on. The
    // calls below must then do nothing harmful; the test has no more to compare than the marker's
    // false at the end.
    scene.root.reset();
    scene.table.changeTable(100, 100, 10, 10);
    scene.table.changePCBSize(1, 1, 1);
    scene.table.changePCBPosition(1, 1, 1);
    scene.table.changeProbePosition(1, 1, 1);
    scene.table.showAxisArrows(true);
    scene.table.setWorkpieceVisible(true);
    scene.table.setPlateVisible(true);
    scene.table.setPlateThickness(3);
    scene.table.setWorkpieceOpacity(1);
    QCOMPARE(scene.table.toggleRedrawMarker(), false);
}

void TestMillingTable::resourceMeshes_data()
{
    // Extents of the vertices: x, y, z minima, then maxima.
    QTest::addColumn<QVector3D>("minimum");
    // The row names are file names, which resourceMeshes() appends to the resource folder. The
    // plate's height of 2 and the arrow's direction along -z are what the expected scales and
    // rotations in the other tests rest on.
    QTest::addColumn<QVector3D>("maximum");
    QTest::newRow("Pfeil.obj") << QVector3D(-1, -1, -22) << QVector3D(1, 1, 0);
    QTest::newRow("Opferplatte.obj") << QVector3D(0, 0, -160) << QVector3D(260, 2, 0);
    QTest::newRow("Opferplatte_schrauben.obj") << QVector3D(2.3f, -14, -127.9f) << QVector3D(258.7f, 9.7f, -32.1f);
}

void TestMillingTable::resourceMeshes()
{
    QFETCH(QVector3D, minimum);
    QFETCH(QVector3D, maximum);
    // Has to come before the file is opened, so that the resource path can be found.
    View3dResources::init();
    QFile file(QStringLiteral(":/Resources/obj/") + QLatin1String(QTest::currentDataTag()));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Starts at the far ends of the range, so that the first vertex replaces every component. The
    // lower end is -FLT_MAX, since FLT_MIN is a small positive number.
    QVector3D low(FLT_MAX, FLT_MAX, FLT_MAX);
    QVector3D high(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    int vertices = 0;
    int normals = 0;
    int faces = 0;
    while (!file.atEnd()) {
        // simplified() drops the line end and runs of blanks. An empty line still splits into one
        // empty word, so first() is valid for it.
        const QList<QByteArray> words = file.readLine().simplified().split(' ');
        if (words.first() == "v" && words.size() == 4) {
            const QVector3D v(words.at(1).toFloat(), words.at(2).toFloat(), words.at(3).toFloat());
            for (int i = 0; i < 3; ++i) {
                low[i] = qMin(low[i], v[i]);
                high[i] = qMax(high[i], v[i]);
            }
            ++vertices;
        } else if (words.first() == "vn") {
            ++normals;
        } else if (words.first() == "f") {
            // The letter and three corners: every face must be a triangle.
            QCOMPARE(words.size(), 4);
            ++faces;
        }
    }
    // A file without vertices would leave the start values in low and high; this check reports the
    // empty mesh first.
    QVERIFY(vertices > 0 && normals > 0 && faces > 0);
    QCOMPARE(low, minimum);
    QCOMPARE(high, maximum);
}

TEST_MAIN(TestMillingTable)
#include "tst_MillingTable.moc"
