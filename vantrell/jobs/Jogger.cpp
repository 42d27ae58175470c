/*
 * Keeps three axis values, scales them into one vector and posts it into a state machine that
 * swaps between idle and a jog step. Around that it runs the touch-off: typed positions, corner
 * moves and a confirm step that starts milling. Two flags carry the touch-off between methods: one
 * says that a move raised the tool, the other that a status report found the machine idle with
 * nothing on its way. Sent lines, jogs and link resets clear the second, and Confirm tests both
 * before it emits the start.
 */
#include "vantrell/jobs/Jogger.h"

#include "ui_Jogger.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/jobs/GcodeProjectTransition.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/JogState.h"
#include "vantrell/jobs/JogToPositionEvent.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QWindow>

#include <cmath>

namespace {

// The number in the text, when it is one and finite.
bool readNumber(const QString& text, double& value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// A workpiece coordinate as its field shows it (the position is held in single precision).
QString shownCoordinate(double value)
{
    // A stored float and a freshly typed double take the same path to six significant digits, so
    // they can be compared as text: 123.45678 gives "123.457".
    return QString::number(float(value), 'g', 6);
}

// A work Z as the Z line shows it.
QString shownWorkZ(double value)
{
    // The same text is shown, compared and sent, so heights that differ beyond the third decimal
    // count as one: -3 and -3.0001 both give "-3.000".
    return QString::number(value, 'f', 3);
}

// Whether something was typed into the field over the value in effect (an emptied field holds no
// value).
bool typedOver(const QLineEdit* field, const QString& inEffect, QString (*shown)(double))
{
    double value = 0;
    if (field->text().trimmed().isEmpty())
        return false;
    // A text that is no number counts as typed, so the user hears of it. A number counts when it
    // would be shown differently: "-3" over "-3.000" formats to the same text and does not.
    return !readNumber(field->text(), value) || shown(value) != inEffect;
}

// A typed text as a note quotes it: what was typed, at most a few characters of it.
QString quoted(const QString& text)
{
    constexpr int MaxQuoted = 16;
    const QString typed = text.trimmed();
    // Twenty typed characters come back as the first 16 and an ellipsis.
    return typed.size() <= MaxQuoted ? typed : typed.left(MaxQuoted) + QChar(0x2026);
}

} // namespace

// The machine's root state holds idle and jog and starts in idle. A jog event or jogStateNotZero
// leads to jog; its finished signal or resetTOIdle leads back. The machine is a member and also
// has the dialog as parent: members are destroyed before QObject deletes its children, so it is
// destroyed once.
Jogger::Jogger(QWidget* parent) : QDialog(parent), ui(new Ui::Jogger), machine(this)
{
    // setupUi also connects slots by name: the slots that begin with on_ depend on the object
    // names in the form, and renaming one side cuts the connection without a build error.
    ui->setupUi(this);
    // Matches the initial positionType. idClicked reports clicks and not setChecked, so this asks
    // for no move.
    ui->radioButton_center->setChecked(true);
    auto* corners = new QButtonGroup(this);
    corners->addButton(ui->radioButton_center, Center);
    corners->addButton(ui->radioButton_lower_left, LowerLeft);
    corners->addButton(ui->radioButton_lower_right, LowerRight);
    corners->addButton(ui->radioButton_upper_left, UpperLeft);
    corners->addButton(ui->radioButton_upper_right, UpperRight);
    connect(corners, &QButtonGroup::idClicked, this, &Jogger::choosePosition);
    connect(ui->z_jog2, &JoyPad::yChanged, this, &Jogger::zJogChanged);

    auto* root = new QState;
    machine.addState(root);
    machine.setInitialState(root);
    auto* idle = new QState(root);
    root->setInitialState(idle);
    jog = new JogState(root);
    auto* jogEvent = new GcodeProjectTransition(JogToPositionEvent::Id);
    jogEvent->setTargetState(jog);
    // Applies while idle is active. During a jog the step takes further jog events itself, so a
    // changing vector does not restart it.
    idle->addTransition(jogEvent);
    idle->addTransition(this, &Jogger::jogStateNotZero, jog);
    jog->addTransition(jog, &QState::finished, idle);
    jog->addTransition(this, &Jogger::resetTOIdle, idle);
    connect(idle, &QState::entered, this, &Jogger::onEntryIdle);
    connect(jog, &JogState::jogAccepted, this, &Jogger::jogAccepted);
    // A jog moves the tool: where it stands is known again from the first report of rest after it.
    connect(jog, &QState::entered, this, [this] { restReported = false; });
    ui->label_note->hide();

    // Enter moves; leaving a field does not. A click on Confirm leaves the focus in the field
    // (the button takes it from the keyboard only), so that Confirm finds a value typed there.
    ui->jogging_finished->setFocusPolicy(Qt::TabFocus);
    for (QLineEdit* field : {ui->lineEdit, ui->j_manual_X, ui->j_manual_Y})
        connect(field, &QLineEdit::editingFinished, this, [this, field] { fieldLeft(field); });

    // A key or joystick release may never arrive once another window has the input.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            stopJogging();
    });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &Jogger::stopJogging);

    // Started last, with states, transitions and connections complete; idle is entered once
    // control is back in the event loop.
    machine.start();
}

