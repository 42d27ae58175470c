#pragma once

#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CamTile.h"

#include <QColor>
#include <functional>
#include <memory>

class ElementIn;
class XmlReader;

namespace Ui {
class DMLayerasButton;
}

// The tile of one layer in the layer-and-cutter dialog: the layer's name, its depth and a swatch
// of its colour. The tile owns the layer, which the dialog and the CAM container hand out, and
// saves it with its operations.
class DMLayerasButton : public CamTile, public SaveableObject
{
    Q_OBJECT
public:
    // A tile for a new layer: the labels show the name (or the layer's number when the name is
    // empty) and the end height; the layer takes the label's text as its name, the heights and
    // the colour with alpha 0.5.
    DMLayerasButton(const QString& name, double start_h, double end_h, const QColor& colour,
                    QWidget* parent = nullptr);
    // An empty tile that loadFromXML fills: the form's texts and a fresh layer.
    explicit DMLayerasButton(QWidget* parent = nullptr);
    ~DMLayerasButton() override;

    // "DMLayerasButton" with the tile's name, depth, selection and colour, holding the layer's
    // "CAMLayer" element followed by its operations.
    void writeElement(ElementOut& parent) override;
    // Reads the tile and its layer (not the operations, which the CAM container files) and shows
    // them; the frame is the normal one even for a tile saved as selected. False only for a null
    // node.
    bool loadFromXML(QDomNode& node) override;
    // The same from the element the reader is in, read to its end; every child but the first
    // "CAMLayer" goes to `child`, which reads or skips it.
    void readXml(XmlReader& reader, const std::function<void(XmlReader&)>& child);

    // The layer of this tile.
    CAMLayer layer;

Q_SIGNALS:
    // The tile was pressed, also when it was selected already.
    void selected(DMLayerasButton* layer);

protected:
    void reportSelected() override;

private:
    // Fills the three labels from the name, the depth, the colour and the layer's number.
    void showLabels();
    void readAttributes(const ElementIn& element);

    // The depth the tile shows: the end height given at creation or read.
    double tiefe_ = 0.0;
    // The colour as the user chose it, opaque.
    QColor color_;
    std::unique_ptr<Ui::DMLayerasButton> ui;
    // The name as the user typed it; may be empty.
    QString name;
};
