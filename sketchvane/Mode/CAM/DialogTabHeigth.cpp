/*
 * Holds the tab height of the dialog: each edit is parsed into tabHeight at once, so the value is
 * current before the button is pressed, and the button only shows it again and closes. Filling the
 * field in the constructor does not run the edit slot, since setText emits no textEdited.
 */
#include "sketchvane/Mode/CAM/DialogTabHeigth.h"

#include "sketchvane/base/StringToDouble.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Sketchvane.h"
#include "ui_DialogTabHeigth.h"

#include <QtMath>

namespace {

// Millimetres: a tab that holds a part in wood or plastic without a fight to break it out.
const double StartTabHeight = 2.0;

} // namespace

DialogTabHeigth::DialogTabHeigth(QWidget* parent)
    : QDialog(parent), tabHeight(StartTabHeight), ui(std::make_unique<Ui::DialogTabHeigth>())
{
    ui->setupUi(this);
    ui->lineEdit->setText(QString::number(tabHeight, 'g', 6));
}

// Defined here because the unique_ptr needs the complete Ui type to delete it.
DialogTabHeigth::~DialogTabHeigth() = default;

void DialogTabHeigth::on_lineEdit_textEdited(const QString& text)
{
    double height = 0.0;
    stringToDouble(text, height);
    tabHeight = qAbs(height);
    showHeight();
}

void DialogTabHeigth::on_pushButton_clicked()
{
    showHeight();
    close();
}

void DialogTabHeigth::showHeight()
{
    if (Sketchvane* mainWidget = ModuleRegistry::instance()->getMainWidget())
        mainWidget->setInfoText(tr("<p><strong>Tab</strong> %1mm</p>").arg(QString::number(tabHeight, 'g', 6)));
}
