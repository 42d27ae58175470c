#pragma once

#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/base/XmlAttributes.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/cam/DialogDeleteGcode.h"
#include "sketchvane/cam/DialogExportGcode.h"
#include "sketchvane/cam/DialogSelectLayerAndCutter.h"
#include "sketchvane/model/StrukturGraph.h"

#include <QDomDocument>
#include <QObject>
#include <array>
#include <map>
#include <memory>
#include <vector>

class BasicGcode;
class CAMLayer;
class DMLayerasButton;
class Extent;
class GcodeCut;
class ElementIn;
class Selector;
class XmlReader;

// The CAM side of a project: the layer-and-cutter dialog whose tiles own the layers and cutters,
// the registry of layers, which files every finished operation with its layer, the tab graphs of
// the cut operations with a selector over them, the export and delete dialogs, and the "CAM"
// element of the project file.
class CAMMode : public QObject, public SaveableObject
{
    Q_OBJECT
public:
    // Works before the registry or the view exists.
    explicit CAMMode(QObject* parent = nullptr);
    ~CAMMode() override;

    // Registers the container, which attaches the CAM tool modes and path selectors waiting.
    void registerMode();
    // Makes the container's dialogs dialogs of the window: the window manager keeps them in front
    // of it, and they neither outlive it nor keep the program running once it is closed. The
    // export dialog holds the window's input until it is answered.
    void setDialogWindow(QWidget* window);

    // Stamps the operation with the dialog's current layer and cutter. Stamps nothing and
    // returns false while either is missing.
    bool initGcode(BasicGcode* gcode);
    // Files the operation with the registered layer of its number, lists it in the export and
    // delete dialogs and, for a cut, makes its tab paths. Takes ownership in every case:
    // an operation without layer or cutter, or whose layer is not registered, is deleted and
    // false returned.
    bool addGcode(BasicGcode* gcode);

    // The dialog's current layer and cutter, or none.
    CAMLayer* currentLayer() const;
    DMFraeser* currentCutter() const;

    // Makes a tab graph of every tab path of each cut whose tab paths may reach into the area,
    // for the holding-tab tool, which asks for those under its cursor: the graphs are drawn,
    // searched by the selector and listed in getTabGraphs until closeTabGraphs; graphs open stay
    // as they are, and the other cuts are drawn from their plain tab paths. Closing takes the
    // graphs' state back into the tab paths and deletes them.
    void openTabGraphs(const Extent& area);
    void closeTabGraphs();
    // Every filed cut, by layer number.
    std::vector<GcodeCut*> cuts() const;

    // The selector over the tab graphs, without a grid; shared with the tab tool's selector.
    std::shared_ptr<Selector> getSelector() const { return selector; }
    const StrukturGraphMap& getTabGraphs() const { return tabGraphs; }
    const std::map<uint32_t, GcodeCut*>& getCutsByGraph() const { return cutsByGraph; }
    const std::map<int, CAMLayer*>& getLayers() const { return layers; }
    DialogSelectLayerAndCutter& getSelectDialog() { return selectDialog; }
    DialogExportGcode& getExportDialog() { return exportDialog; }
    DialogDeleteGcode& getDeleteDialog() { return deleteDialog; }

    // Every layer visible.
    void showAllLayers();
    // Only the current layer visible, and the layer-and-cutter dialog shown.
    void showLayerSelection();
    // Of every layer only the operations of the type (0 cut, 1 pocket, 2 engrave) visible.
    void showOnlyType(int type);
    void showAllTypes();
    void showExportDialog();
    void showDeleteDialog();

    // "CAM" with the dialog's "Fraeser_Layer" and the three counters.
    void writeElement(ElementOut& parent) override;
    // Reads the cutters, layers and operations of the root's "CAM" child and continues the
    // counters past every number read; false, changing nothing, when there is none.
    bool loadFromXML(QDomNode& node) override;
    // The same from the "CAM" element the reader is in, read to its end.
    bool readXml(XmlReader& reader);
    // The operation, layer and cutter counters a "CAM" element holds: 0 where missing.
    struct SavedCounters
    {
        int gcode = 0;
        int layer = 0;
        int cutter = 0;
    };
    static SavedCounters savedCounters(const ElementIn& cam);
    // A "CAM" element read but not yet shown: its counters, cutters and layer tiles, and the
    // operations of each tile (cuts, engravings, pockets), started but not finished. Making the
    // tiles and operations moved the layer and operation counters: dropped without being
    // adopted, it puts them back.
    class Loaded
    {
    public:
        Loaded();
        ~Loaded();
        Loaded(const Loaded&) = delete;
        Loaded& operator=(const Loaded&) = delete;
        // Waits until the operations have read all their values.
        void settle();

    private:
        friend class CAMMode;
        using Operations = std::array<std::vector<std::unique_ptr<BasicGcode>>, 3>;
        SavedCounters counters;
        std::vector<DMFraeser> cutters;
        std::vector<std::unique_ptr<DMLayerasButton>> tiles;
        std::vector<Operations> operations;
        bool adopted = false;
        int gcodeCounter = 0;
        int layerCounter = 0;
    };
    // Reads the "CAM" element the reader is in, to its end, leaving the CAM side as it is: a
    // project is read whole before any of it is shown.
    static std::unique_ptr<Loaded> readElement(XmlReader& reader);
    // Shows what was read as readXml does.
    void adopt(Loaded& loaded);
    // Empties the CAM side for a new or loaded project: counters 0, no tile current. The
    // selector stays and searches the emptied map.
    void clear();

public Q_SLOTS:
    // Registers the layer under its number (the first one stays), draws it and gives it an
    // export row.
    void addLayer(CAMLayer* layer);
    // Unregisters the operation and deletes it with its tab graphs; nothing when its layer is
    // not registered.
    void removeGcode(BasicGcode* gcode);

private:
    // Reads every operation element of one name under a layer's element.
    template <typename Operation>
    void loadGcodes(const QDomElement& layer, const QString& name);
    // Reads the cutters, layers and operations of the "Fraeser_Layer" element the reader is in.
    static void readTiles(XmlReader& reader, Loaded& loaded);
    // Stamps an operation just read with the layer and cutter of its numbers and files it.
    void fileLoaded(BasicGcode* gcode, const QString& name);
    // Deletes an operation that is filed nowhere, with the tab graphs a cut made.
    static void discard(BasicGcode* gcode);
    // Keeps the tab paths' numbers apart from the drawing graphs' and from each other, and
    // continues the counters past the saved ones and every number in the project.
    void continueCounters(const SavedCounters& saved);
    // Opens the cut's tab graphs and takes them over; a graph held under the number of one of
    // them before goes, and its cut forgets it.
    void fileTabGraphs(GcodeCut* cut);
    // Closes the cut's tab graphs and deletes them.
    void dropTabGraphs(GcodeCut* cut);

    DialogSelectLayerAndCutter selectDialog;
    DialogExportGcode exportDialog;
    StrukturGraphMap tabGraphs;
    std::map<uint32_t, GcodeCut*> cutsByGraph;
    std::map<int, CAMLayer*> layers;
    std::shared_ptr<Selector> selector;
    DialogDeleteGcode deleteDialog;
};
