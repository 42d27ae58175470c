// The PCB page's job: the runs of the two board sides, their probing, the milling lists built from
// the previewed layers, cutter changes, pause and resume. The page itself (layers, conversions,
// settings) is in Mode_PCB.cpp.
#include "vantrell/workflows/Mode_PCB.h"

#include "ui_Mode_PCB.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/Probe.h"
#include "vantrell/grbl/Speed.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/Pcb_Settings.h"
#include "vantrell/workflows/ProbeGrid.h"
#include "vantrell/workflows/TurnOutline.h"
#include "vantrell/workflows/WorkflowsLog.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Numbers of the job's coordinates.
QString jobNumber(float value)
{
    // Fixed notation with six decimals, so a tiny value such as 0.00001 goes out as 0.000010 and
    // not with an exponent.
    return QString::number(value, 'f', 6);
}

// The name travels as the progress text of the last probing message and comes back as the argument
// of scanComplete(). That method compares only with the top name; any other text takes the second
// side's branch.
const char* const kScanTop = "top";
const char* const kScanBottom = "bot";

// The park position after the second side, in the controller's work coordinates.
const QString kSecondSidePark = QStringLiteral("G0X72.5Y145\n");

} // namespace

// --- Building blocks ---------------------------------------------------------------------------

void Mode_PCB::addMessage(const QString& text)
{
    // Only appends to the list; nothing leaves before sendMessages(). The text must bring its own
    // line end, and the order of the calls is the order on the machine.
    qCDebug(lcWorkflows) << text;
    auto message = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(int(GRBL::Message::GrblMessage::Queued));
    message->setData(text.toUtf8());
    messages.append(message);
}

// The target is kept as a bare pointer and filled when the probe reports, long after this call, so
// it must outlive the message. measureToolLength() gets toolProbe for it, which rezeroTool() reads
// later.
void Mode_PCB::addProbeMessage(const QString& text, QVector4D* target)
{
    qCDebug(lcWorkflows) << text;
    auto probe = GRBL::Message::makeMessage<GRBL::Message::Probe>(target);
    probe->setData(text.toUtf8());
    messages.append(probe);
}

// The box opens when the command's message finishes, not when the list is built. The prompt is
// stored as progress text, and numberProgress() leaves it alone because it fills in only empty
// texts.
void Mode_PCB::addToolChange(const QString& command, const QString& prompt, int type)
{
    qCDebug(lcWorkflows) << command;
    auto message = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(int(GRBL::Message::GrblMessage::Queued));
    message->setData(command.toUtf8());
    message->setProgress(prompt);
    switch (type) {
    case PCBChangeMessageBox::Engrave:
        connect(message.data(), &GRBL::Message::GrblMessage::msgFinished, &changePrompt, &PCBChangeMessageBox::openEngrave);
        break;
    case PCBChangeMessageBox::Outline:
        connect(message.data(), &GRBL::Message::GrblMessage::msgFinished, &changePrompt, &PCBChangeMessageBox::openOutlne);
        break;
    default:
        connect(message.data(), &GRBL::Message::GrblMessage::msgFinished, &changePrompt, &PCBChangeMessageBox::openDrill);
        break;
    }
    messages.append(message);
}

// The blank line ahead of M0 carries the signal that puts the page into its paused state.
// playPause() sends CycleStart only if the job already counts as paused; otherwise the press that
// should release M0 would send a FeedHold.
void Mode_PCB::addStopMessages()
{
    qCDebug(lcWorkflows) << "M0\n";
    auto stop = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(int(GRBL::Message::GrblMessage::Queued));
    stop->setData(QByteArrayLiteral("\n"));
    connect(stop.data(), &GRBL::Message::GrblMessage::msgFinished, this, &Mode_PCB::stopMsgComplete);
    messages.append(stop);
    addMessage(QStringLiteral("M0\n"));
}

void Mode_PCB::stopMsgComplete(QString)
{
    setPlayPause(true);
}

// G92.1 has to come before the move: with an offset still set, Z0 would mean the copper and not
// the top of the cleared coordinates. Whatever follows, X and Y included, is in cleared
// coordinates until a new G92, which is why callers add startPosition themselves.
void Mode_PCB::addSafeStart(bool secondSpindleStop)
{
    addMessage(QStringLiteral("M5\n"));
    addMessage(QStringLiteral("G21\n"));
    addMessage(QStringLiteral("G90\n"));
    addMessage(QStringLiteral("G92.1\n"));
    if (secondSpindleStop)
        addMessage(QStringLiteral("M5\n"));
    addMessage(QStringLiteral("G0 Z0\n"));
}

