/*
 * A setter stores its pointer, null included, and then makes the connections or calls that the new
 * object completes. Where two registered objects belong together, both of their setters check for
 * the other one, so the later of the two does the joining. Connecting passes no current value on:
 * only signals emitted afterwards arrive. The getters hand out the stored pointers, so their
 * callers must be ready for null. The mutex guards only the creation and removal of the hub
 * itself; setters and getters take no lock.
 */
#include "vantrell/grbl/Maschine.h"

#include "vantrell/app/FormCustomButtons.h"
#include "vantrell/app/FormUserButtonUi.h"
#include "vantrell/app/Mode_Gcode.h"
#include "vantrell/app/VersionCheckerWidget.h"
#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/jobs/GcodeBrowser.h"
#include "vantrell/jobs/GcodeProject.h"
#include "vantrell/jobs/SettingsToolChange.h"
#include "vantrell/settings/Machine_Settings.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/Mode_PCB.h"
#include "vantrell/workflows/Mode_STL.h"
#include "vantrell/workflows/Pcb_Settings.h"
#include "vantrell/workflows/ServerHandler.h"

#include <QGuiApplication>
#include <QMutex>

namespace {

QBasicMutex hubMutex;
Maschine* hub = nullptr;

// Every wiring of the hub: string-based (the pages' slots may be private) and never doubled.
void wire(const QObject* from, const char* signal, const QObject* to, const char* slot)
{
    // The signatures are compared as text at run time: a renamed slot or a changed parameter still
    // compiles, and the connection then fails with no more than a warning on the log.
    QObject::connect(from, signal, to, slot, Qt::UniqueConnection);
}

} // namespace

Maschine* Maschine::instance()
{
    // The lock is held while the hub is constructed and the mutex is not recursive, so the
    // constructors of the interpreter and the ServerHandler must not call instance().
    QMutexLocker lock(&hubMutex);
    if (!hub)
        hub = new Maschine;
    return hub;
}

void Maschine::shutdown()
{
    // The pointer is taken out under the lock, but the hub is deleted after its release. A
    // destructor that calls instance() then does not block, though it gets a newly created hub.
    // Without a hub, the delete of a null pointer does nothing.
    Maschine* old;
    {
        QMutexLocker lock(&hubMutex);
        old = hub;
        hub = nullptr;
    }
    delete old;
}

Maschine::Maschine() : serverHandler(new ServerHandler(this)) {}

// The interpreter, a member, is destroyed first; serverHandler goes later, as a child deleted by
// the QObject base class, and so must not use the interpreter while it is destroyed.
Maschine::~Maschine() = default;

void Maschine::setSender(GRBL::GrblSender* sender)
{
    this->sender = sender;
    if (!sender)
        return;
    if (machineSettings)
        machineSettings->setSerial_port(sender);
    // The sender's status object must exist by the time the sender registers, because its signal
    // is connected at this point.
    wire(sender->getStatus(), SIGNAL(emitProbePos(QVector4D)), &interpreter, SLOT(setLastProbePos(QVector4D)));
}

void Maschine::setMachine_settings(Machine_Settings* page)
{
    qCDebug(lcGrbl) << "setMachine_settings";
    machineSettings = page;
    if (!page)
        return;
    // connectTable() uses both pointers untested, so it may run only with the 3D view present; if
    // the view comes later, setGcodeRender() makes the call.
    if (gcodeRender)
        connectTable();
    if (sender)
        page->setSerial_port(sender);
}

void Maschine::setGcodeRender(GcodeRender* render)
{
    gcodeRender = render;
    if (!render)
        return;
    // qGuiApp is null while no application object exists; a view registered that early gets no
    // redraw on application state changes.
    if (qGuiApp)
        wire(qGuiApp, SIGNAL(applicationStateChanged(Qt::ApplicationState)), this,
             SLOT(renderRefresh(Qt::ApplicationState)));
    if (machineSettings)
        connectTable();
    if (pcbSettings)
        connectPcbSettings();
}

void Maschine::setPcb_Settings(Pcb_Settings* page)
{
    pcbSettings = page;
    if (!page)
        return;
    if (gcodeRender)
        connectPcbSettings();
    // The PCB page receives the settings page by a call, not by signals, and needs no 3D view for
    // it. setMode_PCB() does the same for the opposite order.
    if (modePcb)
        modePcb->setPcbSettings(page);
}

void Maschine::setMode_PCB(Mode_PCB* page)
{
    modePcb = page;
    if (!page)
        return;
    // serverHandler exists as long as the hub does, so these connections need only the page and
    // wait for no other registration.
    wire(serverHandler, SIGNAL(pcbTopGcode(QString)), page, SLOT(tcpLayout(QString)));
    wire(serverHandler, SIGNAL(pcbBotGcode(QString)), page, SLOT(tcpBotLayout(QString)));
    wire(serverHandler, SIGNAL(pcbDrillGcode(QString)), page, SLOT(tcpDrill(QString)));
    wire(serverHandler, SIGNAL(pcbOutlineGcode(QString)), page, SLOT(tcpOutline(QString)));
    if (pcbSettings)
        page->setPcbSettings(pcbSettings);
}

void Maschine::setMode_Gcode(Mode_Gcode* page)
{
    modeGcode = page;
}

