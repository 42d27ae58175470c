#pragma once

#include <QFrame>
#include <QPointer>

#include <memory>

class CAMLayer;

namespace Ui {
class LayerAsExport;
}

// One layer of the export dialog: its name, its start and end heights to correct, and Up and
// Down to move it within the export order. Edited heights are written into the layer at once.
// The layer belongs to its tile in the layer-and-cutter dialog; a row whose layer is gone stays
// empty and is left out of the export.
class LayerAsExport : public QFrame
{
    Q_OBJECT
public:
    explicit LayerAsExport(CAMLayer* layer, QWidget* parent = nullptr);
    ~LayerAsExport() override;

    CAMLayer* layer() const;
    // The grid row the row occupies in the export dialog.
    int rowIndex() const { return row_index_; }
    void setRowIndex(int index) { row_index_ = index; }
    // Why the end height shown in the row, or the layer's own, breaks the layers' rule
    // (LayerHeights), empty when both keep it. A typed height that breaks it never reaches the
    // layer; one read from a project file is the layer's.
    QString heightProblem() const;

Q_SIGNALS:
    void up(LayerAsExport* row);
    void down(LayerAsExport* row);

private Q_SLOTS:
    void on_up_button_clicked();
    void on_down_button_clicked();
    // A finite number (decimal comma allowed) becomes the layer's height when the layers' rule
    // allows it; other texts change nothing.
    void on_layer_start_textEdited(const QString& text);
    void on_layer_end_textEdited(const QString& text);

private:
    int row_index_ = 0;
    std::unique_ptr<Ui::LayerAsExport> ui;
    QPointer<CAMLayer> layer_;
};