float Mode_PCB::firstProbeDepth() const
{
    // The controller's Z travel ($132); a machine settings page that has not read it yet gives 0,
    // and a probe to Z 0 would fail at once: unknown, like no value at all.
    Settings* settings = Maschine::instance()->getSettings();
    const float travel = settings ? settings->getGrblSetting(132) : std::numeric_limits<float>::quiet_NaN();
    // The comparison is false for NaN as well, so a missing settings page and a travel of 0 end
    // alike. A travel of 80 gives -80.
    return travel > 0 ? -travel : std::numeric_limits<float>::quiet_NaN();
}

// Measures the first cutter on the sensor and stores the contact in the target; later cutters are
// compared with it. The stage texts hang on the message before them in the list, so the first
// shows once the preceding pause has been answered and the second after the retract.
void Mode_PCB::measureToolLength(QVector4D* target)
{
    showStageWhenReached(tr("Start Tool Length Measurement"));
    const QVector3D probe = pcbSettings->getProbePosition();
    addSafeStart(true);
    addMessage(QStringLiteral("G0 X") + jobNumber(probe.x()) + QStringLiteral(" Y") + jobNumber(probe.y())
               + QLatin1Char('\n'));
    addMessage(QStringLiteral("M5\n"));
    addProbeMessage(QStringLiteral("G38.2 Z") + ProbeGrid::depthText(firstProbeDepth()) + QStringLiteral(" F100\n"), target);
    addMessage(QStringLiteral("G0  Z0\n"));
    showStageWhenReached(tr("Start Surface Measurement"));
}

// Gives a changed cutter the same work zero as the first. Suppose the first touched the sensor at
// -40 and the copper at -30: the contact is then named Z-10. A cutter 5 mm longer touches at -35,
// is told it stands at -10, and so finds the copper at -25 without probing the board again.
void Mode_PCB::rezeroTool()
{
    const QVector3D probe = pcbSettings->getProbePosition();
    const QVector3D first = probeGrid->firstPoint();
    addSafeStart(true);
    addMessage(QStringLiteral("G0 X") + jobNumber(probe.x()) + QStringLiteral(" Y") + jobNumber(probe.y())
               + QLatin1Char('\n'));
    addMessage(QStringLiteral("M5\n"));
    addMessage(QStringLiteral("G38.2 Z") + ProbeGrid::depthText(firstProbeDepth()) + QStringLiteral(" F100\n"));
    // At the new cutter's contact with the sensor, Z is what the first cutter's contact was, seen
    // from the copper at the first probe point.
    addMessage(QStringLiteral("G92  Z") + QString::number(toolProbe.z() - probeGrid->firstHeight(), 'g', 6)
               + QLatin1Char('\n'));
    // The G92 just sent has moved Z zero to the copper, so the retract needs G53 to reach the
    // machine's top. It must come before the travel to the board.
    addMessage(QStringLiteral("G0 G53 Z0\n"));
    // Only Z was renamed above, so X and Y are still in cleared coordinates. With startPosition at
    // X50 and the first point at X2 the tool goes to X52, and the next line calls that X2; the
    // program's X0 then lies at 50.
    addMessage(QStringLiteral("G0 X") + jobNumber(startPosition.x() + first.x()) + QStringLiteral(" Y")
               + jobNumber(startPosition.y() + first.y()) + QLatin1Char('\n'));
    addMessage(QStringLiteral("G92  X") + jobNumber(first.x()) + QStringLiteral(" Y") + jobNumber(first.y())
               + QLatin1Char('\n'));
}

// Must run after the list is complete and before it is sent, since the total comes from
// programRows. Those rows have to be in ascending order, because the walk compares only the next
// one.
void Mode_PCB::numberProgress()
{
    // The controller answers a line as soon as it has taken it, and keeps taking lines while it
    // waits at a cutter change: only the program's own lines count, so a prompt, a measurement or
    // a preparation shows the share milled before it (0 % before the first program line).
    const double n = programRows.size();
    int done = 0;
    for (int i = 0; i < messages.size(); ++i) {
        // The count goes up before the text is made, so a program line includes itself: with four
        // program lines the first shows 25 %, and the messages up to the second keep 25 %.
        if (done < programRows.size() && programRows[done] == i)
            ++done;
        if (messages[i]->getProgress().isEmpty())
            messages[i]->setProgress(QString::number(n > 0 ? qint64(done / n * 100.0) : 0) + QLatin1Char('%'));
    }
}

