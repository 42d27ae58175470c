#pragma once

#include "vantrell/view3d/MouseDrag.h"

#include <QPointer>
#include <Qt3DCore/QEntity>

namespace Qt3DRender {
class QCamera;
}

// Moves the 3D view's camera with the mouse: dragging with the right button held orbits the
// camera around its view centre (perspective view only), the same with Ctrl held pans camera and
// view centre together in the horizontal plane, and the wheel zooms. It is an entity of the scene
// for the per-frame mouse input and the event filter of the 3D window for the Ctrl key and the
// wheel; it consumes every key press and release that reaches the window. The left button is left
// to the draggable programs. A disabled controller takes no mouse input.
class MillCamController : public Qt3DCore::QEntity
{
    Q_OBJECT
public:
    // What one frame of mouse input does to the camera.
    enum Motion { Still, Pan, Orbit };

    explicit MillCamController(Qt3DCore::QNode* parent = nullptr);
    ~MillCamController() override;

    void setCamera(Qt3DRender::QCamera* camera);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The motion of a frame with the right button held or not: a pan while Ctrl is held, an orbit
    // of a perspective camera otherwise; nothing without the button or a camera.
    Motion motion(bool rightButton) const;
    // One frame of a motion with the mouse movement (dx, dy) of the frame and the frame time dt
    // in seconds. A pan moves by 1/300 of the camera's distance to its view centre, horizontally,
    // in the screen direction opposite to the mouse; an orbit turns by 60 degrees per second and
    // unit of movement about the vertical and then tilts.
    static void moveCamera(Qt3DRender::QCamera* camera, Motion motion, float dx, float dy, float dt);

public Q_SLOTS:
    // Called every frame with the frame time.
    void processInput(float dt);

private:
    // One wheel turn: a perspective camera moves towards its view centre by a tenth of the
    // angle, cut to whole units; an orthographic window shrinks by 0.01 % per unit of angle.
    void zoom(int angle);

    // The right button.
    MouseDrag drag;
    QPointer<Qt3DRender::QCamera> camera;
    bool panMode = false;
};
