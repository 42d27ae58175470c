#include "vantrell/jobs/Jogger.h"

#include "ui_Jogger.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/jobs/GcodeProjectTransition.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/JogState.h"
#include "vantrell/jobs/JogToPositionEvent.h"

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

// A workpiece coordinate as its field shows it.
QString shownCoordinate(float value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

Jogger::Jogger(QWidget* parent) : QDialog(parent), ui(new Ui::Jogger), machine(this)
{
    ui->setupUi(this);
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
    idle->addTransition(jogEvent);
    idle->addTransition(this, &Jogger::jogStateNotZero, jog);
    jog->addTransition(jog, &QState::finished, idle);
    jog->addTransition(this, &Jogger::resetTOIdle, idle);
    connect(idle, &QState::entered, this, &Jogger::onEntryIdle);
    connect(jog, &JogState::jogAccepted, this, &Jogger::jogAccepted);
    ui->label_lower->hide();

    // A key or joystick release may never arrive once another window has the input.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            stopJogging();
    });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &Jogger::stopJogging);

    machine.start();
}

Jogger::~Jogger()
{
    delete ui;
}

void Jogger::setSender(GRBL::GrblSender* link)
{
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
    for (const char* line : {"G21", "G90", "G92.1", "G53 G0 Z0"})
        sendLine(QLatin1String(line));
    ui->jogging_finished->setEnabled(true);
    ui->label_lower->hide();
    moveToPosition();
    QDialog::open();
}

void Jogger::reject()
{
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
    if (value == axis)
        return;
    axis = value;
    postVector();
}

void Jogger::stopJogging()
{
    if (x == 0 && y == 0 && z == 0)
        return;
    x = y = z = 0;
    postVector();
}

void Jogger::linkReset()
{
    x = y = z = 0;
    jog->linkReset();
    Q_EMIT resetTOIdle();
}

void Jogger::postVector()
{
    machine.postEvent(new JogToPositionEvent(QVector3D(speedFactor * x, speedFactor * y, speedFactor * z)));
}

void Jogger::onEntryIdle()
{
    qCDebug(lcJobs) << "Jogger::onEntryIdle";
    if (!jog->checkIsZero() && !jog->isWaitingForRelease() && link && !link->getStatus()->isDoorOpen())
        Q_EMIT jogStateNotZero();
}

void Jogger::statusResponse(ResponseStatus status)
{
    const float workZ = status.wpos.z();
    if (workZ != lastWorkZ)
        ui->lineEdit->setText(QString::number(workZ, 'f', 3));
    lastWorkZ = workZ;
}

void Jogger::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void Jogger::on_lineEdit_editingFinished()
{
    double workZ = 0;
    if (!readNumber(ui->lineEdit->text(), workZ)) {
        ui->lineEdit->setText(QString::number(lastWorkZ, 'f', 3));
        return;
    }
    const QString target = QString::number(workZ, 'f', 3);
    // The tool stands at the Z shown, or is on its way to the Z last sent.
    if (target == QString::number(lastWorkZ, 'f', 3))
        return;
    sendLine(QStringLiteral("G0 Z") + target);
    // A report may still show the tool before the last Z sent: above either is a raise.
    setToolRaised(workZ > lastWorkZ || workZ > sentWorkZ);
    lastWorkZ = sentWorkZ = float(workZ);
    ui->lineEdit->setText(target);
}

void Jogger::on_j_manual_X_editingFinished()
{
    workpiecePositionEdited();
}

void Jogger::on_j_manual_Y_editingFinished()
{
    workpiecePositionEdited();
}

void Jogger::workpiecePositionEdited()
{
    double startX = 0;
    double startY = 0;
    const bool numbers = readNumber(ui->j_manual_X->text(), startX) && readNumber(ui->j_manual_Y->text(), startY);
    const QVector2D start{float(startX), float(startY)};
    const bool unchanged = numbers && shownCoordinate(start.x()) == shownCoordinate(manualStart.x())
                           && shownCoordinate(start.y()) == shownCoordinate(manualStart.y());
    if (!numbers || unchanged || !std::isfinite(start.x()) || !std::isfinite(start.y())) {
        showManualStart();
        return;
    }
    manualStart = start;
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
    if (jobBounds.isNull())
        return true;
    // The labels show three decimals at most; a position typed as shown is inside.
    constexpr double Slack = 1e-3;
    const double x = manualStart.x();
    const double y = manualStart.y();
    return x >= jobBounds.left() - Slack && x <= jobBounds.right() + Slack && y >= -jobBounds.bottom() - Slack
           && y <= -jobBounds.top() + Slack;
}

void Jogger::on_jogging_finished_clicked()
{
    if (toolRaised) {
        ui->label_lower->show();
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
    sentWorkZ = std::numeric_limits<float>::quiet_NaN();
    setToolRaised(true);
    Q_EMIT moveTo(positionType);
}

void Jogger::jogAccepted(const QVector3D& vector)
{
    sentWorkZ = std::numeric_limits<float>::quiet_NaN();
    if (vector.z() < 0)
        setToolRaised(false);
}

void Jogger::setToolRaised(bool raised)
{
    toolRaised = raised;
    if (!raised)
        ui->label_lower->hide();
}

void Jogger::sendLine(const QString& line)
{
    if (!link)
        return;
    GRBL::Message::GrblMessagePtr message = GcodeState::lineMessage(line);
    link->writeMessage(message);
}
