/*
 * Turns the polylines of a converted drawing into line segments and draws them through one cached
 * transformation. Loading fills the polylines, derives segments and bounds from them, and only
 * then takes the centre for the two centring transforms, so that order matters. Rotation, scale
 * and shift each replace their own matrix and mark the mapped copy stale; the next drawing
 * rebuilds it.
 */
#include "sketchvane/model/DXFPreview.h"

#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/RenderScene.h"
#include "sketchvane/model/LineImporter.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/ModuleRegistry.h"

#include <QPainter>

namespace {

// Null while no render engine is registered; loading and clearing then go on without a scene.
RenderScene* previewScene()
{
    RenderEngine2D* view = ModuleRegistry::instance()->getRenderEngine();
    return view ? view->getScene() : nullptr;
}

} // namespace

DXFPreview::DXFPreview() = default;

bool DXFPreview::load(const QString& path)
{
    QVector<QPolygonF> read;
    if (!LineImporter::readFile(path, "DXFPreview::processLine", read))
        return false;
    for (QPolygonF& polyline : read) {
        for (QPointF& point : polyline)
            point.setY(-point.y());
        polylines_.append(std::move(polyline));
    }
    updateLines();
    // With points (10, -5) and (30, -25) the centre is (20, -15), so toCentre shifts by (-20, 15)
    // and backFromCentre undoes it.
    const QPointF centre = bounds_.center();
    toCentre = QTransform::fromTranslate(-centre.x(), -centre.y());
    backFromCentre = QTransform::fromTranslate(centre.x(), centre.y());
    if (RenderScene* scene = previewScene())
        scene->addObject(this);
    changed();
    return true;
}

void DXFPreview::updateLines()
{
    segments.clear();
    bool first = true;
    double left = 0, right = 0, top = 0, bottom = 0;
    for (const QPolygonF& polyline : qAsConst(polylines_)) {
        for (int i = 0; i < polyline.size(); ++i) {
            const QPointF& p = polyline.at(i);
            if (i > 0)
                segments.append(QLineF(polyline.at(i - 1), p));
            // The first point seeds the bounds: starting from 0 would pull the origin into a
            // drawing that lies far from it.
            if (first) {
                left = right = p.x();
                top = bottom = p.y();
                first = false;
            } else {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
            }
        }
    }
    bounds_ = first ? QRectF() : QRectF(QPointF(left, top), QPointF(right, bottom));
    qCDebug(lcSketchvaneModel) << "DXFPreview::updateLines" << bounds_;
    mappedValid = false;
}

void DXFPreview::reset()
{
    if (RenderScene* scene = previewScene())
        scene->removeObject(this);
    segments.clear();
    polylines_.clear();
    mapped.clear();
    bounds_ = QRectF();
    shift = rotation = toCentre = backFromCentre = scaling = QTransform();
    mappedValid = false;
}

void DXFPreview::rotate(double degrees)
{
    // Replaces the earlier angle: 30 and then 45 leaves 45, not 75.
    rotation = QTransform().rotate(degrees);
    qCDebug(lcSketchvaneModel) << "DXFPreview::rotate" << " " << degrees;
    changed();
}

void DXFPreview::scale(double sx, double sy)
{
    scaling = QTransform::fromScale(sx, sy);
    changed();
}

void DXFPreview::translate(double dx, double dy)
{
    shift = QTransform::fromTranslate(dx, dy);
    changed();
}

QVector<QTransform> DXFPreview::getMatrices() const
{
    return {toCentre, rotation, scaling, backFromCentre, shift};
}

QTransform DXFPreview::compose(const QVector<QTransform>& transforms)
{
    QTransform composed;
    // A Qt product applies its left factor first, so the list order is the order a point passes.
    // About the centre (20, -15) with scale 2, (30, -15) becomes (10, 0), (20, 0), then (40, -15).
    for (const QTransform& transform : transforms)
        composed *= transform;
    return composed;
}

void DXFPreview::changed()
{
    mappedValid = false;
    ModuleRegistry::instance()->updateView();
}

const QVector<QLineF>& DXFPreview::shownSegments()
{
    if (!mappedValid) {
        const QTransform composed = compose(getMatrices());
        mapped.resize(segments.size());
        for (int i = 0; i < segments.size(); ++i)
            mapped[i] = composed.map(segments.at(i));
        mappedValid = true;
    }
    return mapped;
}

void DXFPreview::render(QPainter* painter)
{
    // The painter's scale is divided out so that the line keeps its width on screen: at scale 4
    // the pen is 0.75 wide.
    pen.setWidthF(3.0 / painter->transform().m22());
    painter->setPen(pen);
    painter->setBrush(pen.brush());
    painter->drawLines(shownSegments());
}
