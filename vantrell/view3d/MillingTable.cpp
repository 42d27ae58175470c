/*
 * Builds the fixed parts of the 3D scene (table, grid, probe, plate, workpiece, axis arrows) and
 * later resizes, moves, shows or hides them. buildScene creates the parts and keeps their
 * transforms; the other methods change those transforms or the enabled flags. Until buildScene has
 * set root, such calls are dropped and not remembered, so settings have to be sent after it.
 * Machine X is scene x, machine Y is scene -z and height is scene y. Cuboids are centred on their
 * origin, which is why positions given for a corner are shifted by half a size.
 */
#include "vantrell/view3d/MillingTable.h"

#include "vantrell/view3d/View3dLog.h"
#include "vantrell/view3d/View3dResources.h"

#include <QColor>
#include <QUrl>
#include <Qt3DCore/QEntity>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QCuboidMesh>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QPhongAlphaMaterial>
#include <Qt3DExtras/QPhongMaterial>
#include <Qt3DRender/QMesh>
#include <climits>
#include <cmath>

namespace {

const QColor ProbeColour(216, 156, 23);
const QColor GridLineColour(0, 0, 0);
const QColor MarkerColour(100, 100, 100);
const QColor PlateColour(244, 223, 66);
constexpr float PlateAlpha = 0.8f;
const QColor ScrewColour(130, 97, 48);
const QColor WorkpieceColour(130, 97, 48);
constexpr float WorkpieceAlpha = 0.5f;
const QColor ArrowColours[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
// Plate, screws, workpiece and arrows all have this shininess.
constexpr float FixtureShininess = 0.2f;

// The table as it stands before the machine settings arrive.
constexpr float StartTableX = 300.0f;
// Length along machine Y, so the table reaches from scene z = 0 to z = -480.
constexpr float StartTableY = 480.0f;
constexpr float StartGridSpacing = 25.0f;
// The table body hangs below its top at height 0.
constexpr float TableDepth = 10.0f;
// The probe is this much higher than the board is thick, and 3 wide.
constexpr float ProbeExtraHeight = 2.0f;
constexpr float ProbeWidth = 3.0f;
// The plate mesh is 2 high; its screws stand on the table.
constexpr float PlateMeshHeight = 2.0f;
// The arrows start at this height, just below the G-code page's program at 50.
constexpr float ArrowHeight = 48.0f;
constexpr float ArrowScale = 2.0f;

const char* const ArrowMesh = "qrc:/Resources/obj/Pfeil.obj";
const char* const PlateMesh = "qrc:/Resources/obj/Opferplatte.obj";
const char* const ScrewsMesh = "qrc:/Resources/obj/Opferplatte_schrauben.obj";

// A named entity under the parent; its components are made with it as their parent.
Qt3DCore::QEntity* tablePart(Qt3DCore::QEntity* parent, const char* name)
{
    auto* part = new Qt3DCore::QEntity(parent);
    part->setObjectName(QLatin1String(name));
    return part;
}

// The transform is attached at once and returned, so that the caller can keep it for later moves.
Qt3DCore::QTransform* addTransform(Qt3DCore::QEntity* part)
{
    auto* transform = new Qt3DCore::QTransform(part);
    part->addComponent(transform);
    return transform;
}

// Only creates the material; the caller has to attach it with addComponent.
Qt3DExtras::QPhongMaterial* phong(Qt3DCore::QEntity* part, const QColor& diffuse)
{
    auto* material = new Qt3DExtras::QPhongMaterial(part);
    material->setDiffuse(diffuse);
    return material;
}

// Diffuse and specular in one colour, with the fixtures' shininess.
Qt3DExtras::QPhongMaterial* fixtureMaterial(Qt3DCore::QEntity* part, const QColor& colour)
{
    Qt3DExtras::QPhongMaterial* material = phong(part, colour);
    material->setSpecular(colour);
    material->setShininess(FixtureShininess);
    return material;
}

// Not attached to an entity here, which lets the three arrows share one mesh.
Qt3DRender::QMesh* resourceMesh(Qt3DCore::QNode* parent, const char* url)
{
    auto* mesh = new Qt3DRender::QMesh(parent);
    mesh->setSource(QUrl(QLatin1String(url)));
    return mesh;
}

// Grid lines strictly inside a table of this length: ceil(length / spacing) - 1, none when the
// spacing is not positive.
int gridLineCount(float length, float spacing)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // spacings.
    if (!(spacing > 0.0f))
        return 0;
    // The subtraction leaves out a line on the far edge: 300 / 25 gives 12 - 1 = 11 lines, the
    // last at 275, while 310 / 25 = 12.4 rounds up to 13 and gives 12, the last at 300.
    const double count = std::ceil(std::fabs(double(length)) / spacing) - 1.0;
    // A zero length arrives here as -1 and yields no lines; NaN fails the comparison too.
    if (!(count > 0.0))
        return 0;
    return count < INT_MAX ? int(count) : INT_MAX;
}

} // namespace

