/*
 * Fills the tool-change page from the settings, writes edits back, and builds the G-code and the
 * step lists of a tool change. An edit goes to the settings first; the script variables are then
 * rebuilt from the settings, not from the fields. The step lists depend on two choices, automatic
 * or not and height measurement or not. The running steps reach this page through the hub and
 * leave the next tool, the parser state and the probed heights here for later steps to read.
 */
#include "vantrell/jobs/SettingsToolChange.h"

#include "ui_SettingsToolChange.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/GcodeNumber.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/DelayState.h"
#include "vantrell/jobs/DialogCheckToolChange.h"
#include "vantrell/jobs/FirstToolProbeState.h"
#include "vantrell/jobs/GetToolState.h"
#include "vantrell/jobs/GrblBrowserMessage.h"
#include "vantrell/jobs/GrblParseState.h"
#include "vantrell/jobs/InfoState.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/ManualToolChangeState.h"
#include "vantrell/jobs/ParkToolState.h"
#include "vantrell/jobs/RestoreToolStates.h"
#include "vantrell/jobs/SetToolOffsetState.h"
#include "vantrell/jobs/SettingsTool.h"
#include "vantrell/jobs/ToolProbeState.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <cmath>

using Axis = VantrellSettings::Axis;

namespace {

// The pause the sequences make around saving the parser state.
constexpr int StepDelay = 150;

// A position as it goes into G-code and script statements: the number through the shared
// formatter. A text that is not a number gives nothing, so the line or the statement fails
// rather than carrying foreign words.
QString positionText(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? GRBL::formatGcodeNumber(value) : QString();
}

// A tool's fetch or park G-code: the work plane and units set, then its own lines, split at
// every carriage return and line feed, empty pieces dropped.
QStringList toolGcode(const QString& text)
{
    // "\r\n" splits twice and leaves an empty piece, so "T2\r\nG0 X5" gives the setup line, "T2"
    // and "G0 X5".
    static const QRegularExpression lineEnds(QStringLiteral("[\\r\\n]"));
    return QStringList{QStringLiteral("G54 G17 G90 G21")} + text.split(lineEnds, Qt::SkipEmptyParts);
}

// Walks nested layouts, because a layout does not grey out the widgets it arranges. Spacers are
// neither widget nor layout and are passed over.
void setLayoutEnabled(QLayout* layout, bool enabled)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget())
            widget->setEnabled(enabled);
        else if (QLayout* inner = item->layout())
            setLayoutEnabled(inner, enabled);
    }
}

// The prompt before the first tool's height measurement. Setting the workpiece origin takes
// jogging; the measurement after it starts with a lift to the machine's top.
InfoState* originPrompt(const QString& title, const QString& text)
{
    auto* prompt = new InfoState;
    prompt->setAsksForJogging(true);
    prompt->setTitle(title);
    prompt->setText(text);
    prompt->setButtonText(SettingsToolChange::tr("heigth measurement"));
    return prompt;
}

} // namespace