// programRows holds indexes into messages, so the two are emptied together; old rows would count
// the wrong lines of a new list.
void Mode_PCB::startList()
{
    messages.clear();
    programRows.clear();
}

void Mode_PCB::sendMessages(QList<GRBL::Message::GrblMessagePtr>& list)
{
    if (Mode_Base::sender)
        Mode_Base::sender->writeMessages(list);
}

void Mode_PCB::showStatus(const QString& text)
{
    ui->text_StatusReport->setText(text);
}

// The text belongs to the point the list has reached at the time of the call: it is shown when the
// message that is last now finishes. With an empty list there is nothing to wait for, so it shows
// at once.
void Mode_PCB::showStageWhenReached(const QString& text)
{
    if (messages.isEmpty()) {
        showStatus(text);
        return;
    }
    connect(messages.last().data(), &GRBL::Message::GrblMessage::msgFinished, this, [this, text] { showStatus(text); });
}

bool Mode_PCB::secondSideLoaded() const
{
    return render && !render->pcbPreview.getGcode(PcbRenderHelper::SecondSide).isEmpty();
}

// --- Runs ------------------------------------------------------------------------------------

bool Mode_PCB::get_gcode()
{
    // Sends two lists, the cutter prompt with its length measurement and then the surface probing.
    // The milling lines need the probed heights, so scanComplete() builds them later. False means
    // that nothing was sent.
    startList();
    if (!render)
        return false;
    const PcbRenderHelper& preview = render->pcbPreview;
    const QVector3D placement = preview.getPosition();
    const QVector4D box = preview.getBoundingBox();
    // FLT_MAX is the mark of a box that no move has widened: there is nothing to mill.
    if (box.x() == FLT_MAX)
        return false;
    if (!pcbSettings) {
        alert(tr("The PCB settings are not available, so the job cannot start. Open the PCB settings once and "
                 "start again."));
        return false;
    }
    // The run that follows the second side keeps the first run's start position, even if the
    // preview was moved in between.
    if (!secondSideDone) {
        Settings* settings = Maschine::instance()->getSettings();
        const QVector3D home = settings ? settings->getHomePosition() : QVector3D();
        // The scene's z axis runs against machine Y: home Y 10 and a placement z of -30 give Y 40.
        startPosition = QVector3D(placement.x() + home.x(), home.y() - placement.z(), home.z());
    }
    qCDebug(lcWorkflows) << "bounding box" << box;
    probeGrid = std::make_unique<ProbeGrid>(box.x(), box.y(), box.z(), box.w(), startPosition);
    turnOutline = std::make_unique<TurnOutline>(box, pcbSettings->getOutlineBitDiameter());

    addToolChange(QStringLiteral("G4 P0.01\n"), tr("Change to engraving bit"), PCBChangeMessageBox::Engrave);
    addStopMessages();
    measureToolLength(&toolProbe);
    numberProgress();
    sendMessages(messages);

    // With a second side loaded, that side is milled first and the top follows in a run of its
    // own.
    const QString scan = QLatin1String(secondSideLoaded() && !secondSideDone ? kScanBottom : kScanTop);
    QList<GRBL::Message::GrblMessagePtr> probing = probeGrid->buildProbeMessages(firstProbeDepth());
    if (probing.isEmpty()) {
        // Queued on purpose: playPause() sets running only after this method has returned, and
        // scanComplete() called directly would find it false and do nothing.
        QMetaObject::invokeMethod(this, [this, scan] { scanComplete(scan); }, Qt::QueuedConnection);
        return true;
    }
    probing.last()->setProgress(scan);
    connect(probing.last().data(), &GRBL::Message::GrblMessage::msgFinished, this, &Mode_PCB::scanComplete);
    sendMessages(probing);
    return true;
}

