#pragma once

#include "vantrell/app/InfoDialog.h"

#include <QIcon>
#include <QPointer>
#include <QString>

class QWidget;

namespace GRBL {
class GrblSender;
}
namespace Ui {
class Interface;
}

// The second base (after QWidget) of the three mode pages of the work page: the G-code page, the
// PCB page and the 3D/DXF/image page. It holds what they share: the play/pause state of the
// page's job, the link facade, the work page's form (whose Start/Pause button and progress chip
// the pages write), the two pictures of the Start/Pause button and the progress-bar looks.
//
// A page is idle with paused true and running false. Starting a job sets running and clears
// paused; a pause sets paused while running stays; the end of the job and the page's reset return
// to idle.
class Mode_Base
{
public:
    Mode_Base();

    // Always true.
    virtual bool check();
    // Builds and starts the page's job; the base only logs.
    virtual bool get_gcode();
    // The link facade through which the page talks to the controller.
    virtual void setSender(GRBL::GrblSender* sender);

    // Shows the state of paused on the work page's Start/Pause button.
    void updateButton();
    // Sets the pause state from outside (the door); sends nothing. A page without a job stays
    // paused and shows Start whatever is asked.
    void setPlayPause(bool paused);

    bool isPaused() const { return paused; }
    bool isRunning() const { return running; }
    // The page, as the alerts it raises name it; the program's for a page that is none of the three.
    virtual InfoDialog::Page page() const;

protected:
    // The pages are destroyed as QWidgets, never through this base.
    ~Mode_Base();

    // Writes one real-time byte (a GRBL::Message::SpeedCommand) through the link facade; nothing
    // without one.
    void writeSpeed(int command);
    // The Start/Pause of the PCB and 3D pages: while a job runs, a feed hold or a resume; while
    // idle, the page's job (get_gcode) starts unless the door is open, which raises the alert.
    // Ends by showing the state on the button.
    void startOrPause();
    // The alert text of a start or resume refused because the door is open.
    static QString doorOpenText();
    // Raises the alert with the text, as this page's.
    void alert(const QString& text) const;
    // Shows the text (such as "42%") on the work page's progress chip; nothing without the form.
    void showProgress(const QString& text);
    // An information box over the page that does not block: the link and the jobs go on while it
    // is shown, also when it is opened from inside the link's reply handling.
    static void showNotice(QWidget* page, const QString& title, const QString& text);

    bool paused = true;
    bool running = false;
    QPointer<GRBL::GrblSender> sender;
    Ui::Interface* form = nullptr;
    QIcon playIcon;
    QIcon pauseIcon;
    // Progress-bar looks of the PCB page: initial, being calculated, and the two outcomes.
    const QString chunkRed = QStringLiteral("QProgressBar::chunk {background-color: red;}");
    const QString chunkGreen = QStringLiteral("QProgressBar::chunk {background-color: rgb(78, 244, 66);}");
    const QString chunkYellow = QStringLiteral("QProgressBar::chunk {background-color: yellow;}");
    const QString chunkDark = QStringLiteral("QProgressBar::chunk {background-color: rgba(17, 17, 17, 0.85);}");

private:
    // Start (play picture, "Start") or Pause (pause picture, "Pause") on the button.
    void showButton(bool start);
};
