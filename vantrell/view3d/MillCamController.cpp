#include "vantrell/view3d/MillCamController.h"

#include "vantrell/view3d/View3dLog.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <Qt3DCore/QTransform>
#include <Qt3DLogic/QFrameAction>
#include <Qt3DRender/QCamera>

namespace {

// Degrees of orbit per second and unit of mouse movement.
constexpr float OrbitDegreesPerSecond = -60.0f;
// A pan step is this fraction of the camera's distance to its view centre.
constexpr float CameraDistancePerPan = 300.0f;
// Units towards the view centre per unit of wheel angle (one notch of 120 moves 12).
constexpr float ZoomUnitsPerAngle = 0.1f;
// Fraction of the orthographic window per unit of wheel angle (one notch shrinks it by 1.2 %).
constexpr float ZoomWindowPerAngle = 0.0001f;
const QVector3D Vertical(0, 1, 0);

} // namespace

MillCamController::MillCamController(Qt3DCore::QNode* parent)
    : Qt3DCore::QEntity(parent), drag(this, Qt3DInput::QMouseEvent::RightButton)
{
    connect(drag.frames(), &Qt3DLogic::QFrameAction::triggered, this, &MillCamController::processInput);
    qCDebug(lcView3d) << "Cam objeced init";
}

MillCamController::~MillCamController() = default;

void MillCamController::setCamera(Qt3DRender::QCamera* camera)
{
    this->camera = camera;
}

bool MillCamController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control)
            panMode = event->type() == QEvent::KeyPress;
        // The 3D window has no use for keys.
        return true;
    case QEvent::Wheel:
        zoom(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void MillCamController::zoom(int angle)
{
    if (!camera)
        return;
    switch (camera->projectionType()) {
    case Qt3DRender::QCameraLens::PerspectiveProjection: {
        const QVector3D direction = (camera->position() - camera->viewCenter()).normalized();
        const float step = float(int(angle * ZoomUnitsPerAngle));
        camera->setPosition(camera->position() - direction * step);
        break;
    }
    case Qt3DRender::QCameraLens::OrthographicProjection: {
        const float shrink = angle * ZoomWindowPerAngle;
        camera->setTop(camera->top() - camera->top() * shrink);
        camera->setBottom(camera->bottom() - camera->bottom() * shrink);
        camera->setLeft(camera->left() - camera->left() * shrink);
        camera->setRight(camera->right() - camera->right() * shrink);
        break;
    }
    default:
        break;
    }
}

MillCamController::Motion MillCamController::motion(bool rightButtonHeld) const
{
    if (!rightButtonHeld || !camera)
        return Still;
    if (panMode)
        return Pan;
    if (camera->projectionType() == Qt3DRender::QCameraLens::PerspectiveProjection)
        return Orbit;
    // The orthographic top view is only panned and zoomed.
    return Still;
}

void MillCamController::moveCamera(Qt3DRender::QCamera* camera, Motion motion, float dx, float dy, float dt)
{
    switch (motion) {
    case Pan: {
        QVector3D direction = camera->transform()->rotation().rotatedVector(QVector3D(-dx * dt, -dy * dt, 0));
        direction.normalize();
        // Only the horizontal part: a pan never changes the height.
        direction.setY(0);
        direction.normalize();
        const QVector3D step =
            direction * (camera->position().distanceToPoint(camera->viewCenter()) / CameraDistancePerPan);
        camera->setPosition(camera->position() + step);
        camera->setViewCenter(camera->viewCenter() + step);
        break;
    }
    case Orbit:
        camera->panAboutViewCenter(dx * OrbitDegreesPerSecond * dt, Vertical);
        camera->tiltAboutViewCenter(dy * OrbitDegreesPerSecond * dt);
        break;
    case Still:
        break;
    }
}

void MillCamController::processInput(float dt)
{
    const Motion now = motion(drag.buttonHeld());
    if (now != Still)
        moveCamera(camera, now, drag.dx(), drag.dy(), dt);
}
