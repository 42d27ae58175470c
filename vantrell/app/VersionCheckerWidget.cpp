#include "vantrell/app/VersionCheckerWidget.h"

#include "ui_VersionCheckerWidget.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/Maschine.h"

VersionCheckerWidget::VersionCheckerWidget(QWidget* parent) : QWidget(parent), ui(new Ui::VersionCheckerWidget)
{
    setAttribute(Qt::WA_StyledBackground);
    ui->setupUi(this);
    Maschine::instance()->setVersionCheckerWidget(this);
}

VersionCheckerWidget::~VersionCheckerWidget()
{
    delete ui;
}

void VersionCheckerWidget::setVersion(const QString& version)
{
    ui->label_version->setText(version);
}

void VersionCheckerWidget::on_pushButton_clicked()
{
    VantrellSettings::setVersionRecognized(ui->label_version->text());
    close();
}
