/*
 * Turns mouse drags into proposed positions for a scene entity. Each frame runs processInput,
 * which reads the drag and the shared camera, has dragProposal compute the next translation and
 * emits it. The entity stays where it is until a receiver answers with setTranslation, and that
 * becomes the start of the next proposal.
 */
#include "vantrell/view3d/MoveableObject.h"

#include "vantrell/view3d/View3dLog.h"

#include <Qt3DCore/QTransform>
#include <Qt3DLogic/QFrameAction>
#include <Qt3DRender/QCamera>

namespace {

// A drag step is this fraction of the camera's distance to the entity.
constexpr float CameraDistancePerStep = 200.0f;

} // namespace

QPointer<Qt3DRender::QCamera> MoveableObject::camera;

MoveableObject::MoveableObject(Gcoderenderhelper* owner, Qt3DCore::QNode* parent)
    : Qt3DCore::QEntity(parent),
      owner(owner),
      drag(this, Qt3DInput::QMouseEvent::LeftButton),
      transform(new Qt3DCore::QTransform(this))
{
    connect(drag.frames(), &Qt3DLogic::QFrameAction::triggered, this, &MoveableObject::processInput);
    transform->setScale(1.0f);
    transform->setRotation(QQuaternion::fromAxisAndAngle(QVector3D(1, 0, 0), 0.0f));
    transform->setTranslation(QVector3D());
    addComponent(transform);
    qCDebug(lcView3d) << "Movable objeced init";
}

MoveableObject::~MoveableObject() = default;

void MoveableObject::setCamera(Qt3DRender::QCamera* camera)
{
    MoveableObject::camera = camera;
}

QVector3D MoveableObject::getTranslation() const
{
    return transform->translation();
}

void MoveableObject::setTranslation(const QVector3D& translation)
{
    transform->setTranslation(translation);
}

void MoveableObject::setRotationZ(float degrees)
{
    transform->setRotation(QQuaternion::fromAxisAndAngle(QVector3D(0, 0, 1), degrees));
}

QVector3D MoveableObject::dragProposal(const QVector3D& translation, const QVector3D& cameraPosition,
                                       const QQuaternion& cameraRotation, float dx, float dy)
{
    const float step = cameraPosition.distanceToPoint(translation) / CameraDistancePerStep;
    QVector3D direction = cameraRotation.rotatedVector(QVector3D(dx, dy, 0)).normalized();
    // Only the horizontal part: a drag never changes the height.
    direction.setY(0);
    // Normalising again restores the full step after the height was cut off: with the camera 400
    // away the step is 2, however steep the view. A zero vector normalises to zero, so without
    // movement the translation comes back unchanged.
    return translation + direction.normalized() * step;
}

void MoveableObject::processInput(float)
{
    // The camera is a QPointer, so one that was never set or has been destroyed reads as null and
    // the drag is ignored.
    if (!isEnabled() || !drag.buttonHeld() || !camera)
        return;
    const QVector3D proposal = dragProposal(getTranslation(), camera->position(), camera->transform()->rotation(),
                                            drag.dx(), drag.dy());
    Q_EMIT translationUpdate(proposal, this);
}
