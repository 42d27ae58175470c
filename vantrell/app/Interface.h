#pragma once

#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/TcpSender.h"

#include <QWidget>
#include <memory>

class GcodeProject;
class Mode_Base;
class QToolButton;
class Settings;
class VersionCheckerWidget;

namespace GRBL {
class GrblSender;
}
namespace Ui {
class Interface;
}

// The work page of the main window: a menu bar with the home page, the three working modes
// (G-code programs, PCB milling, 3D/DXF/image jobs) and the machine settings page. In a working
// mode the 3D area stands above the G-code browser, and the current mode's page stands at the side
// with the Start/Pause and Stop buttons below it.
//
// The page owns the 3D view host, creates the job runner that the program shares through the hub,
// the settings window and the update banner, and wires them to the mode pages of its form. It
// routes Start/Pause to the current mode's page, Stop to a soft reset of the link, the main
// window's reset to all three mode pages and the controller's door to an alert and a pause of the
// current mode's page. It keeps the split between the 3D area and the browser in the settings
// file while the G-code mode is current.
class Interface : public QWidget
{
    Q_OBJECT
public:
    // The working modes; none is current before the first mode choice.
    enum Mode { NoMode = -1, StlMode = 0, PcbMode = 1, GcodeMode = 2 };

    explicit Interface(QWidget* parent = nullptr);
    ~Interface() override;

    // Connects the main window's signal_reset() (the window the alert dialog records) to reset(),
    // queued.
    void connectReset();
    // Wires the door to doorOpen(), queued, and hands the link to the G-code, PCB and 3D pages.
    void setSender(GRBL::GrblSender* sender);
    // Makes the 3D view draw a new frame.
    void forceRedraw();
    // Sets the pause state of the current mode's page; sends nothing.
    void pauseAll(bool pause);

    int currentMode() const { return mode; }

public Q_SLOTS:
    // Resets all three mode pages, whatever mode is current.
    void reset();
    // Start/Pause of the current mode's page; ignored unless the work area is shown.
    void on_button_play_pause_clicked();
    // In G-code mode the 3D area gives way to the job runner while it shows a prompt.
    void checkAndShowArea3D();
    void doorOpen(bool door_status);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void on_button_gcode_clicked();
    void on_button_settings_clicked();
    void on_button_pcb_clicked();
    void on_button_stl_clicked();
    void on_button_tevu_clicked();
    void on_button_stop_clicked();
    void on_Link_Shop_clicked();
    void on_Link_PCBTutorial_clicked();
    void on_Link_Website_clicked();

private:
    // The door text of the alert dialog.
    static QString doorText();

    // Shows the work area with a mode's page.
    void chooseMode(Mode chosen, QWidget* page, QToolButton* button);
    // The looks of the menu bar with the chosen entry (its widget and its button).
    void styleMenuBar(QWidget* entry, QToolButton* chosen);
    // The sizes and looks that follow the page's size.
    void scale(int h, int w);
    // The mode base of a mode's page; null for no mode.
    Mode_Base* modePage(int m) const;

    Ui::Interface* form;
    int mode = NoMode;
    GcodeRender render;
    // The legacy conversion client, handed to the PCB and 3D pages.
    TcpSender tcpSender;
    GcodeProject* jobRunner = nullptr;
    VersionCheckerWidget* banner = nullptr;
    // Built once, never shown by this page; it registers itself in the hub.
    std::unique_ptr<Settings> settingsWindow;
};
