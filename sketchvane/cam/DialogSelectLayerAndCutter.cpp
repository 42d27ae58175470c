/*
 * Holds the project's layers and cutters in two grids of tiles and remembers one chosen tile of
 * each. Tiles made by the dialogs arrive as signals and pass through newLayer, newCutter or
 * importCutter, while tiles read from a project skip the library and the duplicate test; both ways
 * end in placeLayer or placeCutter, which connect the tile's choice. The two current pointers
 * point at tiles in the grids, so they must be reset whenever the grids are emptied.
 */
#include "sketchvane/cam/DialogSelectLayerAndCutter.h"

#include "sketchvane/base/ElementOut.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/DMFraeserAsButton.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/SketchvaneDBFraeser.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include "ui_DialogSelectLayerAndCutter.h"

#include <QDomDocument>
#include <QDomElement>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlError>
#include <algorithm>

namespace {

const int CutterColumns = 3;
const int LayerColumns = 5;

// The tiles of a grid in the order they were added.
template <typename Tile>
std::vector<Tile*> tilesOf(const QGridLayout* grid)
{
    std::vector<Tile*> tiles;
    tiles.reserve(size_t(grid->count()));
    // Items without a widget, or with one of another class, are left out, so the result can be
    // shorter than the grid's count.
    for (int i = 0; i < grid->count(); ++i)
        if (auto* tile = qobject_cast<Tile*>(grid->itemAt(i)->widget()))
            tiles.push_back(tile);
    return tiles;
}

// Adds the widget after the grid's items, `columns` to a row.
void appendToGrid(QGridLayout* grid, QWidget* tile, int columns)
{
    // The count before adding is the new tile's index: with 7 items and 5 columns it goes to row
    // 1, column 2. This holds only while the grid is filled without gaps.
    const int n = grid->count();
    grid->addWidget(tile, n / columns, n % columns);
}

// Takes every item out of the grid and destroys its widget.
void emptyGrid(QGridLayout* grid)
{
    // A layout item does not own its widget, so both are deleted. takeAt returns null on an empty
    // grid, which ends the loop.
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// The dialog's form, built on it. Slots connected by name go to the first child of the name, and
// the dialogs this dialog holds have widgets of the same names ("buttonBox"): the form has to be
// built, and its slots connected, before any of them exists.
std::unique_ptr<Ui::DialogSelectLayerAndCutter> builtForm(DialogSelectLayerAndCutter* dialog)
{
    auto form = std::make_unique<Ui::DialogSelectLayerAndCutter>();
    form->setupUi(dialog);
    return form;
}

} // namespace

DialogSelectLayerAndCutter::DialogSelectLayerAndCutter(QWidget* parent)
    : QDialog(parent), ui(builtForm(this)), import_dialog_(this), new_cutter_dialog_(this), new_layer_dialog_(this)
{
    // Dialogs of this dialog: the window manager keeps them in front of it, they hold its input
    // until answered, and none of them outlives it or keeps the program running on its own.
    for (QDialog* dialog : {static_cast<QDialog*>(&import_dialog_), static_cast<QDialog*>(&new_cutter_dialog_),
                            static_cast<QDialog*>(&new_layer_dialog_)})
        dialog->setWindowModality(Qt::WindowModal);
    // The dialogs only announce what was made or ticked; the slots here take it into the project.
    // The import dialog sends one signal per ticked cutter, so importCutter runs several times for
    // one OK.
    connect(&new_layer_dialog_, &DialogDMNewLayer::newLayer, this, &DialogSelectLayerAndCutter::newLayer);
    connect(&new_cutter_dialog_, &DialogDMNewCutter::newCutter, this, &DialogSelectLayerAndCutter::newCutter);
    connect(&import_dialog_, &DialogImportFraeser::exportCutter, this, &DialogSelectLayerAndCutter::importCutter);
    ui->layer_grid->setSpacing(1);
}

DialogSelectLayerAndCutter::~DialogSelectLayerAndCutter() = default;

QGridLayout* DialogSelectLayerAndCutter::layerGrid() const
{
    return ui->layer_grid;
}

QGridLayout* DialogSelectLayerAndCutter::cutterGrid() const
{
    return ui->cutter_grid;
}

std::vector<DMLayerasButton*> DialogSelectLayerAndCutter::layerButtons() const
{
    return tilesOf<DMLayerasButton>(ui->layer_grid);
}

std::vector<DMFraeserAsButton*> DialogSelectLayerAndCutter::cutterButtons() const
{
    return tilesOf<DMFraeserAsButton>(ui->cutter_grid);
}

void DialogSelectLayerAndCutter::chooseLayer(DMLayerasButton* layer)
{
    current_layer_ = layer;
    for (DMLayerasButton* tile : layerButtons()) {
        if (tile == layer)
            continue;
        // Unselecting changes only the tile; the layer's visibility is a separate flag and has to
        // be cleared with it.
        tile->unselect();
        tile->layer.visible = false;
    }
    // Callers have ruled out null. The flags of all layers are set before the view is updated, so
    // it draws the new choice.
    layer->layer.visible = true;
    ModuleRegistry::instance()->updateView();
}

void DialogSelectLayerAndCutter::chooseCutter(DMFraeserAsButton* cutter)
{
    // Unlike a layer, a cutter has no visibility to switch, so the view needs no update.
    current_cutter_ = cutter;
    for (DMFraeserAsButton* tile : cutterButtons())
        if (tile != cutter)
            tile->unselect();
}

void DialogSelectLayerAndCutter::layerSelected(DMLayerasButton* layer)
{
    // A null tile leaves the earlier choice standing.
    if (layer)
        chooseLayer(layer);
}

void DialogSelectLayerAndCutter::cutterSelected(DMFraeserAsButton* cutter)
{
    if (cutter)
        chooseCutter(cutter);
}

void DialogSelectLayerAndCutter::externSelectLayerAndCutter(int layerNr, int cutterNr)
{
    qCDebug(lcSketchvaneCam) << "DialogSelectLayerAndCutter::externSelectLayerAndCutter" << "start";
    // The search runs on after a match, so the last one wins: with tiles numbered 1, 2, 2 and
    // layerNr 2 the third tile is chosen. Null afterwards means that no tile has the number.
    DMLayerasButton* layer = nullptr;
    for (DMLayerasButton* tile : layerButtons())
        if (tile->layer.getNr() == layerNr)
            layer = tile;
    DMFraeserAsButton* cutter = nullptr;
    for (DMFraeserAsButton* tile : cutterButtons())
        if (tile->cutter.nr == cutterNr)
            cutter = tile;
    if (layer)
        chooseLayer(layer);
    if (cutter)
        chooseCutter(cutter);
    qCDebug(lcSketchvaneCam) << "DialogSelectLayerAndCutter::externSelectLayerAndCutter" << "end";
}

void DialogSelectLayerAndCutter::on_button_newcutter_clicked()
{
    new_cutter_dialog_.show();
}

void DialogSelectLayerAndCutter::on_button_importcutter_clicked()
{
    import_dialog_.show();
}

void DialogSelectLayerAndCutter::on_button_newlayer_clicked()
{
    new_layer_dialog_.show();
}

void DialogSelectLayerAndCutter::on_buttonBox_accepted()
{
    // Both halves are needed; with one missing the dialog stays open behind the message.
    if (current_layer_ && current_cutter_) {
        close();
        return;
    }
    SketchvanePrompt::information(this, tr("Sketchvane"), tr("Wähle zuerste einen Fräser und einen Layer."));
}

void DialogSelectLayerAndCutter::on_buttonBox_rejected()
{
    close();
}

void DialogSelectLayerAndCutter::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Tiles placed while the dialog was hidden have not been fitted, so each showing does it.
    fitTiles();
}

