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
// Frames with parts of a change drawn and no piece of the sharp picture, after which the next
// such frame draws a piece all the same.
const int ForcedPieceAfter = 3;

// More changed boxes than this are drawn anew as the box around them: a region of many boxes
// takes time growing with the square of their number to make, and long to clip to.
const size_t MostChangedBoxes = 64;

// The region the boxes cover, or the box around them when they are many.
QRegion cover(const std::vector<QRect>& boxes)
{
    QRegion region;
    if (boxes.size() > MostChangedBoxes) {
        QRect around;
        for (const QRect& box : boxes)
            around |= box;
        return QRegion(around);
    }
    for (const QRect& box : boxes)
        region += box;
    return region;
}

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
    if (!whole && transform != now && (!pending.isEmpty() || !follow(now, changed))) {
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
        changes.clear();
        backdropLacks = false;
    }
    transform = now;
    hints = painter->renderHints();
    drawn = std::move(current);

    if (!changed.isEmpty())
        takeChange(changed);
    drawDue(piecesUntil);
    if (pending.isEmpty())
        backdrop = QImage();

    painter->save();
    painter->resetTransform();
    show(painter);
    painter->restore();
}

void SceneLayer::takeChange(const QRegion& area)
{
    clear(area);
    pending -= area;
    // What was still to be drawn there is drawn with the change. A part gone since lay where it
    // was drawn, which is in the area: none is left outside it.
    for (Change& change : changes) {
        change.area -= area;
        const auto outside = [&change](const Drawn& part) { return part.bounded && !change.area.intersects(part.area); };
        change.parts.erase(std::remove_if(change.parts.begin() + std::ptrdiff_t(change.next), change.parts.end(), outside),
                           change.parts.end());
    }
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [](const Change& change) { return change.next == change.parts.size() || change.area.isEmpty(); }),
                  changes.end());
    Change fresh{area, {}, 0};
    for (const Drawn& part : drawn)
        if (!part.bounded || area.intersects(part.area))
            fresh.parts.push_back(part);
    changes.insert(changes.begin(), std::move(fresh));
}

void SceneLayer::drawDue(const QDeadlineTimer& until)
{
    size_t partsDrawn = 0;
    for (Change& change : changes) {
        // A change of a few parts is drawn whole at once, the others as time allows.
        const bool atOnce = change.next == 0 && change.parts.size() <= WholeChangeParts;
        if (!atOnce && partsDrawn > 0 && until.hasExpired())
            continue;
        QPainter into;
        startDrawing(into, change.area);
        while (change.next < change.parts.size() && (atOnce || partsDrawn == 0 || !until.hasExpired())) {
            change.parts[change.next++].object->render(&into);
            ++partsDrawn;
        }
    }
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [](const Change& change) { return change.next == change.parts.size(); }),
                  changes.end());
    // One piece at least when no part of a change was drawn, and also after parts of a change
    // once a few frames in a row drew none: a change at every frame (a pulse) must not keep the
    // sharp picture from ever being finished, nor make every one of its frames draw a piece too.
    bool pieceDue = partsDrawn == 0 || framesWithoutPiece >= ForcedPieceAfter;
    if (!pending.isEmpty())
        ++framesWithoutPiece;
    for (; !pending.isEmpty() && (pieceDue || !until.hasExpired()); pieceDue = false) {
        framesWithoutPiece = 0;
        const QRegion piece = nextPiece(double(until.remainingTime()));
        pending -= piece;
        QElapsedTimer timer;
        timer.start();
        redraw(piece);
        lastPiecePixels = pixelsOf(piece);
        pixelsPerMillisecond = lastPiecePixels / std::max(1e-3, double(timer.nsecsElapsed()) / 1e6);
    }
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
    backdropLacks = incomplete();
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
    changes.clear();
}

void SceneLayer::startDrawing(QPainter& into, const QRegion& area)
{
    into.begin(&picture);
    into.setRenderHints(hints);
    into.setClipRegion(area);
    into.setWorldTransform(transform);
}

void SceneLayer::clear(const QRegion& area)
{
    QPainter into(&picture);
    into.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QRect& rect : area)
        into.fillRect(rect, Qt::transparent);
}

void SceneLayer::redraw(const QRegion& area)
{
    clear(area);
    QPainter into;
    startDrawing(into, area);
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
    std::vector<QRect> boxes;
    size_t same = 0;
    for (; same < now.size() && same < drawn.size() && now[same].object == drawn[same].object; ++same) {
        if (now[same].stamp == drawn[same].stamp)
            continue;
        if (!now[same].bounded || !drawn[same].bounded)
            return false;
        boxes.push_back(now[same].area);
        boxes.push_back(drawn[same].area);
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
            boxes.push_back(entry.area);
        else
            return false;
    }
    // What changed or went: where it was drawn.
    for (const auto& gone : before) {
        if (!gone.second->bounded)
            return false;
        boxes.push_back(gone.second->area);
    }
    changed += cover(boxes);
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
    for (Change& change : changes) {
        change.area.translate(shift);
        for (Drawn& part : change.parts)
            part.area.translate(shift);
    }
    return true;
}

QRect SceneLayer::shownRect() const
{
    const qreal ratio = picture.devicePixelRatioF();
    return QRect(0, 0, int(std::ceil(picture.width() / ratio)), int(std::ceil(picture.height() / ratio)));
}
