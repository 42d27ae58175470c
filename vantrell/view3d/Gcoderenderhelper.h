#pragma once

#include "vantrell/view3d/GcodeWordParser.h"
#include "vantrell/view3d/PreviewProgram.h"

#include <QObject>
#include <QStringList>
#include <QVector3D>
#include <QVector4D>

class MoveableObject;
class PathGeometry;
namespace Qt3DCore {
class QEntity;
class QTransform;
} // namespace Qt3DCore
namespace Qt3DRender {
class QGeometryRenderer;
}
namespace Qt3DExtras {
class QPhongAlphaMaterial;
class QPhongMaterial;
class QPlaneMesh;
} // namespace Qt3DExtras

// One previewed G-code program: its lines as records and the entity that draws them as one
// orange line strip under the scene entity given by the owner. The entity can be dragged (see
// MoveableObject); a drag moves only the entity, never the records, which stay the lines as
// loaded: the pages read the placement separately with getPosition and add it themselves.
//
// Every program gets one entity with one renderer and one geometry; the next program or clear()
// releases them with deleteLater. A program can also be made on a worker thread (PreviewProgram)
// and handed over with setProgram, which leaves the GUI thread only the scene objects to make.
// An optional translucent board plane under the program follows the entity. Extents are (minX,
// minY, maxX, maxY) in the program's G-code X and Y.
class Gcoderenderhelper : public QObject
{
    Q_OBJECT
public:
    Gcoderenderhelper();
    ~Gcoderenderhelper() override;

    // The scene entity under which the program is drawn; set once before the first program.
    void setParentEntity(Qt3DCore::QEntity* parent);
    // Shows a new program: one record per non-empty line, one entity at translation (0, 0, 0).
    void setGcode(const QStringList& lines);
    // The same with the records and the tool path already made.
    void setProgram(PreviewProgram program);
    // Removes the program and the board plane.
    void clear();

    // The records of the last program.
    const QVector<GcodeWordParser>& getGcode() const { return records; }
    // The drawn entities: one while a program is shown, none before or after clear().
    const QVector<MoveableObject*>& getEntities() const { return pathEntities; }
    // The union of the geometries' extents; (FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX) when empty.
    QVector4D getBoundingBox() const;
    // The translation of the first entity; (0, 0, 0) when there is none.
    QVector3D getPosition() const;
    void setTranslation(const QVector3D& translation);
    // Shifts x and z by d.x and d.z and sets the height to d.y.
    void setHeight(const QVector3D& d);
    // Turns the program over for the view of a board's underside: 180 degrees about the scene z
    // axis (scene x and height change sign) and shifted by minX + maxX, so X is mirrored about
    // the middle of its extent. Set the translation first, then flip once.
    void flip();
    // A translucent golden plane under the rectangle, 0.1 below the program's zero height,
    // following the entity; created by the first call, resized by later ones. Needs a program.
    void setBoardPlane(const QVector4D& rect);
    // A disabled program is neither drawn nor dragged; a program shown while the preview is
    // disabled stays hidden until it is enabled.
    void enable();
    void disable();

private:
    void setEntitiesEnabled(bool enabled);
    // An entity destroyed with the scene is no longer ours to release.
    void forget(MoveableObject* entity);

    Qt3DCore::QEntity* parentEntity = nullptr;
    bool shown = true;
    QVector<GcodeWordParser> records;
    QVector<Qt3DRender::QGeometryRenderer*> renderers;
    QVector<PathGeometry*> geometries;
    QVector<MoveableObject*> pathEntities;
    Qt3DExtras::QPhongMaterial* pathMaterial = nullptr;
    Qt3DCore::QEntity* boardPlane = nullptr;
    Qt3DExtras::QPlaneMesh* planeMesh = nullptr;
    Qt3DCore::QTransform* planeTransform = nullptr;
    Qt3DExtras::QPhongAlphaMaterial* planeMaterial = nullptr;
};