// Loading writes no control's value back: setText does not emit editingFinished, setChecked does
// not emit clicked, and setCurrentIndex does not emit activated. The script variables therefore
// have to be set here explicitly.
SettingsToolChange::SettingsToolChange(QWidget* parent) : QWidget(parent), ui(new Ui::SettingsToolChange)
{
    ui->setupUi(this);
    // The first defaults must be written before any value is read below.
    if (!VantrellSettings::toolchangeInit())
        VantrellSettings::writeToolchangeFirstDefaults();

    const bool enabled = VantrellSettings::toolchangeEnabled();
    ui->radioButton_toolchange_enable->setChecked(enabled);
    setActivationEnabled(enabled);
    ui->radioButton_auto_tool_heigth->setChecked(VantrellSettings::toolchangeAutoHeigthEnable());

    // Positions go into G-code and script statements: numbers only.
    auto* number = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?(\\d+\\.?\\d*|\\.\\d+)")), this);
    const QList<QPair<QLineEdit*, QString>> positions{
        {ui->lineEdit_pos_x, VantrellSettings::toolchangeProbe(Axis::X)},
        {ui->lineEdit_probe_pos_y, VantrellSettings::toolchangeProbe(Axis::Y)},
        {ui->lineEdit_probe_pos_z, VantrellSettings::toolchangeProbe(Axis::Z)},
        {ui->lineEdit_toolchange_x, VantrellSettings::toolchangeManual(Axis::X)},
        {ui->lineEdit_toolchange_y, VantrellSettings::toolchangeManual(Axis::Y)},
        {ui->lineEdit_toolchange_z, VantrellSettings::toolchangeManual(Axis::Z)}};
    for (const auto& position : positions) {
        position.first->setValidator(number);
        position.first->setText(position.second);
    }
    runProbeStatement();
    runToolchangeStatement();

    switch (VantrellSettings::toolchangeMethode()) {
    case Manual:
        ui->radioButton_manual->setChecked(true);
        break;
    case Sensor:
        ui->radioButton_sensor->setChecked(true);
        break;
    case Automatic:
        ui->radioButton_auto->setChecked(true);
        break;
    default:
        break;
    }

    const QStringList tools = VantrellSettings::toolNumbers();
    // A row reports only later changes of its number, so its first number is entered in the
    // start-tool list by hand.
    for (const QString& nr : tools) {
        insertToolRow(new SettingsTool(nr), -1);
        addToolNr(nr);
    }
    // A stored start tool that is not in the list gives -1; the box then keeps its entry and the
    // setting stays as it is.
    const int start = ui->comboBox_start_tool->findText(VantrellSettings::toolchangeStarttool());
    if (start >= 0)
        ui->comboBox_start_tool->setCurrentIndex(start);

    dialog = new DialogCheckToolChange(this);
    // Hiding the button does not switch the method off: a stored Manual still runs, and takes the
    // same branch as Sensor in the step lists.
    ui->radioButton_manual->hide();
    // Registered last, when fields, rows and dialog exist, so whoever asks the hub for the page
    // finds it filled.
    Maschine::instance()->setSettingsToolChange(this);
}

SettingsToolChange::~SettingsToolChange()
{
    delete ui;
}

void SettingsToolChange::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

// Only an active automatic change is checked. An empty state means there is nothing to ask about;
// the "unkown" written while a tool is parked or fetched opens the dialog.
void SettingsToolChange::checkToolChangerState()
{
    if (!VantrellSettings::toolchangeEnabled() || VantrellSettings::toolchangeMethode() != Automatic)
        return;
    if (!VantrellSettings::toolchangeState().isEmpty())
        dialog->show();
}

// Reads the settings, which follow the rows at every edit. The list is never empty: a tool without
// G-code still gives the setup line.
QStringList SettingsToolChange::getGetGcode(const QString& nr) const
{
    return toolGcode(VantrellSettings::toolGcode(nr));
}

QStringList SettingsToolChange::getParkGcode(const QString& nr) const
{
    return toolGcode(VantrellSettings::toolGcodeStore(nr));
}

// The order avoids crossing the table with the tool down: up to machine zero, across in X and Y,
// then down to the change height. The X/Y line has no motion word and runs in the G0 of the line
// before it. Units and absolute distances are not set here; both callers send G90 and G21 first.
QStringList SettingsToolChange::getManualPositionGcode() const
{
    return {QStringLiteral("G53 G0 Z0"),
            QStringLiteral("G53 X") + positionText(VantrellSettings::toolchangeManual(Axis::X)) + QStringLiteral(" Y")
                + positionText(VantrellSettings::toolchangeManual(Axis::Y)),
            QStringLiteral("G53 G0 Z") + positionText(VantrellSettings::toolchangeManual(Axis::Z))};
}

QStringList SettingsToolChange::getSpindleStopGcode()
{
    return {QStringLiteral("M5"), QStringLiteral("M9")};
}

