#pragma once

#include <QRectF>
#include <QWidget>

class QParallelAnimationGroup;
class QPropertyAnimation;

// An on-screen joystick: a round-cornered pad with a knob that follows the pointer within the
// pad and springs back to the centre when released. It reports the knob's deflection as two
// values in [-1, 1], x to the right and y upwards, and 0 at any time no drag is under way. A pad
// narrower than 160 pixels is a vertical slider: its knob cannot move sideways.
//
// A drag always ends: on the mouse release, and also when the pad's window is deactivated, the
// pad is hidden or disabled, since the release may then never reach the pad.
class JoyPad : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(float x READ getX WRITE setX)
    Q_PROPERTY(float y READ getY WRITE setY)
public:
    explicit JoyPad(QWidget* parent = nullptr);

    float getX() const { return x; }
    float getY() const { return y; }
    QRectF getKnobRect() const { return knob; }

public Q_SLOTS:
    void setX(float value);
    void setY(float value);
    // Takes the spring-back of x (y) out of the return animation, or puts it back.
    void removeXAnimation();
    void addXAnimation();
    void removeYAnimation();
    void addYAnimation();
    // Where the pad sits in the widget; applied at the next resize.
    void setAlignment(Qt::Alignment f);

Q_SIGNALS:
    void xChanged(float value);
    void yChanged(float value);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Put the knob's centre at the deflection given by x (y); the other coordinate stays.
    void placeKnobX();
    void placeKnobY();
    // Ends the drag: both values 0, then the spring-back.
    void release();
    void takeOut(QPropertyAnimation* animation);
    void putBack(QPropertyAnimation* animation);

    float x = 0;
    float y = 0;
    QParallelAnimationGroup* returnAnimation = nullptr;
    QPropertyAnimation* xAnimation = nullptr;
    QPropertyAnimation* yAnimation = nullptr;
    QRectF pad;
    QRectF knob;
    QPoint lastPosition;
    bool pressed = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};
