#pragma once

#include "vantrell/grbl/ResponseStatus.h"

#include <QDialog>
#include <QPointer>
#include <QRectF>
#include <QStateMachine>
#include <QStringList>
#include <QVector2D>

#include <limits>

class JogState;
class QLineEdit;

namespace GRBL {
class GrblSender;
}

namespace Ui {
class Jogger;
}

// The jog engine and touch-off dialog. Joystick values (on-screen joysticks, jog keys) arrive per
// axis; the dialog keeps them as a jog vector, scales it by its jog speed factor and posts it to
// its own state machine, whose jog step (JogState) streams "$J=" lines for as long as the vector
// is not zero. Shown, it is the touch-off dialog of the 3D/DXF/image page: the user lowers the end
// mill with the Z joystick, may type a work Z to move to and a workpiece position, picks the
// corner at which the tool stands and confirms to start milling.
//
// A jog always ends: when the values return to zero, when the door opens (the jog step's own
// test), and when the application goes inactive or another window takes the focus, since the
// release of a key or joystick may then never arrive. Every reset of the link (the connection
// falling back to its user state, or reaching its main state anew) drops the jog line on its
// way: the jog returns to idle with the values at zero, and the next deflection jogs.
//
// Confirm takes work Z 0 where the tool stands and sends no motion itself, so it is taken only at
// a height the user lowered the tool to and once the tool stands still there: after a move that
// raised the tool (the set-up of open(), every move to a corner or a workpiece position, a higher
// Z typed into the Z line) Confirm starts nothing and says so in the dialog until the controller
// has taken a downward jog, or a lower Z is sent from the Z line; and it starts nothing while a
// move is on its way, until a status report says the machine is idle after it.
//
// A typed value moves the tool only with Enter. A value left in its field without Enter is not
// sent: when the field loses the focus (other than to the other field of the workpiece position)
// it shows the value in effect again, and a click on Confirm, which leaves the focus where it is,
// drops it and starts nothing; the dialog says which value was not sent either way.
class Jogger : public QDialog
{
    Q_OBJECT
public:
    explicit Jogger(QWidget* parent = nullptr);
    ~Jogger() override;

    // Uses the link for the dialog's lines and its door test, and follows its resets; then resets
    // the jog to idle.
    void setSender(GRBL::GrblSender* link);
    // Sets the jog speed factor and posts the scaled vector, also when nothing changed.
    void setJogSpeed(float factor);
    // Shows the job's range of positions (left to right, -bottom to -top); the confirm button
    // refuses a workpiece position outside it.
    void setJobBounds(const QRectF& bounds);
    // Shows the workpiece position; emits nothing.
    void setManualStart(const QVector2D& start);
    // Resets the jog to idle and enables the confirm button; sends nothing, shows nothing.
    void prepareJogging();

public Q_SLOTS:
    // Millimetres, absolute, G92 offsets cleared, the tool raised to the machine's top; then asks
    // the owner to move to the chosen corner and shows the dialog window-modal.
    void open() override;
    // Switches the spindle off; Escape and closing the dialog land here too.
    void reject() override;

    // One joystick value per axis, in [-1, 1]; an unchanged value posts nothing.
    void xJogChanged(float x);
    void yJogChanged(float y);
    void zJogChanged(float z);
    // Sets all three values to 0, which ends a running jog.
    void stopJogging();
    // The link was reset: back to idle, all values 0, nothing sent.
    void linkReset();
    void onEntryIdle();
    void statusResponse(ResponseStatus status);

Q_SIGNALS:
    void moveTo(int pos_type);
    void setStart(QVector2D start_pos);
    void startMilling();
    void abord();
    void jogStateNotZero();
    void resetTOIdle();

protected:
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void on_lineEdit_returnPressed();
    void on_j_manual_X_returnPressed();
    void on_j_manual_Y_returnPressed();
    void on_jogging_finished_clicked();

private:
    // The corners a touch-off can start from.
    enum PositionType { Center = 0, LowerLeft, LowerRight, UpperLeft, UpperRight };

    void setAxis(float& axis, float value);
    void postVector();
    void sendLine(const QString& line);
    void choosePosition(int type);
    void showManualStart();
    void workpiecePositionEdited();
    // Asks the owner to move to the chosen corner; the tool rises before it travels.
    void moveToPosition();
    // The controller took a jog line; a downward one lowers the tool.
    void jogAccepted(const QVector3D& vector);
    void setToolRaised(bool raised);
    // The values typed into the fields and not entered, each with its axis ("Z -3"); empty when
    // every field shows the value in effect.
    QStringList unsentValues() const;
    // Shows the values in effect in the fields again.
    void showValuesInEffect();
    // A field lost the focus: a value typed into it and not entered is dropped.
    void fieldLeft(QLineEdit* field);
    // No jog and no other line is on its way to the controller or unanswered.
    bool nothingOnItsWay() const;
    // The machine stands still where the last status report put it (see restReported), and
    // nothing sent since can have moved it.
    bool toolAtRest() const;
    // Says in the dialog why Confirm started nothing, or what was not sent; an empty text hides it.
    void showNote(const QString& text);
    // Whether the workpiece position lies in the range shown; true while no range is set.
    bool startInJobBounds() const;

    Ui::Jogger* ui;
    float speedFactor = 1.0f;
    QPointer<GRBL::GrblSender> link;
    int positionType = Center;
    float x = 0;
    float y = 0;
    float z = 0;
    // The work Z in the Z line: from the last report that changed it, or the Z last sent from it.
    float lastWorkZ = 0;
    // A move raised the tool and the user has not lowered it since: no surface under it.
    bool toolRaised = false;
    // The work Z last sent from the Z line; NaN once a jog or a move to a corner has moved the
    // tool since.
    float sentWorkZ = std::numeric_limits<float>::quiet_NaN();
    // The last status report said Idle, with no line on its way (the controller answers in
    // order, so that report came after every move before it had been planned) and none sent
    // since: the position it gave is where the tool stands.
    bool restReported = false;
    QRectF jobBounds;
    // The workpiece position last set or accepted; a text that is no number reverts to it.
    QVector2D manualStart;
    QStateMachine machine;
    JogState* jog;
};
