#include "sketchvane/editor/SceneLayer.h"

#include "sketchvane/base/RenderObject.h"

#include <QPaintDevice>
#include <cmath>
#include <unordered_map>

namespace {

// A pan counts as one of whole pixels within this much of a pixel.
const double WholePixel = 1e-6;

} // namespace

void SceneLayer::draw(QPainter* painter, const std::vector<RenderObject*>& drawables)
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
    if (!whole && transform != now) {
        const QTransform before = transform;
        transform = now;
        whole = !follow(before, changed);
    }
    whole = whole || !changedArea(current, changed);
    if (whole) {
        picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        changed = QRegion(shownRect());
    }
    transform = now;
    hints = painter->renderHints();
    drawn = std::move(current);

    if (!changed.isEmpty()) {
        QPainter into(&picture);
        into.setCompositionMode(QPainter::CompositionMode_Clear);
        for (const QRect& rect : changed)
            into.fillRect(rect, Qt::transparent);
        into.setCompositionMode(QPainter::CompositionMode_SourceOver);
        into.setRenderHints(hints);
        into.setClipRegion(changed);
        into.setWorldTransform(transform);
        for (const Drawn& entry : drawn)
            if (!entry.bounded || changed.intersects(entry.area))
                entry.object->render(&into);
    }

    painter->save();
    painter->resetTransform();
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

bool SceneLayer::follow(const QTransform& before, QRegion& changed)
{
    if (before.type() > QTransform::TxScale || transform.type() > QTransform::TxScale
        || before.m11() != transform.m11() || before.m22() != transform.m22())
        return false;
    const double dx = transform.dx() - before.dx();
    const double dy = transform.dy() - before.dy();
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
