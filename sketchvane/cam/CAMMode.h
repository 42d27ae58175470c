#pragma once

#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/model/StrukturGraph.h"

#include <QDomDocument>
#include <QObject>
#include <memory>

class Selector;

// The CAM side of a project: its layers, cutters and operations, and the tab graphs of the cut
// operations with a selector over them. The container does not build layers, cutters and
// operations from a project yet: it keeps the "CAM" element of a loaded project and writes it
// back unchanged, so that no project loses its CAM side meanwhile, and it saves and restores the
// numbering counters of operations, layers and cutters.
class CAMMode : public QObject, public SaveableObject
{
    Q_OBJECT
public:
    // Works before the registry or the view exists.
    CAMMode();
    ~CAMMode() override;

    // Registers the container, which attaches the CAM tool modes and path selectors waiting.
    void registerMode();
    // The selector over the tab graphs, without a grid.
    std::shared_ptr<Selector> getSelector() const { return selector; }

    // Appends "CAM" with "max_gcode_nr", "max_layer_nr" and "max_cutter_nr" and the loaded
    // element's children.
    void getXML(QDomNode& parent, QDomDocument& document) override;
    // Keeps the root's "CAM" child and its counters; false, changing nothing, when there is none.
    bool loadFromXML(QDomNode& node) override;
    // Empties the CAM side for a new or loaded project: counters 0, nothing kept.
    void clear();
    // Shows the G-code export dialog, once there is one.
    void showExportDialog();
    // Shows the dialog that deletes G-code operations, once there is one.
    void showDeleteDialog();

private:
    StrukturGraphMap tabGraphs;
    std::shared_ptr<Selector> selector;
    // Holds the loaded "CAM" element, or nothing.
    QDomDocument loaded;
};
