#pragma once

#include "vantrell/jobs/ModelGcode.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

// What reading a G-code file gives (Mode_Gcode::readFile). The reading task fills it on a pool
// thread and hands it over whole; only the G-code page, back in the GUI thread, takes it apart.
struct GcodeFileContent
{
    // "" when the file was read; otherwise the text to show.
    QString error;
    // The program, one row per line as written; null when the file could not be read or was
    // refused. It lives in the GUI thread and is freed when the last holder lets go.
    QSharedPointer<ModelGcode> model;
    // The comment-free, non-empty lines, for the 3D preview.
    QStringList sendLines;
};
