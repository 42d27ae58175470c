/*
 * Turns a dragged knob into two deflections between -1 and 1 and reports them by signal, with up
 * as positive. A press on the knob starts a drag, mouse moves shift the knob within the pad, and
 * the end of the drag reports 0 on both axes at once while an animation group takes the knob back.
 * The pressed flag ties this together: while it is false, the setters still move the knob but
 * report 0.
 */
#include "vantrell/jobs/JoyPad.h"

#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QRadialGradient>

#include <cmath>

namespace {

// Pads narrower than this are vertical sliders.
constexpr qreal NarrowPad = 160;
// setX keeps x at 0 on pads this wide or narrower.
constexpr qreal NoSidewaysPad = 150;
constexpr int SpringBackMs = 400;

QPropertyAnimation* springBack(QObject* target, const QByteArray& property, QParallelAnimationGroup* group)
{
    // An animation created with a group as its parent joins that group by itself. No start value
    // is set, so each run begins at the property's current value.
    auto* animation = new QPropertyAnimation(target, property, group);
    animation->setEndValue(0.0f);
    animation->setDuration(SpringBackMs);
    animation->setEasingCurve(QEasingCurve::OutSine);
    return animation;
}

// A deflection in [-1, 1]; a value that is not a number counts as none.
float deflection(float value)
{
    return std::isnan(value) ? 0.0f : qBound(-1.0f, value, 1.0f);
}

} // namespace

JoyPad::JoyPad(QWidget* parent) : QWidget(parent)
{
    // Made once every member is set: a new child sends this widget an event.
    returnAnimation = new QParallelAnimationGroup(this);
    xAnimation = springBack(this, "x", returnAnimation);
    yAnimation = springBack(this, "y", returnAnimation);
}

void JoyPad::setX(float value)
{
    // On a pad without sideways travel any value becomes 0, which keeps the knob on the centre
    // line.
    x = pad.width() > NoSidewaysPad ? deflection(value) : 0.0f;
    placeKnobX();
    update();
    // The knob may be anywhere on its way back, but without a press the reported value is 0, so a
    // returning knob causes no motion.
    Q_EMIT xChanged(pressed ? x : 0.0f);
}

void JoyPad::setY(float value)
{
    y = deflection(value);
    placeKnobY();
    update();
    Q_EMIT yChanged(pressed ? y : 0.0f);
}

void JoyPad::placeKnobX()
{
    // The travel is half of what the knob leaves free: on a pad 200 wide starting at 0, with a
    // knob of 40, x = 0.5 puts the centre at 100 + 0.5 * 80 = 140.
    knob.moveCenter(QPointF(pad.center().x() + x * (pad.width() - knob.width()) / 2, knob.center().y()));
}

void JoyPad::placeKnobY()
{
    // Widget coordinates grow downwards, so a positive y is subtracted to move the knob up.
    knob.moveCenter(QPointF(knob.center().x(), pad.center().y() - y * (pad.height() - knob.height()) / 2));
}

void JoyPad::takeOut(QPropertyAnimation* animation)
{
    // An animation that is already out is left alone, so repeated calls do no harm.
    if (returnAnimation->indexOfAnimation(animation) < 0)
        return;
    returnAnimation->removeAnimation(animation);
    // removeAnimation hands ownership to the caller; with the pad as parent the animation is still
    // deleted with it. While it is out, the knob stays where it was released on that axis, though
    // the release still reports 0.
    animation->setParent(this);
}

void JoyPad::putBack(QPropertyAnimation* animation)
{
    // addAnimation takes ownership back from the pad.
    if (returnAnimation->indexOfAnimation(animation) < 0)
        returnAnimation->addAnimation(animation);
}

void JoyPad::removeXAnimation()
{
    takeOut(xAnimation);
}

void JoyPad::addXAnimation()
{
    putBack(xAnimation);
}

void JoyPad::removeYAnimation()
{
    takeOut(yAnimation);
}

void JoyPad::addYAnimation()
{
    putBack(yAnimation);
}

void JoyPad::setAlignment(Qt::Alignment f)
{
    // Just stored: resizeEvent reads it, so it takes effect with the next resize.
    alignment = f;
}

bool JoyPad::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    // In these cases the mouse release may not reach the pad, so the drag ends here and both axes
    // go to 0; otherwise the last deflection would stay in force.
    if (pressed
        && (type == QEvent::WindowDeactivate || type == QEvent::Hide
            || (type == QEvent::EnabledChange && !isEnabled())))
        release();
    return QWidget::event(event);
}

