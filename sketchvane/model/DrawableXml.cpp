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
    QColor color;
    color.setNamedColor(element.text("color", QStringLiteral("#000000")));
    drawable.pen.setColor(color); // a pen's colour is a solid brush of it
    drawable.zLevel = element.text("z_lvl", QStringLiteral("5")).toInt();
    drawable.visible = element.text("visible", QStringLiteral("1")).toInt() != 0;
}
