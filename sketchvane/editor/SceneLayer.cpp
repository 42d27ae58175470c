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
// The pieces of the sharp picture drawn after a zoom: rows of this height, from this wide up to
// the widest, in the view's pixels. The widest piece of a dense drawing (tool paths with tab
// points every few tenths of a millimetre, the whole sheet in view) stays a part of a frame;
// one of a sparse drawing costs about as much as the walk over the drawables that every piece
// makes.
const int PieceSide = 32;
const int WidestPiece = 128;

// The number of pixels of the region.
double pixelsOf(const QRegion& region)
{
    double pixels = 0.0;
    for (const QRect& rect : region)
        pixels += double(rect.width()) * double(rect.height());
    return pixels;
}

} // namespace

void SceneLayer::draw(QPainter* painter, const std::vector<RenderObject*>& drawables,
                      const QDeadlineTimer& piecesUntil)
{
    const QPaintDevice* device = painter->device();
    const QTransform now = painter->worldTransform();
    const qreal ratio = device->devicePixelRatioF();
    const QSize size(int(std::ceil(device->width() * ratio)), int(std::ceil(device->height() * ratio)));

    parts.clear();
    for (RenderObject* object : drawables)
        object->drawnParts(now, parts);
    std::vector<Drawn> current;
    current.reserve(parts.size());
    for (const RenderObject::DrawnPart& part : parts)
        current.push_back({part.drawer, part.stamp, part.bounds.toAlignedRect(), part.bounded});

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
    for (bool first = true; refining() && (first || !piecesUntil.hasExpired()); first = false) {
        const QRegion piece = nextPiece(double(piecesUntil.remainingTime()));
        pending -= piece;
        QElapsedTimer timer;
        timer.start();
        redraw(piece);
        lastPiecePixels = pixelsOf(piece);
        pixelsPerMillisecond = lastPiecePixels / std::max(1e-3, double(timer.nsecsElapsed()) / 1e6);
    }
    if (!refining())
        backdrop = QImage();

    painter->save();
    painter->resetTransform();
    show(painter);
    painter->restore();
}

QRegion SceneLayer::nextPiece(double milliseconds) const
{
    // As many pixels as the last piece drew in the time left, twice the last piece at most,
    // since the drawing may be denser there: a piece of the topmost rows still to be drawn.
    const double pixels = std::min(pixelsPerMillisecond * milliseconds, 2.0 * lastPiecePixels);
    const int width = int(std::clamp(pixels / PieceSide, double(PieceSide), double(WidestPiece)));
    const QRect topmost = *pending.begin();
    return pending.intersected(QRect(topmost.left(), topmost.top(), width, PieceSide));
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
    // Most frames list the same parts in the same order as the last: those are compared in
    // place, and only from the first part that differs on are the lists matched by drawer.
    size_t same = 0;
    for (; same < now.size() && same < drawn.size() && now[same].object == drawn[same].object; ++same) {
        if (now[same].stamp == drawn[same].stamp)
            continue;
        if (!now[same].bounded || !drawn[same].bounded)
            return false;
        changed += now[same].area;
        changed += drawn[same].area;
    }
    std::unordered_map<const RenderObject*, const Drawn*> before;
    before.reserve(drawn.size() - same);
    for (size_t i = same; i < drawn.size(); ++i)
        before.emplace(drawn[i].object, &drawn[i]);
    for (size_t i = same; i < now.size(); ++i) {
        const Drawn& entry = now[i];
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
