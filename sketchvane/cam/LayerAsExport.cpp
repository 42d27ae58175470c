/*
 * Ties one form row to one layer: the constructor fills the fields, edits write accepted heights
 * straight back, and the two buttons only emit the row itself, leaving the reordering to the
 * receiver. The layer pointer is guarded, so the slots and the height check test it before each
 * use.
 */
#include "sketchvane/cam/LayerAsExport.h"

#include "sketchvane/base/StringToDouble.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/LayerHeights.h"

#include "ui_LayerAsExport.h"

LayerAsExport::LayerAsExport(CAMLayer* shown, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::LayerAsExport>()), layer_(shown)
{
    // Connects the on_... slots by object name, so a widget and its slot must be renamed together.
    ui->setupUi(this);
    if (!shown)
        return;
    ui->layer_name->setText(shown->getName());
    // setText() emits no textEdited, so the six-digit rounding shown here isn't written back:
    // 1.2345678 appears as 1.23457 while the layer keeps its value.
    ui->layer_start->setText(QString::number(shown->getStartHeight(), 'g', 6));
    ui->layer_end->setText(QString::number(shown->getEndHeight(), 'g', 6));
    setStyleSheet(QStringLiteral("#LayerAsExport {border: 2px solid black;border-radius: 5px;background-color:")
                  + shown->getColor().name() + QStringLiteral("; }"));
    ui->layer_name->setStyleSheet(QStringLiteral("QLabel { background-color : white;border-radius: 5px }"));
}

LayerAsExport::~LayerAsExport() = default;

CAMLayer* LayerAsExport::layer() const
{
    return layer_;
}

void LayerAsExport::on_up_button_clicked()
{
    Q_EMIT up(this);
}

void LayerAsExport::on_down_button_clicked()
{
    Q_EMIT down(this);
}

void LayerAsExport::on_layer_start_textEdited(const QString& text)
{
    double height = 0.0;
    if (layer_ && stringToDouble(text, height))
        layer_->setStartHeight(height);
}

void LayerAsExport::on_layer_end_textEdited(const QString& text)
{
    double height = 0.0;
    if (layer_ && stringToDouble(text, height) && LayerHeights::endHeightProblem(text).isEmpty())
        layer_->setEndHeight(height);
}

QString LayerAsExport::heightProblem() const
{
    if (!layer_)
        return {};
    // What the row shows, as typed: a height the rule refuses never reaches the layer. Then the
    // layer's own, which a project file may have brought (written before the rule, or by hand).
    const QString shown = LayerHeights::endHeightProblem(ui->layer_end->text());
    return shown.isEmpty() ? LayerHeights::endHeightProblem(layer_->getEndHeight()) : shown;
}
