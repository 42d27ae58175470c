#pragma once

#include "vantrell/settings/DialogResetGRBL.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <array>

class MachineDriverSettings;
class MaschineDriverSettingTMC2590;
namespace GRBL {
class GrblSender;
}
namespace Ui {
class Machine_Settings;
}

// The machine settings page, laid out by its Designer form in tabs: Info (version), GRBL (the
// firmware reset), FluidNC (configuration and Wi-Fi), Motor Driver (the kit board's power-supply
// check and the stepper-driver pages), Gcode (pre and post G-code, tool change) and Makros (user
// buttons). It registers itself in the hub, reports the work table through tableChanged, answers
// other parts' questions for a controller setting, hands the facade on to the pages that listen
// to it, and speaks the kit board's "(VRX:…)" commands for the driver pages.
class Machine_Settings : public QWidget
{
    Q_OBJECT
public:
    explicit Machine_Settings(QWidget* parent = nullptr);
    ~Machine_Settings() override;

    // Connects the facade's setting values, kit-board replies and banner to this page and to the
    // FluidNC page, once per facade.
    void setSerial_port(GRBL::GrblSender* sender);
    // The value of GRBL setting $number: on a FluidNC board the configuration value that stands for
    // it (0 when there is none or it is no number), otherwise as the controller last reported it
    // ("$$"); 0 before that.
    float getSettingValue(int number) const;
    // The FluidNC configuration value that stands for $number (110-112, 120-122, 130-132) as text;
    // empty for other numbers and before the configuration was read.
    QString getFluidNCSettingValue(int number) const;

public Q_SLOTS:
    void getGRBLSetting(int number, double value);
    // One "(VRX:" reply line of the kit board: the firmware version (the first one chooses the
    // driver pages) or a driver's read-back or status, handed to both driver pages of its axis.
    // Ignored once the controller was found to be a FluidNC board.
    void getUsbVantrellMessage(QString line);
    // The controller's banner named FluidNC: from now on setting values come from its configuration,
    // kit-board replies are ignored, and the TMC2590 driver pages speak FluidNC.
    void fluidNcDetected();
    // Sends a text for the kit board three times in a row; nothing without a sender.
    void writeMessage(QString message);

Q_SIGNALS:
    // Work-table size and grid spacing in millimetres.
    void tableChanged(float table_x, float table_y, float grid_x, float grid_y);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void on_pushButton_ResetVantrellKITStandard_clicked();
    void on_checkBox_AdvancedSettings_stateChanged(int state);
    void on_pushButton_check_powersupply_clicked();

private:
    // Removes the three driver tabs of one kind, the first of them at `first`; their pages stay.
    void removeDriverTabs(int first);
    // Whether the driver pages are still to be chosen (all seven tabs are there).
    bool driverKindOpen() const;
    void versionReply(const QString& version);
    // One queued line to the controller through the page's sender; nothing without one.
    void sendLine(const QString& text);

    Ui::Machine_Settings* ui;
    DialogResetGRBL resetDialog; // a window of its own
    QPointer<GRBL::GrblSender> sender;
    QHash<int, double> settingValues;
    bool fluidNC = false;
    // The payload of the last version reply; the first one chooses the driver pages.
    QString firmwareVersion;
    // The driver pages of X, Y and Z ("Driver1" to "Driver3"), of both kinds.
    static constexpr int AxisCount = 3;
    std::array<MachineDriverSettings*, AxisCount> olderDrivers{};
    std::array<MaschineDriverSettingTMC2590*, AxisCount> tmc2590Drivers{};
};
