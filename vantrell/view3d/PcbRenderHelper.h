#pragma once

#include "vantrell/view3d/Gcoderenderhelper.h"
#include "vantrell/view3d/PlacementArea.h"

#include <QObject>
#include <QStringList>
#include <QVector3D>

class MoveableObject;

// The preview of a PCB job: up to four converted layers drawn on the PCB blank and placed as one
// job by an invisible origin handle, the entity that the left mouse button drags. A drag keeps
// the job's extents, plus a margin for the outline cutter (2, or 10 once a second side is
// loaded), on the board; a translucent plane under the handle shows that area. The second side
// is drawn turned over, as seen through the board.
//
// The two copper layers lose the line with index 11 (counting every line from 0) and go through
// the G-code normaliser; their records are the normalised lines. Drill and outline keep the
// converter's lines. A layer larger than the board is loaded anyway, with an alert; the job then
// sits with its maximum X and Y edges on the board's edges. The records are never moved: the
// placement is getPosition, in scene coordinates.
class PcbRenderHelper : public QObject
{
    Q_OBJECT
public:
    enum Layer { TopLayout, Drill, Outline, SecondSide };

    explicit PcbRenderHelper(QObject* parent = nullptr);

    // The scene entity under which the layers and the handle are drawn; called once.
    void setRootEntity(Qt3DCore::QEntity* root);
    // Load a layer and place the job again where the handle stands.
    void setLayout(const QStringList& lines);
    void setSecondSide(const QStringList& lines);
    void setDrill(const QStringList& lines);
    void setOutline(const QStringList& lines);
    // Remove a layer; the job is not placed again until the next drag or load.
    void clearLayout();
    void clearDrill();
    void clearOutline();
    void clearSecondSide();

    // The records of a layer.
    const QVector<GcodeWordParser>& getGcode(Layer layer) const { return layers[layer].getGcode(); }
    // The union of the layers' extents (the handle not included); (FLT_MAX, FLT_MAX, -FLT_MAX,
    // -FLT_MAX) when no layer has feed moves.
    QVector4D getBoundingBox() const;
    // The translation of the first layer, in the order of Layer, that is not at (0, 0, 0);
    // (0, 0, 0) when all are.
    QVector3D getPosition() const;
    // Whether the layer loaded last fits on the board; false after its "too large" alert.
    bool lastLoadFits() const { return lastFits; }
    void enable();
    void disable();

public Q_SLOTS:
    // The board's origin: the handle moves to (x, thickness + 0.2, -y); the layers follow at the
    // next drag or load. z is not used.
    void pcbPositionChanged(float x, float y, float z);
    // The board x × y, z thick. Nothing moves.
    void pcbSizeChanged(float x, float y, float z);
    // Places the job at the proposal kept on the board. obj is the dragged handle, or null when a
    // load places the job again.
    void setTranslationMObject(QVector3D g_translation, MoveableObject* obj);

private:
    // The copper layer's records without the line with index 11 and the empty lines, normalised.
    static QStringList normalisedCopper(const QStringList& lines, bool logDropped);
    // Shows the lines in the layer, alerts when it is larger than the board, places the job.
    void load(Layer layer, const QStringList& lines, const QString& tooLarge);

    static constexpr int LayerCount = 4;
    Gcoderenderhelper layers[LayerCount];
    Gcoderenderhelper originHandle;
    QVector3D boardPosition;
    float boardThickness = 0;
    bool secondSideLoaded = false;
    bool lastFits = true;
    PlacementArea board;
};