MillingTable::MillingTable(QObject* parent) : QObject(parent) {}

// Makes a complete new set of parts on each call and overwrites the kept pointers, so it is meant
// to run once per scene.
void MillingTable::buildScene(Qt3DCore::QEntity* sceneRoot)
{
    View3dResources::init();
    // A non-null root tells the other methods that the parts exist.
    root = sceneRoot;

    probe = tablePart(root, "probe");
    probe->addComponent(new Qt3DExtras::QCylinderMesh(probe));
    Qt3DExtras::QPhongMaterial* probeMaterial = phong(probe, ProbeColour);
    probeMaterial->setSpecular(ProbeColour);
    probe->addComponent(probeMaterial);
    probeTransform = addTransform(probe);
    probeTransform->setScale3D(QVector3D(ProbeWidth, 4, ProbeWidth));
    // Half the height of 4, so the foot stands at height 0; changeProbePosition keeps the same
    // rule.
    probeTransform->setTranslation(QVector3D(0, 2, 0));

    table = tablePart(root, "table");
    table->addComponent(new Qt3DExtras::QCuboidMesh(table));
    table->addComponent(new Qt3DExtras::QPhongMaterial(table));
    tableTransform = addTransform(table);
    // Two factors are negative, which together amount to a half turn and leave the cuboid's faces
    // pointing outwards. A single negative factor would turn them inside out.
    tableTransform->setScale3D(QVector3D(StartTableX, -TableDepth, -StartTableY));
    // The centre (150, -5, -240) puts one corner of the table top at the origin and the top itself
    // at height 0.
    tableTransform->setTranslation(QVector3D(StartTableX / 2, -TableDepth / 2, -StartTableY / 2));

    // Needs root and table to be set already: the grid is parented to the one and copies the
    // enabled state of the other.
    buildGrid(StartGridSpacing, StartGridSpacing, StartTableX, StartTableY);

    redrawMarker = tablePart(root, "redrawMarker");
    redrawMarker->addComponent(new Qt3DExtras::QCuboidMesh(redrawMarker));
    redrawMarker->addComponent(phong(redrawMarker, MarkerColour));
    Qt3DCore::QTransform* markerTransform = addTransform(redrawMarker);
    markerTransform->setScale(0.1f);
    // At the starting table size this tiny cube lies inside the table body, which covers it while
    // the table is shown.
    markerTransform->setTranslation(QVector3D(1, -1, -1));

    plate = tablePart(root, "plate");
    plate->addComponent(resourceMesh(plate, PlateMesh));
    auto* plateMaterial = new Qt3DExtras::QPhongAlphaMaterial(plate);
    plateMaterial->setDiffuse(PlateColour);
    plateMaterial->setAmbient(PlateColour);
    plateMaterial->setAlpha(PlateAlpha);
    plateMaterial->setShininess(FixtureShininess);
    plate->addComponent(plateMaterial);
    plateTransform = addTransform(plate);
    // Scale 1 stands for a thickness of 2, the mesh's own height; setPlateThickness(2) gives the
    // same plate and screw placement.
    plateTransform->setScale(1.0f);

    plateScrews = tablePart(root, "plateScrews");
    plateScrews->addComponent(resourceMesh(plateScrews, ScrewsMesh));
    plateScrews->addComponent(fixtureMaterial(plateScrews, ScrewColour));
    screwsTransform = addTransform(plateScrews);
    screwsTransform->setTranslation(QVector3D(0, 0, 0));

    workpiece = tablePart(root, "workpiece");
    workpiece->addComponent(new Qt3DExtras::QCuboidMesh(workpiece));
    opaqueWorkpiece = fixtureMaterial(workpiece, WorkpieceColour);
    // Created now but not attached: both materials belong to the workpiece, and
    // setWorkpieceOpacity exchanges them.
    auto* translucent = new Qt3DExtras::QPhongAlphaMaterial(workpiece);
    translucent->setDiffuse(WorkpieceColour);
    translucent->setSpecular(WorkpieceColour);
    translucent->setShininess(FixtureShininess);
    translucent->setAlpha(WorkpieceAlpha);
    translucentWorkpiece = translucent;
    workpiece->addComponent(opaqueWorkpiece);
    workpieceTransform = addTransform(workpiece);

    // One mesh for the three arrows; it points along -z and is turned for X and Z.
    Qt3DRender::QMesh* arrowMesh = resourceMesh(root, ArrowMesh);
    const char* const names[3] = {"arrowX", "arrowY", "arrowZ"};
    // Turning -z by -90 degrees about y gives +x, and by 90 degrees about x gives +y, which is up.
    // The unturned arrow already points along machine Y.
    const QQuaternion turns[3] = {QQuaternion::fromAxisAndAngle(0, 1, 0, -90), QQuaternion(),
                                  QQuaternion::fromAxisAndAngle(1, 0, 0, 90)};
    for (int axis = 0; axis < 3; ++axis) {
        Qt3DCore::QEntity* arrow = tablePart(root, names[axis]);
        arrow->addComponent(arrowMesh);
        arrow->addComponent(fixtureMaterial(arrow, ArrowColours[axis]));
        Qt3DCore::QTransform* transform = addTransform(arrow);
        transform->setRotation(turns[axis]);
        transform->setScale(ArrowScale);
        transform->setTranslation(QVector3D(0, ArrowHeight, 0));
        arrows[axis] = arrow;
    }
}

