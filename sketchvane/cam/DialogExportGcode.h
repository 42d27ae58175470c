#pragma once

#include <QDialog>

#include <map>
#include <memory>

class CAMLayer;
class DMFraeser;
class FormExportFraeser;
class LayerAsExport;
class QSaveFile;

namespace Ui {
class DialogExportGcode;
}

// Writes the project's CAM layers as one G-code file: a row per layer, in the order the user
// sets with Up and Down, whose heights can be corrected, and a row per cutter in use, whose tool
// number can be set. An end height the layers' rule refuses (LayerHeights), typed into a row or
// read from a project file, is named and nothing is exported. Export asks for a file name and writes the header, each layer's text in row
// order (the cutter left in the spindle carried into the next layer) and the footer. The file is
// written whole or not at all; a failure is shown and keeps the dialog open. Operations whose
// text is missing or incomplete are named in one warning per export.
class DialogExportGcode : public QDialog
{
    Q_OBJECT
public:
    explicit DialogExportGcode(QWidget* parent = nullptr);
    ~DialogExportGcode() override;

    // Appends a row for the layer at the bottom of the export order.
    void addLayer(CAMLayer* layer);
    // Appends a row for the cutter unless it has one.
    void addCutter(DMFraeser* cutter);
    // Removes and destroys every layer and cutter row.
    void clear();

public Q_SLOTS:
    // Moves the row one place up or down; nothing for the first row up or the last row down.
    void up(LayerAsExport* row);
    void down(LayerAsExport* row);

private Q_SLOTS:
    void on_exportButton_clicked();

private:
    // The layer row at the grid row, or null.
    LayerAsExport* rowAt(int index) const;
    // Puts two rows at their (exchanged) row indices, `first` placed first.
    void place(LayerAsExport* first, LayerAsExport* second);
    // Writes header, layers and footer into the open file; the problems of the exported
    // operations are appended to `problems`.
    void writeGcode(QSaveFile& file, QStringList& problems);

    std::unique_ptr<Ui::DialogExportGcode> ui;
    std::map<DMFraeser*, FormExportFraeser*> cutter_rows_;
};
