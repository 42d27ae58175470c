#include "sketchvane/base/SaveableObject.h"

void SaveableObject::getXML(QDomNode&, QDomDocument&)
{
}

bool SaveableObject::loadFromXML(QDomNode&)
{
    return false;
}
