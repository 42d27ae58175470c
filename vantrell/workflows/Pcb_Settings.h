#pragma once

#include <QVector3D>
#include <QWidget>

#include <memory>

class PCB_Bot_File;
class PCB_Drill_File;
class PCB_Outline_File;
class PCB_Top_File;
class QLineEdit;

namespace Ui {
class Pcb_Settings;
}

// The page with the parameters of PCB jobs: the board's size, thickness and place on the table,
// the tool-change (probe) position, the outline's tabs, the isolation passes and the engraving,
// outline and drill bits. Every value is a column of the database table maschine_settings, row
// "current": an edit is named after its column, shows the stored value when the page is built and
// writes what the user types back at each keystroke. The disabled cut-width edit shows the groove
// width of the engraving bit at its mill depth and has no column.
//
// The page registers itself in the hub when it is built (the page built last is the hub's), tells
// the 3D view where the board and the probe are through its three signals, gives the PCB page
// single values and builds the four PCB layer records from what its edits show.
//
// Texts are read as numbers of the C locale ("." as the decimal separator, blanks around allowed);
// a text that is no finite number counts as 0.
class Pcb_Settings : public QWidget
{
    Q_OBJECT
public:
    explicit Pcb_Settings(QWidget* parent = nullptr);
    ~Pcb_Settings() override;

    // Single values for the PCB job, in millimetres and millimetres per minute.
    float getDrillBitFeedrate() const;
    float getOutlineBitMillDepth() const;
    float getOutlineBitDiameter() const;
    float getOutlineBitFeedrate() const;
    float getPcbSizeZ() const;
    // (probe_position_x, probe_position_y, 0).
    QVector3D getProbePosition() const;

    // New layer records filled from the edits; data and message_id are the caller's to set.
    std::unique_ptr<PCB_Top_File> getPcbTopFile() const;
    std::unique_ptr<PCB_Bot_File> getPcbBotFile() const;
    std::unique_ptr<PCB_Drill_File> getPcbDrillFile() const;
    std::unique_ptr<PCB_Outline_File> getPcbOutlineFile() const;

Q_SIGNALS:
    // The board's lower-left corner on the table; z is always 0.
    void pcbPositionChanged(float x, float y, float z);
    // The board's size along X and Y; z is its thickness.
    void pcbSizeChanged(float x, float y, float z);
    // The probe position; z is the board's thickness.
    void pcbProbePositionChanged(float x, float y, float z);

private Q_SLOTS:
    // Writes the edited value into the edit's column of the row "current".
    void lineEditChanged(QString text);
    void on_pcb_position_x_textEdited(QString text);
    void on_pcb_position_y_textEdited(QString text);
    void on_pcb_size_x_textEdited(QString text);
    void on_pcb_size_y_textEdited(QString text);
    void on_pcb_size_z_textEdited(QString text);
    void on_probe_position_x_textEdited(QString text);
    void on_probe_position_y_textEdited(QString text);
    void on_engraving_bit_cut_width_textEdited(QString text);
    void on_engraving_bit_tip_dia_textEdited(QString text);
    void on_engraving_bit_angle_textEdited(QString text);
    void on_engraving_bit_mill_depth_textEdited(QString text);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Connects every edit to lineEditChanged, fills the edits from the row "current", tells the
    // 3D view and shows the cut width.
    void loadSettings();
    void emitPosition();
    void emitSize();
    void emitProbePosition();
    // Shows the width of the groove that the engraving bit cuts at its mill depth.
    void updateCutWidth();
    // The edit's text as a number, 0 when it is none.
    static float number(const QLineEdit* edit);
    // The edit's text as a base-10 integer, 0 when it is none.
    static int integer(const QLineEdit* edit);
    // Fills the fields that the two engraving records share.
    template<typename Record>
    std::unique_ptr<Record> engravingRecord() const;

    Ui::Pcb_Settings* form;
};
