#pragma once

#include "vantrell/XToGcode/ImageKernelGenerator.h"

#include <QPoint>
#include <QVector2D>
#include <QtGlobal>

#include <vector>

// One image relief job, filled by the image page and read by ImageToGcode while the job runs.
// `pixels` holds `sizePx` x columns of `sizePx` y grey values each; `sizeMM` is the size of the
// relief on the machine.
struct ImageStats
{
    ImageKernelGenerator kernel;  // the cutter's footprint on the pixel grid
    float diameter = 0;           // cutter diameter, mm
    float depthPerPass = 0;       // cutter's depth per pass, mm; not read by the converter
    float speed = 0;              // spindle speed, rev/min
    float feedrate = 0;           // mm/min
    // The picture, [column x][row y], row 0 at the top; 0 black, 255 white.
    std::vector<std::vector<quint8>> pixels;
    QVector2D sizeMM;             // width (x) and height (y) of the relief, mm
    QPoint sizePx;                // columns (x) and rows (y) of `pixels`
    float reliefDepth = 0;        // depth of the deepest grey value, mm; its absolute value counts
    bool linesY = false;          // passes along Y, one per X position
    bool linesX = false;          // passes along X, one per Y position
    float lineStep = 0;           // distance between passes, mm
    bool invert = false;          // black is cut deepest; when false white is
};
