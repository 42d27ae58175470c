/*
 * Keeps the tree and a nested map in step: type, then material, then library id each lead to the
 * matching tree item, so adding and removing never search the tree itself. Cutters enter through
 * addCutter, from the library or from outside, and leave either as copies sent by exportCutter or
 * through a row's own delete request. Branch items carry plain labels and leaf items carry cutter
 * rows, which is how the export walk tells them apart.
 */
#include "sketchvane/cam/DialogImportFraeser.h"

#include "sketchvane/cam/DMFraeserAsRow.h"
#include "sketchvane/cam/SketchvaneDBFraeser.h"

#include "ui_DialogImportFraeser.h"

#include <QHeaderView>
#include <QLabel>

DialogImportFraeser::DialogImportFraeser(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogImportFraeser>())
{
    ui->setupUi(this);
    loadLibrary();
}

DialogImportFraeser::~DialogImportFraeser() = default;

void DialogImportFraeser::loadLibrary()
{
    const QVector<DMFraeser> cutters = SketchvaneDBFraeser::get({});
    for (const DMFraeser& cutter : cutters)
        addCutter(cutter);
}

void DialogImportFraeser::addCutter(DMFraeser cutter)
{
    // The lookup inserts an empty branch for a new type, so a null item means that the tree has no
    // branch for it yet. Map entries do not move, so the reference stays valid below.
    TypeBranch& type = cutter_index_[cutter.type];
    if (!type.item) {
        type.item = new QTreeWidgetItem;
        ui->treeWidget->addTopLevelItem(type.item);
        ui->treeWidget->setItemWidget(type.item, 0, new QLabel(DMFraeser::typeName(cutter.type)));
    }
    MaterialBranch& material = type.materials[cutter.material];
    if (!material.item) {
        material.item = new QTreeWidgetItem(type.item);
        ui->treeWidget->setItemWidget(material.item, 0, new QLabel(cutter.material));
    }
    // A reference into the index: filling it below also records the item. Adding id 7 twice under
    // one type and material finds it set the second time and returns.
    QTreeWidgetItem*& item = material.cutters[cutter.id];
    if (item)
        return;
    item = new QTreeWidgetItem(material.item);
    // The move comes last because the lookups and the label above still read the cutter.
    auto* row = new DMFraeserAsRow(std::move(cutter));
    connect(row, &DMFraeserAsRow::deleteMe, this, &DialogImportFraeser::removeAndDeleteCutter);
    ui->treeWidget->setItemWidget(item, 0, row);
    // The column stays as wide as its widest row needs, below two levels of branches; a
    // narrower window scrolls sideways instead of cutting numbers off.
    QHeaderView* header = ui->treeWidget->header();
    // With a row 300 wide and an indentation of 20 the column needs 360; a narrower row added
    // later leaves that width alone.
    const int needed = row->minimumSizeHint().width() + 3 * ui->treeWidget->indentation();
    if (needed > header->minimumSectionSize())
        header->setMinimumSectionSize(needed);
}

void DialogImportFraeser::exportSelected(QTreeWidgetItem* item)
{
    // Type and material items hold labels, so the cast gives null for them and only their children
    // count.
    const auto* row = qobject_cast<DMFraeserAsRow*>(ui->treeWidget->itemWidget(item, 0));
    if (row && row->isChecked())
        Q_EMIT exportCutter(row->getCutter());
    for (int i = 0; i < item->childCount(); ++i)
        exportSelected(item->child(i));
}

void DialogImportFraeser::on_buttonBox_accepted()
{
    for (const auto& type : cutter_index_)
        exportSelected(type.second.item);
    close();
}

void DialogImportFraeser::on_buttonBox_rejected()
{
    close();
}

void DialogImportFraeser::removeAndDeleteCutter(DMFraeserAsRow* cutter)
{
    const DMFraeser removed = cutter->getCutter();
    QTreeWidgetItem* item = nullptr;
    const auto type = cutter_index_.find(removed.type);
    if (type != cutter_index_.end()) {
        const auto material = type->second.materials.find(removed.material);
        if (material != type->second.materials.end()) {
            const auto entry = material->second.cutters.find(removed.id);
            if (entry != material->second.cutters.end()) {
                item = entry->second;
                // Without its index entry the same id can be added again later.
                material->second.cutters.erase(entry);
            }
        }
    }
    SketchvaneDBFraeser::remove(removed);
    // The row is still running its own click: it goes once that has returned.
    if (item)
        ui->treeWidget->removeItemWidget(item, 0);
    cutter->deleteLater();
    // Deleting the item also takes it out of its material branch.
    delete item;
}
