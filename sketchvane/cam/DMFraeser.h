#pragma once

#include "sketchvane/base/SaveableObject.h"

#include <QMetaType>
#include <QString>

class ElementIn;

// One cutter: the kind of tool, its dimensions and the cutting data to use with it. A plain
// value, copied into the cutter tiles of the project, the rows of the cutter library and signal
// arguments. Operations point to the copy inside the tile that was chosen when they were made.
class DMFraeser final : public SaveableObject
{
public:
    // The kinds of tool; the names are what tiles show and project files store.
    enum Type { EndMill = 0, VBit = 1, Drill = 2, Other = 3 };

    // Not in the library, not numbered, every number 0, an end mill without material.
    DMFraeser() = default;
    // A cutter of the library; not numbered in the project yet.
    DMFraeser(int id, int type, double angle, double diameter, double cut_width, double speed,
              double feedrate, double depth, const QString& material, int tool_nr);

    // Appends the element "Fraeser" with every field; the type as its name.
    void writeElement(ElementOut& parent) override;
    // Fills the record from a "Fraeser" element: false, changing nothing, for a null node or
    // another element. Missing attributes read as "0", numbers that are none (or not finite)
    // as 0; the library id becomes -1; a type text naming no kind keeps the type.
    bool loadFromXML(QDomNode& node) override;
    // The same from the attributes of a "Fraeser" element.
    void readAttributes(const ElementIn& element);

    // Numbers a cutter that enters the project: one without a number takes the counter's value,
    // which then grows by one. A numbered cutter stays as it is.
    void assignNr();

    // The project's cutter counter: the number the next new project cutter gets.
    static int getMaxCutterNr();
    static void setMaxCutterNr(int value);
    // "Fräser", "Gravierstichel", "Bohrer" or "Sonstiges"; empty for any other code.
    static QString typeName(int type);

    // The row in the cutter library; -1 while the cutter is not in it.
    int id = -1;
    // The number within the project, which operations name their cutter by; -1 = none yet.
    int nr = -1;
    // The tool number that the tool change calls.
    int tool_nr = 0;
    // Millimetres.
    double diameter = 0.0;
    // Tip angle in degrees, of V-bits and other pointed tools.
    double angle = 0.0;
    // Depth per pass in millimetres.
    double depth = 0.0;
    // Millimetres per minute.
    double feedrate = 0.0;
    // Spindle revolutions per minute.
    double speed = 0.0;
    // Step-over in percent of the diameter.
    double cut_width = 0.0;
    int type = EndMill;
    // Free text naming the material these cutting data are for.
    QString material;

private:
    static int cutterCounter;
};

// Travels by value through the signals of the library browser and the layer-and-cutter dialog.
Q_DECLARE_METATYPE(DMFraeser)
