/*
 * Points the camera at the table, in perspective or from straight above. Both framings set
 * position, view centre and up vector before tilting, because the tilt turns the camera from that
 * pose and changes its up vector. The top view also replaces the lens, so returning to perspective
 * takes setPerspectiveLens as well as framePerspective.
 */
#include "vantrell/view3d/CameraFraming.h"

#include "vantrell/view3d/View3dLog.h"

#include <Qt3DRender/QCamera>
#include <cmath>

namespace {

constexpr float FieldOfView = 45.0f;
constexpr float LensAspect = 16.0f / 9.0f;
constexpr float NearPlane = 0.1f;
constexpr float FarPlane = 3000.0f;
// The perspective camera stands this fraction of the table's depth in front of it, and looks
// down on the table's middle by this many degrees.
constexpr float FrontDistance = 0.6f;
constexpr float LookDownDegrees = 20.0f;
// The top view looks straight down.
constexpr float TopViewDegrees = 90.0f;
const QVector3D UpVector(0, 1, 0);

} // namespace

void CameraFraming::setPerspectiveLens(Qt3DRender::QCamera* camera)
{
    camera->lens()->setPerspectiveProjection(FieldOfView, LensAspect, NearPlane, FarPlane);
}

void CameraFraming::framePerspective(Qt3DRender::QCamera* camera, float tableX, float tableY)
{
    qCDebug(lcView3d) << "setCameraSettings";
    // A negative length puts the near edge at z = |tableY| instead of 0, hence the extra 1: -200
    // gives 320, 120 in front of the edge.
    const float front = tableY >= 0 ? FrontDistance * tableY : (1 + FrontDistance) * std::fabs(tableY);
    camera->setPosition(QVector3D(tableX / 2, 0, front));
    camera->setViewCenter(QVector3D(tableX / 2, 0, -tableY / 2));
    camera->setUpVector(UpVector);
    camera->tiltAboutViewCenter(LookDownDegrees);
}

void CameraFraming::frameTopView(Qt3DRender::QCamera* camera, float tableX, float tableY, float aspect)
{
    const float x = std::fabs(tableX);
    const float y = std::fabs(tableY);
    float left, right, bottom, top;
    if (x > y) {
        // The span follows the table's sign: tableX -300 gives -300 to 0.
        left = tableX >= 0 ? 0 : -x;
        right = tableX >= 0 ? x : 0;
        const float e = (x - y) / 2;
        bottom = -(e + x / 2);
        top = e + x / 2;
    } else {
        const float e = (aspect * y - x) / 2;
        left = -(e + y / 2);
        right = e + y / 2;
        bottom = tableY >= 0 ? 0 : -y;
        top = tableY >= 0 ? y : 0;
        qCDebug(lcView3d) << y << e << aspect << aspect * y;
    }
    camera->lens()->setOrthographicProjection(left, right, bottom, top, NearPlane, FarPlane);
    qCDebug(lcView3d) << "setCameraSettings";
    // The tilt keeps this distance: tableY 300 ends about 300 above the origin, between the near
    // and far planes.
    camera->setPosition(QVector3D(0, 0, tableY));
    camera->setViewCenter(QVector3D(0, 0, 0));
    camera->setUpVector(UpVector);
    camera->tiltAboutViewCenter(TopViewDegrees);
}
