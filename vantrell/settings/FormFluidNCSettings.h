#pragma once

#include "vantrell/grbl/GrblMessage.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class FormFluidNCSettingRow;
class QComboBox;
class QLabel;
class QTreeWidgetItem;
namespace GRBL {
class GrblSender;
}
namespace Ui {
class FormFluidNCSettings;
}

// The FluidNC page of the machine settings: the board's running configuration ("$CD") as a tree
// of editable settings, saving it into the board's configuration file ("$CD=<file>"), and for
// boards built with Wi-Fi the station settings with a choice among the access points the board
// sees. It asks once after each banner that names FluidNC, when the link is next ready to send.
// It also answers other parts' questions for a configuration value by path, and keeps the script
// variable `maschine` in step with the three max-travel settings.
class FormFluidNCSettings : public QWidget
{
    Q_OBJECT
public:
    // Listens to the hub's sender when there is one; otherwise setSerial_port hands it on.
    explicit FormFluidNCSettings(QWidget* parent = nullptr);
    ~FormFluidNCSettings() override;

    // Listens to the banner and ready-to-send signals of the sender's status (once per sender).
    void setSerial_port(GRBL::GrblSender* sender);
    // The value text of the first configuration row (in display order) whose path is exactly
    // `setting`, as shown (it may begin with a blank); empty when there is none.
    QString getValueForSetting(QString setting) const;
    // Adds the lines of a configuration dump to the settings tree, untrimmed as they arrived: a
    // "key: value" line becomes an editable row, any other line a heading; a line indented by more
    // blanks than the line before belongs below it. A max-travel value updates the script variable.
    // The widget of an item is made when the item comes into view: at once for the top level, for
    // the others when their parent is expanded.
    void buildSettingsTree(const QStringList& lines);

public Q_SLOTS:
    void fluidNcDetected();
    void wifiDetected();
    void machineReady();
    void setDump(QString data);
    void setWifiSettings(QString data);
    void setWifiAccesspoints(QString data);
    void getHostname(QString data);
    void getConfigFileName(QString data);
    void getWifiMode(QString data);
    void wifiChanged(int index);
    void on_pushButton_save_clicked();
    // Has no action.
    void on_pushButton_reset_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    using Reader = void (FormFluidNCSettings::*)(QString);

    // A new message for the command whose completion (when a reader is given) calls the reader;
    // written with the hub's sender.
    GRBL::Message::GrblMessagePtr send(const QString& command, Reader reader = nullptr);
    void sendQueries();
    void loadWifiSettings(const GRBL::Message::GrblMessagePtr& message);
    // Shows a widget in a new top-level item of the Wi-Fi tree.
    void addWifiItem(QWidget* widget);
    // Gives a settings item its heading or row, once.
    void showItem(QTreeWidgetItem* item);
    void showChildren(QTreeWidgetItem* item);
    void clearSettingsTree();
    void clearWifiTree();
    void setConfigFileName(const QString& name);
    void applyTexts();

    Ui::FormFluidNCSettings* ui;
    GRBL::Message::GrblMessagePtr dumpMessage;
    GRBL::Message::GrblMessagePtr accessPointMessage;
    GRBL::Message::GrblMessagePtr stationMessage;
    GRBL::Message::GrblMessagePtr wifiModeMessage;
    GRBL::Message::GrblMessagePtr hostnameMessage;
    GRBL::Message::GrblMessagePtr fileNameMessage;
    bool fluidNC = false;
    bool wifi = false;
    QPointer<QComboBox> ssidBox;
    QPointer<QLabel> ssidLabel;
    QString currentSsid;
    QString configFileName;
    // What a settings item holds until its widget is made.
    enum ItemRole { KeyRole = Qt::UserRole, ValueRole, PathRole };
    // The first row of a path in display order.
    struct PathEntry
    {
        QTreeWidgetItem* item;
        FormFluidNCSettingRow* row; // null until the item came into view
        QString dumpValue;
    };
    // Path → its first row, rebuilt with the tree: getValueForSetting without a walk.
    QHash<QString, PathEntry> rowsByPath;
};