Jogger::~Jogger()
{
    // The widgets belong to the dialog as children; ui is a plain object holding pointers to them,
    // with no parent to delete it.
    delete ui;
}

void Jogger::setSender(GRBL::GrblSender* link)
{
    // Setting the link already in use must not connect again, or each signal would run its slot
    // twice.
    if (link != this->link) {
        this->link = link;
        if (link) {
            connect(link->getStatus(), &GRBL::Status::emitStatus, this, &Jogger::statusResponse);
            connect(link, &GRBL::GrblSender::emitUserSpace, this, &Jogger::linkReset);
            connect(link, &GRBL::GrblSender::emitMainSpace, this, &Jogger::linkReset);
        }
    }
    Q_EMIT resetTOIdle();
}

void Jogger::setJogSpeed(float factor)
{
    speedFactor = factor;
    postVector();
}

void Jogger::setJobBounds(const QRectF& bounds)
{
    jobBounds = bounds;
    ui->label_xmin->setText(QString::number(bounds.left(), 'g', 6));
    ui->label_xmax->setText(QString::number(bounds.right(), 'g', 6));
    // The job's Y axis points the other way, so the edges swap as well as change sign: top -50 and
    // bottom -10 show as 10 to 50.
    ui->label_ymin->setText(QString::number(-bounds.bottom(), 'g', 6));
    ui->label_ymax->setText(QString::number(-bounds.top(), 'g', 6));
}

void Jogger::setManualStart(const QVector2D& start)
{
    manualStart = start;
    showManualStart();
}

void Jogger::prepareJogging()
{
    Q_EMIT resetTOIdle();
    ui->jogging_finished->setEnabled(true);
}

void Jogger::open()
{
    Q_EMIT resetTOIdle();
    // Units and absolute mode come first because the move is read in those terms. The tool rises
    // to machine Z 0 (G53 counts for its own line) before moveToPosition asks for sideways travel.
    for (const char* line : {"G21", "G90", "G92.1", "G53 G0 Z0"})
        sendLine(QLatin1String(line));
    ui->jogging_finished->setEnabled(true);
    showNote(QString());
    moveToPosition();
    QDialog::open();
}

void Jogger::reject()
{
    // The jog is told to end before the owner hears of the abort and the spindle-off line is
    // written.
    Q_EMIT resetTOIdle();
    Q_EMIT abord();
    sendLine(QStringLiteral("M5"));
    QDialog::reject();
}

void Jogger::xJogChanged(float x)
{
    setAxis(this->x, x);
}

void Jogger::yJogChanged(float y)
{
    setAxis(this->y, y);
}

