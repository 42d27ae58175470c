#pragma once

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/editor/CADMode.h"

#include <QWidget>

class QLabel;
class RenderEngine2D;

// The main window's central widget and the owner of the drawing program's long-lived parts: the
// CAD and CAM containers and, in its form, the 2D view "render_engine" under an info line. It
// builds and registers them in a fixed order: containers, form, itself, then the CAD and the
// CAM container.
class Sketchvane : public QWidget
{
    Q_OBJECT
public:
    explicit Sketchvane(QWidget* parent = nullptr);
    ~Sketchvane() override;

    RenderEngine2D* getRenderEngine() const { return renderEngine; }
    // Shows the text, rich text included, in the info line.
    void setInfoText(const QString& text);

private:
    CADMode cadMode;
    CAMMode camMode;
    QLabel* infoLine;
    RenderEngine2D* renderEngine;
};
