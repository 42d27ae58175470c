#pragma once

#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/cam/DialogDMNewCutter.h"
#include "sketchvane/cam/DialogDMNewLayer.h"
#include "sketchvane/cam/DialogImportFraeser.h"

#include <QDialog>
#include <memory>
#include <vector>

class CAMLayer;
class DMFraeserAsButton;
class DMLayerasButton;
class QGridLayout;

namespace Ui {
class DialogSelectLayerAndCutter;
}

// The project's cutters and layers as tiles, cutters three and layers five to a row, from which
// the user chooses the layer and the cutter of the operations made next. The tiles own the
// project's layers and cutter records; operations point into them. New cutters come from the
// new-cutter dialog or the cutter library, new layers from the new-layer dialog. The dialog
// saves and loads the "Fraeser_Layer" element of a project.
class DialogSelectLayerAndCutter : public QDialog, public SaveableObject
{
    Q_OBJECT
public:
    explicit DialogSelectLayerAndCutter(QWidget* parent = nullptr);
    ~DialogSelectLayerAndCutter() override;

    // The tiles chosen last; none before the first choice and after clear.
    DMLayerasButton* currentLayerButton() const { return current_layer_; }
    DMFraeserAsButton* currentCutterButton() const { return current_cutter_; }
    // The tiles in the order they entered their grid.
    std::vector<DMLayerasButton*> layerButtons() const;
    std::vector<DMFraeserAsButton*> cutterButtons() const;
    QGridLayout* layerGrid() const;
    QGridLayout* cutterGrid() const;
    DialogDMNewLayer& newLayerDialog() { return new_layer_dialog_; }
    DialogDMNewCutter& newCutterDialog() { return new_cutter_dialog_; }
    DialogImportFraeser& libraryDialog() { return import_dialog_; }

    // Chooses the layer and the cutter with these numbers, the tile added last when several
    // have one; a number no tile has leaves that half of the choice as it was. The tiles'
    // looks stay as they are.
    void externSelectLayerAndCutter(int layerNr, int cutterNr);
    // "Fraeser_Layer" with every cutter's "Fraeser", then every layer's "DMLayerasButton".
    void writeElement(ElementOut& parent) override;
    // Reads the tiles of a "Fraeser_Layer" element; nothing becomes current.
    bool loadFromXML(QDomNode& node) override;
    // Destroys every tile with its layer or cutter; nothing is current afterwards.
    void clear();

Q_SIGNALS:
    // A layer entered the dialog.
    void addLayer(CAMLayer* layer);

public Q_SLOTS:
    // The user chose a tile: only the chosen layer stays visible.
    void layerSelected(DMLayerasButton* layer);
    void cutterSelected(DMFraeserAsButton* cutter);
    void on_button_newcutter_clicked();
    void on_button_importcutter_clicked();
    void on_button_newlayer_clicked();
    // Closes once a layer and a cutter are chosen, else asks for them.
    void on_buttonBox_accepted();
    // Takes the tile and announces its layer.
    void newLayer(DMLayerasButton* layer);
    // Takes the tile unless its cutter is in the project already (same library id): the cutter
    // goes into the library, gets a project number and is offered by the library browser.
    void newCutter(DMFraeserAsButton* cutter);
    // A tile for the cutter as it is: no library, no duplicate test, no numbering.
    void loadCutter(DMFraeser cutter);
    // A cutter taken from the library: numbered afresh in the project.
    void importCutter(DMFraeser cutter);
    void on_buttonBox_rejected();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Widens the dialog, as far as its screen allows, until a whole row of each grid's tiles is
    // seen: tiles cut off at the side look broken, and a five-tile row is wider than the form.
    void fitTiles();
    // Places the tile after the grid's items and connects its choice.
    void placeLayer(DMLayerasButton* layer);
    void placeCutter(DMFraeserAsButton* cutter);
    // Chooses the tile: the others are unselected and their layers hidden.
    void chooseLayer(DMLayerasButton* layer);
    void chooseCutter(DMFraeserAsButton* cutter);

    DMLayerasButton* current_layer_ = nullptr;
    DMFraeserAsButton* current_cutter_ = nullptr;
    // Built before the dialogs below (see the constructor).
    std::unique_ptr<Ui::DialogSelectLayerAndCutter> ui;
    DialogImportFraeser import_dialog_;
    DialogDMNewCutter new_cutter_dialog_;
    DialogDMNewLayer new_layer_dialog_;
};
