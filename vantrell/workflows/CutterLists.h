#pragma once

#include <QString>

class QComboBox;

// The lists of materials and cutter diameters of the application database, as the 3D page and the
// image page of its wizard show them in their combo boxes.
namespace CutterLists {

// Makes the material names the box's list (a query model owned by the box; the box deletes the
// list it owned before) and its text field read-only. False, the box unchanged, when the database
// cannot be read.
bool fillMaterials(QComboBox* box);
// Replaces the box's items with the diameters of the material's cutters, six significant digits,
// in the database's order. The box stays as it was when the database cannot be read.
void fillDiameters(QComboBox* box, const QString& material);

// A material's cutter row.
struct CutterRow
{
    float diameter = 0;
    float speed = 0;
    float feedrate = 0;
    float depthPerPass = 0;
};
enum class Lookup { Found, NoRow, DatabaseError };
// The row of the material's cutter whose diameter the list shows as `diameter` (six significant
// digits, so that a stored float matches what the user reads); `row` is left unchanged unless
// found.
Lookup findCutter(const QString& material, const QString& diameter, CutterRow* row);

} // namespace CutterLists
