/*
 * Queries a FluidNC controller for its configuration and Wi-Fi settings and shows them as two
 * trees of editable rows. The detection signals only set flags; machineReady() then sends the
 * queries, and each answer is picked up by a reader slot from the message kept for it in a member.
 * The configuration dump becomes a tree whose row widgets are made only as levels come into view,
 * with `rowsByPath` leading from a path to its item, row and dumped value. The Wi-Fi replies fill
 * a network box and plain setting rows. `currentSsid` tells a user's choice in that box from a
 * selection made by the code.
 */
#include "vantrell/settings/FormFluidNCSettings.h"

#include "ui_FormFluidNCSettings.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/settings/FormFluidNCSettingRow.h"
#include "vantrell/settings/MachineCommand.h"
#include "vantrell/settings/SettingsLog.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

namespace {

// File names "$CD=" may carry: nothing that could end the line or start another command.
bool isConfigFileName(const QString& name)
{
    // An empty name does not match, so clearing the name also switches Save off.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._/-]{1,64}$"));
    return pattern.match(name).hasMatch();
}

// A reply line "$key=value" as key and value; false for a line that is not one.
bool splitSettingLine(const QString& simplified, QString& key, QString& value)
{
    if (simplified.isEmpty())
        return false;
    // The first character is dropped as the "$", and exactly one "=" must remain: "$Sta/SSID=home"
    // gives "Sta/SSID" and "home", while "ok" gives a single part and is skipped.
    const QStringList parts = simplified.mid(1).split(QLatin1Char('='));
    if (parts.size() != 2)
        return false;
    key = parts.at(0);
    value = parts.at(1);
    return true;
}

// One open level of the configuration dump while it is read.
struct DumpLevel
{
    QTreeWidgetItem* item;
    int indentation; // leading blanks of its line
    QString text;    // its line, simplified
};

int leadingSpaces(const QString& line)
{
    int n = 0;
    while (n < line.size() && line.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

} // namespace

FormFluidNCSettings::FormFluidNCSettings(QWidget* parent) : QWidget(parent), ui(new Ui::FormFluidNCSettings)
{
    ui->setupUi(this);
    applyTexts();
    ui->treeWidget_Connection->hide();
    ui->pushButton_save->setEnabled(false);
    connect(ui->treeWidget_Settings, &QTreeWidget::itemExpanded, this, &FormFluidNCSettings::showChildren);
    // There may be no sender yet; setSerial_port() then does nothing and has to be called again
    // with one.
    setSerial_port(Maschine::instance()->getSender());
}

FormFluidNCSettings::~FormFluidNCSettings()
{
    delete ui;
}

// May be called repeatedly with the same sender: the unique connections keep a slot from running
// twice for one signal.
void FormFluidNCSettings::setSerial_port(GRBL::GrblSender* sender)
{
    if (!sender)
        return;
    GRBL::Status* status = sender->getStatus();
    connect(status, &GRBL::Status::emitFluidNC, this, &FormFluidNCSettings::fluidNcDetected, Qt::UniqueConnection);
    connect(status, &GRBL::Status::emitWifi, this, &FormFluidNCSettings::wifiDetected, Qt::UniqueConnection);
    connect(status, &GRBL::Status::emitRdyToSend, this, &FormFluidNCSettings::machineReady, Qt::UniqueConnection);
}

void FormFluidNCSettings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        applyTexts();
    }
    QWidget::changeEvent(event);
}

void FormFluidNCSettings::applyTexts()
{
    ui->treeWidget_Settings->setHeaderLabel(tr("Settings"));
    ui->treeWidget_Connection->setHeaderLabel(tr("Wifi"));
    if (ssidLabel)
        ssidLabel->setText(tr("Router SSID:"));
}

// Only notes the detection and prepares for the dump. The script variable must exist before the
// dump is read, because updateMaxTravel() assigns to its x, y and z.
void FormFluidNCSettings::fluidNcDetected()
{
    qCDebug(lcSettings) << "FormFluidNCSettings::fluidNcDetected";
    setConfigFileName(QString());
    fluidNC = true;
    Maschine::instance()->interpreter.runScript(QStringLiteral(" var maschine = {x:0,y:0,z:0};"));
}

void FormFluidNCSettings::wifiDetected()
{
    qCDebug(lcSettings) << "FormFluidNCSettings::wifiDetected";
    wifi = true;
}

// The flags are used up by one round of queries. A further ready signal without a new detection
// asks nothing again, and as `wifi` is then false it hides the Wi-Fi tree.
void FormFluidNCSettings::machineReady()
{
    sendQueries();
    fluidNC = false;
    wifi = false;
}

