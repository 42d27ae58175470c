#pragma once

#include "sketchvane/cam/DMFraeser.h"

#include <QDialog>

#include <memory>

class DMFraeserAsButton;
class QHBoxLayout;

namespace Ui {
class DialogDMNewCutter;
}

// The form of a new project cutter: its type, diameter, cut width, tip angle, feed, depth per
// pass, spindle speed, material and tool number. Which fields must be filled depends on the type;
// a complete entry becomes a new cutter tile on OK, an incomplete one nothing, without a word.
// The entries stay between showings, so the next cutter starts from the last one.
class DialogDMNewCutter : public QDialog
{
    Q_OBJECT
public:
    explicit DialogDMNewCutter(QWidget* parent = nullptr);
    ~DialogDMNewCutter() override;

    // Shows or hides every widget of the row.
    void setRowVisible(bool visible, QHBoxLayout* row);

Q_SIGNALS:
    // A new tile, without parent, holding the new cutter (id and nr -1); the receiver owns it.
    void newCutter(DMFraeserAsButton* cutter);

private Q_SLOTS:
    void on_comboBox_currentIndexChanged(int index);
    void on_lineEdit_diameter_textEdited(const QString& text);
    void on_lineEdit_cut_width_textEdited(const QString& text);
    void on_lineEdit_angle_textEdited(const QString& text);
    void on_lineEdit_feed_textEdited(const QString& text);
    void on_lineEdit_depth_textEdited(const QString& text);
    void on_lineEdit_s_speed_textEdited(const QString& text);
    void on_lineEdit_material_textEdited(const QString& text);
    // The tool number.
    void on_lineEdit_textEdited(const QString& text);
    // Runs after the button box has closed the dialog.
    void on_buttonBox_accepted();

private:
    // The bits of filled_: which fields hold a valid entry.
    enum Filled {
        DiameterFilled = 0x001,
        AngleFilled = 0x002,
        DepthFilled = 0x004,
        FeedFilled = 0x008,
        SpeedFilled = 0x100,
        TypeFilled = 0x200,
        MaterialFilled = 0x400,
        CutWidthFilled = 0x800,
    };

    // A number field edited: a number sets the field's bit and is stored; anything else clears
    // the bit and the field keeps its last number. Returns whether the text was a number.
    bool numberEdited(const QString& text, double& field, int bit);
    // Shows the angle and cut-width rows of the type.
    void showRowsOf(int type);

    std::unique_ptr<Ui::DialogDMNewCutter> ui;
    DMFraeser cutter_;
    int filled_ = 0;
    // What must be filled, exactly: 0xf0d for an end mill, 0x70d for a drill, 0xf0f for a V-bit
    // or other tool.
    const int required_fraeser_ =
        DiameterFilled | DepthFilled | FeedFilled | SpeedFilled | TypeFilled | MaterialFilled | CutWidthFilled;
    const int required_bohrer_ = required_fraeser_ & ~CutWidthFilled;
    const int required_other_ = required_fraeser_ | AngleFilled;
};
