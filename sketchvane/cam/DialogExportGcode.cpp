#include "sketchvane/cam/DialogExportGcode.h"

#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/FormExportFraeser.h"
#include "sketchvane/cam/LayerAsExport.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include "ui_DialogExportGcode.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <limits>

namespace {

// The text in UTF-8, in pieces of at most a megabyte: a large text is never held twice.
void writeUtf8(QSaveFile& file, const QString& text)
{
    const int piece = 1 << 20;
    int from = 0;
    while (from < text.size()) {
        int to = std::min(text.size(), from + piece);
        // A character beyond the basic plane stays in one piece.
        if (to < text.size() && text.at(to - 1).isHighSurrogate())
            --to;
        file.write(text.midRef(from, to - from).toUtf8());
        from = to;
    }
}

} // namespace

DialogExportGcode::DialogExportGcode(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DialogExportGcode>())
{
    ui->setupUi(this);
}

DialogExportGcode::~DialogExportGcode() = default;

void DialogExportGcode::addLayer(CAMLayer* layer)
{
    auto* row = new LayerAsExport(layer, this);
    const int index = ui->gridLayout->count();
    row->setRowIndex(index);
    ui->gridLayout->addWidget(row, index, 0);
    connect(row, &LayerAsExport::up, this, &DialogExportGcode::up);
    connect(row, &LayerAsExport::down, this, &DialogExportGcode::down);
}

void DialogExportGcode::addCutter(DMFraeser* cutter)
{
    if (!cutter || cutter_rows_.count(cutter))
        return;
    auto* row = new FormExportFraeser(cutter, this);
    ui->verticalLayout_cutter->addWidget(row);
    cutter_rows_[cutter] = row;
}

void DialogExportGcode::clear()
{
    while (QLayoutItem* item = ui->gridLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& entry : cutter_rows_)
        delete entry.second;
    cutter_rows_.clear();
}

LayerAsExport* DialogExportGcode::rowAt(int index) const
{
    QLayoutItem* item = ui->gridLayout->itemAtPosition(index, 0);
    return item ? qobject_cast<LayerAsExport*>(item->widget()) : nullptr;
}

void DialogExportGcode::place(LayerAsExport* first, LayerAsExport* second)
{
    // Out of the grid first: a widget added again while it is in the grid would be placed twice.
    ui->gridLayout->removeWidget(first);
    ui->gridLayout->removeWidget(second);
    ui->gridLayout->addWidget(first, first->rowIndex(), 0);
    ui->gridLayout->addWidget(second, second->rowIndex(), 0);
}

void DialogExportGcode::up(LayerAsExport* row)
{
    if (!row || row->rowIndex() == 0)
        return;
    qCDebug(lcSketchvaneCam) << "DialogExportGcode::up" << ui->gridLayout->count();
    LayerAsExport* above = rowAt(row->rowIndex() - 1);
    if (!above)
        return;
    above->setRowIndex(row->rowIndex());
    row->setRowIndex(row->rowIndex() - 1);
    place(row, above);
}

void DialogExportGcode::down(LayerAsExport* row)
{
    if (!row || row->rowIndex() + 1 >= ui->gridLayout->count())
        return;
    qCDebug(lcSketchvaneCam) << "DialogExportGcode::down" << ui->gridLayout->count();
    LayerAsExport* below = rowAt(row->rowIndex() + 1);
    if (!below)
        return;
    below->setRowIndex(row->rowIndex());
    row->setRowIndex(row->rowIndex() + 1);
    place(below, row);
}

void DialogExportGcode::writeGcode(QSaveFile& file, QStringList& problems)
{
    file.write("M5\nG21\nG90\n");

    std::vector<CAMLayer*> layers;
    for (int index = 0; index < ui->gridLayout->count(); ++index) {
        LayerAsExport* row = rowAt(index);
        if (row && row->layer())
            layers.push_back(row->layer());
    }
    // The clearance base: the highest start height, but never below (practically) 0.
    double safeHeight = std::numeric_limits<double>::min();
    for (CAMLayer* layer : layers)
        safeHeight = std::max(safeHeight, layer->getStartHeight());
    qCDebug(lcSketchvaneCam) << "DialogExportGcode::on_exportButton_clicked" << "safe height" << safeHeight;

    const GcodeCut::ExportPass pass;
    DMFraeser* inSpindle = nullptr;
    for (CAMLayer* layer : layers) {
        layer->setSafeHeight(safeHeight);
        layer->setPreviousCutter(inSpindle);
        // Written as the layer makes it: the file's text is never held whole.
        qint64 characters = 0;
        layer->exportTo([&file, &characters](const QString& piece) {
            writeUtf8(file, piece);
            characters += piece.size();
        });
        inSpindle = layer->lastCutter();
        qCDebug(lcSketchvaneCam) << "DialogExportGcode::on_exportButton_clicked" << "layer" << layer->getNr()
                                 << characters << "characters";
        for (BasicGcode* gcode : layer->getGcodes()) {
            const QString problem = gcode->exportProblem();
            if (!problem.isEmpty())
                problems << problem;
        }
    }
    file.write("M5\n");
}

void DialogExportGcode::on_exportButton_clicked()
{
    // Every layer's heights as they stand, before a file is asked for: a height typed into a row
    // that the rule refuses is not in its layer, so the file would not be what the row shows; one
    // that came with the project would cut in the air.
    for (int index = 0; index < ui->gridLayout->count(); ++index) {
        const LayerAsExport* row = rowAt(index);
        const QString problem = row ? row->heightProblem() : QString();
        if (!problem.isEmpty()) {
            SketchvanePrompt::information(this, tr("G-Code Export"),
                                          tr("Nicht exportiert (%1): %2").arg(row->layer()->getName(), problem));
            return;
        }
    }
    // The name as given: the file dialog may have added the extension itself.
    const QString path = SketchvanePrompt::getSaveFileName(nullptr, tr("Save Project"), QString(),
                                                           tr("Projects (*.gcode)"));
    qCDebug(lcSketchvaneCam) << "DialogExportGcode::on_exportButton_clicked";
    if (path.isEmpty()) {
        qCDebug(lcSketchvaneCam) << "DialogExportGcode::on_exportButton_clicked" << "cant save file";
        return;
    }

    // Written beside the file and put in its place only when complete: a failed export leaves
    // any earlier file as it was.
    QSaveFile file(path);
    QStringList problems;
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (written) {
        writeGcode(file, problems);
        written = file.commit();
    }
    if (!written) {
        qCDebug(lcSketchvaneCam) << "DialogExportGcode::on_exportButton_clicked" << "cant save file"
                                 << file.errorString();
        SketchvanePrompt::information(this, tr("G-Code Export"),
                                      tr("Die Datei %1 konnte nicht geschrieben werden: %2")
                                          .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    if (!problems.isEmpty()) {
        SketchvanePrompt::information(this, tr("G-Code Export"),
                                      tr("Die Datei ist geschrieben, aber diese Operationen fehlen darin ganz oder "
                                         "teilweise:\n%1")
                                          .arg(problems.join(QLatin1Char('\n'))));
    }
    close();
}