void Mode_PCB::scanComplete(QString s_type)
{
    qCDebug(lcWorkflows) << "Mode_PCB::scanComplete";
    startList();
    // A reset during the probing clears running, so a last probe that still reports builds
    // nothing.
    if (!probeGrid || !pcbSettings || !running)
        return;
    bool usable = true;
    if (s_type == QLatin1String(kScanTop)) {
        qCDebug(lcWorkflows) << "top scan complete";
        showStatus(tr("Surface Measurement Complete"));
        probeGrid->dumpPoints();
        usable = buildTopEngraving();
        showStageWhenReached(tr("Drilling"));
        // Once a layer has failed, the later ones are not built; the whole list is dropped below.
        usable = usable && buildDrilling();
        showStageWhenReached(tr("Outline Cutting"));
        usable = usable && buildOutline();
        // Whatever the layers' programs leave, the spindle stops at the end of the side.
        if (!messages.isEmpty())
            addMessage(QStringLiteral("M5\n"));
    } else {
        qCDebug(lcWorkflows) << "bot scan complete";
        showStatus(QString());
        probeGrid->dumpPoints();
        usable = buildBottomEngraving();
        // The cut ends 0.05 mm short of the board's Z size: 1.6 gives -1.55. Taking the absolute
        // value first keeps the depth from ever being positive, even for a size below 0.05.
        if (usable)
            buildSecondSideOutline(turnOutline->getGcode(-std::fabs(pcbSettings->getPcbSizeZ() - 0.05f),
                                                         pcbSettings->getOutlineBitFeedrate(),
                                                         pcbSettings->getOutlineBitMillDepth()));
    }
    if (!usable) {
        // Nothing of the side is sent: the machine stays where the probing left it, spindle off.
        startList();
        alert(
            tr("The probed surface of the board gives no usable height, so the job stops. Check the probe "
               "contact and the PCB position, then start again."));
        endJob();
        return;
    }
    if (messages.isEmpty()) {
        // Only a second side was loaded: the top side has nothing to mill.
        QMetaObject::invokeMethod(this, &Mode_PCB::complete, Qt::QueuedConnection);
        return;
    }
    // The last message's end is the end of the side, so this must be connected after the final
    // line has been appended and before sending.
    connect(messages.last().data(), &GRBL::Message::GrblMessage::msgFinished, this, &Mode_PCB::complete);
    numberProgress();
    sendMessages(messages);
}

// Runs at the end of a side. With a second side loaded the first call only hands over to the top
// and running stays true; the next call ends the job.
void Mode_PCB::complete()
{
    qCDebug(lcWorkflows) << "complete";
    if (!running)
        return;
    if (secondSideLoaded() && !secondSideDone) {
        qCDebug(lcWorkflows) << "Bot complete";
        // Set before the signal, because get_gcode() reads it to choose the scan name and to keep
        // the start position.
        secondSideDone = true;
        Q_EMIT startTop();
        return;
    }
    qCDebug(lcWorkflows) << "PCB complete";
    endJob();
}

// The common end of a finished, failed or reset job. It changes only the page's state and sends
// nothing to the controller. Clearing secondSideDone lets the next job take a new start position.
void Mode_PCB::endJob()
{
    qCDebug(lcWorkflows) << "Reset PCB";
    startList();
    secondSideDone = false;
    paused = true;
    running = false;
    updateButton();
    qCDebug(lcWorkflows) << "Reset PCB done";
}

void Mode_PCB::reset()
{
    // The stage of a job that is gone names nothing.
    showStatus(QString());
    endJob();
}

// One button for start, hold and resume. The flag is flipped first, and wasPaused decides between
// hold and resume for a running job; a job that can't start is put back to paused. Resuming also
// releases the M0 of a cutter change.
void Mode_PCB::playPause()
{
    const bool wasPaused = paused;
    paused = !paused;
    if (!running) {
        const bool doorOpen = Mode_Base::sender && Mode_Base::sender->getStatus()->isDoorOpen();
        if (!doorOpen && !paused) {
            qCDebug(lcWorkflows) << "MODE PCB start send";
            if (get_gcode()) {
                paused = false;
                running = true;
            } else {
                paused = true;
                qCDebug(lcWorkflows) << "but empty";
                PromptSeam::information(nullptr, tr("info"), tr("First select a file"));
            }
        } else {
            paused = true;
        }
    } else if (wasPaused) {
        writeSpeed(GRBL::Message::CycleStart);
    } else {
        writeSpeed(GRBL::Message::FeedHold);
    }
    updateButton();
}

// --- Milling lists -----------------------------------------------------------------------------

