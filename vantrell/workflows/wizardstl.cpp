/*
 * Relays between the import pages and whoever listens to the dialog's signals. Programs travel
 * outward, those of the image and STL pages preceded by a signal with their job settings, while
 * the DXF page sends both in one signal. Verdicts travel inward through calcErrorE(), which either
 * closes the dialog or passes the text on as calcErrorI. The rest handles the frameless window:
 * dragging by mouse, the rounded mask and the change of language.
 */
#include "vantrell/workflows/wizardstl.h"

#include "ui_wizardstl.h"
#include "vantrell/workflows/DXFWizard.h"
#include "vantrell/workflows/ImageWizard.h"
#include "vantrell/workflows/STLWizard.h"
#include "vantrell/workflows/WorkflowsResources.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainterPath>

#include <cmath>

wizardstl::wizardstl(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint), ui(new Ui::wizardstl)
{
    WorkflowsResources::init();
    // This creates the pages, so it must come before any use of them. It also connects the
    // on_..._clicked() slots by object name; renaming a button or its slot alone breaks that link
    // without a compile error.
    ui->setupUi(this);
    ui->DXF->setWizard(this);
    ui->STL->setWizard(this);
    ui->Image->setWizard(this);
    connect(ui->STL, SIGNAL(calculate(QString,QString,float,float,QString,float,bool,bool)), this,
            SLOT(calculateFileI(QString,QString,float,float,QString,float,bool,bool)));
    connect(ui->DXF, SIGNAL(calculate(QString,QString,float,float,QString,float,bool,bool)), this,
            SLOT(calculateFileI(QString,QString,float,float,QString,float,bool,bool)));
    connect(ui->Image, SIGNAL(setGcode(QString)), this, SLOT(setGcode(QString)));
    connect(ui->STL, SIGNAL(setGcode(QString)), this, SLOT(setGcodeSTL(QString)));
    connect(ui->DXF, SIGNAL(dxfGcode(QString,DXFSlicerSettings*)), this, SLOT(gotdxfGcode(QString,DXFSlicerSettings*)));
    // A drawing that gives no program comes back to its page like a refusal of the 3D page.
    connect(ui->DXF, &DXFWizard::conversionFailed, this, &wizardstl::calcErrorE);
    connect(ui->STL, &STLWizard::conversionFailed, this, &wizardstl::calcErrorE);
    // Closing the wizard gives the mesh up: its job ends.
    connect(this, &QDialog::rejected, ui->STL, &STLWizard::cancelJob);
    setAttribute(Qt::WA_TranslucentBackground);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    showTexts();
}

wizardstl::~wizardstl()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

QSize wizardstl::sizeHint() const
{
    return QSize(1100, 650);
}

void wizardstl::showStartPage()
{
    show();
    activateWindow();
    ui->stackedWidget->setCurrentWidget(ui->Choose);
}

DXFWizard* wizardstl::dxfPage() const
{
    return ui->DXF;
}

STLWizard* wizardstl::stlPage() const
{
    return ui->STL;
}

ImageWizard* wizardstl::imagePage() const
{
    return ui->Image;
}

void wizardstl::on_dxf_clicked()
{
    ui->stackedWidget->setCurrentWidget(ui->DXF);
    ui->DXF->resetPage();
}

void wizardstl::on_stl_clicked()
{
    ui->stackedWidget->setCurrentWidget(ui->STL);
    ui->STL->resetPage();
}

void wizardstl::on_image_clicked()
{
    ui->stackedWidget->setCurrentWidget(ui->Image);
    ui->Image->resetPage();
}

void wizardstl::on_button_exitwizard_clicked()
{
    close();
}

void wizardstl::calculateFileI(QString filename, QString filecontent, float materialthikness, float cutting_depth,
                               QString material, float mill_diameter, bool infill, bool cut)
{
    Q_EMIT calculateFileE(filename, filecontent, materialthikness, cutting_depth, material, mill_diameter, infill, cut);
}

// Conversion failures of the STL and DXF pages arrive here too, so they need a non-empty text: an
// empty one counts as a job taken over and closes the wizard.
void wizardstl::calcErrorE(QString error)
{
    if (error.isEmpty()) {
        // The start page is chosen before closing, so that the next show() opens on it. Closing
        // the visible dialog also emits rejected, which ends the STL page's job.
        ui->stackedWidget->setCurrentWidget(ui->Choose);
        close();
        return;
    }
    Q_EMIT calcErrorI(error);
}

void wizardstl::setGcode(QString gcode)
{
    // Numbers are sent as text with six significant digits: a depth of -2.5 becomes "2.5", and a
    // diameter of 3.1750001 becomes "3.175".
    const ImageStats& job = ui->Image->jobRecord();
    // The relief's depth counts by its size, whatever its sign.
    Q_EMIT imageSettings(QString::number(job.diameter, 'g', 6), ui->Image->materialName(),
                         QString::number(std::fabs(job.reliefDepth), 'g', 6), ui->Image->reviewedThickness());
    Q_EMIT setGcodeE(gcode);
}

void wizardstl::setGcodeSTL(QString gcode)
{
    // A local copy, so the three values belong to one state of the job even if a receiver changes
    // the page.
    const STLSlicerN::STLSlicerSettings job = ui->STL->getSettings();
    Q_EMIT baseSettings(QString::number(job.diameter, 'g', 6), QString::fromStdString(job.materialName),
                        QString::number(job.cutHeight, 'g', 6));
    Q_EMIT setGcodeE(gcode);
}

void wizardstl::gotdxfGcode(QString gcode, DXFSlicerSettings* settings)
{
    Q_EMIT dxfGcode(gcode, settings);
}

void wizardstl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    // With the frame at (420, 260), a press at (500, 300) stores (80, 40); moving the pointer to
    // (510, 300) then puts the frame at (430, 260), so the grabbed point stays under the pointer.
    pressOffset = event->globalPos() - frameGeometry().topLeft();
    dragging = true;
    event->accept();
}

void wizardstl::mouseMoveEvent(QMouseEvent* event)
{
    // There is no release handler: the first move without the left button ends the drag.
    if (dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - pressOffset);
    else
        dragging = false;
    event->accept();
}

void wizardstl::paintEvent(QPaintEvent*) {}

void wizardstl::resizeEvent(QResizeEvent* event)
{
    // The same rounded outline for every size of the dialog.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(10, 10, 1200, 650), 10, 10, Qt::AbsoluteSize);
    // A region takes whole-pixel points, so the curved outline is first flattened to a polygon and
    // rounded.
    setMask(QRegion(outline.toFillPolygon().toPolygon(), Qt::OddEvenFill));
    QDialog::resizeEvent(event);
}

void wizardstl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This renews the form's texts only; the tooltip is set in code and needs the call after
        // it.
        ui->retranslateUi(this);
        showTexts();
    }
    QDialog::changeEvent(event);
}

void wizardstl::showTexts()
{
    setToolTip(tr("Drag the wizard with the left mouse button."));
}