// Lifts to machine zero before moving across, then goes to the sensor's Z. That last height is
// where the probe starts, and getProbeZ reads the same field so that the probe distance is counted
// from there.
QStringList SettingsToolChange::getProbeGcode() const
{
    return {QStringLiteral("G54 G17 G90 G21"), QStringLiteral("G53 G90 G21 G0 Z0"),
            QStringLiteral("G53 G0 X") + positionText(ui->lineEdit_pos_x->text()) + QStringLiteral(" Y")
                + positionText(ui->lineEdit_probe_pos_y->text()),
            QStringLiteral("G53 G0 Z") + positionText(ui->lineEdit_probe_pos_z->text())};
}

double SettingsToolChange::getProbeZ() const
{
    bool ok = false;
    const double z = ui->lineEdit_probe_pos_z->text().toDouble(&ok);
    return ok && std::isfinite(z) ? z : 0;
}

void SettingsToolChange::setFirst_z(double z)
{
    first_z = z;
}

void SettingsToolChange::setCurrent_z(double z)
{
    cur_z = z;
}

// Emptied rather than set to 0, because 0 is a possible machine height and would pass as a
// measurement.
void SettingsToolChange::clearFirst_z()
{
    first_z.reset();
}

void SettingsToolChange::clearCurrent_z()
{
    cur_z.reset();
}

// The first tool is the reference. If it touched at -50 and the current one at -47.5, the offset
// is -47.5 - (-50) = 2.5: the longer tool touches higher and gets a positive offset.
QStringList SettingsToolChange::GetToolOffsetGcode() const
{
    if (!first_z || !cur_z)
        return {};
    return {QStringLiteral("G54 G17 G90 G21"), QStringLiteral("G43.1 Z") + GRBL::formatGcodeNumber(*cur_z - *first_z)};
}

void SettingsToolChange::setNext_tool(const QString& nr)
{
    next_tool = nr;
}

QString SettingsToolChange::getNextTool() const
{
    return next_tool;
}

void SettingsToolChange::setModalState(const QStringList& words)
{
    modal_state = words;
}

QStringList SettingsToolChange::getModalState() const
{
    return modal_state;
}

bool SettingsToolChange::hasTool(const QString& nr) const
{
    return VantrellSettings::toolExists(nr);
}

// Uses the next tool for both the number and the note, so setNext_tool must have been called
// before.
QString SettingsToolChange::getManualChangeText() const
{
    return tr("Change to Tool T") + next_tool + tr(" \n\n Note:\n") + VantrellSettings::toolNotiz(next_tool)
           + tr("\n\nComment:\n");
}

// There are three forms. Automatic saves the parser state, names the start tool and parks; with
// height measurement it also fetches the tool, asks for the origin and probes. Not automatic but
// with height measurement, it moves to the change position, asks for tool and origin, and probes.
// With neither, only the first pause is left.
QList<ProjectState*> SettingsToolChange::getStartStates()
{
    const bool height = autoHeight();
    QList<ProjectState*> states{new DelayState(StepDelay)};
    if (VantrellSettings::toolchangeMethode() == Automatic) {
        // "G49" carries the start tool: its answer makes it the next tool.
        auto startTool = GRBL::Message::makeMessage<GRBL::Message::GrblBrowserMessage>(
            VantrellSettings::toolchangeStarttool());
        startTool->setData("G49");
        auto* announce = new GcodeState;
        announce->setMessages({startTool});
        states << new GrblParseState << new DelayState(StepDelay) << announce << new ParkToolState;
        // The origin is set before the probe, since the probe step moves the machine away from the
        // workpiece.
        if (height)
            states << new GetToolState
                   << originPrompt(QStringLiteral("Workpiece origin"),
                                   tr("Set the workpiece origin\nAfterwards continue with the heigth measurement"))
                   << new FirstToolProbeState;
        states << new RestoreToolStates;
    } else if (height) {
        // G49 cancels a tool-length offset still active, so the origin is set with the first tool
        // at offset zero, the reference for all later offsets.
        auto* move = new GcodeState;
        move->setLines(getSpindleStopGcode() + QStringList{QStringLiteral("G49"), QStringLiteral("G0 G90 G21 G53 Z0")}
                       + getManualPositionGcode());
        states << new GrblParseState << new DelayState(StepDelay) << move
               << originPrompt(tr("Workpiece origin"), tr("First clamp a tool.\nSet the workpiece origin\n"
                                                          "Afterwards continue with the heigth measurement"))
               << new FirstToolProbeState << new RestoreToolStates;
    }
    return states;
}

