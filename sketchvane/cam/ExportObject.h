#pragma once

#include <QString>

// Everything that produces G-code text for the export: the CAM operations and the layers that
// group them. Objects are never deleted through this interface.
class ExportObject
{
public:
    ExportObject() = default;

    // The object's G-code text, every line ending in "\n". The default is empty.
    virtual QString exportToString();
    // The one rapid move to the object's first point, written right after a tool change. The
    // default is empty: the object has no start of its own.
    virtual QString startMove();

protected:
    ~ExportObject() = default;
    ExportObject(const ExportObject&) = default;
    ExportObject& operator=(const ExportObject&) = default;
};
