#pragma once

#include "vantrell/grbl/GrblMessage.h"

#include <QString>
#include <QWidget>

namespace Ui {
class FormFluidNCSettingRow;
}

// One editable setting of the FluidNC page: its key and value, bound to one configuration path
// ("axes/x/max_travel_mm") or Wi-Fi key ("Hostname"). Finishing an edit writes "$<path>=<value>";
// the edit's border tells the answer: grey while it is under way, green when the controller took
// it, red when it refused it ("Error:N") or when the value could not be sent at all. Keys ending
// in "pin" and the keys "name" and "board" are shown, not edited. A secret (see
// MachineCommand::isSecretKey) is typed blind, never prefilled, logged or kept.
class FormFluidNCSettingRow : public QWidget
{
    Q_OBJECT
public:
    FormFluidNCSettingRow(QString name, QString value, QString path, QWidget* parent = nullptr);
    ~FormFluidNCSettingRow() override;

    QString getPath() const { return path; }
    // The value as shown, untrimmed (" 300.000" as the dump had it).
    QString getValue() const;

    // Keeps the script variable `maschine` in step with a max-travel setting
    // ("axes/x/max_travel_mm" and its twins for y and z): runs `maschine["x"] = <value>;` with the
    // value as a number, and nothing for a value that reads as no finite number.
    static void updateMaxTravel(const QString& path, const QString& value);

public Q_SLOTS:
    void on_lineEdit_editingFinished();
    void setMessage(QString s_message);

private:
    void showRefused(const QString& reason);

    Ui::FormFluidNCSettingRow* ui;
    QString name;
    QString path;
    bool secret;
    GRBL::Message::GrblMessagePtr message;
};
