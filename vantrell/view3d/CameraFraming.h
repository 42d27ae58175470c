#pragma once

namespace Qt3DRender {
class QCamera;
}

// How the 3D view's camera frames the machine table (scene x = G-code X, y up, z = minus G-code
// Y; the table spans x 0..table_x and z 0..-table_y).
class CameraFraming
{
public:
    // The perspective lens of the view: 45 degrees, aspect 16/9, planes 0.1 and 3000.
    static void setPerspectiveLens(Qt3DRender::QCamera* camera);
    // Looks at the middle of the table from 0.6 of its depth in front of its near edge, level
    // with its top, then tilts 20 degrees about that point to look down on it.
    static void framePerspective(Qt3DRender::QCamera* camera, float tableX, float tableY);
    // The orthographic top view: the camera straight above the table's origin corner looking
    // down, G-code +Y up on the screen. A table longer along X fills the window's width from the
    // origin and gets a square window; otherwise the table's Y length fills its height from the
    // origin and the width follows the window's aspect (width / height) about the origin.
    static void frameTopView(Qt3DRender::QCamera* camera, float tableX, float tableY, float aspect);
};
