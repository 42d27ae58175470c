#pragma once

#include "sketchvane/cam/CamTile.h"
#include "sketchvane/cam/DMFraeser.h"

#include <memory>

namespace Ui {
class DMFraeserAsButton;
}

// The tile of one project cutter in the layer-and-cutter dialog: its kind, a picture of end
// mills and V-bits, their diameter or tip angle and the material. The tile owns the project's
// record of the cutter; operations point to it.
class DMFraeserAsButton : public CamTile
{
    Q_OBJECT
public:
    // A tile with the form's texts and a default cutter, not selected.
    explicit DMFraeserAsButton(QWidget* parent = nullptr);
    ~DMFraeserAsButton() override;

    // Shows the cutter and keeps a copy of it. Drills and other tools show only their kind.
    void setCutter(DMFraeser cutter);

    // The project's record of this cutter; the dialog writes its library id and project number.
    DMFraeser cutter;

Q_SIGNALS:
    // The tile was pressed, also when it was selected already.
    void selected(DMFraeserAsButton* cutter);

protected:
    void reportSelected() override;

private:
    std::unique_ptr<Ui::DMFraeserAsButton> ui;
};
