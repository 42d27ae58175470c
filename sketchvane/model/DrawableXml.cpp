/*
 * Saves and loads the colour, level and visibility of a drawable, with the overloads on
 * RenderObject passing their work to those on plain values, so that attribute names and defaults
 * stand in one place.
 */
#include "sketchvane/model/DrawableXml.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/RenderObject.h"

#include <QDomElement>

void writeDrawableAttributes(ElementOut& element, const RenderObject& drawable)
{
    writeDrawableAttributes(element, drawable.pen.color(), drawable.zLevel, drawable.visible);
}

void readDrawableAttributes(const ElementIn& element, RenderObject& drawable)
{
    // The level and the flag are filled in place by reference; the colour needs a local because
    // the pen takes it through setColor().
    QColor colour;
    readDrawableAttributes(element, colour, drawable.zLevel, drawable.visible);
    drawable.pen.setColor(colour); // a pen's colour is a solid brush of it
}

void writeDrawableAttributes(ElementOut& element, const QColor& colour, int zLevel, bool visible)
{
    element.colour("color", colour);
    element.attribute("z_lvl", zLevel);
    element.attribute("visible", visible ? 1 : 0);
}

void readDrawableAttributes(const ElementIn& element, QColor& colour, int& zLevel, bool& visible)
{
    colour = element.colour("color", "#000000");
    zLevel = element.integer("z_lvl", 5);
    visible = element.flag("visible", true);
}
