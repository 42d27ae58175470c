/*
 * Connects one mouse device to an entity through Qt 3D's input classes. A button action and two
 * analog axes hang on one logical device, which the entity carries as a component beside a frame
 * action. The getters only read the current values of the action and the axes, so a slot on the
 * frame action's signal has to poll them.
 */
#include "vantrell/view3d/MouseDrag.h"

#include <Qt3DCore/QEntity>
#include <Qt3DInput/QAction>
#include <Qt3DInput/QActionInput>
#include <Qt3DInput/QAnalogAxisInput>
#include <Qt3DInput/QAxis>
#include <Qt3DInput/QLogicalDevice>
#include <Qt3DInput/QMouseDevice>
#include <Qt3DLogic/QFrameAction>

MouseDrag::MouseDrag(Qt3DCore::QEntity* entity, Qt3DInput::QMouseEvent::Buttons held)
    : button(new Qt3DInput::QAction(entity)),
      xAxis(new Qt3DInput::QAxis(entity)),
      yAxis(new Qt3DInput::QAxis(entity)),
      frameAction(new Qt3DLogic::QFrameAction(entity))
{
    auto* mouse = new Qt3DInput::QMouseDevice(entity);
    auto* buttonInput = new Qt3DInput::QActionInput(entity);
    buttonInput->setButtons({held});
    buttonInput->setSourceDevice(mouse);
    button->addInput(buttonInput);

    auto* xInput = new Qt3DInput::QAnalogAxisInput(entity);
    xInput->setAxis(Qt3DInput::QMouseDevice::X);
    xInput->setSourceDevice(mouse);
    xAxis->addInput(xInput);
    auto* yInput = new Qt3DInput::QAnalogAxisInput(entity);
    yInput->setAxis(Qt3DInput::QMouseDevice::Y);
    yInput->setSourceDevice(mouse);
    yAxis->addInput(yInput);

    // Qt 3D evaluates actions and axes through a logical device that is a component of an entity;
    // without these registrations the getters would not follow the mouse.
    auto* logicalDevice = new Qt3DInput::QLogicalDevice(entity);
    logicalDevice->addAction(button);
    logicalDevice->addAxis(xAxis);
    logicalDevice->addAxis(yAxis);
    // A disabled entity takes no mouse input.
    QObject::connect(entity, &Qt3DCore::QNode::enabledChanged, logicalDevice, &Qt3DCore::QNode::setEnabled);
    entity->addComponent(frameAction);
    entity->addComponent(logicalDevice);
}

bool MouseDrag::buttonHeld() const
{
    return button->isActive();
}

float MouseDrag::dx() const
{
    return xAxis->value();
}

float MouseDrag::dy() const
{
    return yAxis->value();
}