void Jogger::zJogChanged(float z)
{
    setAxis(this->z, z);
}

void Jogger::setAxis(float& axis, float value)
{
    // Repeated values, such as the zeros a pad reports on release, post no further event.
    if (value == axis)
        return;
    axis = value;
    postVector();
}

void Jogger::stopJogging()
{
    // Every change of the focus window lands here, so a joystick at rest must post nothing.
    if (x == 0 && y == 0 && z == 0)
        return;
    x = y = z = 0;
    postVector();
}

void Jogger::linkReset()
{
    restReported = false;
    // Written directly and not through stopJogging, so no jog event is posted; the jog step
    // forgets its own vector in linkReset. That has to come before resetTOIdle, because entering
    // idle starts the jog again if it finds a vector that is not zero.
    x = y = z = 0;
    jog->linkReset();
    Q_EMIT resetTOIdle();
}

void Jogger::postVector()
{
    // The machine takes ownership of the event and deletes it. A zero vector is posted like any
    // other, since it is what ends a running jog. With factor 0.5 and x at -1 the vector's x is
    // -0.5.
    machine.postEvent(new JogToPositionEvent(QVector3D(speedFactor * x, speedFactor * y, speedFactor * z)));
}

void Jogger::onEntryIdle()
{
    qCDebug(lcJobs) << "Jogger::onEntryIdle";
    // A jog step can end while the vector is still deflected; the jog is then entered again. The
    // tests for a pending release and an open door keep a refused or blocked jog from bouncing
    // between the two states.
    if (!jog->checkIsZero() && !jog->isWaitingForRelease() && link && !link->getStatus()->isDoorOpen())
        Q_EMIT jogStateNotZero();
}

void Jogger::statusResponse(ResponseStatus status)
{
    const float workZ = status.wpos.z();
    // Written on a change, so that a text being typed survives the reports while the tool stands
    // still.
    if (workZ != lastWorkZ)
        ui->lineEdit->setText(shownWorkZ(workZ));
    lastWorkZ = workZ;
    // Idle alone is not enough: the controller may report it while a line is still queued in the
    // link.
    restReported = status.state == ResponseStatus::Idle && nothingOnItsWay();
}

void Jogger::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void Jogger::on_lineEdit_returnPressed()
{
    double workZ = 0;
    if (!readNumber(ui->lineEdit->text(), workZ)) {
        ui->lineEdit->setText(shownWorkZ(lastWorkZ));
        return;
    }
    const QString target = shownWorkZ(workZ);
    // The tool stands at the Z shown, or is on its way to the Z last sent.
    if (target == shownWorkZ(lastWorkZ))
        return;
    sendLine(QStringLiteral("G0 Z") + target);
    // A report may still show the tool before the last Z sent: above either is a raise.
    setToolRaised(workZ > lastWorkZ || workZ > sentWorkZ);
    // Both are kept because a late report can put lastWorkZ back. Say -3 was sent from 5, a report
    // then shows 4.2 and the user enters -1: that is below 4.2 but above -3, so it counts as a
    // raise.
    lastWorkZ = sentWorkZ = float(workZ);
    ui->lineEdit->setText(target);
    showNote(QString());
}

void Jogger::on_j_manual_X_returnPressed()
{
    workpiecePositionEdited();
}

void Jogger::on_j_manual_Y_returnPressed()
{
    workpiecePositionEdited();
}

// Enter in X or Y takes both fields together, and a text that is no number in one of them reverts
// both.
void Jogger::workpiecePositionEdited()
{
    double startX = 0;
    double startY = 0;
    const bool numbers = readNumber(ui->j_manual_X->text(), startX) && readNumber(ui->j_manual_Y->text(), startY);
    const QVector2D start{float(startX), float(startY)};
    const bool unchanged = numbers && shownCoordinate(start.x()) == shownCoordinate(manualStart.x())
                           && shownCoordinate(start.y()) == shownCoordinate(manualStart.y());
    // 1e39 is finite as a double but infinite as a float, hence the second test on the converted
    // values.
    if (!numbers || unchanged || !std::isfinite(start.x()) || !std::isfinite(start.y())) {
        showManualStart();
        return;
    }
    manualStart = start;
    showNote(QString());
    // The owner gets the new position before it is asked to move, since moveTo carries just the
    // corner.
    Q_EMIT setStart(start);
    moveToPosition();
}

