#pragma once

#include "sketchvane/cam/DMFraeser.h"

#include <QDialog>
#include <QString>

#include <map>
#include <memory>

class DMFraeserAsRow;
class QTreeWidgetItem;

namespace Ui {
class DialogImportFraeser;
}

// The cutter library as a tree: type, then material, then one row per cutter. The user ticks
// cutters to bring into the project (sent on OK by exportCutter) and deletes cutters from the
// library. Read from the library once when built; afterwards every cutter that enters the
// project is added to it.
class DialogImportFraeser : public QDialog
{
    Q_OBJECT
public:
    // Builds the form and reads the library into the tree.
    explicit DialogImportFraeser(QWidget* parent = nullptr);
    ~DialogImportFraeser() override;

    // Adds every cutter of the library, smallest diameter first.
    void loadLibrary();
    // Adds the cutter under its type and material, making the branches it needs, unless its
    // branch shows its library id already. New items stay collapsed.
    void addCutter(DMFraeser cutter);
    // Emits exportCutter for the item's cutter if it is ticked, then for its children in
    // their order.
    void exportSelected(QTreeWidgetItem* item);

Q_SIGNALS:
    // One ticked cutter.
    void exportCutter(DMFraeser cutter);

public Q_SLOTS:
    // Deletes the row's cutter from the library and the row from the tree; the branches above
    // stay, empty or not. The row goes later: the request comes from the row's own button.
    void removeAndDeleteCutter(DMFraeserAsRow* cutter);

private Q_SLOTS:
    // Sends the ticked cutters by ascending type, within a type in the order of the tree, and
    // closes. The ticks stay.
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    // The tree items by type, material (ordered by code units, letter case counting) and library
    // id. The tree widget owns the items; the index only finds them.
    struct MaterialBranch
    {
        QTreeWidgetItem* item = nullptr;
        std::map<int, QTreeWidgetItem*> cutters;
    };
    struct TypeBranch
    {
        QTreeWidgetItem* item = nullptr;
        std::map<QString, MaterialBranch> materials;
    };

    std::unique_ptr<Ui::DialogImportFraeser> ui;
    std::map<int, TypeBranch> cutter_index_;
};
