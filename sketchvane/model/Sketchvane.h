#pragma once

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/StateMaschine.h"

#include <QWidget>

class QLabel;
class RenderEngine2D;

// The main window's central widget and the owner of the drawing program's long-lived parts: the
// host of the UI state machine, the CAD and CAM containers and, in its form, the 2D view
// "render_engine" under an info line. It builds and registers them in a fixed order: state
// machine host and containers, form, the view's input to the state machine, itself, the UI
// states, then the CAD and the CAM container.
class Sketchvane : public QWidget
{
    Q_OBJECT
public:
    explicit Sketchvane(QWidget* parent = nullptr);
    ~Sketchvane() override;

    RenderEngine2D* getRenderEngine() const { return renderEngine; }
    // The receiver of every user event.
    StateMaschine* getStateMaschine() { return &stateMaschine; }
    // Shows the text, rich text included, in the info line.
    void setInfoText(const QString& text);

private:
    StateMaschine stateMaschine;
    CADMode cadMode;
    CAMMode camMode;
    QLabel* infoLine;
    RenderEngine2D* renderEngine;
};
