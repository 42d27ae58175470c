#include "vantrell/settings/Machine_Settings.h"

#include "vantrell/app/FormUserButtonUi.h"
#include "vantrell/app/VersionChecker.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/SettingsPrePostGcode.h"
#include "vantrell/jobs/SettingsToolChange.h"
#include "vantrell/settings/SettingsLog.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

Machine_Settings::Machine_Settings(QWidget* parent) : QWidget(parent)
{
    buildHostedPages();
    Maschine::instance()->setMachine_settings(this);
}

void Machine_Settings::buildHostedPages()
{
    // The pages of the G-code jobs and of the shell that live in this page: pre and post G-code
    // and tool change on the tab "Gcode", the user buttons on the tab "Makros", and the version
    // page, whose construction starts the update check.
    auto* layout = new QVBoxLayout(this);
    auto* version = new VersionChecker(this);
    version->setObjectName(QStringLiteral("widget_6"));
    layout->addWidget(version);

    auto* tabs = new QTabWidget(this);
    layout->addWidget(tabs, 1);

    auto* gcodeArea = new QScrollArea;
    gcodeArea->setWidgetResizable(true);
    auto* gcodeContents = new QWidget;
    auto* gcodeLayout = new QVBoxLayout(gcodeContents);
    auto* prePost = new SettingsPrePostGcode(gcodeContents);
    prePost->setObjectName(QStringLiteral("widget_pre_post_gcode"));
    auto* toolChange = new SettingsToolChange(gcodeContents);
    toolChange->setObjectName(QStringLiteral("widget_toolchange"));
    gcodeLayout->addWidget(prePost);
    gcodeLayout->addWidget(toolChange);
    gcodeArea->setWidget(gcodeContents);
    tabs->addTab(gcodeArea, QStringLiteral("Gcode"));

    auto* macros = new QWidget;
    macros->setObjectName(QStringLiteral("tab_5"));
    auto* macrosLayout = new QVBoxLayout(macros);
    auto* userButtons = new FormUserButtonUi(macros);
    userButtons->setObjectName(QStringLiteral("widget_5"));
    macrosLayout->addWidget(userButtons);
    tabs->addTab(macros, QStringLiteral("Makros"));
}

void Machine_Settings::setSerial_port(GRBL::GrblSender* sender)
{
    qCDebug(lcSettings) << "Machine_Settings::setSerial_port";
    if (!sender || sender == this->sender)
        return;
    connect(sender->getStatus(), &GRBL::Status::emitSetting, this, &Machine_Settings::getGRBLSetting);
    connect(sender->getStatus(), &GRBL::Status::emitVantrell, this, &Machine_Settings::getUsbVantrellMessage);
    this->sender = sender;
}

float Machine_Settings::getSettingValue(int number) const
{
    const auto it = settingValues.constFind(number);
    if (it == settingValues.constEnd()) {
        qCDebug(lcSettings) << "Cant find " << number;
        return 0;
    }
    return float(*it);
}

void Machine_Settings::getGRBLSetting(int number, double value)
{
    settingValues.insert(number, value);
}

void Machine_Settings::getUsbVantrellMessage(QString) {}
