#pragma once

#include <QObject>
#include <QPointer>
#include <Qt3DCore/QEntity>

namespace Qt3DCore {
class QTransform;
}
namespace Qt3DRender {
class QMaterial;
}

// The static part of the 3D view: the machine table with its grid, the three axis arrows, the PCB
// blank (workpiece) with the touch probe beside it, the sacrificial plate with its clamping
// screws, and a tiny redraw marker inside the table body. The slots follow the machine and PCB
// settings; the host switches the parts on and off per page and flips the marker to make its
// on-demand renderer draw a frame.
//
// Scene coordinates: x = G-code X, y = height (the table's top at 0), z = minus G-code Y. Every
// part is an entity under the root given to buildScene, named for what it is ("probe", "table",
// "grid", "redrawMarker", "plate", "plateScrews", "workpiece", "arrowX", "arrowY", "arrowZ"); the
// grid holds one 1 × 1 cuboid per line. Once the scene is gone the slots change nothing.
class MillingTable : public QObject
{
    Q_OBJECT
public:
    explicit MillingTable(QObject* parent = nullptr);

    // Builds every part under the root: a 300 × 480 table with a 25 × 25 grid, all parts enabled.
    void buildScene(Qt3DCore::QEntity* root);

    // The arrows shown, table and grid hidden, or the other way round.
    void showAxisArrows(bool shown);
    // Workpiece and probe.
    void setWorkpieceVisible(bool visible);
    // Sacrificial plate and screws.
    void setPlateVisible(bool visible);
    // The plate becomes t high; the screws rise with its top.
    void setPlateThickness(float t);
    // From 1 on the workpiece is opaque, below it is translucent.
    void setWorkpieceOpacity(float opacity);
    // The marker's enabled state := the redraw flag; the flag is inverted and returned. The first
    // call sets the already enabled marker to enabled and so changes nothing (it returns false).
    bool toggleRedrawMarker();

public Q_SLOTS:
    // The table |x| × |y| from the origin along X and Y (scene z from 0 to -y), 10 deep with its
    // top at height 0, and its grid rebuilt with the spacings.
    void changeTable(float x, float y, float grid_x, float grid_y);
    // The blank |x| along X, |y| along Y, |z| thick.
    void changePCBSize(float x, float y, float z);
    // The blank's corner to G-code (x, y), its underside to height z, by its size of this moment.
    void changePCBPosition(float x, float y, float z);
    // The probe as a cylinder of radius 3 standing on the table at G-code (x, y), |z| + 2 high.
    void changeProbePosition(float x, float y, float z);

private:
    // Lines every gx along X and every gy along Y on a tx × ty table, none on its edges; a
    // spacing that is not positive gives no lines in that direction.
    void buildGrid(float gx, float gy, float tx, float ty);

    QPointer<Qt3DCore::QEntity> root;
    Qt3DCore::QEntity* probe = nullptr;
    Qt3DCore::QTransform* probeTransform = nullptr;
    Qt3DCore::QEntity* table = nullptr;
    Qt3DCore::QTransform* tableTransform = nullptr;
    Qt3DCore::QEntity* grid = nullptr;
    Qt3DCore::QEntity* redrawMarker = nullptr;
    Qt3DCore::QEntity* plate = nullptr;
    Qt3DCore::QTransform* plateTransform = nullptr;
    Qt3DCore::QEntity* plateScrews = nullptr;
    Qt3DCore::QTransform* screwsTransform = nullptr;
    Qt3DCore::QEntity* workpiece = nullptr;
    Qt3DCore::QTransform* workpieceTransform = nullptr;
    Qt3DRender::QMaterial* opaqueWorkpiece = nullptr;
    Qt3DRender::QMaterial* translucentWorkpiece = nullptr;
    Qt3DCore::QEntity* arrows[3] = {};
    bool redrawFlag = true;
};