// Replaces the whole grid, since the number of lines as well as their lengths depend on the table.
// gx and gy are the spacings, tx and ty the signed table lengths.
void MillingTable::buildGrid(float gx, float gy, float tx, float ty)
{
    // Taken from the table so that a grid rebuilt while the axis arrows are shown stays hidden.
    const bool shown = table->isEnabled();
    if (grid)
        grid->deleteLater();
    grid = tablePart(root, "grid");
    grid->setEnabled(shown);
    // The lines share one mesh, which is a child of the grid and goes away with it.
    auto* line = new Qt3DExtras::QCuboidMesh(grid);
    const auto addLine = [this, line](const QVector3D& scale, const QVector3D& translation) {
        auto* entity = new Qt3DCore::QEntity(grid);
        entity->addComponent(line);
        entity->addComponent(phong(entity, GridLineColour));
        Qt3DCore::QTransform* transform = addTransform(entity);
        transform->setScale3D(scale);
        transform->setTranslation(translation);
    };
    const float width = std::fabs(tx);
    const float depth = std::fabs(ty);
    // Along X from the origin in the direction of the table's X length; along Y likewise, which
    // is towards scene -z for a positive length.
    const float stepX = tx < 0 ? -gx : gx;
    const float stepZ = ty < 0 ? gy : -gy;
    // gridLineCount ignores the sign of the length; the direction is in stepX and stepZ. A 300 by
    // 480 table with spacing 25 gets 11 lines at x = 25 to 275 and 19 at z = -25 to -475.
    const int linesAlongY = gridLineCount(tx, gx);
    for (int i = 1; i <= linesAlongY; ++i)
        addLine(QVector3D(1, 1, depth), QVector3D(i * stepX, 0, -ty / 2));
    const int linesAlongX = gridLineCount(ty, gy);
    for (int j = 1; j <= linesAlongX; ++j)
        addLine(QVector3D(width, 1, 1), QVector3D(tx / 2, 0, j * stepZ));
}

