/*
 * Keeps one job's preview on the machine table: the embedded preview draws the program and holds
 * its translation, while the placement area works out the limits from the table size and the job's
 * extents. A proposed translation is clamped, applied and then announced through posChanged.
 * Positions and heights set directly bypass that clamp and emit nothing here.
 */
#include "vantrell/view3d/STLRenderHelper.h"

#include "vantrell/app/InfoDialog.h"
#include "vantrell/view3d/MoveableObject.h"
#include "vantrell/view3d/View3dLog.h"

STLRenderHelper::STLRenderHelper(QObject* parent) : QObject(parent) {}

void STLRenderHelper::setParentEntity(Qt3DCore::QEntity* root)
{
    jobPreview.setParentEntity(root);
}

void STLRenderHelper::setGcode(const QStringList& lines)
{
    jobPreview.setGcode(lines);
    // The extents are those of the job just loaded, so this has to follow setGcode.
    jobPreview.setBoardPlane(getBoundingBox());
    for (MoveableObject* entity : jobPreview.getEntities())
        connect(entity, &MoveableObject::translationUpdate, this, &STLRenderHelper::setTranslationMObject);
    if (table.tooSmallFor(getBoundingBox()))
        InfoDialog::instance()->showInfo(tr("Fräsobjekt zu groß!"));
}

void STLRenderHelper::setPosition(const QVector3D& position)
{
    jobPreview.setTranslation(position);
}

void STLRenderHelper::setHeight(const QVector3D& d)
{
    jobPreview.setHeight(d);
}

QRectF STLRenderHelper::getFreeArea() const
{
    return table.freeArea(getBoundingBox());
}

void STLRenderHelper::enable()
{
    jobPreview.enable();
}

void STLRenderHelper::disable()
{
    jobPreview.disable();
}

void STLRenderHelper::changeTable(float x_table, float y_table, float, float)
{
    qCDebug(lcView3d) << "change table size stl renderer";
    table = PlacementArea::ofSize(x_table, y_table);
}

QVector3D STLRenderHelper::setTranslationMObject(QVector3D g_translation, MoveableObject*)
{
    const QVector3D placement = table.clamp(g_translation, getBoundingBox());
    jobPreview.setTranslation(placement);
    qCDebug(lcView3d) << "STLRenderHelper::setTranslationMObject" << placement;
    // Listeners get the clamped placement, which can differ from the proposal.
    Q_EMIT posChanged(placement);
    return placement;
}
