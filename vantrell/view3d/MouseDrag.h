#pragma once

#include <Qt3DInput/QMouseEvent>

namespace Qt3DCore {
class QEntity;
}
namespace Qt3DInput {
class QAction;
class QAxis;
} // namespace Qt3DInput
namespace Qt3DLogic {
class QFrameAction;
}

// The mouse of the 3D window as an entity that follows drags sees it every frame: whether one
// button is held, and how far the mouse moved along X and Y in the frame. Its components (a
// logical device with the button's action and the two axes, and a frame action) are the entity's;
// a disabled entity takes no mouse input.
class MouseDrag
{
public:
    MouseDrag(Qt3DCore::QEntity* entity, Qt3DInput::QMouseEvent::Buttons button);

    // Triggers once per frame with the frame time; connect the entity's step to it.
    Qt3DLogic::QFrameAction* frames() const { return frameAction; }
    bool buttonHeld() const;
    float dx() const;
    float dy() const;

private:
    Qt3DInput::QAction* button;
    Qt3DInput::QAxis* xAxis;
    Qt3DInput::QAxis* yAxis;
    Qt3DLogic::QFrameAction* frameAction;
};
