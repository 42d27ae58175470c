#include "sketchvane/editor/states/TranslateState.h"

#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/EventTranslateCam.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/UserEventTransition.h"
#include "sketchvane/editor/states/TimerScale.h"
#include "sketchvane/model/ModuleRegistry.h"

#include <QFinalState>
#include <cmath>

namespace {

const int PanTickMs = 16;
// Pixels per tick on each axis that moves.
const int PanPixels = 3;

// The nearest whole number, halves up.
int nearest(double value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

TranslateState::TranslateState(QState* parent) : QState(parent)
{
    timer.setInterval(TimerScale::scaled(PanTickMs));
    auto* idle = new QState(this);
    auto* done = new QFinalState(this);
    setInitialState(idle);
    // A further arrow-key event enters the state again with that key's step.
    UserEventTransition::add(idle, UserEventId::TranslateCam, this);
    idle->addTransition(this, &TranslateState::exitState, done);
    // Once every key is released the state finishes. The idle state listens for that only
    // after it has been entered, so the check waits for its entry.
    connect(idle, &QState::entered, this, [this] {
        if (left == 0 && right == 0 && up == 0 && down == 0)
            Q_EMIT exitState();
    });
    connect(done, &QState::entered, this, &TranslateState::finish);
    connect(&timer, &QTimer::timeout, this, &TranslateState::translate);
}

void TranslateState::onEntry(QEvent* event)
{
    QState::onEntry(event);
    qCDebug(lcSketchvaneEditor) << "TranslateState::onEntry" << "Entry Translate Cam";
    const UserBaseEvent* user = UserBaseEvent::from(event);
    if (!user || user->getId() != UserEventId::TranslateCam)
        return;
    const auto* pan = static_cast<const EventTranslateCam*>(user);
    switch (pan->direction) {
    case EventTranslateCam::Left:
        left = pan->step;
        break;
    case EventTranslateCam::Right:
        right = pan->step;
        break;
    case EventTranslateCam::Up:
        up = pan->step;
        break;
    case EventTranslateCam::Down:
        down = pan->step;
        break;
    default:
        break;
    }
    if (left == 0 && right == 0 && up == 0 && down == 0)
        return;
    const double sx = left + right;
    const double sy = up + down;
    const double length = std::sqrt(sx * sx + sy * sy);
    // Opposite keys held together cancel out.
    stepX = length == 0 ? 0 : nearest(sx / length) * PanPixels;
    stepY = length == 0 ? 0 : nearest(sy / length) * PanPixels;
    if (pan->startTimer) {
        timer.setInterval(TimerScale::scaled(PanTickMs));
        timer.start();
    }
}

void TranslateState::onExit(QEvent* event)
{
    // An arrow-key event leaves the state only to enter it again, keeping the keys held.
    const UserBaseEvent* user = UserBaseEvent::from(event);
    if (!user || user->getId() != UserEventId::TranslateCam)
        finish();
    QState::onExit(event);
}

void TranslateState::translate()
{
    if (RenderEngine2D* view = ModuleRegistry::instance()->getRenderEngine())
        view->getCamera()->transform(stepX, stepY);
}

void TranslateState::finish()
{
    timer.stop();
    stepX = 0;
    stepY = 0;
    left = 0;
    right = 0;
    up = 0;
    down = 0;
}
