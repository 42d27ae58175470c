#pragma once

#include <QPointer>
#include <QWidget>

namespace GRBL {
class GrblSender;
}

// Placeholder of the machine settings page: registers itself in the hub, reports the work table
// through tableChanged and listens to the controller's setting values and kit-board replies.
class Machine_Settings : public QWidget
{
    Q_OBJECT
public:
    explicit Machine_Settings(QWidget* parent = nullptr);

    // Connects the facade's setting values and kit-board replies to this page once per facade.
    void setSerial_port(GRBL::GrblSender* sender);

public Q_SLOTS:
    void getGRBLSetting(int number, double value);
    void getUsbVantrellMessage(QString line);

Q_SIGNALS:
    // Work-table size and grid spacing in millimetres.
    void tableChanged(float table_x, float table_y, float grid_x, float grid_y);

private:
    QPointer<GRBL::GrblSender> sender;
};
