/*
 * Turns a program's records and path into Qt3D objects and keeps them until the next program,
 * clear() or the end of the scene. setGcode feeds setProgram, which clears the old program before
 * it builds the new one. The entity, renderer and geometry lists run in parallel, so one index
 * names the same program in all three. The scene's parent entity may delete the entities first;
 * forget then drops the pointers. The board plane hangs under the first entity and therefore needs
 * a program.
 */
#include "vantrell/view3d/Gcoderenderhelper.h"

#include "vantrell/grbl/WorkPool.h"
#include "vantrell/view3d/MoveableObject.h"
#include "vantrell/view3d/PathGeometry.h"
#include "vantrell/view3d/View3dLog.h"

#include <QColor>
#include <QtConcurrent/QtConcurrentRun>
#include <Qt3DCore/QEntity>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QPhongAlphaMaterial>
#include <Qt3DExtras/QPhongMaterial>
#include <Qt3DExtras/QPlaneMesh>
#include <Qt3DRender/QGeometryRenderer>
#include <cfloat>
#include <cmath>

namespace {

const QColor PathColour(255, 97, 48);
constexpr float PathShininess = 1.0f;
const QColor BoardPlaneColour(216, 156, 23);
constexpr float BoardPlaneShininess = 5.0f;
constexpr float BoardPlaneAlpha = 0.6f;
// The board plane lies this far below the program's zero height.
constexpr float BoardPlaneDepth = 0.1f;
constexpr float FlipDegrees = 180.0f;
// Records of a program beyond this many are freed on a worker thread.
constexpr int LargeProgramRecords = 20000;

} // namespace

Gcoderenderhelper::Gcoderenderhelper() = default;

Gcoderenderhelper::~Gcoderenderhelper()
{
    // The entities hang under the scene's entity and not under this object, so they would stay in
    // the scene if they were not released here.
    clear();
}

// Only stored: an entity that already exists stays under the parent it was made with.
void Gcoderenderhelper::setParentEntity(Qt3DCore::QEntity* parent)
{
    parentEntity = parent;
}

void Gcoderenderhelper::setGcode(const QStringList& lines)
{
    setProgram(PreviewProgram::fromLines(lines));
}

void Gcoderenderhelper::setProgram(PreviewProgram program)
{
    qCDebug(lcView3d) << "Gcoderenderhelper::setGcode ";
    // Must come first: it empties the lists, so the new entity becomes index 0, the one that
    // getPosition, setBoardPlane and forget rely on.
    clear();
    // Only the records are moved out; program.path is a separate member and is still read by
    // setPath below.
    records = std::move(program.records);
    qCDebug(lcView3d) << "Gcoderenderhelper::setGcode 2";
    qCDebug(lcView3d) << "Gcoderenderhelper::setGcode 3";

    qCDebug(lcView3d) << "Gcoderenderhelper::setGcode 2 b while";
    auto* entity = new MoveableObject(this, parentEntity);
    pathMaterial = new Qt3DExtras::QPhongMaterial(entity);
    pathMaterial->setDiffuse(PathColour);
    pathMaterial->setSpecular(PathColour);
    pathMaterial->setShininess(PathShininess);
    auto* renderer = new Qt3DRender::QGeometryRenderer(entity);
    auto* geometry = new PathGeometry(renderer);
    pathEntities.append(entity);
    renderers.append(renderer);
    geometries.append(geometry);
    // With this object as context, Qt drops the connection when the helper is destroyed first, so
    // the lambda cannot run on a dead helper.
    connect(entity, &QObject::destroyed, this, [this, entity] { forget(entity); });

    geometry->setPath(program.path);
    // Read after setPath, because the count belongs to the path just set.
    renderer->setVertexCount(geometry->vertexCount());
    renderer->setPrimitiveRestartEnabled(false);
    renderer->setInstanceCount(1);
    renderer->setIndexOffset(0);
    renderer->setFirstInstance(0);
    renderer->setGeometry(geometry);
    renderer->setPrimitiveType(Qt3DRender::QGeometryRenderer::LineStrip);

    entity->addComponent(renderer);
    entity->addComponent(pathMaterial);
    entity->setTranslation(QVector3D());
    // A program loaded after disable() starts hidden, and enable() shows it later.
    entity->setEnabled(shown);
    qCDebug(lcView3d) << "Gcoderenderhelper::setGcode 3";
}

void Gcoderenderhelper::clear()
{
    // deleteLater acts only when the event loop runs again, so the old entities are disabled now
    // to keep them from being drawn or dragged until then.
    setEntitiesEnabled(false);
    // Freeing the records of a large program takes longer than a frame: they go on a worker
    // thread. Nothing else holds them (their text is shared through atomically counted strings).
    if (records.size() > LargeProgramRecords)
        QtConcurrent::run(WorkPool::instance(), [old = std::move(records)]() mutable { old.clear(); });
    // Frees a small program here, and gives the moved-from vector of a large one a definite empty
    // state.
    records = QVector<GcodeWordParser>();
    // Renderers, geometries, the path material and the board plane are children of their entity.
    for (MoveableObject* entity : qAsConst(pathEntities))
        entity->deleteLater();
    // Once the lists are empty, the later destroyed signals find no index in forget and cannot
    // touch the next program's pointers.
    pathEntities.clear();
    renderers.clear();
    geometries.clear();
    if (pathMaterial) {
        qCDebug(lcView3d) << "Gcoderenderhelper::setGcode 1.1 ";
        pathMaterial = nullptr;
        qCDebug(lcView3d) << "Gcoderenderhelper::setGcode 1.2 ";
    }
    boardPlane = nullptr;
    planeMesh = nullptr;
    planeTransform = nullptr;
    planeMaterial = nullptr;
}

