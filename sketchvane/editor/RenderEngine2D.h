#pragma once

#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/editor/Camera.h"
#include "sketchvane/editor/InputHandler.h"
#include "sketchvane/editor/RenderScene.h"
#include "sketchvane/model/RLine.h"

#include <QOpenGLWidget>
#include <QSurfaceFormat>

class ElementIn;

// Sketchvane's 2D view: an OpenGL widget painted with QPainter, white, with every visible
// drawable of its scene drawn through its camera. It shows the two axes from the start and
// stores the camera in the project file as "VIEW". Every part that shows something reaches the
// scene through getScene; repaints are asked for with update(). Its mouse, wheel and key events
// go to its input handler, which turns them into user events for the receiver set here; none goes
// on to the widgets around it. It says when a frame leaves part of the drawing not shown yet, and
// when the drawing is shown whole again.
class RenderEngine2D : public QOpenGLWidget, public SaveableObject
{
    Q_OBJECT
public:
    explicit RenderEngine2D(QWidget* parent = nullptr);
    ~RenderEngine2D() override;

    Camera* getCamera() { return &camera; }
    RenderScene* getScene() { return &scene; }
    // Where the input handler sends its user events: the central widget's state machine host.
    void setEventReceiver(QObject* receiver) { inputHandler.setEventReceiver(receiver); }

    // Paints the view with the painter, which covers a device of the widget's size: the widget
    // itself from paintEvent, or an image (which needs no OpenGL context). While the scene is
    // still drawing a sharp picture after a zoom, it asks for the next frame.
    void paint(QPainter* painter);

    // Appends "VIEW" with "zoom", "x_transform" and "y_transform".
    void writeElement(ElementOut& parent) override;
    // Reads the root's "VIEW" child into the camera without repainting; false when there is
    // none. A zoom outside [1, 10000] is brought to the nearer limit (one that is not a number
    // to 1) and a translation that is not finite to 0, so that a damaged file cannot leave the
    // view unusable.
    bool loadFromXML(QDomNode& node) override;
    // Reads the "VIEW" element's attributes into the camera, as loadFromXML does.
    void readView(const ElementIn& view);
    // Whether the last frame left a drawable not shown yet, or only in part (RenderScene::incomplete).
    bool drawingIncomplete() const { return incomplete; }

Q_SIGNALS:
    // A frame began or ended the time in which the drawing is not shown whole.
    void drawingIncompleteChanged(bool incomplete);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The input the handler turns into user events. A double click reaches mousePressEvent as
    // an event of its own type, which the handler ignores.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Hands the event unchanged to the input handler.
    void forwardInput(QEvent* event);

    Camera camera;
    InputHandler inputHandler;
    RenderScene scene;
    QSurfaceFormat surfaceFormat;
    // The drawing's axes, below everything else; never saved.
    RLine xAxis;
    RLine yAxis;
    bool incomplete = false;
    bool painted = false;
};