// Each change begins with pause, parser state, pause and ends with the restore step. An automatic
// change with height measurement has 3 + 2 + 2 + 1 = 8 steps; a manual one without it has 3 + 2 +
// 1 = 6.
QList<ProjectState*> SettingsToolChange::getToolChangeStates(const QString& comment, const ProgramPlace& place)
{
    const bool height = autoHeight();
    // The parser state is saved before anything else is sent, because the following lines change
    // the units, the distance mode, spindle and coolant.
    QList<ProjectState*> states{new DelayState(StepDelay), new GrblParseState, new DelayState(StepDelay)};
    if (VantrellSettings::toolchangeMethode() == Automatic) {
        states << new ParkToolState << new GetToolState;
    } else {
        auto* move = new GcodeState;
        move->setLines(getSpindleStopGcode() + QStringList{QStringLiteral("G54 G17 G90 G21"), QStringLiteral("G0 G53 Z0")}
                       + getManualPositionGcode());
        auto* manual = new ManualToolChangeState;
        manual->setNote(comment);
        // Without a measurement nothing but the restore follows the prompt, so the button says so.
        if (!height)
            manual->setButtonText(tr("Continue"));
        states << move << manual;
    }
    // The offset step needs the height the probe step stores, so it must come second.
    if (height)
        states << new ToolProbeState << new SetToolOffsetState;
    // Only a change in the program has a place to return to; the start sequence sets none.
    auto* restore = new RestoreToolStates;
    restore->setReturn(place);
    states << restore;
    return states;
}

// The alert is raised whether or not there is a link; without a sender there is nothing to reset.
void SettingsToolChange::abortToolChange(const QString& reason)
{
    qCDebug(lcJobs) << "SettingsToolChange::abortToolChange" << reason;
    InfoDialog::instance()->showInfo(reason + QLatin1Char('\n'));
    if (GRBL::GrblSender* sender = Maschine::instance()->getSender())
        sender->softReset();
}

// The number is stored as the item's data too, which removeToolNr searches.
void SettingsToolChange::addToolNr(QString tool_nr)
{
    ui->comboBox_start_tool->addItem(tool_nr, tool_nr);
}

// A row that never had a number gives up "new", which is not in the list; the index is then -1 and
// nothing is removed.
void SettingsToolChange::removeToolNr(QString tool_nr)
{
    const int index = ui->comboBox_start_tool->findData(tool_nr);
    if (index >= 0)
        ui->comboBox_start_tool->removeItem(index);
}

// The signal comes from a slot of the row itself, so deleting the row here would return into a
// destroyed object; deleteLater waits for the event loop. Clearing the parent takes it off the
// page at once. The row sends no removeToolNr when deleted, so its number is dropped here.
void SettingsToolChange::removeTool(QWidget* tool, QString nr)
{
    ui->verticalLayout_tools->removeWidget(tool);
    removeToolNr(nr);
    tool->setParent(nullptr);
    tool->deleteLater();
}

void SettingsToolChange::setActivationEnabled(bool enabled)
{
    setLayoutEnabled(ui->verticalLayout_enable, enabled);
}

// Builds the variable from the settings, so a slot has to store its new value before calling this.
void SettingsToolChange::runProbeStatement()
{
    Maschine::instance()->interpreter.runScript(QStringLiteral(" var probe = {x:%1,y:%2,z:%3};")
                                                    .arg(positionText(VantrellSettings::toolchangeProbe(Axis::X)),
                                                         positionText(VantrellSettings::toolchangeProbe(Axis::Y)),
                                                         positionText(VantrellSettings::toolchangeProbe(Axis::Z))));
}

// Holds the change position and both switches, as 1 or 0, and must run after any of them is
// stored. The change method is not part of it, so the method buttons do not call it.
void SettingsToolChange::runToolchangeStatement()
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    Maschine::instance()->interpreter.runScript(
        QStringLiteral(" var toolchange = {x:%1,y:%2,z:%3,enable:%4,autoh:%5};")
            .arg(positionText(VantrellSettings::toolchangeManual(Axis::X)),
                 positionText(VantrellSettings::toolchangeManual(Axis::Y)),
                 positionText(VantrellSettings::toolchangeManual(Axis::Z)), flag(VantrellSettings::toolchangeEnabled()),
                 flag(VantrellSettings::toolchangeAutoHeigthEnable())));
}

