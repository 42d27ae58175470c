/*
 * Sorts operations into one group widget per layer number and passes their delete requests
 * outward. groups_ finds the group of a number, while the grid layout holds the order on screen;
 * addGcode and clear change both together. Scrolling and resizing reach the groups through the
 * event filter, and a group's deleteGcode signal leaves the dialog as deleteExternGcode.
 */
#include "sketchvane/cam/DialogDeleteGcode.h"

#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/FormDeleteLayerGcode.h"

#include "ui_DialogDeleteGcode.h"

#include <QEvent>

DialogDeleteGcode::DialogDeleteGcode(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DialogDeleteGcode>())
{
    ui->setupUi(this);
    // Scrolling moves the groups' parent; a taller view shows more rows.
    ui->scrollAreaWidgetContents->installEventFilter(this);
    ui->scrollArea->viewport()->installEventFilter(this);
}

DialogDeleteGcode::~DialogDeleteGcode() = default;

void DialogDeleteGcode::addGcode(BasicGcode* gcode)
{
    if (!gcode)
        return;
    const int layerNr = gcode->getLayerNr();
    const auto found = groups_.find(layerNr);
    if (found != groups_.end()) {
        found->second->addGcode(gcode);
        return;
    }
    auto* group = new FormDeleteLayerGcode(this);
    group->addGcode(gcode);
    // Colour and name come from the operation that opened the group; later ones don't change them.
    // Without a layer the name is empty.
    group->setStyleSheet(QStringLiteral(" background-color: ") + gcode->pen.color().name() + QStringLiteral(" "));
    group->setName(gcode->getLayer() ? gcode->getLayer()->getName() : QString());
    groups_[layerNr] = group;
    connect(group, &FormDeleteLayerGcode::deleteGcode, this, &DialogDeleteGcode::deleteGcode);
    // The count is the next free row, with two groups row 2, because clear() takes out all groups
    // or none; groups() relies on rows without gaps.
    ui->gridLayout->addWidget(group, ui->gridLayout->count(), 0);
    ui->gridLayout->setContentsMargins(0, 0, 0, 0);
}

void DialogDeleteGcode::clear()
{
    while (QLayoutItem* item = ui->gridLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The map would otherwise keep pointers to deleted groups, which addGcode and eventFilter
    // would then use.
    groups_.clear();
}

QList<FormDeleteLayerGcode*> DialogDeleteGcode::groups() const
{
    QList<FormDeleteLayerGcode*> shown;
    for (int index = 0; index < ui->gridLayout->count(); ++index) {
        if (QLayoutItem* item = ui->gridLayout->itemAtPosition(index, 0))
            shown << qobject_cast<FormDeleteLayerGcode*>(item->widget());
    }
    return shown;
}

bool DialogDeleteGcode::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == ui->scrollAreaWidgetContents && event->type() == QEvent::Move)
        || (watched == ui->scrollArea->viewport() && event->type() == QEvent::Resize)) {
        for (const auto& group : groups_)
            group.second->placeRows();
    }
    // The event is only observed above; the base class decides whether it goes on to its receiver.
    return QDialog::eventFilter(watched, event);
}

void DialogDeleteGcode::deleteGcode(BasicGcode* gcode)
{
    Q_EMIT deleteExternGcode(gcode);
}

void DialogDeleteGcode::on_pushButton_clicked()
{
    close();
}
