#pragma once

#include "sketchvane/base/RenderObject.h"

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <QVector>

// The polylines of a DXF conversion shown in the drawing while the import dialog is open, with
// the dialog's rotation and scale about the centre of their bounds, then its shift. Points are
// kept with y negated (the file's y points up, the screen's down). The five transforms are
// composed once per change; drawing maps every segment through the composition.
class DXFPreview : public virtual RenderObject
{
public:
    DXFPreview();

    // Reads the result file, appending to what is held, enters the scene and repaints. False,
    // out of the scene, when the file cannot be opened.
    bool load(const QString& path);
    // Segments and bounds from the polylines.
    void updateLines();
    // Out of the scene, empty, all transforms identity.
    void reset();
    void rotate(double degrees);
    void scale(double sx, double sy);
    void translate(double dx, double dy);
    // To-centre, rotation, scale, back-from-centre, shift.
    QVector<QTransform> getMatrices() const;

    void render(QPainter* painter) override;

    QRectF bounds() const { return bounds_; }
    const QVector<QPolygonF>& polylines() const { return polylines_; }
    // The segments as drawn: through all five transforms.
    const QVector<QLineF>& shownSegments();

    // The five transforms applied in their order, as one.
    static QTransform compose(const QVector<QTransform>& transforms);

private:
    void changed();

    QTransform shift;
    QTransform rotation;
    QTransform toCentre;
    QTransform backFromCentre;
    QTransform scaling;
    QRectF bounds_;
    QVector<QPolygonF> polylines_;
    QVector<QLineF> segments;
    QVector<QLineF> mapped;
    bool mappedValid = false;
};
