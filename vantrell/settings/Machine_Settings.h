#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/ResponseStatus.h"
#include "vantrell/settings/DialogResetGRBL.h"
#include "vantrell/settings/WorktableRow.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class MachineDriverSettings;
class MaschineDriverSettingTMC2590;
namespace GRBL {
class GrblSender;
}
namespace Ui {
class Machine_Settings;
}

// The machine settings page, laid out by its Designer form in tabs: Info (version), Worktable (size
// and grid of the table the 3D view draws, kept in the database), GRBL (the controller's "$"
// settings and the firmware reset), FluidNC (configuration and Wi-Fi), Motor Driver (the kit
// board's power-supply check and the stepper-driver pages), Gcode (pre and post G-code, tool
// change) and Makros (user buttons). It registers itself in the hub, reports the work table
// through tableChanged, shows the settings the controller reports and writes back the one the
// user edits, answers other parts' questions for a controller setting, hands the facade on to the
// pages that listen to it, and speaks the kit board's "(VRX:…)" commands for the driver pages.
class Machine_Settings : public QWidget
{
    Q_OBJECT
public:
    explicit Machine_Settings(QWidget* parent = nullptr);
    ~Machine_Settings() override;

    // Connects the facade's setting values, kit-board replies, banner and status reports to this
    // page and to the FluidNC page, once per facade.
    void setSerial_port(GRBL::GrblSender* sender);
    // The value of GRBL setting $number: on a FluidNC board the configuration value that stands for
    // it (0 when there is none or it is no number), otherwise what its edit shows (the controller's
    // last report, or what the user typed since); 0 before the first report and for a setting the
    // page does not show.
    float getSettingValue(int number) const;
    // The FluidNC configuration value that stands for $number (110-112, 120-122, 130-132) as text;
    // empty for other numbers and before the configuration was read.
    QString getFluidNCSettingValue(int number) const;

public Q_SLOTS:
    // One "$N=value" line of the controller: shown in the setting's edit; $13 (inches) and $10
    // (status reports) in a state the program cannot work with raise an alert; $130-$132 renew the
    // script variable `maschine`.
    void getGRBLSetting(int number, double value);
    // The user typed into a setting's edit: the row's refusal goes and $130-$132 count at once;
    // nothing is sent while the value is half typed.
    void lineEditChanged(QString text);
    // Sends the writes of finished edits, one at a time: each when it is a plain decimal and the
    // machine is idle or in alarm, after the answer to the previous write; otherwise the row says
    // why not.
    void sendMessages();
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
    // Enter or leaving a setting's edit: a typed value that differs from the one the controller
    // holds goes out, once.
    void settingEditingFinished();
    void statusReport(ResponseStatus status);
    void on_table_x_textEdited(const QString& text);
    void on_table_y_textEdited(const QString& text);
    void on_grid_x_textEdited(const QString& text);
    void on_grid_y_textEdited(const QString& text);
    void on_pushButton_ResetVantrellKITStandard_clicked();
    void on_checkBox_AdvancedSettings_stateChanged(int state);
    void on_pushButton_check_powersupply_clicked();

private:
    // Why a write was not sent, shown in the row's status label "s_N".
    enum class Refusal { None, NotPlainDecimal, MachineBusy };

    // Fills the edit store with the form's "v_N" edits and their status labels.
    void findSettingRows();
    // " var maschine = {x:…,y:…,z:…};" from the edits of $130-$132.
    void updateMaschineScript();
    // Writes "$number=value" and holds the next write until it is answered or dropped.
    void writeSetting(int number, const QString& value);
    void showRefusal(int number, Refusal refusal);
    void showRefusalText(int number);
    // Whether the controller would store the typed value differently from the one it holds for
    // $number: the texts as numbers, as the firmware reads them.
    bool changesHeldValue(int number, const QString& typed) const;
    // Whether the controller takes a settings write now: idle or in alarm, and no program lines on
    // their way (it answers "error:8" otherwise, and the link would reset the machine for it).
    bool machineTakesSettings() const;
    void loadWorktable();
    // An accepted worktable edit is stored in the database and reported through tableChanged.
    void worktableEdited(WorktableRow::Column column, const QString& text);
    void emitTable();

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
    // Slot n holds the edit "v_n" of setting $n, or null; slot 150 is always null.
    static constexpr int SettingSlots = 151;
    std::vector<QLineEdit*> settingEdits;
    std::vector<QLabel*> statusLabels;
    std::vector<Refusal> refusals;
    // Per setting: the value the controller last reported or accepted (none before its first
    // report), and whether the user typed into the edit since its editing last finished.
    std::vector<std::optional<double>> heldValues;
    std::vector<bool> typedInto;
    // Finished edits not yet sent, one per setting: setting number and the text as typed.
    QMap<int, QString> pendingWrite;
    // The settings write the controller has not answered yet; the next one waits for it.
    QPointer<GRBL::Message::GrblMessage> writeInFlight;
    int machineState = ResponseStatus::Unknown;
    bool fluidNC = false;
    // The payload of the last version reply; the first one chooses the driver pages.
    QString firmwareVersion;
    // The driver pages of X, Y and Z ("Driver1" to "Driver3"), of both kinds.
    static constexpr int AxisCount = 3;
    std::array<MachineDriverSettings*, AxisCount> olderDrivers{};
    std::array<MaschineDriverSettingTMC2590*, AxisCount> tmc2590Drivers{};
};
