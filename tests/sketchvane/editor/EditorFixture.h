#pragma once

// Sketchvane's central widget as the program builds it, driven as a user drives it: real mouse,
// wheel and key events sent to its 2D view (never shown; paints go into images), and user events
// sent to its state machine host as the buttons of the central widget send them. The state
// machine handles its events once control returns to the event loop: settle() lets it.
#include "sketchvane/editor/StateMaschine.h"
#include "sketchvane/editor/UiPie.h"
#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/states/CADDrawState.h"
#include "sketchvane/editor/states/CADNormalState.h"
#include "sketchvane/editor/states/CADState.h"
#include "sketchvane/editor/states/CAMState.h"
#include "sketchvane/editor/states/TimerScale.h"
#include "tests/sketchvane/editor/ViewFixture.h"

#include <QLabel>
#include <QtMath>
#include <QtTest>
#include <functional>

namespace EditorFixture {

// The circle tool's hints in its two modes.
const QString ContourHint = QStringLiteral("<p><strong>Kreis:</strong> Kontur    &nbsp;   Taste Q:Mittelpunkt</p>");
const QString CentreHint = QStringLiteral("<p><strong>Kreis:</strong> Mittelpunkt   &nbsp;   Taste Q:Kontur</p>");

// What a test starts with: a fresh start, the timers at their own intervals.
inline void freshStart()
{
    ViewFixture::freshStart();
    TimerScale::setForTest(1.0);
}

class Editor : public ViewFixture::Program
{
public:
    explicit Editor(QSize viewSize = QSize(800, 600)) : Program(viewSize) { settle(); }

    StateMaschine* host() { return widget->getStateMaschine(); }
    QStateMachine* machine() { return host()->getMachine(); }
    CADState* cadState() { return machine()->findChild<CADState*>(); }
    CAMState* camState() { return machine()->findChild<CAMState*>(); }
    CADNormalState* normalState() { return cadState()->getNormalState(); }
    CADDrawState* drawState() { return cadState()->getDrawState(); }
    bool isActive(const QAbstractState* state) { return machine()->configuration().contains(const_cast<QAbstractState*>(state)); }

    // Lets the state machine handle every event sent so far, and what they lead to at once.
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, button, button, at);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, button, Qt::NoButton, at);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        press(at, button);
        release(at, button);
    }
    void moveTo(QPoint at, Qt::MouseButtons held = Qt::NoButton) { mouse(QEvent::MouseMove, Qt::NoButton, held, at); }
    void wheel(QPoint at, int angle)
    {
        QWheelEvent event(at, view()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view(), &event);
    }
    void keyPress(Qt::Key key) { QTest::keyPress(view(), key); }
    void keyRelease(Qt::Key key) { QTest::keyRelease(view(), key); }
    // Sends user events as a button of the central widget sends them, one after the other.
    void send(std::initializer_list<int> ids)
    {
        for (int id : ids)
            sendUserEvent(host(), new UserBaseEvent(id));
    }

    // The widget pixel at the angle (degrees counter-clockwise from three o'clock) about the
    // pie's centre, at the share of its side from it. The pie must have been painted.
    static QPoint onPie(const UiPie* pie, double angle, double share = 0.3)
    {
        const double radius = pie->getPieRect().width() * share;
        return (pie->getCentre()
                + QPointF(radius * qCos(qDegreesToRadians(angle)), -radius * qSin(qDegreesToRadians(angle))))
            .toPoint();
    }
    // Chooses the item of the pie that opens on a left press: press, paint, move onto the item's
    // angle, release.
    void chooseOnPie(const UiPie* pie, double angle, QPoint from = QPoint(400, 300))
    {
        press(from);
        settle();
        paint();
        const QPoint at = onPie(pie, angle);
        moveTo(at, Qt::LeftButton);
        release(at);
        settle();
    }

    QString info() const { return widget->findChild<QLabel*>(QStringLiteral("label"))->text(); }

private:
    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
    {
        QMouseEvent event(type, at, view()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view(), &event);
    }
};

// Writes down, in order, the signals it watches, by the names given.
class SignalLog : public QObject
{
public:
    template<typename Sender, typename Signal>
    void watch(Sender* sender, Signal signal, const QString& name)
    {
        connect(sender, signal, this, [this, name] { names << name; });
    }
    // What was written down so far, kept.
    const QStringList& seen() const { return names; }
    // Takes what was written down so far.
    QStringList take()
    {
        QStringList taken = names;
        names.clear();
        return taken;
    }

private:
    QStringList names;
};

} // namespace EditorFixture
