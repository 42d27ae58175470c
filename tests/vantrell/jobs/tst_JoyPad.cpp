// The on-screen joystick: dragging the knob, the values it reports, the spring-back, narrow pads,
// pads too small for their knob, the end of a drag when the window loses the input, painting.
#include "vantrell/jobs/JoyPad.h"

#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QSignalSpy>
#include <QTest>
#include "tests/support/TestMain.h"

#include <cmath>

namespace {

// An upper limit in milliseconds, not a delay: the waits return as soon as their signal or value
// arrives, and the spring-back itself takes 400 ms.
const int AnimationTimeout = 10000;

// A shown pad and every value it reports, in order, as "x=v" and "y=v".
struct Pad
{
    // Connects after resize and show, so nothing reported while the pad is being set up lands in
    // the list. The lambdas hold this, so a Pad has to stay where it was built.
    explicit Pad(QSize size)
    {
        pad.resize(size);
        pad.show();
        QObject::connect(&pad, &JoyPad::xChanged, &pad, [this](float v) { values.append(qMakePair('x', v)); });
        QObject::connect(&pad, &JoyPad::yChanged, &pad, [this](float v) { values.append(qMakePair('y', v)); });
    }

    // sendEvent delivers synchronously, so whatever the pad emits in response is already in values
    // when the call returns.
    void mouse(QEvent::Type type, QPointF pos)
    {
        // Qt passes the buttons still held after the event, so a release has to report none.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, pad.mapToGlobal(pos.toPoint()), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&pad, &event);
    }
    void press(QPointF pos) { mouse(QEvent::MouseButtonPress, pos); }
    void move(QPointF pos) { mouse(QEvent::MouseMove, pos); }
    void release(QPointF pos) { mouse(QEvent::MouseButtonRelease, pos); }

    // Moves the pointer from the knob's centre by the offset in small steps, as a hand does.
    void drag(QPointF offset)
    {
        // Read once, before the press, because the knob moves along with the pointer. Steps
        // counted from its current place would add up to more than the offset.
        const QPointF start = pad.getKnobRect().center();
        press(start);
        // The divisor 20.0 keeps the division in floating point; with an int, every step but the
        // last would be 0. An offset of 400 moves 20 pixels a step.
        for (int i = 1; i <= 20; ++i)
            move(start + offset * (i / 20.0));
    }

    // True for an empty list as well, so it doesn't prove that anything was reported.
    bool allFinite() const
    {
        return std::all_of(values.begin(), values.end(), [](const QPair<char, float>& v) { return std::isfinite(v.second); });
    }

    // The group is found by type among the pad's children and stays owned by the pad. Callers use
    // the result unchecked, so the group must exist by then.
    QParallelAnimationGroup* springBack() { return pad.findChild<QParallelAnimationGroup*>(); }

    JoyPad pad;
    QList<QPair<char, float>> values;
};

} // namespace

class TestJoyPad : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pressOffKnobStartsNoDrag();
    void edgeGivesExactlyOne_data();
    void edgeGivesExactlyOne();
    void unchangedValueEmitsNothing();
    void releaseSpringsBack();
    void setXWidthRule_data();
    void setXWidthRule();
    void narrowPadHasNoSidewaysTravel();
    void zeroTravelEmitsNoNaN_data();
    void zeroTravelEmitsNoNaN();
    void dragEndsWhenInputLeaves_data();
    void dragEndsWhenInputLeaves();
    void removedAnimationKeepsValue();
    void disabledPadShowsNoKnob();
};

// The knob of a 330 pad is 66 wide and sits in the middle, so a press at (10, 10) misses it. The
// moves then report nothing, yet the release still reports y and x as 0 and starts the
// spring-back.
void TestJoyPad::pressOffKnobStartsNoDrag()
{
    Pad p(QSize(330, 330));
    p.press(QPointF(10, 10));
    p.move(QPointF(300, 300));
    QCOMPARE(p.values.size(), 0);
    p.release(QPointF(300, 300));
    // Just the first two entries are compared, y before x, because the running animation may add
    // more.
    QCOMPARE(p.values.mid(0, 2), (QList<QPair<char, float>>{{'y', 0.0f}, {'x', 0.0f}}));
    QVERIFY(std::all_of(p.values.begin(), p.values.end(), [](const QPair<char, float>& v) { return v.second == 0; }));
    QCOMPARE(p.springBack()->state(), QAbstractAnimation::Running);
}

void TestJoyPad::edgeGivesExactlyOne_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<char>("axis");
    QTest::addColumn<float>("value");
    // An offset of 400 is larger than the whole pad, so the value has to stop at its limit.
    QTest::newRow("right") << QPointF(400, 0) << 'x' << 1.0f;
    QTest::newRow("left") << QPointF(-400, 0) << 'x' << -1.0f;
    // Screen y grows downwards while the reported y grows upwards, hence the opposite signs.
    QTest::newRow("up") << QPointF(0, -400) << 'y' << 1.0f;
    QTest::newRow("down") << QPointF(0, 400) << 'y' << -1.0f;
}

