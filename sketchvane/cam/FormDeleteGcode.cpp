#include "sketchvane/cam/FormDeleteGcode.h"

#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/editor/states/TimerScale.h"
#include "sketchvane/model/ModuleRegistry.h"

#include "ui_FormDeleteGcode.h"

#include <QEvent>

namespace {

// The pulse's tick and the swing of its lightness, in percent around the base colour.
const int PulseMs = 100;
const int PulseStep = 15;
const int PulseSwing = 30;
// The operation's pen while the row is hovered, and after: half transparent.
const int PenAlpha = 128;
// How much lighter the hovered row is, in percent.
const int HoverLighter = 125;

QColor withPenAlpha(QColor colour)
{
    colour.setAlpha(PenAlpha);
    return colour;
}

} // namespace

FormDeleteGcode::FormDeleteGcode(QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::FormDeleteGcode>()), timer_(this)
{
    ui->setupUi(this);
    timer_.setInterval(TimerScale::scaled(PulseMs));
    connect(&timer_, &QTimer::timeout, this, &FormDeleteGcode::changeColor);
}

FormDeleteGcode::~FormDeleteGcode()
{
    // Dropped under the pointer (scrolled out of view): the operation's pen stops pulsing too.
    if (timer_.isActive() && gcode_)
        gcode_->pen.setColor(withPenAlpha(base_colour_));
}

void FormDeleteGcode::setGcode(BasicGcode* gcode)
{
    if (gcode_)
        disconnect(gcode_, nullptr, this, nullptr);
    gcode_ = gcode;
    if (!gcode)
        return;
    ui->label->setText(gcode->typeName());
    base_colour_ = gcode->pen.color();
    setBackground(base_colour_);
    connect(gcode, &QObject::destroyed, this, &FormDeleteGcode::operationDestroyed);
}

BasicGcode* FormDeleteGcode::getGcode() const
{
    return gcode_;
}

void FormDeleteGcode::setBackground(const QColor& colour)
{
    setStyleSheet(QStringLiteral(" background-color: ") + colour.name() + QStringLiteral(" "));
}

void FormDeleteGcode::on_pushButton_clicked()
{
    // The row may be on its way out when this returns: nothing of it is used after the signal.
    Q_EMIT deleteGcode(this);
    ModuleRegistry::instance()->updateView();
}

void FormDeleteGcode::operationDestroyed()
{
    timer_.stop();
    gcode_ = nullptr;
    hide();
    deleteLater();
}

bool FormDeleteGcode::event(QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        qCDebug(lcSketchvaneCam) << "FormDeleteGcode::event" << "enter";
        timer_.start(TimerScale::scaled(PulseMs));
        const QColor lighter = base_colour_.lighter(HoverLighter);
        setBackground(lighter);
        if (gcode_)
            gcode_->pen.setColor(withPenAlpha(lighter));
        ModuleRegistry::instance()->updateView();
        return true;
    }
    if (event->type() == QEvent::Leave) {
        qCDebug(lcSketchvaneCam) << "FormDeleteGcode::event" << "leave";
        timer_.stop();
        setBackground(base_colour_);
        // A plain colour, which also ends the hatching.
        if (gcode_)
            gcode_->pen.setColor(withPenAlpha(base_colour_));
        ModuleRegistry::instance()->updateView();
        return true;
    }
    return QFrame::event(event);
}

void FormDeleteGcode::changeColor()
{
    const QColor colour = base_colour_.lighter(100 + phase_);
    if (phase_ >= PulseSwing)
        step_ = -PulseStep;
    else if (phase_ <= -PulseSwing)
        step_ = PulseStep;
    phase_ += step_;
    if (gcode_)
        gcode_->pen.setBrush(QBrush(colour, Qt::DiagCrossPattern));
    ModuleRegistry::instance()->updateView();
}
