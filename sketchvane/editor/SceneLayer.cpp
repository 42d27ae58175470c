#include "sketchvane/editor/SceneLayer.h"

#include "sketchvane/base/RenderObject.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// A pan counts as one of whole pixels within this much of a pixel.
const double WholePixel = 1e-6;
// The least height of a band of the sharp picture drawn after a zoom, in the view's pixels:
// small enough that a frame of a dense drawing stays short.
const int BandRows = 32;

} // namespace

void SceneLayer::draw(QPainter* painter, const std::vector<RenderObject*>& drawables,
                      const QDeadlineTimer& bandsUntil)
{
    const QPaintDevice* device = painter->device();
    const QTransform now = painter->worldTransform();
    const qreal ratio = device->devicePixelRatioF();
    const QSize size(int(std::ceil(device->width() * ratio)), int(std::ceil(device->height() * ratio)));

    std::vector<Drawn> current;
    current.reserve(drawables.size());
    for (RenderObject* object : drawables) {
        Drawn entry{object, 0, QRect(), false};
        object->drawingStamp(entry.stamp);
        QRectF bounds;
        entry.bounded = object->drawnBounds(now, bounds);
        entry.area = bounds.toAlignedRect();
        current.push_back(entry);
    }

    QRegion changed;
    bool whole = picture.size() != size || picture.devicePixelRatioF() != ratio || hints != painter->renderHints();
    // After a zoom everything is to be drawn anyway: what changed with it needs no area of its own.
    bool rescaled = false;
    if (!whole && transform != now && (refining() || !follow(now, changed))) {
        startRefining(now);
        rescaled = true;
    }
    whole = whole || (!rescaled && !changedArea(current, changed));
    if (whole) {
        picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        changed = QRegion(shownRect());
        pending = QRegion();
    }
    transform = now;
    hints = painter->renderHints();
    drawn = std::move(current);

    pending -= changed;
    if (!changed.isEmpty())
        redraw(changed);
    for (bool first = true; refining() && (first || !bandsUntil.hasExpired()); first = false) {
        // As many rows as the last bands drew in the time left, at least the least band.
        const int height = std::max(BandRows, int(rowsPerMillisecond * double(bandsUntil.remainingTime())));
        const QRect rows = pending.boundingRect();
        const QRegion band = pending.intersected(QRect(rows.left(), rows.top(), rows.width(), height));
        pending -= band;
        QElapsedTimer timer;
        timer.start();
        redraw(band);
        rowsPerMillisecond = double(band.boundingRect().height()) / std::max(1e-3, double(timer.nsecsElapsed()) / 1e6);
    }
    if (!refining())
        backdrop = QImage();

    painter->save();
    painter->resetTransform();
    show(painter);
    painter->restore();
}

void SceneLayer::startRefining(const QTransform& now)
{
    QImage shown(picture.size(), picture.format());
    shown.setDevicePixelRatio(picture.devicePixelRatioF());
    shown.fill(Qt::transparent);
    {
        QPainter into(&shown);
        show(&into);
    }
    backdrop = std::move(shown);
    backdropTransform = transform;
    transform = now;
    picture.fill(Qt::transparent);
    pending = QRegion(shownRect());
}

void SceneLayer::redraw(const QRegion& area)
{
    QPainter into(&picture);
    into.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QRect& rect : area)
        into.fillRect(rect, Qt::transparent);
    into.setCompositionMode(QPainter::CompositionMode_SourceOver);
    into.setRenderHints(hints);
    into.setClipRegion(area);
    into.setWorldTransform(transform);
    for (const Drawn& entry : drawn)
        if (!entry.bounded || area.intersects(entry.area))
            entry.object->render(&into);
}

void SceneLayer::show(QPainter* painter) const
{
    if (!refining()) {
        painter->drawImage(QPointF(0, 0), picture);
        return;
    }
    painter->save();
    painter->setClipRegion(pending, Qt::IntersectClip);
    painter->setWorldTransform(backdropTransform.inverted() * transform);
    painter->drawImage(QPointF(0, 0), backdrop);
    painter->restore();
    painter->save();
    painter->setClipRegion(QRegion(shownRect()).subtracted(pending), Qt::IntersectClip);
    painter->drawImage(QPointF(0, 0), picture);
    painter->restore();
}

bool SceneLayer::changedArea(const std::vector<Drawn>& now, QRegion& changed) const
{
    std::unordered_map<const RenderObject*, const Drawn*> before;
    before.reserve(drawn.size());
    for (const Drawn& entry : drawn)
        before.emplace(entry.object, &entry);
    for (const Drawn& entry : now) {
        const auto found = before.find(entry.object);
        if (found != before.end() && found->second->stamp == entry.stamp)
            before.erase(found);
        else if (entry.bounded)
            changed += entry.area;
        else
            return false;
    }
    // What changed or went: where it was drawn.
    for (const auto& gone : before) {
        if (!gone.second->bounded)
            return false;
        changed += gone.second->area;
    }
    return true;
}

bool SceneLayer::follow(const QTransform& now, QRegion& changed)
{
    if (transform.type() > QTransform::TxScale || now.type() > QTransform::TxScale
        || transform.m11() != now.m11() || transform.m22() != now.m22())
        return false;
    const double dx = now.dx() - transform.dx();
    const double dy = now.dy() - transform.dy();
    if (std::fabs(dx - std::round(dx)) > WholePixel || std::fabs(dy - std::round(dy)) > WholePixel)
        return false;
    const QPoint shift(int(std::round(dx)), int(std::round(dy)));
    QImage moved(picture.size(), picture.format());
    moved.setDevicePixelRatio(picture.devicePixelRatioF());
    moved.fill(Qt::transparent);
    {
        QPainter into(&moved);
        into.setCompositionMode(QPainter::CompositionMode_Source);
        into.drawImage(QPointF(shift), picture);
    }
    picture = std::move(moved);
    const QRect view = shownRect();
    changed += QRegion(view).subtracted(view.translated(shift));
    for (Drawn& entry : drawn)
        entry.area.translate(shift);
    return true;
}

QRect SceneLayer::shownRect() const
{
    const qreal ratio = picture.devicePixelRatioF();
    return QRect(0, 0, int(std::ceil(picture.width() / ratio)), int(std::ceil(picture.height() / ratio)));
}
