#pragma once

#include "vantrell/app/Mode_Base.h"

#include <QPointer>
#include <QWidget>

class Pcb_Settings;

// Placeholder of the PCB mode page: registers itself in the hub, takes the PCB settings page and
// has the slots for the remote service's layers. Its job is the mode page base's: Start marks it
// running until the page is reset.
class Mode_PCB : public QWidget, public Mode_Base
{
    Q_OBJECT
public:
    explicit Mode_PCB(QWidget* parent = nullptr);

    void setPcbSettings(Pcb_Settings* settings);
    Pcb_Settings* getPcbSettings() const;
    // The work page's form, for the Start/Pause button.
    void setInterface(Ui::Interface* form);
    void playPause();
    // Back to idle, shown on the Start/Pause button.
    void reset();

private Q_SLOTS:
    void tcpLayout(QString layout);
    void tcpBotLayout(QString layout);
    void tcpDrill(QString layout);
    void tcpOutline(QString layout);

private:
    QPointer<Pcb_Settings> pcbSettings;
};
