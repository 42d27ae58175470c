#pragma once

#include <QByteArray>
#include <QString>

// One DXF conversion job, filled by the DXF import page from the chosen file, material and
// cutter, read by DXFSlicer and handed on with the result to the 3D page. At most one of
// `infill` and `engrave` is chosen by the page; neither means cutting along the contours.
struct DXFSlicerSettings
{
    float diameter = 0;      // cutter diameter, mm
    float depthPerPass = 0;  // cutter's depth per pass, mm
    float speed = 0;         // spindle speed, rev/min
    float feedrate = 0;      // mm/min
    QString fileText;        // the DXF file's text as read
    float thickness = 0;     // material thickness, mm
    bool infill = false;     // pocket milling
    bool engrave = false;    // engraving
    QString fileName;        // the file's name without folders
    QByteArray fileBytes;    // the DXF file's bytes as read
    QString materialName;    // the material chosen on the page; not read by the converter
};
