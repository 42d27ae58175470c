#include "vantrell/settings/Settings.h"

#include "ui_Settings.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Machine_Settings.h"
#include "vantrell/settings/SettingsLog.h"

#include <QEvent>
#include <QSqlQuery>
#include <QVariant>

#include <limits>

namespace {

// The page buttons' looks: the chosen one and the others.
const QString kSettingsChosenButton =
    QStringLiteral("color: rgb(117, 117, 117); border-color: #0277bd; background-color: #efefef;");
const QString kSettingsOtherButton =
    QStringLiteral("color: rgb(36, 36, 36); border-color: rgb(117, 117, 117); background-color: #fff;");

// One row of the cutter table: diameter (mm), spindle speed (rev/min), feed rate (mm/min) and
// depth per pass (mm).
struct CutterRow
{
    float diameter = 0;
    float speed = 0;
    float feed = 0;
    float depth = 0;
};

// The material's cutter nearest to the diameter on one side: `condition` compares the column
// diameter with the bound diameter, `order` sorts the nearest first. False when there is none.
bool nearestCutter(int materialId, double diameter, const char* condition, const char* order, CutterRow* row)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT diameter, speed, feedrate, depth FROM cutter WHERE mid = ? AND diameter %1 ? "
                                 "ORDER BY diameter %2 LIMIT 1")
                      .arg(QLatin1String(condition), QLatin1String(order)));
    query.addBindValue(materialId);
    query.addBindValue(diameter);
    if (!query.exec() || !query.next())
        return false;
    *row = {query.value(0).toFloat(), query.value(1).toFloat(), query.value(2).toFloat(), query.value(3).toFloat()};
    qCDebug(lcSettings) << "cutter" << row->diameter << row->speed << row->feed << row->depth;
    return true;
}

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

bool Settings::getCutterSettings(const QString& material, float diameter, float* speed, float* feed,
                                 float* depth) const
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT id FROM material WHERE name = ?"));
    query.addBindValue(material);
    const int materialId = (query.exec() && query.next()) ? query.value(0).toInt() : 0;
    // The diameter to six significant digits, as the user reads it: 0.1 finds a cutter stored as
    // 0.1 and one stored as the float nearest to 0.1 alike.
    const double wanted = QString::number(diameter, 'g', 6).toDouble();
    CutterRow upper;
    if (!nearestCutter(materialId, wanted, ">=", "ASC", &upper))
        return false;
    if (upper.diameter == diameter) {
        *speed = upper.speed;
        *feed = upper.feed;
        *depth = upper.depth;
        return true;
    }
    CutterRow lower;
    if (!nearestCutter(materialId, wanted, "<", "DESC", &lower))
        return false;
    const float t = (diameter - lower.diameter) / (upper.diameter - lower.diameter);
    *speed = (upper.speed - lower.speed) * t + lower.speed;
    *feed = (upper.feed - lower.feed) * t + lower.feed;
    *depth = (upper.depth - lower.depth) * t + lower.depth;
    qCDebug(lcSettings) << "interpolated" << *speed << *feed << *depth;
    return true;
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
