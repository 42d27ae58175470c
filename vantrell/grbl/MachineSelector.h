#pragma once

#include "vantrell/grbl/GrblMaschine.h"
#include "vantrell/grbl/MDNSCrawler.h"

#include <QDialog>
#include <QList>
#include <QSharedPointer>

class MachineButton;
class QBoxLayout;

namespace Ui {
class MachineSelector;
}

// Chooses the machine to unlock: the accepted USB serial ports and the network machines found
// by discovery, as large buttons. With exactly one candidate it is taken without asking;
// otherwise the dialog opens (not modal) and the choice comes from a click.
//
// Accepted ports are the serial adapters of the kit boards: by the port description the system
// gives them, or by their USB vendor and product ids. Device paths listed in the environment
// variable VANTRELL_EXTRA_PORTS (separated like PATH) are accepted as well: serial devices that
// port enumeration does not list, such as the pseudo-terminal of a simulated controller.
class MachineSelector : public QDialog
{
    Q_OBJECT
public:
    explicit MachineSelector(QWidget* parent = nullptr);
    ~MachineSelector() override;

    // Emits unchanged() while the earlier choice is still valid; otherwise rescans and either
    // emits selectedMachine() with the only candidate or shows the dialog.
    void selectMachine();
    // The chosen machine, null before any choice.
    QSharedPointer<GrblMaschine> getMachine() const { return machine; }
    MDNSCrawler* getCrawler() { return &crawler; }

    // The accepted USB machines, in the system's order, then the extra device paths.
    static QList<GrblMaschine> scanUsbPorts();
    static bool isAcceptedPort(const QString& description, bool hasIds, quint16 vendor, quint16 product);
    void rebuildButtons();

Q_SIGNALS:
    void selectedMachine(QSharedPointer<GrblMaschine>& machine);
    void unchanged();

private Q_SLOTS:
    void newEthernetMachine(MDNSEntry entry);
    void buttonMachineClicked(GrblMaschine machine);
    void on_checkBox_ethernet_stateChanged(int state);

private:
    void choose(const GrblMaschine& chosen);
    void addButton(const GrblMaschine& record, QList<MachineButton*>& buttons, QBoxLayout* layout);

    Ui::MachineSelector* ui;
    MDNSCrawler crawler;
    QList<GrblMaschine> usbMachines;
    QList<MDNSEntry> ethernetMachines; // in order of arrival, never deduplicated
    QList<MachineButton*> ethernetButtons;
    QList<MachineButton*> usbButtons;
    QSharedPointer<GrblMaschine> machine;
};