void DialogSelectLayerAndCutter::fitTiles()
{
    // The larger shortfall of the two grids decides, since widening the dialog serves both.
    int missing = 0;
    for (const QScrollArea* area : {ui->scrollArea, ui->scrollArea_2}) {
        const QSize tiles = area->widget()->minimumSizeHint();
        // Tiles 620 wide in a viewport of 560 need 60 more, or 75 if a vertical bar of 15 is still
        // to appear. A bar already visible has been taken off the viewport's width and must not be
        // counted twice.
        int needed = tiles.width() - area->viewport()->width();
        // Rows below are scrolled to; the bar for them takes its width from the row.
        if (tiles.height() > area->viewport()->height() && !area->verticalScrollBar()->isVisible())
            needed += area->verticalScrollBar()->sizeHint().width();
        missing = std::max(missing, needed);
    }
    if (missing <= 0)
        return;
    int wanted = width() + missing;
    if (const QScreen* shownOn = screen())
        wanted = std::min(wanted, shownOn->availableGeometry().width());
    // The dialog never shrinks here: 1000 wide with 300 missing on a screen of 1200 it grows to
    // 1200, but one already 1300 wide keeps its width.
    resize(std::max(width(), wanted), height());
}

void DialogSelectLayerAndCutter::placeLayer(DMLayerasButton* layer)
{
    appendToGrid(ui->layer_grid, layer, LayerColumns);
    if (isVisible())
        fitTiles();
    connect(layer, &DMLayerasButton::selected, this, &DialogSelectLayerAndCutter::layerSelected);
    // The announced pointer leads into the tile and is valid only as long as the tile lives, at
    // the latest until clear.
    emit addLayer(&layer->layer);
}