// Both trees are emptied before their queries go out, since the readers only add to them. The
// network list is asked for before the station settings, so that the box is there when the current
// network is to be selected in it.
void FormFluidNCSettings::sendQueries()
{
    if (fluidNC) {
        clearSettingsTree();
        dumpMessage = send(QStringLiteral("$CD"), &FormFluidNCSettings::setDump);
        fileNameMessage = send(QStringLiteral("$Config/Filename"), &FormFluidNCSettings::getConfigFileName);
    }
    if (!wifi) {
        ui->treeWidget_Connection->hide();
        return;
    }
    clearWifiTree();
    accessPointMessage = send(QStringLiteral("$Wifi/ListAPs"), &FormFluidNCSettings::setWifiAccesspoints);
    stationMessage = send(QStringLiteral("$STA"), &FormFluidNCSettings::setWifiSettings);
    wifiModeMessage = send(QStringLiteral("$WiFi/Mode"), &FormFluidNCSettings::getWifiMode);
    hostnameMessage = send(QStringLiteral("$Hostname"), &FormFluidNCSettings::getHostname);
    ui->treeWidget_Connection->show();
}

// Connects the reader before writing, so that no answer is missed. The caller keeps the returned
// message if a reader is to fetch the reply from it; without a reader the answer is not looked at.
GRBL::Message::GrblMessagePtr FormFluidNCSettings::send(const QString& command, Reader reader)
{
    GRBL::Message::GrblMessagePtr message = GcodeState::lineMessage(command);
    if (reader)
        connect(message.data(), &GRBL::Message::GrblMessage::msgFinished, this, reader);
    MachineCommand::write(message);
    return message;
}

void FormFluidNCSettings::setDump(QString)
{
    qCDebug(lcSettings) << "FormFluidNCSettings::setDump";
    if (dumpMessage)
        buildSettingsTree(dumpMessage->getRawResponse());
}

// Rebuilds the nesting of the dump from its indentation. For "axes:", "  x:" and "
// max_travel_mm: 300.000" the stack holds the first two levels when the third line is read, which
// gives the path "axes/x/max_travel_mm" and the value " 300.000".
void FormFluidNCSettings::buildSettingsTree(const QStringList& lines)
{
    // The items are built apart from the tree and go in at once: one insertion, not one per line.
    // Their widgets are made when they come into view (see showItem).
    QList<QTreeWidgetItem*> topLevel;
    // The chain of lines that enclose the current one, outermost first, with indentations strictly
    // rising.
    QVector<DumpLevel> stack;
    for (const QString& line : lines) {
        // Indentation counts blanks only: a line indented by a tab belongs to the top level.
        const int indentation = leadingSpaces(line);
        const QString text = line.simplified();
        if (text.isEmpty())
            continue;
        // Closes the levels that cannot enclose this line: siblings, with equal indentation, and
        // anything deeper. What is left on top is the parent.
        while (!stack.isEmpty() && stack.last().indentation >= indentation)
            stack.removeLast();
        const int colon = text.indexOf(QLatin1Char(':'));
        const QString key = colon < 0 ? text : text.left(colon);
        // Everything after the first colon, the blank after it and further colons included.
        const QString value = colon < 0 ? QString() : text.mid(colon + 1);
        if (key.isEmpty())
            continue;
        auto* item = new QTreeWidgetItem;
        item->setData(0, KeyRole, key);
        // A line with nothing after its colon opens a section. It gets no path, and showItem()
        // takes the missing path as the sign to show a plain label.
        if (!value.isEmpty()) {
            QString path;
            // The enclosing lines are sections such as "axes:", and chopped(1) takes off their
            // colon.
            for (const DumpLevel& level : qAsConst(stack))
                path += level.text.chopped(1) + QLatin1Char('/');
            path += key;
            item->setData(0, ValueRole, value);
            item->setData(0, PathRole, path);
            // When a path occurs twice, the first line keeps the entry; the second still gets its
            // item in the tree, but lookups by path do not find it.
            if (!rowsByPath.contains(path))
                rowsByPath.insert(path, {item, nullptr, value});
            // Done for each value while reading, because the row that would otherwise report it
            // may never be made.
            FormFluidNCSettingRow::updateMaxTravel(path, value);
        }
        if (stack.isEmpty())
            topLevel.append(item);
        else
            stack.last().item->addChild(item);
        // Lines with a value are pushed as well; the next line at the same or a smaller
        // indentation takes them off again.
        stack.append({item, indentation, text});
    }
    // The items must be in the tree before showItem() runs, as setItemWidget() works only for
    // items that belong to it. Deeper levels follow when their parent is expanded.
    ui->treeWidget_Settings->addTopLevelItems(topLevel);
    for (QTreeWidgetItem* item : qAsConst(topLevel))
        showItem(item);
}

