#include "sketchvane/cam/FormDeleteLayerGcode.h"

#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/FormDeleteGcode.h"

#include "ui_FormDeleteLayerGcode.h"

#include <QPointer>

FormDeleteLayerGcode::FormDeleteLayerGcode(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::FormDeleteLayerGcode>())
{
    ui->setupUi(this);
}

FormDeleteLayerGcode::~FormDeleteLayerGcode() = default;

void FormDeleteLayerGcode::addGcode(BasicGcode* gcode)
{
    auto* row = new FormDeleteGcode(this);
    row->setGcode(gcode);
    ui->verticalLayout->addWidget(row);
    connect(row, &FormDeleteGcode::deleteGcode, this, &FormDeleteLayerGcode::deleteLayerGcode);
}

void FormDeleteLayerGcode::setName(const QString& name)
{
    ui->label->setText(name);
}

QList<FormDeleteGcode*> FormDeleteLayerGcode::rows() const
{
    QList<FormDeleteGcode*> shown;
    for (int index = 0; index < ui->verticalLayout->count(); ++index) {
        auto* row = qobject_cast<FormDeleteGcode*>(ui->verticalLayout->itemAt(index)->widget());
        if (row && row->getGcode())
            shown << row;
    }
    return shown;
}

void FormDeleteLayerGcode::deleteLayerGcode(FormDeleteGcode* row)
{
    ui->verticalLayout->removeWidget(row);
    row->hide();
    // The operation is destroyed by whoever receives the signal.
    const QPointer<BasicGcode> gcode = row->getGcode();
    if (gcode)
        Q_EMIT deleteGcode(gcode);
    // The row's own click is still running.
    row->deleteLater();
}