void DialogSelectLayerAndCutter::placeCutter(DMFraeserAsButton* cutter)
{
    appendToGrid(ui->cutter_grid, cutter, CutterColumns);
    if (isVisible())
        fitTiles();
    connect(cutter, &DMFraeserAsButton::selected, this, &DialogSelectLayerAndCutter::cutterSelected);
}

void DialogSelectLayerAndCutter::newLayer(DMLayerasButton* layer)
{
    if (layer)
        placeLayer(layer);
}

void DialogSelectLayerAndCutter::newCutter(DMFraeserAsButton* cutter)
{
    if (!cutter)
        return;
    // Comes before the duplicate test because that test compares library ids. An error is logged
    // and does not by itself keep the cutter out of the project.
    const QSqlError error = SketchvaneDBFraeser::add(cutter->cutter);
    qCDebug(lcSketchvaneCam) << "DialogSelectLayerAndCutter::newCutter" << error.text();
    // A cutter the library could not number is never a duplicate of another.
    bool duplicate = false;
    if (cutter->cutter.id >= 0) {
        for (DMFraeserAsButton* tile : cutterButtons()) {
            if (tile->cutter.id != cutter->cutter.id)
                continue;
            qCDebug(lcSketchvaneCam) << "DialogSelectLayerAndCutter::newCutter" << "already insertet: "
                                     << tile->cutter.id << cutter->cutter.id;
            duplicate = true;
        }
    }
    if (duplicate) {
        qCDebug(lcSketchvaneCam) << "DialogSelectLayerAndCutter::newCutter" << "already insertet";
        // The tile belongs to this slot once it is handed in, so the sender must not use it
        // afterwards.
        delete cutter;
        return;
    }
    // Numbered before the library browser gets its copy, which is why a browser row can carry a
    // project number.
    cutter->cutter.assignNr();
    placeCutter(cutter);
    // For a cutter that came from the browser this changes nothing, as its branch already shows
    // the id.
    import_dialog_.addCutter(cutter->cutter);
}

void DialogSelectLayerAndCutter::importCutter(DMFraeser cutter)
{
    qCDebug(lcSketchvaneCam) << "DialogSelectLayerAndCutter::importCutter";
    // A browser row can carry the number the cutter had in an earlier project.
    cutter.nr = -1;
    auto* tile = new DMFraeserAsButton();
    tile->setCutter(cutter);
    // Ticks survive an OK, so the same cutter can be sent again; the duplicate test in newCutter
    // then drops the new tile.
    newCutter(tile);
}

void DialogSelectLayerAndCutter::loadCutter(DMFraeser cutter)
{
    auto* tile = new DMFraeserAsButton();
    tile->setCutter(cutter);
    // The number read from the project is kept, so that it still matches whatever refers to the
    // cutter by number.
    placeCutter(tile);
}

void DialogSelectLayerAndCutter::writeElement(ElementOut& parent)
{
    ElementOut element(parent, "Fraeser_Layer");
    qCDebug(lcSketchvaneCam) << "DialogSelectLayerAndCutter::getXML" << ui->cutter_grid->count();
    for (DMFraeserAsButton* tile : cutterButtons()) {
        tile->cutter.writeElement(element);
        qCDebug(lcSketchvaneCam) << "DialogSelectLayerAndCutter::getXML" << DMFraeser::typeName(tile->cutter.type);
    }
    for (DMLayerasButton* tile : layerButtons())
        tile->writeElement(element);
}

bool DialogSelectLayerAndCutter::loadFromXML(QDomNode& node)
{
    const QDomElement element = node.toElement();
    for (QDomElement child = element.firstChildElement(QStringLiteral("Fraeser")); !child.isNull();
         child = child.nextSiblingElement()) {
        DMFraeser cutter;
        // An element that cannot be read as a cutter is passed over and the rest are still loaded.
        if (!cutter.loadFromXML(child))
            continue;
        loadCutter(cutter);
        qCDebug(lcSketchvaneCam) << "DialogSelectLayerAndCutter::loadFromXML";
    }
    for (QDomElement child = element.firstChildElement(QStringLiteral("DMLayerasButton")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("DMLayerasButton"))) {
        auto* layer = new DMLayerasButton();
        // Read before it is placed, because placeLayer announces the layer and receivers should
        // find it filled.
        layer->loadFromXML(child);
        placeLayer(layer);
    }
    // Skipped cutters or an element without tiles do not count as failure.
    return true;
}

void DialogSelectLayerAndCutter::clear()
{
    // Reset first, as both point at tiles about to be destroyed. The layers and cutter records die
    // with their tiles, so pointers into them held elsewhere must not be used after this.
    current_layer_ = nullptr;
    current_cutter_ = nullptr;
    emptyGrid(ui->layer_grid);
    emptyGrid(ui->cutter_grid);
}
