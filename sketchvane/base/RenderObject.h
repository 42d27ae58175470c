#pragma once

#include <QObject>
#include <QPen>

class QPainter;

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