void Jogger::showManualStart()
{
    ui->j_manual_X->setText(shownCoordinate(manualStart.x()));
    ui->j_manual_Y->setText(shownCoordinate(manualStart.y()));
}

bool Jogger::startInJobBounds() const
{
    // A rectangle of zero width and height, as before setJobBounds, sets no limit.
    if (jobBounds.isNull())
        return true;
    // The labels show three decimals at most; a position typed as shown is inside.
    constexpr double Slack = 1e-3;
    const double x = manualStart.x();
    const double y = manualStart.y();
    // Y uses the same flip as the labels: with top -50 and bottom -10 it runs from 10 to 50, so
    // 50.0005 passes and 50.002 does not.
    return x >= jobBounds.left() - Slack && x <= jobBounds.right() + Slack && y >= -jobBounds.bottom() - Slack
           && y <= -jobBounds.top() + Slack;
}

QStringList Jogger::unsentValues() const
{
    QStringList unsent;
    if (typedOver(ui->lineEdit, shownWorkZ(lastWorkZ), shownWorkZ))
        unsent << QStringLiteral("Z ") + quoted(ui->lineEdit->text());
    if (typedOver(ui->j_manual_X, shownCoordinate(manualStart.x()), shownCoordinate))
        unsent << QStringLiteral("X ") + quoted(ui->j_manual_X->text());
    if (typedOver(ui->j_manual_Y, shownCoordinate(manualStart.y()), shownCoordinate))
        unsent << QStringLiteral("Y ") + quoted(ui->j_manual_Y->text());
    return unsent;
}

void Jogger::showValuesInEffect()
{
    ui->lineEdit->setText(shownWorkZ(lastWorkZ));
    showManualStart();
}

void Jogger::fieldLeft(QLineEdit* field)
{
    // The two fields of the workpiece position are filled one after the other, then entered.
    const QWidget* next = QApplication::focusWidget();
    // editingFinished also follows Enter. The focus is then still in X or Y, and the call ends
    // here as well.
    if (field != ui->lineEdit && (next == ui->j_manual_X || next == ui->j_manual_Y))
        return;
    const QStringList unsent = unsentValues();
    // Comes after unsentValues has read the fields, since this overwrites what was typed.
    showValuesInEffect();
    // After Enter in the Z line the value has already been taken, so no note appears unless X or Y
    // holds a typed text.
    if (unsent.isEmpty())
        return;
    showNote(tr("%1 was typed but not entered: it was not sent, and the tool did not move. Press Enter in "
                "the field to move there.")
                 .arg(unsent.join(QStringLiteral(", "))));
}

bool Jogger::nothingOnItsWay() const
{
    // A running jog step counts even between two of its lines. Without a link there are no other
    // lines to wait for.
    return !jog->active() && !jog->hasLineOnItsWay() && !(link && link->holdsLinesBesidesJogs());
}

bool Jogger::toolAtRest() const
{
    // The flag describes the moment of the last report. The second test catches lines queued since
    // then that did not pass through sendLine, which would have cleared the flag.
    return restReported && nothingOnItsWay();
}

