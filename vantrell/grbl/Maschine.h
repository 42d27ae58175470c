#pragma once

#include "vantrell/jobs/AdvancedGcodeInterpreter.h"

#include <QObject>
#include <QPointer>

namespace GRBL {
class GrblSender;
}
class FormCustomButtons;
class FormUserButtonUi;
class GcodeBrowser;
class GcodeProject;
class GcodeRender;
class Machine_Settings;
class Mode_Gcode;
class Mode_PCB;
class Mode_STL;
class Pcb_Settings;
class ServerHandler;
class Settings;
class SettingsToolChange;
class VersionCheckerWidget;

// The program-wide hub through which every part reaches the shared objects. Each object registers
// itself here (mostly from its own constructor), and the registering setter makes every signal
// connection whose two ends are then known, whichever of the two came first; registering an
// object again makes no connection twice. A later object of the same kind replaces the earlier
// one, whose connections stay. The hub holds the registered objects by QPointer: a destroyed
// object leaves a null entry.
//
// The hub owns the script interpreter and the remote-service client. It is created by the first
// instance() call and must be destroyed by shutdown() before the application object goes.
class Maschine : public QObject
{
    Q_OBJECT
public:
    static Maschine* instance();
    // Destroys the hub; a later instance() call creates a new one.
    static void shutdown();

    void setSender(GRBL::GrblSender* sender);
    void setMachine_settings(Machine_Settings* page);
    void setGcodeRender(GcodeRender* render);
    void setMode_PCB(Mode_PCB* page);
    void setMode_Gcode(Mode_Gcode* page);
    void setMode_STL(Mode_STL* page);
    void setGcodeBrowser(GcodeBrowser* browser);
    void setGcodeProject(GcodeProject* project);
    void setSettingsToolChange(SettingsToolChange* page);
    void setFormUserButtonUi(FormUserButtonUi* page);
    void setFormCustomButtons(FormCustomButtons* bar);
    void setSettings(Settings* window);
    void setVersionCheckerWidget(VersionCheckerWidget* banner);
    void setPcb_Settings(Pcb_Settings* page);

    // The registered objects, null before registration and once destroyed.
    GRBL::GrblSender* getSender() const;
    Machine_Settings* getMachine_settings() const;
    Mode_Gcode* getMode_Gcode() const;
    GcodeRender* getGcodeRender() const;
    GcodeBrowser* getGcodeBrowser() const;
    GcodeProject* getGcodeProject() const;
    SettingsToolChange* getSettingsToolChange() const;
    Settings* getSettings() const;
    VersionCheckerWidget* getVersionCheckerWidget() const;

    // A job runs, is paused or waits at one of its prompts (a tool change, a cutter change, an
    // M0): the G-code, PCB or 3D page's job, or a job of any runner showing a prompt. Jogging
    // then sends nothing, except while the G-code page's job asks the user to jog.
    bool jobHoldsMachine() const;

    AdvancedGcodeInterpreter interpreter;
    ServerHandler* const serverHandler; // a child of the hub

public Q_SLOTS:
    // Makes the 3D view draw a new frame.
    void renderRefresh(Qt::ApplicationState state);

private:
    Maschine();
    ~Maschine() override;

    void connectTable();
    void connectPcbSettings();
    void connectUserButtons();

    QPointer<GRBL::GrblSender> sender;
    QPointer<Machine_Settings> machineSettings;
    QPointer<GcodeRender> gcodeRender;
    QPointer<Mode_PCB> modePcb;
    QPointer<Mode_Gcode> modeGcode;
    QPointer<Mode_STL> modeStl;
    QPointer<GcodeBrowser> gcodeBrowser;
    QPointer<GcodeProject> gcodeProject;
    QPointer<SettingsToolChange> settingsToolChange;
    QPointer<FormUserButtonUi> formUserButtonUi;
    QPointer<FormCustomButtons> formCustomButtons;
    QPointer<Settings> settings;
    QPointer<VersionCheckerWidget> versionCheckerWidget;
    QPointer<Pcb_Settings> pcbSettings;
};
