#pragma once

#include <QWidget>

#include <memory>

class DMFraeser;

namespace Ui {
class FormExportFraeser;
}

// One cutter of the export dialog: its type, diameter, feed and depth per pass, and the tool
// number that its tool change calls, which the user may edit. The cutter is the record inside
// its tile in the layer-and-cutter dialog, so the edited number is what every later export and
// the project file use.
class FormExportFraeser : public QWidget
{
    Q_OBJECT
public:
    explicit FormExportFraeser(DMFraeser* cutter, QWidget* parent = nullptr);
    ~FormExportFraeser() override;

    DMFraeser* cutter() const { return cutter_; }

private Q_SLOTS:
    // A non-negative whole number becomes the cutter's tool number; any other text becomes "1"
    // and the number 1.
    void on_lineEdit_tool_nr_editingFinished();

private:
    std::unique_ptr<Ui::FormExportFraeser> ui;
    DMFraeser* cutter_;
};