void JoyPad::resizeEvent(QResizeEvent* event)
{
    const qreal w = width();
    const qreal h = height();
    const qreal side = std::min(w, h);
    qreal ox = 0;
    qreal oy = 0;
    if (!(alignment & Qt::AlignTop)) {
        if (alignment & Qt::AlignVCenter)
            oy = (h - side) / 2;
        else if (alignment & Qt::AlignBottom)
            oy = h - side;
    }
    if (!(alignment & Qt::AlignLeft)) {
        if (alignment & Qt::AlignHCenter)
            ox = (w - side) / 2;
        else if (alignment & Qt::AlignRight)
            ox = w - side;
    }
    pad = QRectF(ox, oy, w, h);
    // Integer division: a height of 204 gives a knob of 40.
    const int knobSide = height() / 5;
    knob.setSize(QSizeF(knobSide, knobSide));
    // setSize keeps the knob's top left corner, so its centre is set again from x and y; the
    // deflection survives the resize.
    placeKnobX();
    placeKnobY();
    QWidget::resizeEvent(event);
}

void JoyPad::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Qt 5.15 draws high-quality antialiasing with the plain hint.
    painter.setRenderHint(QPainter::Antialiasing);

    // The pad darkens while the knob is off its horizontal centre.
    const bool sideways = std::fabs(knob.left() - (pad.width() - knob.width()) / 2) > 1e-6;
    const QColor padColor = sideways ? Qt::darkGray : Qt::lightGray;
    QRadialGradient padGradient(pad.center(), pad.width() / 2, pad.center());
    padGradient.setColorAt(0, padColor);
    padGradient.setColorAt(1, padColor);
    painter.setPen(QPen(Qt::white, pad.width() * 0.005));
    painter.setBrush(padGradient);
    painter.drawRoundedRect(pad, 19, 19);

    // A disabled pad is drawn without its knob.
    if (!isEnabled())
        return;
    QRadialGradient knobGradient(knob.center(), knob.width() * 0.5, knob.center(), knob.width() * 0.2);
    knobGradient.setColorAt(0, Qt::white);
    knobGradient.setColorAt(1, Qt::white);
    painter.setPen(QPen(Qt::darkGray, pad.width() * 0.005));
    painter.setBrush(knobGradient);
    painter.drawRoundedRect(knob, 39, 39, Qt::RelativeSize);
}

void JoyPad::mousePressEvent(QMouseEvent* event)
{
    // A press beside the knob starts no drag, so the knob cannot jump to the pointer.
    if (!knob.contains(event->pos()))
        return;
    // A knob still gliding back is caught where it is; a running animation would pull against the
    // pointer.
    returnAnimation->stop();
    lastPosition = event->pos();
    pressed = true;
}

void JoyPad::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed)
        return;
    // On a narrow pad 0.01 pixel of travel holds the knob on the centre line to the eye.
    const qreal tx = pad.width() < NarrowPad ? 0.01 : (pad.width() - knob.width()) / 2;
    const qreal ty = (pad.height() - knob.height()) / 2;
    const QPointF pointer = event->pos();
    // The knob follows the pointer's movement and closes 5 % of its distance to the pointer.
    const QPointF d = (knob.center() - pad.center()) + (pointer - lastPosition) + 0.05 * (pointer - knob.center());
    // A knob larger than the pad gives a negative travel; taking 0 instead keeps the lower bound
    // from exceeding the upper one.
    const QPointF offset(qBound(-std::max(tx, 0.0), d.x(), std::max(tx, 0.0)),
                         qBound(-std::max(ty, 0.0), d.y(), std::max(ty, 0.0)));
    knob.moveCenter(pad.center() + offset);
    lastPosition = event->pos();
    update();

    // An axis without travel (a pad too small for its knob) reports nothing.
    if (tx > 0) {
        const float newX = float(offset.x() / tx);
        if (newX != x) {
            x = newX;
            Q_EMIT xChanged(x);
        }
    }
    if (ty > 0) {
        // Widget y grows downwards, hence the minus: 40 pixels above the centre with a travel of
        // 80 reports 0.5.
        const float newY = float(-offset.y() / ty);
        if (newY != y) {
            y = newY;
            Q_EMIT yChanged(y);
        }
    }
}

void JoyPad::mouseReleaseEvent(QMouseEvent*)
{
    release();
}

void JoyPad::release()
{
    // Cleared before the animation starts, so that setters called during the return report 0. The
    // zeros go out at once and do not wait for the knob to arrive.
    pressed = false;
    Q_EMIT yChanged(0);
    Q_EMIT xChanged(0);
    returnAnimation->start();
}