void TestJoyPad::edgeGivesExactlyOne()
{
    QFETCH(QPointF, offset);
    QFETCH(char, axis);
    QFETCH(float, value);
    Pad p(QSize(330, 330));
    p.drag(offset);
    const float last = axis == 'x' ? p.pad.getX() : p.pad.getY();
    QCOMPARE(last, value);
    // QCOMPARE on two floats is fuzzy, but a pair is compared with ==, so here the value must be 1
    // or -1 to the last bit.
    QCOMPARE(p.values.last(), qMakePair(axis, value));
    // The knob stops at the edge of the pad.
    const QRectF knob = p.pad.getKnobRect();
    QVERIFY(QRectF(p.pad.rect()).adjusted(-0.01, -0.01, 0.01, 0.01).contains(knob));
    // Part of the way gives a part of the value with the same sign.
    Pad half(QSize(330, 330));
    // A fresh pad, as the first knob already sits at the edge. 400 / 8 is 50 pixels, well short of
    // the 132 the knob can travel each way: (330 - 66) / 2.
    half.drag(offset / 8);
    const float partial = axis == 'x' ? half.pad.getX() : half.pad.getY();
    QVERIFY(partial * value > 0 && std::fabs(partial) < 1);
}

// A purely sideways drag leaves y at 0 throughout, so yChanged must stay silent from the press on.
void TestJoyPad::unchangedValueEmitsNothing()
{
    Pad p(QSize(330, 330));
    p.drag(QPointF(60, 0));
    QVERIFY(!p.values.isEmpty());
    QVERIFY(std::all_of(p.values.begin(), p.values.end(), [](const QPair<char, float>& v) { return v.first == 'x'; }));
    QCOMPARE(p.pad.getY(), 0.0f);
}

void TestJoyPad::releaseSpringsBack()
{
    Pad p(QSize(330, 330));
    p.drag(QPointF(80, -80));
    QVERIFY(p.pad.getX() > 0 && p.pad.getY() > 0);
    // Drops the values of the drag, so that the list starts with what the release reports.
    p.values.clear();
    QSignalSpy finished(p.springBack(), &QAbstractAnimation::finished);
    p.release(p.pad.getKnobRect().center());
    // Both zeros come from the release itself; the event loop has not run yet, so they don't
    // depend on the animation's timing.
    QCOMPARE(p.values.mid(0, 2), (QList<QPair<char, float>>{{'y', 0.0f}, {'x', 0.0f}}));
    QCOMPARE(p.springBack()->duration(), 400);
    QVERIFY(finished.wait(AnimationTimeout));
    // Every step of the spring-back reports 0; at its end the knob is centred.
    QVERIFY(p.values.size() > 2);
    QVERIFY(std::all_of(p.values.begin(), p.values.end(), [](const QPair<char, float>& v) { return v.second == 0; }));
    QCOMPARE(p.pad.getX(), 0.0f);
    QCOMPARE(p.pad.getY(), 0.0f);
    QCOMPARE(p.pad.getKnobRect().center(), QRectF(p.pad.rect()).center());
}

void TestJoyPad::setXWidthRule_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<float>("stored");
    QTest::newRow("330 wide") << 330 << 1.0f;
    QTest::newRow("150 wide") << 150 << 0.0f;
}

void TestJoyPad::setXWidthRule()
{
    QFETCH(int, width);
    QFETCH(float, stored);
    Pad p(QSize(width, 330));
    // 2 lies above the range: the wide pad stores the limit 1, the narrow one stores 0. Both
    // report once, and what they report can differ from what they store.
    p.pad.setX(2);
    QCOMPARE(p.pad.getX(), stored);
    // Not pressed: the value reported is 0.
    QCOMPARE(p.values, (QList<QPair<char, float>>{{'x', 0.0f}}));
    // NaN must not get into the stored value, as it would pass through later arithmetic; 0 takes
    // its place.
    p.pad.setY(std::nanf(""));
    QCOMPARE(p.pad.getY(), 0.0f);
}

void TestJoyPad::narrowPadHasNoSidewaysTravel()
{
    Pad p(QSize(150, 341));
    const qreal centreX = p.pad.getKnobRect().center().x();
    p.drag(QPointF(200, -200));
    // The knob may shift by a hundredth of a pixel sideways; 1e-9 allows for rounding on top. The
    // same drag takes y to its full value.
    QVERIFY(std::fabs(p.pad.getKnobRect().center().x() - centreX) <= 0.01 + 1e-9);
    QCOMPARE(p.pad.getY(), 1.0f);
    QVERIFY(p.allFinite());
}