QVector3D Mode_PCB::updatePosition(const GcodeWordParser& record)
{
    // Words that are absent keep their last value, as in G-code itself: after X1 Y2 Z-0.1 a record
    // with only X5 means X5 Y2 Z-0.1.
    if (record.contains(QLatin1Char('X')))
        lastPosition.setX(record.value(QLatin1Char('X')));
    if (record.contains(QLatin1Char('Y')))
        lastPosition.setY(record.value(QLatin1Char('Y')));
    if (record.contains(QLatin1Char('Z')))
        lastPosition.setZ(record.value(QLatin1Char('Z')));
    return lastPosition;
}

// Adds the probed height at the move's end point: Z-0.1 where the surface reads 0.03 becomes
// Z-0.07. A height that is not finite appends nothing, and the false goes up through addLayer() to
// scanComplete(), which then sends none of the side.
bool Mode_PCB::addCorrectedMove(const QVector3D& p, const QString& feedPart)
{
    const float z = p.z() + probeGrid->heightAt(p.x(), p.y());
    if (!std::isfinite(z))
        return false;
    addMessage(QStringLiteral("G1 X") + jobNumber(p.x()) + QStringLiteral(" Y") + jobNumber(p.y())
               + QStringLiteral(" Z") + jobNumber(z) + feedPart + QLatin1Char('\n'));
    return true;
}

// Turns one program record into at most one message. motion is 1 after a G1 and -1 after a G0 or
// at the layer's start; other G words leave it as it was. False is returned only for an unusable
// height.
bool Mode_PCB::addRecord(const GcodeWordParser& record, int& motion, Continuation kind, const QString& feedPart)
{
    if (record.contains(QLatin1Char('G'))) {
        // The position follows rapids and other G records too, although they go out as written, so
        // that a later G1 with only some of its words starts from the right place.
        const QVector3D p = updatePosition(record);
        const int g = int(record.value(QLatin1Char('G')));
        if (g == 1) {
            // Drilling and outline pass the feed from the settings here, and it takes the place of
            // the program's.
            motion = 1;
            return addCorrectedMove(p, feedPart);
        }
        // Path blending is not a command the controller knows.
        if (g == 64)
            return true;
        if (g == 0)
            motion = -1;
        addMessage(record.getLine() + QLatin1Char('\n'));
        return true;
    }
    const bool hasFeed = record.contains(QLatin1Char('F'));
    const bool hasM = record.contains(QLatin1Char('M'));
    // Decides whether a record without G carries on the last G1. An F word ends that for engraving
    // and drilling, whose feed lines pass unchanged, but not for the outline, which writes the F
    // into its move below.
    const bool continues = kind == Continuation::Outline ? !hasM : !hasFeed && !hasM;
    if (motion != 1 || !continues) {
        addMessage(record.getLine() + QLatin1Char('\n'));
        return true;
    }
    const QVector3D p = updatePosition(record);
    if (kind != Continuation::Outline)
        return addCorrectedMove(p, feedPart);
    // The outline's continuation keeps the words it has; without Z it keeps the last height.
    QString text = QStringLiteral("G1 ");
    if (record.contains(QLatin1Char('X')))
        text += QStringLiteral(" X") + jobNumber(p.x());
    if (record.contains(QLatin1Char('Y')))
        text += QStringLiteral(" Y") + jobNumber(p.y());
    // The surface height is added only where the record has a Z; the X and Y moves after it run
    // level until the next Z.
    if (record.contains(QLatin1Char('Z'))) {
        const float z = p.z() + probeGrid->heightAt(p.x(), p.y());
        if (!std::isfinite(z))
            return false;
        text += QStringLiteral(" Z") + jobNumber(z);
    }
    if (hasFeed)
        text += QStringLiteral(" F") + jobNumber(record.value(QLatin1Char('F')));
    addMessage(text + QLatin1Char('\n'));
    return true;
}

bool Mode_PCB::addLayer(const QVector<GcodeWordParser>& records, Continuation kind, const QString& feedPart)
{
    const QVector3D first = probeGrid->firstPoint();
    // The tool stands at the first probe point when a layer starts, and each layer begins from
    // there, not from where the layer before it ended.
    lastPosition = QVector3D(first.x(), first.y(), 0);
    int motion = -1;
    int skip = 0;
    for (const GcodeWordParser& record : records) {
        if (skip > 0) {
            --skip;
            continue;
        }
        if (kind == Continuation::Drilling && record.getLine().contains(QLatin1String("Change tool bit to"))) {
            // The program's own tool change and pause (the two records that follow) give way to
            // the prompt, a pause and the new drill's measurement.
            addSafeStart(true);
            addToolChange(QStringLiteral("\n"), record.getLine(), PCBChangeMessageBox::Drill);
            addStopMessages();
            rezeroTool();
            // The matching record is replaced as well, so three records of the program give way in
            // total.
            skip = 2;
            continue;
        }
        const int row = messages.size();
        if (!addRecord(record, motion, kind, feedPart))
            return false;
        // A dropped record such as G64 adds no message and must not be counted as a row. Prompts
        // and measurements never get here, so they stay out of the percentage.
        if (messages.size() > row)
            programRows.append(row);
    }
    return true;
}