// The tests run in a fixed order: typed values, raised tool, moving tool, position out of range.
// The first one that fails gives its reason and returns, so the dialog stays open.
void Jogger::on_jogging_finished_clicked()
{
    // Confirm sends no motion: a value still in its field is dropped, and the user decides anew.
    // The note says what the next Confirm will do, so it offers Confirm only where Confirm takes.
    const QStringList unsent = unsentValues();
    // Done even when nothing was typed: an emptied field gets its value back, and the out-of-range
    // message below quotes the position from these fields.
    showValuesInEffect();
    if (!unsent.isEmpty()) {
        const QString values = unsent.join(QStringLiteral(", "));
        if (toolRaised)
            showNote(tr("%1 was typed but not entered: it was not sent, the tool did not move and nothing was "
                        "started. The tool was raised and has not been lowered since: press Enter in the field to "
                        "move there, or lower the end mill onto the surface of your part with the jog slider (or "
                        "enter a lower Z), then confirm. Work Z 0 is set where the tool stands.")
                         .arg(values));
        else if (!toolAtRest())
            showNote(tr("%1 was typed but not entered: it was not sent and nothing was started. The tool is still "
                        "moving: press Enter in the field to move there, or confirm once the tool stands on the "
                        "surface of your part; work Z 0 is set where it stands.")
                         .arg(values));
        else
            showNote(tr("%1 was typed but not entered: it was not sent, the tool did not move and nothing was "
                        "started. Press Enter in the field to move there, or confirm again to set work Z 0 where "
                        "the tool stands.")
                         .arg(values));
        return;
    }
    if (toolRaised) {
        showNote(tr("The tool was raised and has not been lowered since: nothing was started. Lower the end mill "
                    "onto the surface of your part with the jog slider (or enter a lower Z), then confirm. Work Z "
                    "0 is set where the tool stands."));
        return;
    }
    if (!toolAtRest()) {
        showNote(tr("The tool is still moving: nothing was started. Confirm once it stands on the surface of "
                    "your part; work Z 0 is set where it stands."));
        return;
    }
    if (!startInJobBounds()) {
        InfoDialog::instance()->showInfo(tr("The workpiece position X %1, Y %2 lies outside the range the job can "
                                            "take (X %3 to %4, Y %5 to %6). Enter a position within it; the job "
                                            "was not started.")
                                             .arg(ui->j_manual_X->text(), ui->j_manual_Y->text(),
                                                  ui->label_xmin->text(), ui->label_xmax->text(),
                                                  ui->label_ymin->text(), ui->label_ymax->text()));
        return;
    }
    showNote(QString());
    // accept() hides the dialog, so the close() at the end no longer runs into reject(), which
    // would emit abord and switch the spindle off. The jog is sent to idle before milling starts.
    accept();
    Q_EMIT resetTOIdle();
    Q_EMIT startMilling();
    close();
}

void Jogger::choosePosition(int type)
{
    positionType = type;
    moveToPosition();
}

void Jogger::moveToPosition()
{
    // Comparisons with NaN are false, so the next Z typed is judged against lastWorkZ alone.
    sentWorkZ = std::numeric_limits<float>::quiet_NaN();
    // Set before the owner is asked to move, so Confirm is already barred when the move goes out.
    setToolRaised(true);
    Q_EMIT moveTo(positionType);
}

void Jogger::jogAccepted(const QVector3D& vector)
{
    sentWorkZ = std::numeric_limits<float>::quiet_NaN();
    // A sideways or upward jog leaves the flag as it was.
    if (vector.z() < 0)
        setToolRaised(false);
}

void Jogger::setToolRaised(bool raised)
{
    toolRaised = raised;
    // Lowering the tool does what the note may be asking for, so the note goes.
    if (!raised)
        showNote(QString());
}

void Jogger::showNote(const QString& text)
{
    ui->label_note->setText(text);
    ui->label_note->setVisible(!text.isEmpty());
}

void Jogger::sendLine(const QString& line)
{
    // The position last reported no longer tells where the tool will stand, so Confirm needs a new
    // Idle report. Without a link the line is dropped, but the flag is cleared all the same.
    restReported = false;
    if (!link)
        return;
    GRBL::Message::GrblMessagePtr message = GcodeState::lineMessage(line);
    link->writeMessage(message);
}