void MillingTable::changeTable(float x, float y, float grid_x, float grid_y)
{
    qCDebug(lcView3d) << "x: " << x << " y: " << y;
    if (!root)
        return;
    // The scale takes the absolute lengths and the signs go into the translation: x = -200 gives
    // width 200 centred at -100, so the table covers -200 to 0.
    tableTransform->setScale3D(QVector3D(std::fabs(x), -TableDepth, -std::fabs(y)));
    tableTransform->setTranslation(QVector3D(x / 2, -TableDepth / 2, -y / 2));
    buildGrid(grid_x, grid_y, x, y);
}

// Resizes about the centre and leaves the translation as it is, so changePCBPosition has to follow
// to put the corner back in place.
void MillingTable::changePCBSize(float x, float y, float z)
{
    if (root)
        workpieceTransform->setScale3D(QVector3D(std::fabs(x), std::fabs(z), std::fabs(y)));
}

void MillingTable::changePCBPosition(float x, float y, float z)
{
    if (!root)
        return;
    const QVector3D s = workpieceTransform->scale3D();
    // (x, y, z) is the workpiece's lower corner, and the size is read back from the scale. Size
    // (100, 80, 1.6) at (10, 20, 2) has its centre at (60, 2.8, -60).
    workpieceTransform->setTranslation(QVector3D(x + s.x() / 2, z + s.y() / 2, -y - s.z() / 2));
}

void MillingTable::changeProbePosition(float x, float y, float z)
{
    if (!root)
        return;
    // The sign of z does not matter: 1.5 and -1.5 both give a probe 3.5 high, centred at 1.75 with
    // its foot at height 0.
    const float height = std::fabs(z) + ProbeExtraHeight;
    probeTransform->setScale3D(QVector3D(ProbeWidth, height, ProbeWidth));
    probeTransform->setTranslation(QVector3D(x, height / 2, -y));
}

void MillingTable::showAxisArrows(bool shown)
{
    if (!root)
        return;
    for (Qt3DCore::QEntity* arrow : arrows)
        arrow->setEnabled(shown);
    // Table and grid give way to the arrows and return when these are hidden.
    table->setEnabled(!shown);
    grid->setEnabled(!shown);
}

void MillingTable::setWorkpieceVisible(bool visible)
{
    if (!root)
        return;
    workpiece->setEnabled(visible);
    // The probe has no switch of its own and follows the workpiece.
    probe->setEnabled(visible);
}

void MillingTable::setPlateVisible(bool visible)
{
    if (!root)
        return;
    plate->setEnabled(visible);
    plateScrews->setEnabled(visible);
}

void MillingTable::setPlateThickness(float t)
{
    if (!root)
        return;
    // The plate is stretched but the screws are only moved, so they keep their shape: t = 5 scales
    // the plate by 2.5 and lifts the screws by 3, t = 1 scales by 0.5 and lowers them by 1.
    plateTransform->setScale3D(QVector3D(1, t / PlateMeshHeight, 1));
    screwsTransform->setTranslation(QVector3D(0, t - PlateMeshHeight, 0));
}

void MillingTable::setWorkpieceOpacity(float opacity)
{
    if (!root)
        return;
    // The opacity only selects a material and is not used as alpha: 0.2 and 0.9 look the same,
    // with WorkpieceAlpha.
    Qt3DRender::QMaterial* wanted = opacity >= 1.0f ? opaqueWorkpiece : translucentWorkpiece;
    Qt3DRender::QMaterial* other = wanted == opaqueWorkpiece ? translucentWorkpiece : opaqueWorkpiece;
    // The other material is taken off first so that the workpiece does not carry two at once.
    workpiece->removeComponent(other);
    workpiece->addComponent(wanted);
}

bool MillingTable::toggleRedrawMarker()
{
    // Applies the current flag and then flips it, so the return value is the opposite of the state
    // just set and the one the next call will apply. Without a scene the flag still alternates.
    if (root)
        redrawMarker->setEnabled(redrawFlag);
    redrawFlag = !redrawFlag;
    return redrawFlag;
}