bool Mode_PCB::buildTopEngraving()
{
    return buildEngraving(render->pcbPreview.getGcode(PcbRenderHelper::TopLayout));
}

bool Mode_PCB::buildBottomEngraving()
{
    return buildEngraving(render->pcbPreview.getGcode(PcbRenderHelper::SecondSide));
}

bool Mode_PCB::buildEngraving(const QVector<GcodeWordParser>& records)
{
    // A layer that isn't loaded is no failure; false is kept for unusable heights, which end the
    // job.
    if (records.isEmpty())
        return true;
    const QVector3D first = probeGrid->firstPoint();
    addSafeStart(false);
    // Z 0 of the cleared coordinates (where the line before went) becomes -Z1, so the copper at
    // the first probe point is Z 0.
    addMessage(QStringLiteral("G92  Z") + jobNumber(-probeGrid->firstHeight()) + QLatin1Char('\n'));
    addMessage(QStringLiteral("G0 X") + jobNumber(startPosition.x() + first.x()) + QStringLiteral(" Y")
               + jobNumber(startPosition.y() + first.y()) + QLatin1Char('\n'));
    addMessage(QStringLiteral("G92  X") + jobNumber(first.x()) + QStringLiteral(" Y") + jobNumber(first.y())
               + QLatin1Char('\n'));
    // No feed is appended to the corrected moves, so they run at the feed set by the lines passed
    // through as written.
    return addLayer(records, Continuation::Engraving, QString());
}

bool Mode_PCB::buildDrilling()
{
    const QVector<GcodeWordParser>& records = render->pcbPreview.getGcode(PcbRenderHelper::Drill);
    if (records.isEmpty())
        return true;
    // No prompt or measurement is added here: addLayer() inserts them where the drilling program
    // asks for a tool change.
    return addLayer(records, Continuation::Drilling, QStringLiteral(" F") + jobNumber(pcbSettings->getDrillBitFeedrate()));
}

// Six significant digits hide the float's rounding: 0.8 reads as 0.8 and 1.0 as 1.
QString Mode_PCB::outlineCutterPrompt() const
{
    return tr("Change to %1mm outline milling cutter").arg(QString::number(pcbSettings->getOutlineBitDiameter(), 'g', 6));
}

bool Mode_PCB::buildOutline()
{
    const QVector<GcodeWordParser>& records = render->pcbPreview.getGcode(PcbRenderHelper::Outline);
    if (records.isEmpty())
        return true;
    // The order matters: spindle off and tool raised before the prompt, then the pause, and only
    // after it the new cutter's measurement, which would otherwise run with the old one.
    addSafeStart(true);
    addToolChange(QStringLiteral("\n"), outlineCutterPrompt(), PCBChangeMessageBox::Outline);
    addStopMessages();
    rezeroTool();
    return addLayer(records, Continuation::Outline,
                    QStringLiteral(" F") + jobNumber(pcbSettings->getOutlineBitFeedrate()));
}

// The outline arrives as finished messages, so it does not pass through addRecord() and gets no
// height correction here.
void Mode_PCB::buildSecondSideOutline(const QList<GRBL::Message::GrblMessagePtr>& outline)
{
    addSafeStart(true);
    addToolChange(QStringLiteral("\n"), outlineCutterPrompt(), PCBChangeMessageBox::Outline);
    addStopMessages();
    rezeroTool();
    // Must run before the append, while messages.size() is still the first outline row: 120
    // messages and 30 of outline give rows 120 to 149.
    for (int row = messages.size(); row < messages.size() + outline.size(); ++row)
        programRows.append(row);
    messages.append(outline);
    // The cut switched the coolant on; it goes off with the spindle.
    addMessage(QStringLiteral("M9\n"));
    // Raises the tool and clears the offset before the park move, whose X and Y would otherwise
    // count from the board.
    addSafeStart(true);
    addMessage(kSecondSidePark);
}
