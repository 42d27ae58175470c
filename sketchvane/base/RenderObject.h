#pragma once

#include <QObject>
#include <QPen>
#include <QRectF>
#include <cstdint>
#include <vector>

class QPainter;
class QTransform;

// Base of everything drawn in Sketchvane's 2D view. The render scene files a drawable under its
// z level and asks each visible one to draw itself, lower levels first; the view has already
// applied the camera transform, so a drawable draws in drawing coordinates. Being in a scene
// never owns a drawable. Drawing-graph elements that are also primitives inherit this class
// virtually, so each of them holds one set of these fields.
class RenderObject : public QObject
{
    Q_OBJECT
public:
    RenderObject();

    // Draws the drawable. The base only sets the pen on the painter.
    virtual void render(QPainter* painter);

    // A drawable whose drawing changes only with a stamp says so here, and the scene keeps a
    // picture of it that it draws again only when the stamp, the view or the drawables around it
    // change. A stamp is never given twice, also not by another drawable, so that one made where
    // another was cannot pass for it. The base is drawn anew every frame.
    virtual bool drawingStamp(uint64_t& stamp) const;
    // Whether the scene keeps pictures of the drawable: drawingStamp gives a stamp, or each part
    // that drawnParts gives has one. Said without making a stamp.
    virtual bool hasDrawingStamp() const;
    // The box, in the painter's device coordinates under `transform`, that a drawable with a
    // stamp draws into; false when it cannot say, so that any change of it draws the whole view.
    virtual bool drawnBounds(const QTransform& transform, QRectF& bounds) const;

    // One part of the drawing of a drawable with a stamp: drawn by the render of `drawer`, with a
    // stamp and bounds of its own as drawingStamp and drawnBounds give them.
    struct DrawnPart
    {
        RenderObject* drawer;
        uint64_t stamp;
        QRectF bounds;
        bool bounded;
    };
    // Appends the parts the drawable's drawing is made of, in the order its render draws them:
    // the scene draws again only the parts that changed, and of an area only the parts there.
    // The base appends the drawable itself, whole.
    virtual void drawnParts(const QTransform& transform, std::vector<DrawnPart>& parts);

    // A picture behind whatever shares its level, as a background picture is: the scene draws it
    // first in its level. The base is not.
    virtual bool backdrop() const;

    // True while the drawable is in a render scene; set and cleared only by the scene.
    bool inScene = false;
    // The scene draws only visible drawables.
    bool visible = true;
    // Drawing order, lower levels first. Changes only while the drawable is out of every scene:
    // the scene looks a drawable up under its current level when it removes it.
    int zLevel = 5;
    // Colour and stroke. Graph elements store its colour in project files.
    QPen pen;
};