void FormFluidNCSettings::showItem(QTreeWidgetItem* item)
{
    QTreeWidget* tree = ui->treeWidget_Settings;
    // Expanding an item again must not replace its row, or an edited value and the border with the
    // answer would be lost.
    if (tree->itemWidget(item, 0))
        return;
    const QString key = item->data(0, KeyRole).toString();
    const QString path = item->data(0, PathRole).toString();
    if (path.isEmpty()) {
        tree->setItemWidget(item, 0, new QLabel(key));
        return;
    }
    auto* row = new FormFluidNCSettingRow(key, item->data(0, ValueRole).toString(), path);
    // The item is compared too, so that the row of a repeated path does not take the place of the
    // first one's.
    const auto entry = rowsByPath.find(path);
    if (entry != rowsByPath.end() && entry->item == item)
        entry->row = row;
    tree->setItemWidget(item, 0, row);
}

void FormFluidNCSettings::showChildren(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        showItem(item->child(i));
}

void FormFluidNCSettings::addWifiItem(QWidget* widget)
{
    auto* item = new QTreeWidgetItem(ui->treeWidget_Connection);
    ui->treeWidget_Connection->setItemWidget(item, 0, widget);
}

// An unknown path and a section both give an empty string, since sections are not entered in
// `rowsByPath`.
QString FormFluidNCSettings::getValueForSetting(QString setting) const
{
    const auto entry = rowsByPath.constFind(setting);
    if (entry == rowsByPath.constEnd())
        return {};
    // A row not yet in view shows the dumped value.
    return entry->row ? entry->row->getValue() : entry->dumpValue;
}

// Takes the first line that names the file. If there is none, the name stays as it was, which
// after a detection means empty and Save inactive.
void FormFluidNCSettings::getConfigFileName(QString)
{
    if (!fileNameMessage)
        return;
    const QStringList lines = fileNameMessage->getRawResponse();
    for (const QString& line : lines) {
        const QString text = line.simplified();
        qCDebug(lcSettings) << "FormFluidNCSettings::getConfigFileName" << MachineCommand::loggable(text);
        QString key;
        QString value;
        if (splitSettingLine(text, key, value) && key == QLatin1String("Config/Filename")) {
            setConfigFileName(value);
            return;
        }
    }
}

void FormFluidNCSettings::setConfigFileName(const QString& name)
{
    configFileName = name;
    // Only a plain file name goes out in "$CD=": Save stays inactive for anything else.
    ui->pushButton_save->setEnabled(isConfigFileName(name));
}

void FormFluidNCSettings::on_pushButton_save_clicked()
{
    if (!isConfigFileName(configFileName))
        return;
    send(QStringLiteral("$CD=") + configFileName);
    // The old tree goes before the new dump is asked for, otherwise the dump would be added below
    // the rows already there.
    clearSettingsTree();
    dumpMessage = send(QStringLiteral("$CD"), &FormFluidNCSettings::setDump);
}

void FormFluidNCSettings::on_pushButton_reset_clicked() {}

