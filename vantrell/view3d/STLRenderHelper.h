#pragma once

#include "vantrell/view3d/Gcoderenderhelper.h"
#include "vantrell/view3d/PlacementArea.h"

#include <QObject>
#include <QRectF>

class MoveableObject;

// The preview of the 3D/DXF/image page's job (a program of the mesh slicer, the image converter
// or the DXF splitter): shown on the table with a translucent plane under its extents, dragged
// with the left mouse button and kept on the table while dragged, every placement reported with
// posChanged. A job larger than the table is loaded anyway, with the alert "Fräsobjekt zu groß!";
// a drag then puts its maximum X and Y edges on the table's edges.
//
// The records stay the lines as loaded; the placement (the job entity's translation) is read
// separately. Extents are (minX, minY, maxX, maxY) in the program's G-code X and Y.
class STLRenderHelper : public QObject
{
    Q_OBJECT
public:
    explicit STLRenderHelper(QObject* parent = nullptr);

    // The scene entity under which the job is drawn; set once before the first job.
    void setParentEntity(Qt3DCore::QEntity* root);
    // Loads a job at translation (0, 0, 0), not clamped to the table.
    void setGcode(const QStringList& lines);
    // The job's translation, not clamped.
    void setPosition(const QVector3D& position);
    // Shifts x and z by d.x and d.z and sets the height to d.y.
    void setHeight(const QVector3D& d);

    // The records of the job, one per non-empty line, as loaded.
    const QVector<GcodeWordParser>& getGcode() const { return jobPreview.getGcode(); }
    QVector4D getBoundingBox() const { return jobPreview.getBoundingBox(); }
    // The job's translation; (0, 0, 0) when nothing is loaded.
    QVector3D getPosition() const { return jobPreview.getPosition(); }
    // The translations that keep the job on the table: left and right in scene x, top and bottom
    // in scene z (top the lower z).
    QRectF getFreeArea() const;

    void enable();
    void disable();

public Q_SLOTS:
    // The table's extent; a job that no longer fits stays where it is until the next drag step.
    void changeTable(float x_table, float y_table, float grid_x, float grid_y);
    // Places the job at the proposal kept on the table, reports it with posChanged and returns it.
    // obj is the dragged entity, or null for a placement asked for by the page.
    QVector3D setTranslationMObject(QVector3D g_translation, MoveableObject* obj);

Q_SIGNALS:
    void posChanged(QVector3D position);

private:
    Gcoderenderhelper jobPreview;
    PlacementArea table;
};
