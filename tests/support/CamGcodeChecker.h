#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Checks G-code that Sketchvane's CAM side writes for what would harm a machine or stop a job:
// every line must be one that Vantrell's own G-code parser accepts and that is at most 70
// characters long without its ";" comment; every feed a positive whole number, and one set
// before the first feed move (G1, G2, G3 with an axis word: GRBL answers error:22); every tool
// change the seven lines of a layer's tool-change block; every cutting height (G1 Z) within the
// layer's range or at a tab top; every rapid move down (G0 Z) above the material that the next
// pass has not cut yet (at least one depth per pass above that pass, or at the layer's start
// height); every rapid move in X or Y only at the clearance height or at the machine's top.
// A file also starts with "M5", "G21", "G90" and ends with "M5".
namespace CamGcodeCheck {

// What the text is checked against.
struct Heights
{
    // The layer's start and end height.
    double start = 0.0;
    double end = 0.0;
    // The depth per pass, whatever its sign.
    double depth = 1.0;
    // The export's safe height: the clearance lift goes to safe + 3.
    double safe = 0.0;
    // Heights a cut may rise to over a holding tab: end + tab height.
    std::vector<double> tabTops;
};

// The problems of the text of an operation or a layer, one line each ("line 12 'G0 Z-4': ..."),
// in line order; empty when it passes.
QStringList checkText(const QString& text, const Heights& heights);
// The same for a whole file, with its first and last lines.
QStringList checkFile(const QString& text, const Heights& heights);

} // namespace CamGcodeCheck