// insertWidget gives the row its parent, which then owns it; that is why rows are created without
// one.
void SettingsToolChange::insertToolRow(SettingsTool* row, int index)
{
    connect(row, &SettingsTool::deleteTool, this, &SettingsToolChange::removeTool);
    connect(row, &SettingsTool::newToolNr, this, &SettingsToolChange::addToolNr);
    connect(row, &SettingsTool::removeToolNr, this, &SettingsToolChange::removeToolNr);
    ui->verticalLayout_tools->insertWidget(index, row);
}

// Reads the button, not the settings; the two agree because the constructor and the click slot
// keep them equal.
bool SettingsToolChange::autoHeight() const
{
    return ui->radioButton_auto_tool_heigth->isChecked();
}

void SettingsToolChange::on_radioButton_toolchange_enable_clicked()
{
    const bool enabled = ui->radioButton_toolchange_enable->isChecked();
    VantrellSettings::setToolchangeEnabled(enabled);
    setActivationEnabled(enabled);
    runToolchangeStatement();
}

// With the validator set, editingFinished comes only for a complete number. An emptied field or a
// lone "-" is not stored, and the last good position stays in the settings.
void SettingsToolChange::on_lineEdit_toolchange_x_editingFinished()
{
    VantrellSettings::setToolchangeManual(Axis::X, ui->lineEdit_toolchange_x->text());
    runToolchangeStatement();
}

void SettingsToolChange::on_lineEdit_toolchange_y_editingFinished()
{
    VantrellSettings::setToolchangeManual(Axis::Y, ui->lineEdit_toolchange_y->text());
    runToolchangeStatement();
}

void SettingsToolChange::on_lineEdit_toolchange_z_editingFinished()
{
    VantrellSettings::setToolchangeManual(Axis::Z, ui->lineEdit_toolchange_z->text());
    runToolchangeStatement();
}

// This field is the sensor's X. The probe G-code reads the three sensor fields directly, while the
// script variable takes the stored values.
void SettingsToolChange::on_lineEdit_pos_x_editingFinished()
{
    VantrellSettings::setToolchangeProbe(Axis::X, ui->lineEdit_pos_x->text());
    runProbeStatement();
}

void SettingsToolChange::on_lineEdit_probe_pos_y_editingFinished()
{
    VantrellSettings::setToolchangeProbe(Axis::Y, ui->lineEdit_probe_pos_y->text());
    runProbeStatement();
}

void SettingsToolChange::on_lineEdit_probe_pos_z_editingFinished()
{
    VantrellSettings::setToolchangeProbe(Axis::Z, ui->lineEdit_probe_pos_z->text());
    runProbeStatement();
}

void SettingsToolChange::on_radioButton_manual_clicked()
{
    VantrellSettings::setToolchangeMethode(Manual);
}

void SettingsToolChange::on_radioButton_sensor_clicked()
{
    VantrellSettings::setToolchangeMethode(Sensor);
}

void SettingsToolChange::on_radioButton_auto_clicked()
{
    VantrellSettings::setToolchangeMethode(Automatic);
}

void SettingsToolChange::on_radioButton_auto_tool_heigth_clicked(bool checked)
{
    VantrellSettings::setToolchangeAutoHeigthEnable(checked);
    runToolchangeStatement();
}

// Comes only from a choice by the user, so filling the list or removing entries in code leaves the
// stored start tool alone.
void SettingsToolChange::on_comboBox_start_tool_activated(QString arg1)
{
    VantrellSettings::setToolchangeStarttool(arg1);
}

// The new row goes on top. It enters the start-tool list only once it gets a number and emits
// newToolNr.
void SettingsToolChange::on_pushButton_addtool_clicked()
{
    insertToolRow(new SettingsTool, 0);
}
