#include "sketchvane/model/DrawableXml.h"

#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/RenderObject.h"

#include <QDomElement>

void writeDrawableAttributes(ElementOut& element, const RenderObject& drawable)
{
    element.attribute(QStringLiteral("color"), drawable.pen.color().name());
    element.attribute(QStringLiteral("z_lvl"), drawable.zLevel);
    element.attribute(QStringLiteral("visible"), drawable.visible ? 1 : 0);
}

void readDrawableAttributes(const QDomElement& element, RenderObject& drawable)
{
    QColor color;
    color.setNamedColor(element.attribute(QStringLiteral("color"), QStringLiteral("#000000")));
    drawable.pen.setColor(color); // a pen's colour is a solid brush of it
    drawable.zLevel = element.attribute(QStringLiteral("z_lvl"), QStringLiteral("5")).toInt();
    drawable.visible = element.attribute(QStringLiteral("visible"), QStringLiteral("1")).toInt() != 0;
}
