#include "vantrell/app/VersionCheckerWidget.h"

#include "ui_VersionCheckerWidget.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/Maschine.h"

#include <QLayout>

VersionCheckerWidget::VersionCheckerWidget(QWidget* parent) : QWidget(parent), ui(new Ui::VersionCheckerWidget)
{
    setAttribute(Qt::WA_StyledBackground);
    ui->setupUi(this);
    // The work page gives the banner one row of 25 px: the row's margins above and below would
    // leave its texts and button 7 px of it.
    if (QLayout* row = layout()) {
        const QMargins margins = row->contentsMargins();
        row->setContentsMargins(margins.left(), 0, margins.right(), 0);
    }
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