void Maschine::setMode_STL(Mode_STL* page)
{
    modeStl = page;
    if (!page)
        return;
    wire(serverHandler, SIGNAL(stlGcode(QString)), page, SLOT(tcpSTL(QString)));
    wire(serverHandler, SIGNAL(dxfGcode(QString)), page, SLOT(tcpDXF(QString)));
}

// Kept for lookup only: registering a browser makes no connection.
void Maschine::setGcodeBrowser(GcodeBrowser* browser)
{
    gcodeBrowser = browser;
}

void Maschine::setGcodeProject(GcodeProject* project)
{
    gcodeProject = project;
}

void Maschine::setSettingsToolChange(SettingsToolChange* page)
{
    settingsToolChange = page;
}

void Maschine::setFormUserButtonUi(FormUserButtonUi* page)
{
    formUserButtonUi = page;
    // Needs both forms, like the same test in setFormCustomButtons(); whichever registers second
    // finds the other one present.
    if (page && formCustomButtons)
        connectUserButtons();
}

void Maschine::setFormCustomButtons(FormCustomButtons* bar)
{
    formCustomButtons = bar;
    if (bar && formUserButtonUi)
        connectUserButtons();
}

void Maschine::setSettings(Settings* window)
{
    settings = window;
}

void Maschine::setVersionCheckerWidget(VersionCheckerWidget* banner)
{
    versionCheckerWidget = banner;
}

GRBL::GrblSender* Maschine::getSender() const
{
    return sender;
}

Machine_Settings* Maschine::getMachine_settings() const
{
    return machineSettings;
}

Mode_Gcode* Maschine::getMode_Gcode() const
{
    return modeGcode;
}

GcodeRender* Maschine::getGcodeRender() const
{
    return gcodeRender;
}

GcodeBrowser* Maschine::getGcodeBrowser() const
{
    return gcodeBrowser;
}

GcodeProject* Maschine::getGcodeProject() const
{
    return gcodeProject;
}

// Pages that are not registered count as idle. Without a registered gcodeProject the jogging
// exception cannot apply, so a running G-code job then holds the machine.
bool Maschine::jobHoldsMachine() const
{
    // The G-code page's job runs on the work page's runner, whose prompt may ask for jogging.
    const bool gcodeJob = modeGcode && modeGcode->isRunning() && !(gcodeProject && gcodeProject->asksForJogging());
    const bool otherPageJob = (modePcb && modePcb->isRunning()) || (modeStl && modeStl->isRunning());
    // The exception lifts only the G-code page's own part: while its job asks for jogging, a
    // running PCB or STL job, or a prompt that bars jogging, still makes the result true.
    return gcodeJob || otherPageJob || GcodeProject::anyPromptBarsJogging();
}

SettingsToolChange* Maschine::getSettingsToolChange() const
{
    return settingsToolChange;
}

Settings* Maschine::getSettings() const
{
    return settings;
}

VersionCheckerWidget* Maschine::getVersionCheckerWidget() const
{
    return versionCheckerWidget;
}

// The new state is not looked at, so leaving the foreground asks for a redraw just as coming back
// does.
void Maschine::renderRefresh(Qt::ApplicationState)
{
    if (gcodeRender)
        gcodeRender->getMillingTable()->toggleRedrawMarker();
}

// The work table of the machine settings page, to the table, the camera and the 3D job bounds.
void Maschine::connectTable()
{
    const char* tableChanged = SIGNAL(tableChanged(float,float,float,float));
    wire(machineSettings, tableChanged, gcodeRender->getMillingTable(), SLOT(changeTable(float,float,float,float)));
    wire(machineSettings, tableChanged, gcodeRender, SLOT(setCameraSettings(float,float,float,float)));
    wire(machineSettings, tableChanged, &gcodeRender->stlPreview, SLOT(changeTable(float,float,float,float)));
}

// The board of the PCB settings page, to the table and the PCB preview.
void Maschine::connectPcbSettings()
{
    // Both callers have checked that the settings page and the view are present. Size and position
    // go to the table and the preview alike, the probe position to the table alone.
    MillingTable* table = gcodeRender->getMillingTable();
    PcbRenderHelper* preview = &gcodeRender->pcbPreview;
    wire(pcbSettings, SIGNAL(pcbSizeChanged(float,float,float)), table, SLOT(changePCBSize(float,float,float)));
    wire(pcbSettings, SIGNAL(pcbProbePositionChanged(float,float,float)), table,
         SLOT(changeProbePosition(float,float,float)));
    wire(pcbSettings, SIGNAL(pcbPositionChanged(float,float,float)), table,
         SLOT(changePCBPosition(float,float,float)));
    wire(pcbSettings, SIGNAL(pcbPositionChanged(float,float,float)), preview,
         SLOT(pcbPositionChanged(float,float,float)));
    wire(pcbSettings, SIGNAL(pcbSizeChanged(float,float,float)), preview, SLOT(pcbSizeChanged(float,float,float)));
}

// The user buttons whose show flag is set, to the custom button bar.
void Maschine::connectUserButtons()
{
    // Buttons announced before both forms were registered are not sent again by this connection.
    wire(formUserButtonUi, SIGNAL(addExtButton(int,QString)), formCustomButtons, SLOT(addButton(int,QString)));
    wire(formUserButtonUi, SIGNAL(removeExtButton(int)), formCustomButtons, SLOT(removeButton(int)));
}
