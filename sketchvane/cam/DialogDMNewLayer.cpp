/*
 * Turns typed heights, a name and a picked colour into a new layer tile. The heights pass
 * heightProblem in two places: accept() uses it to decide whether the dialog may close,
 * on_buttonBox_accepted to decide whether a tile is made. The name is followed as it is typed,
 * while heights and colour are read from their widgets when needed.
 */
#include "sketchvane/cam/DialogDMNewLayer.h"

#include "sketchvane/base/StringToDouble.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/LayerHeights.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include "ui_DialogDMNewLayer.h"

#include <QColorDialog>
#include <QRandomGenerator>
#include <QVBoxLayout>

DialogDMNewLayer::DialogDMNewLayer(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DialogDMNewLayer>())
{
    ui->setupUi(this);
    picker = new QColorDialog(ui->color_widget);
    // A QColorDialog is a window of its own by default; as a plain widget it sits inside
    // color_widget. It has no buttons there, so the choice is read through currentColor.
    picker->setWindowFlags(Qt::Widget);
    picker->setOptions(QColorDialog::NoButtons);
    auto* layout = new QVBoxLayout(ui->color_widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picker);
}

DialogDMNewLayer::~DialogDMNewLayer() = default;

void DialogDMNewLayer::showEvent(QShowEvent* event)
{
    proposeColour();
    QDialog::showEvent(event);
}

void DialogDMNewLayer::proposeColour()
{
    picker->setCurrentColor(QColor::fromRgb(QRandomGenerator::global()->generate() | 0xff000000u));
}

void DialogDMNewLayer::on_lineEdit_name_textEdited(const QString& text)
{
    name = text;
}

QString DialogDMNewLayer::heightProblem(double& start, double& end) const
{
    // A start that is no number ends the test before the end is read, so the caller may use the
    // two values only when the returned text is empty.
    if (!stringToDouble(ui->lineEdit->text(), start) || !stringToDouble(ui->lineEdit_endtiefe->text(), end))
        return tr("Kein Layer angelegt: Starttiefe und Endtiefe müssen Zahlen sein, z. B. 0 und -3.");
    const QString endProblem = LayerHeights::endHeightProblem(ui->lineEdit_endtiefe->text());
    if (!endProblem.isEmpty())
        return tr("Kein Layer angelegt: %1").arg(endProblem);
    return {};
}

void DialogDMNewLayer::accept()
{
    double start = 0.0;
    double end = 0.0;
    const QString problem = heightProblem(start, end);
    if (problem.isEmpty()) {
        QDialog::accept();
        return;
    }
    SketchvanePrompt::information(this, tr("Sketchvane"), problem);
}

void DialogDMNewLayer::on_buttonBox_accepted()
{
    double start = 0.0;
    double end = 0.0;
    const QString problem = heightProblem(start, end);
    qCDebug(lcSketchvaneCam) << "DialogDMNewLayer::on_buttonBox_accepted" << start << end << problem;
    // No message here: accept() is the one that shows the reason.
    if (!problem.isEmpty())
        return;
    emit newLayer(new DMLayerasButton(name, start, end, picker->currentColor()));
    close();
}
