/*
 * Both ways of writing wrap their target in an ElementOut and meet in writeElement, so overriding
 * that alone serves document and stream.
 */
#include "sketchvane/base/SaveableObject.h"

#include "sketchvane/base/ElementOut.h"

void SaveableObject::getXML(QDomNode& parent, QDomDocument& document)
{
    ElementOut place(parent, document);
    writeElement(place);
}

void SaveableObject::writeXml(XmlTextWriter& writer)
{
    ElementOut place(writer);
    writeElement(place);
}

void SaveableObject::writeElement(ElementOut&)
{
}

bool SaveableObject::loadFromXML(QDomNode&)
{
    return false;
}
