#pragma once

#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class BasicGcode;
class FormDeleteGcode;

namespace Ui {
class FormDeleteLayerGcode;
}

// The operations of one layer in the delete dialog: the layer's name above a row per operation.
// A project can list tens of thousands of operations; a row is built only while it lies in the
// part of the group its window shows (scrolled into the dialog's view) and dropped when it leaves
// it, and the group keeps the height of all its rows, so the scroll bar is the list's.
class FormDeleteLayerGcode : public QWidget
{
    Q_OBJECT
public:
    explicit FormDeleteLayerGcode(QWidget* parent = nullptr);
    ~FormDeleteLayerGcode() override;

    // Appends a row for the operation.
    void addGcode(BasicGcode* gcode);
    void setName(const QString& name);
    // The operations listed, top to bottom.
    const std::vector<BasicGcode*>& gcodes() const { return gcodes_; }
    // The rows built, top to bottom: those of the operations in the part of the group the
    // window shows.
    QList<FormDeleteGcode*> rows() const;
    // Builds the rows of the operations in the part of the group the window shows, places them,
    // and drops the others.
    void placeRows();

Q_SIGNALS:
    void deleteGcode(BasicGcode* gcode);

public Q_SLOTS:
    // Takes the row out, reports its operation for deletion and destroys the row once its own
    // click has returned.
    void deleteLayerGcode(FormDeleteGcode* row);

protected:
    // The rows follow their area when the layout moves or sizes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The operation is gone without this group: its row goes, the rows below move up.
    void forget(BasicGcode* gcode);
    // Height of a row and the gap below it.
    int pitch();
    // The area's height for the rows listed, then the rows placed.
    void relayout();

    std::unique_ptr<Ui::FormDeleteLayerGcode> ui;
    // Holds the rows at their places, as high as all of them.
    QWidget* rows_area_ = nullptr;
    std::vector<BasicGcode*> gcodes_;
    std::map<BasicGcode*, FormDeleteGcode*> built_;
    int pitch_ = 0;
};
