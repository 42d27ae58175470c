#include "sketchvane/model/DrawableXml.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/RenderObject.h"

#include <QDomElement>

void writeDrawableAttributes(ElementOut& element, const RenderObject& drawable)
{
    element.colour("color", drawable.pen.color());
    element.attribute("z_lvl", drawable.zLevel);
    element.attribute("visible", drawable.visible ? 1 : 0);
}

void readDrawableAttributes(const ElementIn& element, RenderObject& drawable)
{
    drawable.pen.setColor(element.colour("color", "#000000")); // a pen's colour is a solid brush of it
    drawable.zLevel = element.integer("z_lvl", 5);
    drawable.visible = element.integer("visible", 1) != 0;
}
