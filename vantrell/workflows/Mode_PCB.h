#pragma once

#include <QPointer>
#include <QWidget>

class Pcb_Settings;

// Placeholder of the PCB mode page: registers itself in the hub, takes the PCB settings page and
// has the slots for the remote service's layers.
class Mode_PCB : public QWidget
{
    Q_OBJECT
public:
    explicit Mode_PCB(QWidget* parent = nullptr);

    void setPcbSettings(Pcb_Settings* settings);
    Pcb_Settings* getPcbSettings() const;

private Q_SLOTS:
    void tcpLayout(QString layout);
    void tcpBotLayout(QString layout);
    void tcpDrill(QString layout);
    void tcpOutline(QString layout);

private:
    QPointer<Pcb_Settings> pcbSettings;
};