// Runs from the destroyed signal, when the entity is already partly torn down: the pointer is only
// compared, never followed.
void Gcoderenderhelper::forget(MoveableObject* entity)
{
    const int index = pathEntities.indexOf(entity);
    if (index < 0)
        return;
    pathEntities.remove(index);
    renderers.remove(index);
    geometries.remove(index);
    // The material and the board plane are children of the first entity and die with it.
    if (index == 0) {
        pathMaterial = nullptr;
        boardPlane = nullptr;
        planeMesh = nullptr;
        planeTransform = nullptr;
        planeMaterial = nullptr;
    }
}

QVector4D Gcoderenderhelper::getBoundingBox() const
{
    // The inverted start values lose against real extents: (0, 0, 40, 30) replaces all four.
    // Without a geometry the minimum stays above the maximum, which setBoardPlane treats as empty.
    QVector4D box(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const PathGeometry* geometry : geometries) {
        const QVector4D extents = geometry->getExtents();
        box = QVector4D(qMin(box.x(), extents.x()), qMin(box.y(), extents.y()), qMax(box.z(), extents.z()),
                        qMax(box.w(), extents.w()));
    }
    return box;
}

QVector3D Gcoderenderhelper::getPosition() const
{
    return pathEntities.isEmpty() ? QVector3D() : pathEntities.first()->getTranslation();
}

void Gcoderenderhelper::setTranslation(const QVector3D& translation)
{
    for (MoveableObject* entity : qAsConst(pathEntities))
        entity->setTranslation(translation);
}

void Gcoderenderhelper::setHeight(const QVector3D& d)
{
    const QVector3D t = getPosition();
    // x and z are relative, the height absolute: from (10, 5, -20), d = (2, 50, 3) leads to (12,
    // 50, -17).
    setTranslation(QVector3D(t.x() + d.x(), d.y(), t.z() + d.z()));
}

void Gcoderenderhelper::flip()
{
    const QVector4D box = getBoundingBox();
    for (MoveableObject* entity : qAsConst(pathEntities)) {
        const QVector3D before = entity->getTranslation();
        entity->setRotationZ(FlipDegrees);
        // The half turn maps X 10..40 to -40..-10, and adding 10 + 40 brings it back to 10..40
        // with the ends swapped. The angle is set but the shift is added, so a second call would
        // move the program again without turning it back.
        entity->setTranslation(QVector3D(before.x() + box.x() + box.z(), before.y(), before.z()));
        qCDebug(lcView3d) << "Gcoderenderhelper::flip" << before << entity->getTranslation();
    }
}

void Gcoderenderhelper::setBoardPlane(const QVector4D& rect)
{
    if (pathEntities.isEmpty())
        return;
    // An empty rectangle (nothing with feed moves loaded) gives a plane of no size at the origin.
    const bool empty = rect.x() > rect.z() || rect.y() > rect.w();
    const QVector4D r = empty ? QVector4D() : rect;
    const float width = std::fabs(r.z() - r.x());
    const float depth = std::fabs(r.w() - r.y());
    // The plane mesh is centred on its origin and G-code Y runs along scene -z. The rectangle (10,
    // 20, 50, 80) gives width 40, depth 60 and the centre (30, -0.1, -50).
    const QVector3D translation(width / 2 + r.x(), -BoardPlaneDepth, -r.y() - depth / 2);
    if (!boardPlane) {
        // As a child of the first entity the plane takes part in its drags and in flip without
        // code of its own.
        boardPlane = new Qt3DCore::QEntity(pathEntities.first());
        boardPlane->setEnabled(pathEntities.first()->isEnabled());
        planeMesh = new Qt3DExtras::QPlaneMesh(boardPlane);
        planeTransform = new Qt3DCore::QTransform(boardPlane);
        planeTransform->setScale(1.0f);
        planeMaterial = new Qt3DExtras::QPhongAlphaMaterial(boardPlane);
        planeMaterial->setDiffuse(BoardPlaneColour);
        planeMaterial->setSpecular(BoardPlaneColour);
        planeMaterial->setShininess(BoardPlaneShininess);
        planeMaterial->setAlpha(BoardPlaneAlpha);
        boardPlane->addComponent(planeMesh);
        boardPlane->addComponent(planeTransform);
        boardPlane->addComponent(planeMaterial);
    }
    planeMesh->setWidth(width);
    planeMesh->setHeight(depth);
    planeTransform->setTranslation(translation);
}

void Gcoderenderhelper::enable()
{
    shown = true;
    setEntitiesEnabled(true);
}

void Gcoderenderhelper::disable()
{
    shown = false;
    setEntitiesEnabled(false);
}

// Leaves shown alone, so clear() can hide the outgoing program without hiding the next one.
void Gcoderenderhelper::setEntitiesEnabled(bool enabled)
{
    for (MoveableObject* entity : qAsConst(pathEntities))
        entity->setEnabled(enabled);
    if (boardPlane)
        boardPlane->setEnabled(enabled);
}
