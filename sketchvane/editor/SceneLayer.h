#pragma once

#include "sketchvane/base/RenderObject.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <vector>

class QDeadlineTimer;

// A picture of a run of drawables that say when their drawing changes (a stamp), kept between
// frames: drawn again only where a part of a drawable of the run (RenderObject::drawnParts)
// changed, came or went, and there only the parts that lie there; whole when the view's size
// changes. What is drawn anew is drawn part by part in drawing order, as many parts a frame as
// fit in its time, so that a change of many parts (a project just opened)
// fills the picture in over several frames while the window goes on. A pan by whole pixels
// moves the picture and draws only the strip that comes into view. A zoom, or a pan by part of a
// pixel, shows what was shown before moved and scaled to the new view at once, and draws the
// sharp picture over it in pieces, a few a frame, until it is whole. Shown over what the scene
// drew before it, as if the run were drawn there.
class SceneLayer
{
public:
    // Brings the picture up to the drawables, in their order, under the painter's transform and
    // device, and draws it through the painter. What is still to be drawn is drawn until
    // `piecesUntil` has expired: first the parts of what changed, a change of at most
    // WholeChangeParts parts whole and one part of a larger one at least, then pieces of the
    // sharp picture: one at least when no part of a change was drawn, or when the last few frames
    // drew none.
    void draw(QPainter* painter, const std::vector<RenderObject*>& drawables, const QDeadlineTimer& piecesUntil);
    // Whether part of the picture is still to be drawn; until then the layer wants frames.
    bool refining() const { return !pending.isEmpty() || !changes.empty(); }
    // Whether a part of a drawable is not shown at all yet (a change still being drawn, or the
    // sharp picture still being drawn over a backdrop that lacked parts); a picture only being
    // drawn sharp after a zoom shows everything.
    bool incomplete() const { return !changes.empty() || (backdropLacks && !pending.isEmpty()); }

    // A change of no more parts than this (an edit) is drawn whole in its frame.
    static const size_t WholeChangeParts = 16;

private:
    // A part of a drawable, as drawn.
    struct Drawn
    {
        RenderObject* object;
        uint64_t stamp;
        // In the painter's pixels; not `bounded` when the drawable could not say where it draws.
        QRect area;
        bool bounded;
    };

    // An area that changed, cleared and drawn anew part by part: the parts that lie there, in
    // drawing order, and the next one to draw.
    struct Change
    {
        QRegion area;
        std::vector<Drawn> parts;
        size_t next = 0;
    };

    // Adds the area of the view that changed since the picture was taken, in device pixels, to
    // `changed`; false when everything must be drawn.
    bool changedArea(const std::vector<Drawn>& now, QRegion& changed) const;
    // Clears the area and starts drawing it anew; what was still to be drawn there is dropped.
    void takeChange(const QRegion& area);
    // Draws what is still to be drawn, as draw() says.
    void drawDue(const QDeadlineTimer& until);
    // Moves the picture by the pan from its transform to `now`, when it is one of whole pixels,
    // and adds the strip it uncovers to `changed`; false when it is not such a pan.
    bool follow(const QTransform& now, QRegion& changed);
    // The next piece of the sharp picture to draw, sized to take about `milliseconds` at the
    // pace of the last one.
    QRegion nextPiece(double milliseconds) const;
    // Keeps what is shown as the backdrop and starts the sharp picture under `now` afresh.
    void startRefining(const QTransform& now);
    // Clears `area` of the picture.
    void clear(const QRegion& area);
    // Clears `area` of the picture and draws the drawables there anew.
    void redraw(const QRegion& area);
    // A painter on the picture that draws the drawables into `area` only.
    void startDrawing(QPainter& into, const QRegion& area);
    // Paints what the layer shows, under no transform: the picture, and where it is still to be
    // drawn, the backdrop moved and scaled to the picture's transform.
    void show(QPainter* painter) const;
    // The picture's area in the painter's (logical) pixels.
    QRect shownRect() const;

    // The parts of the drawables this frame, kept to save the allocation.
    std::vector<RenderObject::DrawnPart> parts;
    QImage picture;
    QTransform transform;
    QPainter::RenderHints hints;
    std::vector<Drawn> drawn;
    // While refining: what was shown when the view last changed, under its transform then, and
    // the part of the picture not drawn yet.
    QImage backdrop;
    QTransform backdropTransform;
    QRegion pending;
    // The backdrop was taken while parts were still to be drawn.
    bool backdropLacks = false;
    // The areas that changed and are still being drawn, the latest first; they do not overlap.
    std::vector<Change> changes;
    // How large the last piece was and how fast it was drawn, which sizes the next.
    double lastPiecePixels = 0.0;
    double pixelsPerMillisecond = 0.0;
    // Frames in a row, while the sharp picture is being drawn, that drew no piece of it.
    int framesWithoutPiece = 0;
};
