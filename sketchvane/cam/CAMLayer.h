#pragma once

#include "sketchvane/base/RenderObject.h"
#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/cam/ExportObject.h"

#include <QColor>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class ElementIn;

class BasicGcode;
class DMFraeser;

// One CAM layer: the operations machined between two heights and drawn in one colour. It owns
// its operations, keyed and walked by their numbers, draws the visible ones, writes its part of
// the G-code file with one tool change per cutter, and saves itself. Numbered from a counter
// from 1; owned by its tile in the layer-and-cutter dialog.
class CAMLayer : public RenderObject, public SaveableObject, public ExportObject
{
public:
    // The next number of the layer counter; no name, no operations, no colour yet.
    CAMLayer();
    ~CAMLayer() override;

    // Takes ownership and files the operation under its number; another operation filed there
    // before is destroyed.
    void addGcode(BasicGcode* gcode);
    // Destroys the operation filed under the number of the one given; nothing when none is.
    void removeGcode(BasicGcode* gcode);
    // The operations in ascending number; the layer keeps them.
    std::vector<BasicGcode*> getGcodes() const;

    // Hands the export's clearance base on to every operation.
    void setSafeHeight(double height);
    // The cutter left in the spindle by the layer exported before this one, or none.
    void setPreviousCutter(DMFraeser* cutter) { previous_cutter_ = cutter; }
    // The cutter left in the spindle after this layer's text; valid after exportToString.
    DMFraeser* lastCutter() const { return last_cutter_; }
    // Shows or hides the operations of one type code.
    void setTypeVisible(int type, bool visible);

    // Draws the visible operations in ascending number; nothing of its own.
    void render(QPainter* painter) override;
    // The view keeps a picture of each visible operation until it changes what it draws.
    bool hasDrawingStamp() const override { return true; }
    // Its visible operations in ascending number, each a part of its own: a change of one
    // operation (the delete dialog's pulse) draws only where that operation lies.
    void drawnParts(const QTransform& transform, std::vector<DrawnPart>& parts) override;
    // The layer's G-code: the operations grouped by cutter, in the order of each cutter's first
    // use, the cutter still in the spindle first and without a tool change, every other cutter
    // after its tool-change block.
    QString exportToString() override;
    // The same text handed to `write` in pieces, in order, none held after it was handed on: a
    // file is written as the layer goes, without the whole text in memory.
    using TextSink = std::function<void(const QString& piece)>;
    void exportTo(const TextSink& write);

    // "CAMLayer" with number, name, heights and colour, followed by its operations' elements as
    // siblings under the same parent.
    void writeElement(ElementOut& parent) override;
    // Reads a "CAMLayer" element (not its operations); the colour gets alpha 0.5. The layer
    // counter is not touched. False only for a null node.
    bool loadFromXML(QDomNode& node) override;
    // The same from the attributes of a "CAMLayer" element.
    void readAttributes(const ElementIn& element);

    int getNr() const { return nr; }
    void setNr(int number) { nr = number; }
    QString getName() const { return name; }
    void setName(const QString& text) { name = text; }
    double getStartHeight() const { return start_h_; }
    void setStartHeight(double height) { start_h_ = height; }
    double getEndHeight() const { return end_h_; }
    void setEndHeight(double height) { end_h_ = height; }
    QColor getColor() const { return color_; }
    void setColor(const QColor& colour) { color_ = colour; }

    // The layer counter: the number of the layer made last.
    static int getMaxLayerNr();
    static void setMaxLayerNr(int value);

private:
    // The text of one cutter's operations: the first start move, then every operation's text.
    static void writeBlock(const TextSink& write, const std::vector<BasicGcode*>& gcodes);

    int nr;
    QString name;
    // Millimetres: machining starts at start_h_ and goes down to end_h_.
    double start_h_ = 0.0;
    double end_h_ = 0.0;
    // The colour of the layer's operations, always with alpha 0.5.
    QColor color_;
    std::map<int, std::unique_ptr<BasicGcode>> gcodes_;
    double safe_height_ = 0.0;
    DMFraeser* previous_cutter_ = nullptr;
    DMFraeser* last_cutter_ = nullptr;

    static int layerCounter;
};
