/*
 * Two sources feed the candidates: a port scan made on demand, and the network crawler, whose
 * entries arrive one by one at any time. selectMachine() either goes straight to choose() or fills
 * the dialog with buttons, and a click then reaches choose() through buttonMachineClicked(). Only
 * choose() stores the machine and announces it. A new network entry refreshes the lists and the
 * buttons but chooses nothing, even when it is the only candidate.
 */
#include "vantrell/grbl/MachineSelector.h"

#include "ui_MachineSelector.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/MachineButton.h"

#include <QDir>
#include <QSerialPortInfo>

namespace {

// The adapters of the supported boards as a Windows system describes them …
const char* const kAcceptedDescriptions[] = {
    "USB-SERIAL CH340", "Arduino Uno", "Serielles USB-Gerät", "USB Serial Port", "USB Serial Device",
};

// … and as USB ids, which is what Linux reports of them. Product 0 stands for any product.
struct UsbId
{
    quint16 vendor;
    quint16 product;
};
const UsbId kAcceptedIds[] = {
    {0x1a86, 0x7523}, // CH340
    {0x0403, 0x6001}, // FTDI FT232R
    {0x0403, 0x6015}, // FTDI FT231X
    {0x10c4, 0xea60}, // CP210x
    {0x2341, 0},      // Arduino
};

} // namespace

MachineSelector::MachineSelector(QWidget* parent) : QDialog(parent), ui(new Ui::MachineSelector)
{
    ui->setupUi(this);
    connect(&crawler, &MDNSCrawler::sNewMDNSEntry, this, &MachineSelector::newEthernetMachine);
    // setupUi() connects on_checkBox_ethernet_stateChanged() by name, so ticking the box here runs
    // that slot and starts the crawler. The crawler's signal therefore has to be connected before
    // this point.
    if (VantrellSettings::mdnsEnable())
        ui->checkBox_ethernet->setChecked(true);
    else
        ui->scrollArea->hide();
}

MachineSelector::~MachineSelector()
{
    delete ui;
}

bool MachineSelector::isAcceptedPort(const QString& description, bool hasIds, quint16 vendor, quint16 product)
{
    for (const char* accepted : kAcceptedDescriptions) {
        if (description == QString::fromUtf8(accepted))
            return true;
    }
    if (!hasIds)
        return false;
    for (const UsbId& id : kAcceptedIds) {
        // Product 0x0043 of vendor 0x2341 passes through the row with product 0, while 0x6010 of
        // vendor 0x0403 matches neither of that vendor's rows.
        if (id.vendor == vendor && (id.product == 0 || id.product == product))
            return true;
    }
    return false;
}

QList<GrblMaschine> MachineSelector::scanUsbPorts()
{
    QList<GrblMaschine> accepted;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : ports) {
        const bool hasIds = port.hasVendorIdentifier() && port.hasProductIdentifier();
        if (isAcceptedPort(port.description(), hasIds, port.vendorIdentifier(), port.productIdentifier()))
            accepted.append(GrblMaschine(port));
    }
    // An unset variable reads as an empty string, which splits into no paths. The paths listed
    // here skip the isAcceptedPort() test.
    const QString extra = qEnvironmentVariable("VANTRELL_EXTRA_PORTS");
    for (const QString& path : extra.split(QDir::listSeparator(), Qt::SkipEmptyParts))
        accepted.append(GrblMaschine(path));
    return accepted;
}

void MachineSelector::selectMachine()
{
    if (machine && machine->isValid()) {
        Q_EMIT unchanged();
        return;
    }
    usbMachines = scanUsbPorts();
    // One USB port and no network entry make 1 and are taken at once; one of each makes 2 and
    // opens the dialog, as does 0.
    if (usbMachines.size() + ethernetMachines.size() != 1) {
        rebuildButtons();
        show();
        return;
    }
    hide();
    // The sum is 1 here, so an empty USB list means that the network list holds the one entry.
    choose(usbMachines.isEmpty() ? GrblMaschine(ethernetMachines.first()) : usbMachines.first());
}

void MachineSelector::rebuildButtons()
{
    // Deleting a button also takes it out of its layout. The lists must be emptied as well, or the
    // next rebuild would delete the same pointers again.
    qDeleteAll(ethernetButtons);
    qDeleteAll(usbButtons);
    ethernetButtons.clear();
    usbButtons.clear();
    for (const GrblMaschine& usb : qAsConst(usbMachines))
        addButton(usb, usbButtons, ui->horizontalLayout_3);
    for (const MDNSEntry& entry : qAsConst(ethernetMachines))
        addButton(GrblMaschine(entry), ethernetButtons, ui->horizontalLayout);
    // Every port the system lists gets a button too, so a board on an adapter that is not
    // recognised can still be chosen by hand.
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : ports)
        addButton(GrblMaschine(port), usbButtons, ui->horizontalLayout_3);
}

void MachineSelector::addButton(const GrblMaschine& record, QList<MachineButton*>& buttons, QBoxLayout* layout)
{
    auto* button = new MachineButton(record, this);
    buttons.append(button);
    connect(button, &MachineButton::selected, this, &MachineSelector::buttonMachineClicked);
    layout->addWidget(button, 0, Qt::AlignLeft);
}

void MachineSelector::buttonMachineClicked(GrblMaschine chosen)
{
    // The dialog is closed first, so it is already hidden when the receivers of selectedMachine()
    // run.
    close();
    choose(chosen);
}

void MachineSelector::choose(const GrblMaschine& chosen)
{
    // Each choice gets a new shared object, so a holder of the earlier pointer keeps the earlier
    // record unchanged.
    machine = QSharedPointer<GrblMaschine>::create(chosen);
    Q_EMIT selectedMachine(machine);
}

void MachineSelector::newEthernetMachine(MDNSEntry entry)
{
    ethernetMachines.append(entry);
    usbMachines = scanUsbPorts();
    rebuildButtons();
}

void MachineSelector::on_checkBox_ethernet_stateChanged(int state)
{
    const bool enabled = state != Qt::Unchecked;
    ui->scrollArea->setVisible(enabled);
    if (enabled)
        crawler.start();
    VantrellSettings::setMdnsEnable(enabled);
}
