#pragma once

#include "vantrell/settings/DialogResetGRBL.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace GRBL {
class GrblSender;
}
namespace Ui {
class Machine_Settings;
}

// The machine settings page, laid out by its Designer form in tabs: Info (version), GRBL (the
// firmware reset), FluidNC (configuration and Wi-Fi), Gcode (pre and post G-code, tool change)
// and Makros (user buttons). It registers itself in the hub, reports the work table through
// tableChanged, answers other parts' questions for a controller setting and hands the facade on
// to the pages that listen to it.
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
    void getUsbVantrellMessage(QString line);
    // The controller's banner named FluidNC: from now on setting values come from its configuration.
    void fluidNcDetected();

Q_SIGNALS:
    // Work-table size and grid spacing in millimetres.
    void tableChanged(float table_x, float table_y, float grid_x, float grid_y);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void on_pushButton_ResetVantrellKITStandard_clicked();

private:
    Ui::Machine_Settings* ui;
    DialogResetGRBL resetDialog; // a window of its own
    QPointer<GRBL::GrblSender> sender;
    QHash<int, double> settingValues;
    bool fluidNC = false;
};
