/*
 * Supplies the defaults for objects without G-code of their own: empty text.
 */
#include "sketchvane/cam/ExportObject.h"

QString ExportObject::exportToString()
{
    return QString();
}

QString ExportObject::startMove()
{
    return QString();
}
