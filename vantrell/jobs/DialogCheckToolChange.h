#pragma once

#include <QDialog>

namespace Ui {
class DialogCheckToolChange;
}

// Asks where the last tool is when an automatic tool change was interrupted while parking or
// fetching it: back in the cassette, or still clamped in the spindle. The answer repairs the
// tool-changer keys of the settings file and clears the mark of the unknown state.
class DialogCheckToolChange : public QDialog
{
    Q_OBJECT
public:
    explicit DialogCheckToolChange(QWidget* parent = nullptr);
    ~DialogCheckToolChange() override;

protected:
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    // The tool is in the cassette: no tool in the spindle.
    void on_pushButton_kasette_clicked();
    // The tool is still clamped: the next park step stores the tool the last fetch recorded.
    void on_pushButton_spindle_clicked();

private:
    Ui::DialogCheckToolChange* ui;
};
