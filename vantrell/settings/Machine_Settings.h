#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace GRBL {
class GrblSender;
}

// Placeholder of the machine settings page: hosts the pages of other subsystems that live in it
// (pre and post G-code, tool change, user buttons, version), registers itself in the hub, reports
// the work table through tableChanged, keeps the controller's setting values and listens to
// kit-board replies.
class Machine_Settings : public QWidget
{
    Q_OBJECT
public:
    explicit Machine_Settings(QWidget* parent = nullptr);

    // Connects the facade's setting values and kit-board replies to this page once per facade.
    void setSerial_port(GRBL::GrblSender* sender);
    // The value of GRBL setting $number as the controller last reported it ("$$"); 0 before that.
    float getSettingValue(int number) const;

public Q_SLOTS:
    void getGRBLSetting(int number, double value);
    void getUsbVantrellMessage(QString line);

Q_SIGNALS:
    // Work-table size and grid spacing in millimetres.
    void tableChanged(float table_x, float table_y, float grid_x, float grid_y);

private:
    void buildHostedPages();

    QPointer<GRBL::GrblSender> sender;
    QHash<int, double> settingValues;
};