void FormFluidNCSettings::setWifiAccesspoints(QString)
{
    if (!accessPointMessage)
        return;
    const QStringList lines = accessPointMessage->getRawResponse();
    for (const QString& line : lines) {
        if (!line.contains(QLatin1String("AP_LIST")))
            continue;
        // Text that is not valid JSON yields an empty object, which the next test skips. The key
        // is looked up there because the text search above would also match it inside a value.
        const QJsonObject document = QJsonDocument::fromJson(line.toUtf8()).object();
        if (!document.contains(QLatin1String("AP_LIST")))
            continue;
        ssidLabel = new QLabel;
        // Long enough to wrap when it says why a network was not chosen.
        ssidLabel->setWordWrap(true);
        addWifiItem(ssidLabel);
        applyTexts();
        // An older box must no longer reach wifiChanged() once `ssidBox` points to the new one.
        if (ssidBox)
            ssidBox->disconnect(this);
        ssidBox = new QComboBox;
        // The blank first entry stands for no known network. It is added before the signal is
        // connected, since the first entry of an empty box moves its index from -1 to 0.
        ssidBox->addItem(QString(), QString());
        connect(ssidBox.data(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &FormFluidNCSettings::wifiChanged);
        const QJsonArray list = document.value(QLatin1String("AP_LIST")).toArray();
        for (const QJsonValue& element : list) {
            const QJsonObject ap = element.toObject();
            if (!ap.contains(QLatin1String("IS_PROTECTED")) || !ap.contains(QLatin1String("SIGNAL"))
                || !ap.contains(QLatin1String("SSID")))
                continue;
            const QString ssid = ap.value(QLatin1String("SSID")).toString();
            // The visible text carries signal and protection as well, so the bare name is stored
            // as the entry's data; findData() and currentData() work with that.
            ssidBox->addItem(QStringLiteral("SSID:") + ssid + QStringLiteral(" Signal:")
                                 + ap.value(QLatin1String("SIGNAL")).toString() + QStringLiteral(" Protected:")
                                 + ap.value(QLatin1String("IS_PROTECTED")).toString(),
                             ssid);
        }
        addWifiItem(ssidBox);
    }
}

void FormFluidNCSettings::setWifiSettings(QString)
{
    loadWifiSettings(stationMessage);
}

void FormFluidNCSettings::getWifiMode(QString)
{
    loadWifiSettings(wifiModeMessage);
}

void FormFluidNCSettings::getHostname(QString)
{
    loadWifiSettings(hostnameMessage);
}

// Shared by the readers of the station, mode and host name replies. The network name goes to the
// box, and other settings become rows of their own.
void FormFluidNCSettings::loadWifiSettings(const GRBL::Message::GrblMessagePtr& message)
{
    if (!message)
        return;
    const QStringList lines = message->getRawResponse();
    for (const QString& line : lines) {
        const QString text = line.simplified();
        qCDebug(lcSettings) << "FormFluidNCSettings::loadWifiSettings" << MachineCommand::loggable(text);
        QString key;
        QString value;
        if (!splitSettingLine(text, key, value))
            continue;
        if (key == QLatin1String("Sta/SSID")) {
            // Set first, so that selecting the entry sends nothing.
            currentSsid = value;
            // Without a box, or with a network that is not in the list, the name is only
            // remembered in `currentSsid`.
            if (ssidBox) {
                const int index = ssidBox->findData(value);
                if (index >= 0)
                    ssidBox->setCurrentIndex(index);
            }
            continue;
        }
        // The key serves as name and path alike, so an edit of "Hostname" goes out as "$Hostname="
        // and the value.
        addWifiItem(new FormFluidNCSettingRow(key, value, key));
    }
}

void FormFluidNCSettings::wifiChanged(int)
{
    if (!ssidBox)
        return;
    const QString ssid = ssidBox->currentData().toString();
    // Selecting the network that is already set, as loadWifiSettings() does, ends here and sends
    // nothing.
    if (ssid == currentSsid)
        return;
    // A name from the air is outside input: it goes out only as plain text. The controller takes
    // "?", "!", "~" and every byte beyond ASCII (so every letter beyond it in UTF-8) as real-time
    // commands wherever they stand in a line.
    if (!MachineCommand::isSendableValue(ssid)) {
        qCDebug(lcSettings) << "FormFluidNCSettings::wifiChanged" << "not sent: the name holds control or real-time characters";
        if (ssidLabel)
            ssidLabel->setText(tr("Router SSID: \"%1\" was not sent. The controller takes \"?\", \"!\", \"~\" and "
                                  "letters beyond plain ASCII as real-time commands, so a network with such a name "
                                  "cannot be chosen here.").arg(ssid));
        // The box shows the network that is really set.
        const QSignalBlocker blocker(ssidBox.data());
        // If the set network is not in the list, findData() gives -1 and the blank entry 0 is
        // selected. Its empty name differs from `currentSsid`, so without the blocker this slot
        // would run again for it.
        ssidBox->setCurrentIndex(std::max(0, ssidBox->findData(currentSsid)));
        return;
    }
    // Puts the ordinary label back in case a refusal was shown before.
    applyTexts();
    currentSsid = ssid;
    send(QStringLiteral("$Sta/SSID=") + ssid);
}

// The map holds plain pointers to the items and rows that clear() deletes, so both must be emptied
// together.
void FormFluidNCSettings::clearSettingsTree()
{
    rowsByPath.clear();
    ui->treeWidget_Settings->clear();
}

// The box and its label belong to the tree. The pointers are reset with it, so that a later reply
// or language change does not touch widgets of the old list.
void FormFluidNCSettings::clearWifiTree()
{
    if (ssidBox)
        ssidBox->disconnect(this);
    ssidBox = nullptr;
    ssidLabel = nullptr;
    ui->treeWidget_Connection->clear();
}
