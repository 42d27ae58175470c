#pragma once

#include "vantrell/grbl/GrblMessage.h"

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
namespace Ui {
class MaschineDriverSettingTMC2590;
}

// One axis's TMC2590 stepper driver: the fields of its five 20-bit write registers as edits of
// '0'/'1' characters, built into register words (decimal) by each section's SAVE, and the status
// flags and load of the driver's read response. On a kit board (from construction) it speaks the
// board's "(VRX:…)" commands through writeMessage and is handed the board's replies (setRegisters,
// setStatus); after initFluidNC it writes the FluidNC configuration paths of its driver through the
// hub's sender and reads the query's reply lines and the "$MI" diagnostics.
class MaschineDriverSettingTMC2590 : public QWidget
{
    Q_OBJECT
public:
    explicit MaschineDriverSettingTMC2590(QWidget* parent = nullptr);
    ~MaschineDriverSettingTMC2590() override;

    // The driver field of the board's commands: "Driver1", "Driver2" or "Driver3".
    void setDriverName(const QString& name);
    // Decimal register words separated by "|", in any order: each fills the edits of the register
    // its highest bits select; a part that is no number reads as 0 (DRVCTRL, all zeros).
    void setRegisters(const QString& words);
    // A status word in decimal (the read response moved up by four bits): the eight flags and the
    // load; no number reads as 0.
    void setStatus(const QString& word);
    // From now on the page speaks FluidNC: `path` is the driver's configuration section
    // ("$axes/x/motor0/tmc_2590"), `axis` the letter of its diagnostic lines. Queries the registers,
    // again on every call.
    void initFluidNC(const QString& path, const QString& axis);

Q_SIGNALS:
    // A complete command text for the kit board, ending in "\n".
    void writeMessage(QString message);

public Q_SLOTS:
    void on_pushButton_check_clicked();
    void on_pushButton_DRVCTR_clicked();
    void on_pushButton_chopper_clicked();
    void on_pushButton_coolstep_clicked();
    void on_pushButton_Stallguard_clicked();
    void on_pushButton_driver_clicked();
    // The register query's reply arrived (the argument is not used).
    void setSettings(QString data);
    // A "[MSG:" line of the controller; only this axis's "Diag:" lines count.
    void setFluidNCStatus(QString data);

private:
    enum Register { DRVCTRL, CHOPCONF, SMARTEN, SGCSCONF, DRVCONF, RegisterCount };
    // One field of a register: its edit and where its bits lie in the word.
    struct BitField
    {
        QLineEdit* edit;
        int lowBit;
        int width;
    };

    // Packs the field's text ('0'/'1', most significant first, exactly `width` characters) into
    // the word; false when the text is not such a field (bits packed before the bad character stay).
    static bool packBitField(const QString& text, int width, int lowBit, quint32& word);
    // The register's word in decimal from its edits; empty when any field fails.
    QString buildRegisterWord(Register reg) const;
    void showRegisterWord(Register reg, quint32 word);
    // The register a word is for, by its bits 19..17.
    static Register registerOf(quint32 word);
    // SAVE ('S') of a register, or the DRVCTRL test ('T') behind Check.
    void sendRegister(Register reg, QChar command);
    void sendLine(const QString& line);
    void sendMotorInit();

    Ui::MaschineDriverSettingTMC2590* ui;
    QString driverName;
    bool fluidNC = false;
    QString fluidNCPath;
    QString axisLetter;
    GRBL::Message::GrblMessagePtr queryMessage;
    QVector<BitField> fields[RegisterCount];
    // The status flags, word bits 4..11.
    QVector<QLabel*> flagLabels;
};
