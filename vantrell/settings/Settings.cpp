#include "vantrell/settings/Settings.h"

#include "ui_Settings.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Machine_Settings.h"
#include "vantrell/settings/SettingsLog.h"

#include <QEvent>

#include <limits>

namespace {

// The page buttons' looks: the chosen one and the others.
const QString kSettingsChosenButton =
    QStringLiteral("color: rgb(117, 117, 117); border-color: #0277bd; background-color: #efefef;");
const QString kSettingsOtherButton =
    QStringLiteral("color: rgb(36, 36, 36); border-color: rgb(117, 117, 117); background-color: #fff;");

} // namespace

Settings::Settings(QWidget* parent) : QWidget(parent), form(new Ui::Settings)
{
    form->setupUi(this);
    showPage(MachinePage);
    Maschine::instance()->setSettings(this);
}

Settings::~Settings()
{
    delete form;
}

void Settings::showPage(Page page)
{
    form->stackedWidget_6->setCurrentIndex(page);
}

void Settings::choosePage(Page page)
{
    showPage(page);
    form->button_settings_machine->setStyleSheet(page == MachinePage ? kSettingsChosenButton : kSettingsOtherButton);
    form->button_settings_stl->setStyleSheet(page == StlPage ? kSettingsChosenButton : kSettingsOtherButton);
    form->button_settings_pcb->setStyleSheet(page == PcbPage ? kSettingsChosenButton : kSettingsOtherButton);
}

void Settings::showStlSettings()
{
    showPage(StlPage);
    show();
    activateWindow();
}

void Settings::showPcbSettings()
{
    showPage(PcbPage);
    show();
    activateWindow();
}

float Settings::getGrblSetting(int n) const
{
    if (Machine_Settings* machine = Maschine::instance()->getMachine_settings())
        return machine->getSettingValue(n);
    qCDebug(lcSettings) << "Settings::getGrblSetting" << "NAN";
    return std::numeric_limits<float>::quiet_NaN();
}

void Settings::on_button_settings_machine_clicked()
{
    choosePage(MachinePage);
}

void Settings::on_button_settings_pcb_clicked()
{
    choosePage(PcbPage);
}

void Settings::on_button_settings_stl_clicked()
{
    choosePage(StlPage);
}

void Settings::on_pushButton_clicked()
{
    close();
}

void Settings::on_button_exit3Dsettings_clicked()
{
    close();
}

void Settings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        form->retranslateUi(this);
    QWidget::changeEvent(event);
}