void TestJoyPad::zeroTravelEmitsNoNaN_data()
{
    QTest::addColumn<QSize>("size");
    // The knob (a fifth of the height) is as wide as the pad: no sideways travel.
    QTest::newRow("knob as wide as pad") << QSize(160, 800);
    // A fifth of 1000 is 200, which gives a sideways travel of (170 - 200) / 2 = -15. In the row
    // above it is 0, and dividing by it would give infinity or NaN.
    QTest::newRow("knob wider than pad") << QSize(170, 1000);
}

void TestJoyPad::zeroTravelEmitsNoNaN()
{
    QFETCH(QSize, size);
    Pad p(size);
    p.drag(QPointF(50, -100));
    QVERIFY(p.allFinite());
    QCOMPARE(p.pad.getX(), 0.0f);
    QVERIFY(p.pad.getY() > 0);
    p.release(QPointF());
    QVERIFY(p.allFinite());
}

void TestJoyPad::dragEndsWhenInputLeaves_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("window deactivated") << 0;
    QTest::newRow("hidden") << 1;
    QTest::newRow("disabled") << 2;
}

void TestJoyPad::dragEndsWhenInputLeaves()
{
    QFETCH(int, how);
    // The pad is a child here, so that its window can lose activation or be hidden while the pad
    // itself is left alone.
    QWidget window;
    window.resize(400, 400);
    auto* pad = new JoyPad(&window);
    pad->resize(330, 330);
    window.show();
    window.activateWindow();
    // The window has to be active first, or there would be no deactivation to react to.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy x(pad, &JoyPad::xChanged);
    QSignalSpy y(pad, &JoyPad::yChanged);
    const QPointF centre = pad->getKnobRect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, pad->mapToGlobal(centre.toPoint()), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pad, &press);
    // The local position is 300 above the centre while the global one stays there; y reaches 1, so
    // the pad goes by the local position.
    QMouseEvent move(QEvent::MouseMove, centre + QPointF(0, -300), pad->mapToGlobal(centre.toPoint()), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pad, &move);
    QCOMPARE(y.last().first().toFloat(), 1.0f);

    // Declared outside the branch so that it stays open during the checks below. Closing it
    // earlier could hand activation back to the first window.
    QWidget other;
    if (how == 0) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else if (how == 1) {
        window.hide();
    } else {
        pad->setEnabled(false);
    }
    QTRY_COMPARE_WITH_TIMEOUT(y.last().first().toFloat(), 0.0f, AnimationTimeout);
    // The drag was straight up, so x has nothing to report until the drag ends. last() needs at
    // least one entry, which makes that zero report a precondition.
    QCOMPARE(x.last().first().toFloat(), 0.0f);
    // The stored value returns to 0 with the spring-back, later than the reported one, so it is
    // polled too.
    QTRY_COMPARE_WITH_TIMEOUT(pad->getY(), 0.0f, AnimationTimeout);
}

void TestJoyPad::removedAnimationKeepsValue()
{
    Pad p(QSize(330, 330));
    // Removing twice, and adding twice further down, must have the same effect as doing it once.
    p.pad.removeXAnimation();
    p.pad.removeXAnimation();
    p.drag(QPointF(80, -80));
    const float heldX = p.pad.getX();
    QSignalSpy finished(p.springBack(), &QAbstractAnimation::finished);
    p.release(QPointF());
    // The group still finishes, because the y animation is left in it.
    QVERIFY(finished.wait(AnimationTimeout));
    QCOMPARE(p.pad.getX(), heldX);
    QCOMPARE(p.pad.getY(), 0.0f);

    p.pad.addXAnimation();
    p.pad.addXAnimation();
    // The knob still stands 80 to the right, where the first drag left it, so dragging 40 back
    // leaves x above 0 and gives the restored animation something to do.
    p.drag(QPointF(-40, 0));
    p.release(QPointF());
    QVERIFY(finished.wait(AnimationTimeout));
    QCOMPARE(p.pad.getX(), 0.0f);
}

void TestJoyPad::disabledPadShowsNoKnob()
{
    Pad p(QSize(330, 330));
    const QPoint centre = p.pad.getKnobRect().center().toPoint();
    // Samples the pixel at the pad's centre, where the knob rests: white while enabled, and light
    // grey once the pad is disabled.
    QCOMPARE(p.pad.grab().toImage().pixelColor(centre), QColor(Qt::white));
    p.pad.setEnabled(false);
    QCOMPARE(p.pad.grab().toImage().pixelColor(centre), QColor(Qt::lightGray));
}

TEST_MAIN(TestJoyPad)
#include "tst_JoyPad.moc"
