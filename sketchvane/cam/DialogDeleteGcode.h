#pragma once

#include <QDialog>

#include <map>
#include <memory>

class BasicGcode;
class FormDeleteLayerGcode;

namespace Ui {
class DialogDeleteGcode;
}

// Lists every registered operation, grouped by layer in the order in which the layers got their
// first listed operation, each group in its layer's colour and with its name; deleting a row
// asks the CAM container to delete the operation (deleteExternGcode). The dialog never deletes
// an operation itself. Only the rows in view are built (FormDeleteLayerGcode), so a project of
// tens of thousands of operations shows at once.
class DialogDeleteGcode : public QDialog
{
    Q_OBJECT
public:
    explicit DialogDeleteGcode(QWidget* parent = nullptr);
    ~DialogDeleteGcode() override;

    // Lists the operation under its layer's group, made when the layer has none; null is ignored.
    void addGcode(BasicGcode* gcode);
    // Removes and destroys every group with its rows.
    void clear();
    // The groups, top to bottom.
    QList<FormDeleteLayerGcode*> groups() const;

Q_SIGNALS:
    void deleteExternGcode(BasicGcode* gcode);

public Q_SLOTS:
    void deleteGcode(BasicGcode* gcode);

protected:
    // The groups build the rows scrolled into view.
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void on_pushButton_clicked();

private:
    std::unique_ptr<Ui::DialogDeleteGcode> ui;
    std::map<int, FormDeleteLayerGcode*> groups_;
};
