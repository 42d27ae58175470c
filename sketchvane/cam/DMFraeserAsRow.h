#pragma once

#include "sketchvane/cam/DMFraeser.h"

#include <QWidget>

#include <memory>

namespace Ui {
class DMFraeserAsRow;
}

// One cutter of the library browser: its diameter, feed, depth, angle and speed, a delete button
// and the import tick. Type and material are the branches above it.
class DMFraeserAsRow : public QWidget
{
    Q_OBJECT
public:
    explicit DMFraeserAsRow(DMFraeser cutter, QWidget* parent = nullptr);
    ~DMFraeserAsRow() override;

    // Keeps a copy of the cutter and shows its numbers (six significant digits at most).
    void setCutter(DMFraeser cutter);
    DMFraeser getCutter() const;
    // Whether "Importieren" is ticked.
    bool isChecked() const;

Q_SIGNALS:
    // The delete button was clicked: the browser removes this row and the cutter.
    void deleteMe(DMFraeserAsRow* row);

private Q_SLOTS:
    void on_button_delete_clicked();
    // The tick is read when the browser exports; nothing happens on a change.
    void on_checkBox_stateChanged(int state);

private:
    std::unique_ptr<Ui::DMFraeserAsRow> ui;
    DMFraeser cutter;
};
