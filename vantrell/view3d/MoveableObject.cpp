#include "vantrell/view3d/MoveableObject.h"

#include "vantrell/view3d/View3dLog.h"

#include <Qt3DCore/QTransform>
#include <Qt3DInput/QAction>
#include <Qt3DInput/QActionInput>
#include <Qt3DInput/QAnalogAxisInput>
#include <Qt3DInput/QAxis>
#include <Qt3DInput/QLogicalDevice>
#include <Qt3DInput/QMouseDevice>
#include <Qt3DInput/QMouseEvent>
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
      leftButton(new Qt3DInput::QAction(this)),
      xAxis(new Qt3DInput::QAxis(this)),
      yAxis(new Qt3DInput::QAxis(this)),
      logicalDevice(new Qt3DInput::QLogicalDevice(this)),
      transform(new Qt3DCore::QTransform(this))
{
    auto* mouse = new Qt3DInput::QMouseDevice(this);
    auto* buttonInput = new Qt3DInput::QActionInput(this);
    buttonInput->setButtons({Qt3DInput::QMouseEvent::LeftButton});
    buttonInput->setSourceDevice(mouse);
    leftButton->addInput(buttonInput);

    auto* xInput = new Qt3DInput::QAnalogAxisInput(this);
    xInput->setAxis(Qt3DInput::QMouseDevice::X);
    xInput->setSourceDevice(mouse);
    xAxis->addInput(xInput);
    auto* yInput = new Qt3DInput::QAnalogAxisInput(this);
    yInput->setAxis(Qt3DInput::QMouseDevice::Y);
    yInput->setSourceDevice(mouse);
    yAxis->addInput(yInput);

    logicalDevice->addAction(leftButton);
    logicalDevice->addAxis(xAxis);
    logicalDevice->addAxis(yAxis);

    auto* frameAction = new Qt3DLogic::QFrameAction(this);
    connect(frameAction, &Qt3DLogic::QFrameAction::triggered, this, &MoveableObject::processInput);
    // A disabled entity neither draws nor takes the mouse.
    connect(this, &Qt3DCore::QNode::enabledChanged, logicalDevice, &Qt3DCore::QNode::setEnabled);

    transform->setScale(1.0f);
    transform->setRotation(QQuaternion::fromAxisAndAngle(QVector3D(1, 0, 0), 0.0f));
    transform->setTranslation(QVector3D());
    addComponent(frameAction);
    addComponent(logicalDevice);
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
    return translation + direction.normalized() * step;
}

void MoveableObject::processInput(float)
{
    if (!isEnabled() || !leftButton->isActive() || !camera)
        return;
    const QVector3D proposal = dragProposal(getTranslation(), camera->position(), camera->transform()->rotation(),
                                            xAxis->value(), yAxis->value());
    Q_EMIT translationUpdate(proposal, this);
}
