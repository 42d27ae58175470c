#pragma once

#include "vantrell/view3d/MouseDrag.h"

#include <QPointer>
#include <QQuaternion>
#include <QVector3D>
#include <Qt3DCore/QEntity>

class Gcoderenderhelper;
namespace Qt3DCore {
class QTransform;
}
namespace Qt3DRender {
class QCamera;
}

// The entity that carries one previewed program. While the left mouse button is held in the 3D
// window, every frame proposes a new translation in the horizontal plane, in the direction the
// mouse moved as the camera sees it, by 1/200 of the camera's distance whatever the mouse speed,
// and announces it with translationUpdate. It does not move itself: whoever owns the program
// keeps the proposal on the table or board and applies it. A disabled entity is neither drawn
// nor dragged.
class MoveableObject : public Qt3DCore::QEntity
{
    Q_OBJECT
public:
    MoveableObject(Gcoderenderhelper* owner, Qt3DCore::QNode* parent);
    ~MoveableObject() override;

    // The camera of the 3D view, shared by every instance; set once by the host.
    static void setCamera(Qt3DRender::QCamera* camera);

    // The preview that created the entity.
    Gcoderenderhelper* getOwner() const { return owner; }
    QVector3D getTranslation() const;
    void setTranslation(const QVector3D& translation);
    // The rotation about the scene z axis, absolute.
    void setRotationZ(float degrees);
    Qt3DCore::QTransform* getTransform() const { return transform; }

    // One frame's drag step: translation moved by a fixed 1/200 of the camera's distance, in
    // the horizontal direction of the mouse movement (dx, dy) turned by the camera's rotation.
    // Without mouse movement the translation is returned unchanged.
    static QVector3D dragProposal(const QVector3D& translation, const QVector3D& cameraPosition,
                                  const QQuaternion& cameraRotation, float dx, float dy);

public Q_SLOTS:
    // Called every frame with the frame time (not used).
    void processInput(float dt);

Q_SIGNALS:
    void translationUpdate(QVector3D translation, MoveableObject* object);

private:
    Gcoderenderhelper* const owner;
    // The left button.
    MouseDrag drag;
    Qt3DCore::QTransform* transform;

    static QPointer<Qt3DRender::QCamera> camera;
};
