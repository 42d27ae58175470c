#pragma once

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/StateMaschine.h"
#include "sketchvane/model/Project.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QPushButton;
class RenderEngine2D;

// The main window's central widget and the owner of the drawing program's long-lived parts: the
// project (also the project wizard), the host of the UI state machine, the CAD and CAM
// containers and, in its form, the 2D view "render_engine" under a row of commands with the info
// line, above the CAD and CAM tool buttons. Its buttons do nothing themselves: they send user
// events to the state machine or open a dialog. It builds and registers everything in a fixed
// order and finally has the project load the last drawing.
class Sketchvane : public QWidget
{
    Q_OBJECT
public:
    explicit Sketchvane(QWidget* parent = nullptr);
    ~Sketchvane() override;

    RenderEngine2D* getRenderEngine() const { return renderEngine; }
    // The receiver of every user event.
    StateMaschine* getStateMaschine() { return &stateMaschine; }
    Project* getProject() { return &project; }
    // Shows the text, rich text included, in the info line.
    void setInfoText(const QString& text);
    // Uncheck the tool buttons of one group and give the view the keyboard focus.
    void uncheckCadButtons();
    void uncheckCamButtons();

private Q_SLOTS:
    void on_pushButton_clicked();
    void on_button_cad_pfad_clicked();
    void on_button_cad_kreis_clicked();
    void on_button_cad_text_clicked();
    void on_button_cad_delete_clicked();
    void on_button_cam_gravieren_clicked();
    void on_button_cam_cut_clicked();
    void on_button_cam_pocket_clicked();
    void on_button_cam_tab_clicked();
    void on_button_cam_export_clicked();
    void on_pushButton_4_clicked();
    void on_button_cam_delete_clicked();
    void on_pushButton_5_clicked();

private:
    void setupForm();
    // Sends the user events, in order, to the state machine host of the registered main widget.
    static void send(std::initializer_list<int> ids);
    // Unchecks the auto-exclusive buttons and focuses the view.
    void uncheck(std::initializer_list<QAbstractButton*> buttons);

    Project project;
    StateMaschine stateMaschine;
    CADMode cadMode;
    CAMMode camMode;
    QLabel* infoLine = nullptr;
    RenderEngine2D* renderEngine = nullptr;
    QPushButton* cadPath = nullptr;
    QPushButton* cadCircle = nullptr;
    QPushButton* cadText = nullptr;
    QPushButton* cadDelete = nullptr;
    QPushButton* camEngrave = nullptr;
    QPushButton* camCut = nullptr;
    QPushButton* camPocket = nullptr;
    QPushButton* camTab = nullptr;
};
