/*
 * Holds the pointers that states drive and one timer scale shared by all states.
 */
#include "vantrell/grbl/states/BaseState.h"

#include <QTimer>
#include <cmath>

namespace GRBL {
namespace STATES {

namespace {
double timerScale = 1.0;
}

BaseState::BaseState(QState* parent) : QState(parent) {}

void BaseState::init(GRBL::GrblSender* facade, GRBL::BaseSender* transport)
{
    this->facade = facade;
    this->transport = transport;
}

void BaseState::setTimerScale(double scale)
{
    timerScale = scale;
}

int BaseState::scaledInterval(int milliseconds)
{
    // 20 ms at scale 0.01 rounds to 0, a timer firing on every event loop pass; hence the floor of
    // 1.
    return std::max(1, int(std::lround(milliseconds * timerScale)));
}

// Returned unstarted; later scale changes do not reach it.
QTimer* BaseState::makeTimer(int milliseconds)
{
    auto* timer = new QTimer(this);
    timer->setInterval(scaledInterval(milliseconds));
    return timer;
}

} // namespace STATES
} // namespace GRBL
