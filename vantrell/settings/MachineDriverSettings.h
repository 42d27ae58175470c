#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QRadioButton;
namespace Ui {
class MachineDriverSettings;
}

// One stepper driver of the kit board before firmware version 3: its two 16-bit configuration
// registers Config0 and Config1, held only in the form's radio-button groups and sent as words of
// 16 characters '0'/'1' (most significant bit first) with the board's save ("S") and test ("T")
// commands, and its fault status. The page sends through writeMessage and waits for nothing; the
// machine settings page hands it the board's read-back (setConfig) and fault (setFault) replies.
class MachineDriverSettings : public QWidget
{
    Q_OBJECT
public:
    explicit MachineDriverSettings(QWidget* parent = nullptr);
    ~MachineDriverSettings() override;

    // The driver field of every command: "Driver1", "Driver2" or "Driver3".
    void setDriverName(const QString& name);
    // A read-back payload: Config0 in characters 0..15, Config1 in 16..31; shorter ones change
    // nothing, characters after 31 are ignored, and any character but '1' reads as 0.
    void setConfig(const QString& payload);
    // A fault payload: two 16-character words; the second is the status word, in its short form
    // when the first begins "01" (only the first eight indicators), otherwise in its long form.
    void setFault(const QString& payload);
    QString getConfig0() const;
    QString getConfig1() const;

Q_SIGNALS:
    // One complete command line for the board, with its "\n".
    void writeMessage(QString message);

private Q_SLOTS:
    void on_Fault_ButtonCheck_clicked();
    void on_Config0_ButtonSave_clicked();
    void on_Config0_ButtonTest_clicked();
    void on_Config1_ButtonSave_clicked();
    void on_Config1_ButtonTest_clicked();
    void on_pushButton_hide_power_settings_clicked();
    void on_pushButton_show_power_settings_clicked();

private:
    // A register field held by a radio-button group: the buttons in code order (button i stands
    // for the code i in `width` binary digits) at a character position of the read-back payload.
    struct ChoiceField
    {
        QVector<QRadioButton*> buttons;
        int position;
        int width;
        int unsetCode; // the code written while no button of the group is checked
    };

    // The field's code as `width` characters.
    static QString fieldCode(const ChoiceField& field);
    static void showFieldCode(const ChoiceField& field, const QString& payload);
    // The checked button of the end-stop sensitivity group as four binary digits.
    QString stallSensitivity() const;
    // Sends "(VRX:<driver>S|<word>)" or "(VRX:<driver>T|<word>)".
    void sendCommand(QChar command, const QString& word);
    void setIndicator(QRadioButton* indicator, QChar flag);

    Ui::MachineDriverSettings* ui;
    QString driverName;
    ChoiceField rectification, microstep, phaseCurrent, decayTime, blankTime, offTime, frequency, pwm;
    ChoiceField clockSource, overcurrentDelay, diag;
};
