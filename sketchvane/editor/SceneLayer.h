#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <vector>

class RenderObject;

// A picture of a run of drawables that say when their drawing changes (a stamp), kept between
// frames: drawn again only where a drawable of the run changed, came or went, and whole when the
// view's zoom or size changes. A pan by whole pixels moves the picture and draws only the strip
// that comes into view. Shown over what the scene drew before it, as if the run were drawn there.
class SceneLayer
{
public:
    // Brings the picture up to the drawables, in their order, under the painter's transform and
    // device, and draws it through the painter.
    void draw(QPainter* painter, const std::vector<RenderObject*>& drawables);

private:
    struct Drawn
    {
        RenderObject* object;
        uint64_t stamp;
        // In the painter's pixels; not `bounded` when the drawable could not say where it draws.
        QRect area;
        bool bounded;
    };

    // The area of the view that changed since the picture was taken, in device pixels; false when
    // everything must be drawn.
    bool changedArea(const std::vector<Drawn>& now, QRegion& changed) const;
    // Moves the picture by the pan from `before` to `transform`, when it is one of whole pixels,
    // and adds the strip it uncovers to `changed`; false when it is not such a pan.
    bool follow(const QTransform& before, QRegion& changed);
    // The picture's area in the painter's (logical) pixels.
    QRect shownRect() const;

    QImage picture;
    QTransform transform;
    QPainter::RenderHints hints;
    std::vector<Drawn> drawn;
};
