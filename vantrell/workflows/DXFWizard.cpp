/*
 * Drives a DXF conversion from the wizard page. The file reader supplies the drawing, the check
 * boxes set the style flags, and startJob copies both, along with the cutter's row and the
 * reviewed values, into one settings record for the slicer. The slicer's calculationDone signal
 * ends the job, and either the program or the error text is passed on by signal.
 */
#include "vantrell/workflows/DXFWizard.h"

#include "ui_DXFWizard.h"
#include "vantrell/workflows/WorkflowsLog.h"

DXFWizard::DXFWizard(QWidget* parent) : ImportWizardPage(parent), ui(new Ui::DXFWizard)
{
    ui->setupUi(this);
    takeForm();
    reader.setFilter(QStringLiteral("DXF Files (*.dxf *.DXF);;All Files (*.*)"));
    connect(&reader, &FileReaderAsync::fileReaded, this, &DXFWizard::filereaded);
    // Connected after setupUi, so check states set there do not reach these slots; the flags start
    // from their member initialisers.
    connect(ui->checkBox_engrave, &QCheckBox::stateChanged, this, &DXFWizard::on_combobox_engrave_changed);
    connect(ui->checkBox_cut, &QCheckBox::stateChanged, this, &DXFWizard::on_combobox_cut_changed);
    connect(ui->checkBox_infill, &QCheckBox::stateChanged, this, &DXFWizard::on_combobox_infill_changed);
    connect(&slicer, &DXFSlicer::calculationDone, this, &DXFWizard::dxfCalculationDone);
}

DXFWizard::~DXFWizard()
{
    delete ui;
}

void DXFWizard::retranslate()
{
    ui->retranslateUi(this);
}

void DXFWizard::filereaded()
{
    ui->Filename->setText(reader.getFileName());
    ui->Filename_2->setText(reader.getFileName());
    qCDebug(lcWorkflows) << "DXF size" << reader.getFileText().size();
}

// --- Cutting style: the boxes exclude each other -------------------------------------------------

void DXFWizard::chooseStyle(const QCheckBox* chosen, const char* picture)
{
    // Unchecking a box runs its own handler, which clears that style's flag but does not call back
    // here, so the exchange ends after one round.
    for (QCheckBox* box : {ui->checkBox_engrave, ui->checkBox_cut, ui->checkBox_infill})
        if (box != chosen)
            box->setChecked(false);
    ui->type_image->setPixmap(QPixmap(QLatin1String(picture)));
}

void DXFWizard::on_combobox_engrave_changed(int state)
{
    engrave = state != Qt::Unchecked;
    if (engrave)
        chooseStyle(ui->checkBox_engrave, ":/Images/Resources/dxf_engrave.jpg");
}

void DXFWizard::on_combobox_cut_changed(int state)
{
    // Cutting has no flag of its own: it is the case where engrave and infill are both false.
    if (state != Qt::Unchecked)
        chooseStyle(ui->checkBox_cut, ":/Images/Resources/dxf_cut.jpg");
}

void DXFWizard::on_combobox_infill_changed(int state)
{
    infill = state != Qt::Unchecked;
    if (infill)
        chooseStyle(ui->checkBox_infill, ":/Images/Resources/dxf_infill.jpg");
}

// --- The conversion ------------------------------------------------------------------------------

bool DXFWizard::startJob()
{
    CutterLists::CutterRow row;
    // Nothing in the record has been touched yet, so a failed lookup leaves the last job's
    // settings intact.
    if (!lookUpCutter(&row))
        return false;
    settings.diameter = row.diameter;
    settings.depthPerPass = row.depthPerPass;
    settings.speed = row.speed;
    settings.feedrate = row.feedrate;
    settings.materialName = reviewMaterial();
    settings.infill = infill;
    settings.engrave = engrave;
    settings.thickness = reviewThickness().toFloat();
    settings.fileText = reader.getFileText();
    settings.fileName = reader.getFileName();
    settings.fileBytes = reader.getFileData();
    // Set before the slicer starts, so that a completion arriving during startProcess would still
    // be the last to write the flag.
    converting = true;
    // The slicer gets the address of the member, not a copy, so the record must stay unchanged
    // until the conversion ends.
    slicer.startProcess(&settings);
    qCDebug(lcWorkflows) << "DXFWizard::on_button_next_clicked";
    return true;
}

void DXFWizard::dxfCalculationDone()
{
    // Cleared before either signal goes out, so receivers already find jobRunning() false.
    converting = false;
    // The reason goes to the review step; the 3D page gets only a drawing to cut.
    if (!slicer.getError().isEmpty()) {
        Q_EMIT conversionFailed(slicer.getError());
        return;
    }
    Q_EMIT dxfGcode(slicer.getGcode(), &settings);
}
