/*
 * Drives a five-step page that ends in one milling job. A chosen picture is read in the background
 * and arrives in pictureRead(); calcFilters() then derives the filtered image from the untouched
 * grey one whenever a filter control changes. On the last step the filtered pixels and the page's
 * values are copied into stats, which the converter's worker reads until GcodeCalculated() is
 * called. Two separate locks guard this: the calculation object's busy state blocks navigation,
 * and converting protects stats from being refilled during a run.
 */
#include "vantrell/workflows/ImageWizard.h"

#include "ui_ImageWizard.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/workflows/CutterLists.h"
#include "vantrell/workflows/WizardCalculation.h"
#include "vantrell/workflows/WorkflowsLog.h"
#include "vantrell/workflows/WorkflowsResources.h"
#include "vantrell/workflows/wizardstl.h"

#include <QEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int kImageSteps = 5;
constexpr int kImagePreviewHeight = 280;

// Writes a decimal point in every locale, which is also what toFloat() expects when the size boxes
// are read back.
QString imageMillimetres(float value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

ImageWizard::ImageWizard(QWidget* parent)
    : QWidget(parent), ui(new Ui::ImageWizard)
{
    WorkflowsResources::init();
    // setupUi() also connects the on_<object>_<signal> slots by name. Renaming a widget in the
    // form or such a slot here breaks the connection without a compile error.
    ui->setupUi(this);
    calculation = new WizardCalculation(ui->calculating, ui->ErrorText, this);
    // No picture yet: the size boxes do not follow each other.
    ui->material_thickness_box->setEditText(QStringLiteral("3"));
    ui->image_heigth->setEditText(QStringLiteral("50"));
    ui->image_width->setEditText(QStringLiteral("150"));
    // Emitted by the converter's worker: both arrive queued.
    connect(&converter, &ImageToGcode::calcProgress, this, &ImageWizard::pixelProgress);
    connect(&converter, &ImageToGcode::gcodeGenerated, this, &ImageWizard::GcodeCalculated);
    connect(&pictureReader, &ReliefPictureReader::finished, this, &ImageWizard::pictureRead);
    showTexts();
}

ImageWizard::~ImageWizard()
{
    // Frees only the struct of widget pointers; the widgets themselves are children of the page
    // and go with it.
    delete ui;
}

void ImageWizard::setWizard(wizardstl* wizard)
{
    // Held in a QPointer, which turns null when the wizard is destroyed;
    // on_button_previous_clicked() tests it for that reason.
    this->wizard = wizard;
    calculation->listenTo(wizard);
}

void ImageWizard::resetPage()
{
    // Set before showTexts() and updatePageDots(), since both work from the current index.
    ui->stackedWidget->setCurrentIndex(0);
    showTexts();
    updatePageDots();
    // Frees Back and Next but leaves converting alone: a conversion still running keeps its hold
    // on stats, and Calculate is refused until it reports.
    calculation->stop();
    ui->horizontalSlider->setRange(0, 254);
    ui->horizontalSlider->setValue(threshold);
    ui->horizontalSlider_2->setRange(0, 254);
    // The slots listen to sliderMoved, which comes from dragging, so setting the value here does
    // not run the filters.
    ui->horizontalSlider_2->setValue(brightness);
    threshold = 125;
    loadDataBaseSettings();
    ui->progressBar_pixel->setValue(0);
}

void ImageWizard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Comes after retranslateUi(), so that the button text chosen for the current step has the
        // last word over the form's.
        showTexts();
    }
    QWidget::changeEvent(event);
}

void ImageWizard::showTexts()
{
    const bool last = ui->stackedWidget->currentIndex() == kImageSteps - 1;
    ui->button_next->setText(last ? tr("Calculate") : tr("Next"));
}

// --- Steps ---------------------------------------------------------------------------------------

void ImageWizard::on_button_next_clicked()
{
    if (calculation->isBusy())
        return;
    const int step = ui->stackedWidget->currentIndex();
    if (step == kImageSteps - 1) {
        // Gathers everything that is missing, one line each, so the user sees all of it after one
        // click.
        QString error;
        // The name alone is not enough: it is already set while the file is being read, and it
        // stays set when the picture was refused.
        if (fileName.isEmpty() || greyImage.isNull())
            error += tr("File is needed\n");
        if (ui->material_thickness_box_2->currentText().isEmpty())
            error += tr("Materialthickness is needed\n");
        if (ui->comboBox_Material_2->currentText().isEmpty())
            error += tr("Material is needed\n");
        if (ui->comboBox_diameter_2->currentText().isEmpty())
            error += tr("Drill Diameter is needed");
        // The converter reads the record until it reports: a new job waits for that.
        if (error.isEmpty() && converting)
            error = tr("The previous picture is still being calculated.");
        if (error.isEmpty()) {
            // Must run before fillImageStats(), whose final check also looks at the pixels stored
            // here.
            saveFilteredImage();
            error = fillImageStats();
            qCDebug(lcWorkflows) << "ERROR Image2Gcode " << error;
        }
        // Set on success too, which wipes the message of an earlier attempt.
        ui->ErrorText->setText(error);
        if (!error.isEmpty())
            return;
        calculation->start();
        converting = converter.start(&stats);
    } else if (step == kImageSteps - 2) {
        ui->stackedWidget->setCurrentIndex(kImageSteps - 1);
        showTexts();
    } else {
        ui->stackedWidget->setCurrentIndex(step + 1);
    }
    updatePageDots();
}

void ImageWizard::on_button_previous_clicked()
{
    if (calculation->isBusy())
        return;
    const int step = ui->stackedWidget->currentIndex();
    // Step 0 has no step before it, so Back leaves the page for the wizard's start page.
    if (step > 0)
        ui->stackedWidget->setCurrentIndex(step - 1);
    else if (wizard)
        wizard->showStartPage();
    showTexts();
    updatePageDots();
    calculation->stop();
}

void ImageWizard::updatePageDots()
{
    QRadioButton* const dots[kImageSteps] = {ui->radioButton_center, ui->radioButton_lower_left,
                                             ui->radioButton_lower_right, ui->radioButton_upper_right,
                                             ui->radioButton_last};
    // Disabled dots take no part in the automatic exclusion: each is set.
    for (int i = 0; i < kImageSteps; ++i) {
        dots[i]->setAutoExclusive(false);
        dots[i]->setChecked(i == ui->stackedWidget->currentIndex());
    }
}

// --- Picture, filters and size -------------------------------------------------------------------

void ImageWizard::on_openFile_clicked()
{
    fileName = PromptSeam::getOpenFileName(this, tr("Open Image"), QString(), tr("Image Files (*.png *.jpg *.bmp)"));
    if (fileName.isEmpty())
        return;
    ui->Filename_2->setText(fileName.section(QLatin1Char('/'), -1));
    // Until the file is read there is no picture: Calculate asks for one.
    loadedImage = QImage();
    greyImage = QImage();
    filteredImage = QImage();
    ui->label_image_preview->clear();
    ui->image_label->clear();
    // Returns before the picture is there; pictureRead() carries on when the reader has finished.
    // Until then greyImage is null, which makes the size boxes independent and calcFilters() do
    // nothing.
    pictureReader.start(fileName);
}

void ImageWizard::pictureRead()
{
    // A file that was refused leaves no picture: Calculate asks for one.
    loadedImage = pictureReader.image();
    greyImage = pictureReader.greyImage();
    // Shares the grey pixels for the moment; calcFilters() below assigns a new image instead of
    // writing into this one.
    filteredImage = greyImage;
    // Why the picture was refused or scaled stands under its name.
    const QString name = fileName.section(QLatin1Char('/'), -1);
    ui->Filename_2->setWordWrap(true);
    ui->Filename_2->setText(pictureReader.message().isEmpty() ? name : name + QLatin1Char('\n') + pictureReader.message());
    if (loadedImage.isNull())
        return;
    ui->label_image_preview->setPixmap(QPixmap::fromImage(loadedImage.scaledToHeight(kImagePreviewHeight)));
    // A new picture starts 50 mm high.
    ui->image_heigth->setEditText(imageMillimetres(50));
    const QSignalBlocker blocker(ui->image_width);
    // Setting the height normally updates the width through its slot, but a height box that
    // already reads 50.00 emits nothing. The width is therefore set here as well: a picture of 400
    // x 300 pixels gets 400 / 300 * 50 = 66.67.
    ui->image_width->setEditText(imageMillimetres(float(greyImage.width()) / float(greyImage.height()) * 50));
    calcFilters();
}

void ImageWizard::calcFilters()
{
    qCDebug(lcWorkflows) << "ImageWizard::calcFilters";
    if (greyImage.isNull())
        return;
    const bool brighten = ui->checkBox_2->isChecked();
    const bool blackWhite = ui->checkBox->isChecked();
    // Grey values from top upwards become white and those below are stretched over the full range.
    // The slider ends at 254, so top is at least 1 and the division below is defined. With
    // brightness 127, top is 128 and k about 1.99: grey 64 becomes 127, grey 200 is first limited
    // to 128 and becomes 255.
    const int top = 255 - brightness;
    const float k = 255.0f / float(top);
    // The output of every grey value, then applied pixel by pixel.
    quint8 output[256];
    for (int g = 0; g < 256; ++g) {
        int v = brighten ? int(float(std::min(g, top)) * k) : g;
        // Applied to the brightened value, so the order matters: with threshold 125, grey 64 alone
        // turns black, but brightened to 127 it turns white.
        if (blackWhite)
            v = v > threshold ? 255 : 0;
        output[g] = quint8(std::min(v, 255));
    }
    // A fresh image each time: greyImage stays as loaded, so repeated slider moves do not add up.
    filteredImage = QImage(greyImage.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < greyImage.height(); ++y) {
        // Rows are fetched one by one because QImage pads each to a multiple of four bytes; the
        // pixels of a picture are not contiguous across rows.
        const uchar* in = greyImage.constScanLine(y);
        uchar* out = filteredImage.scanLine(y);
        for (int x = 0; x < greyImage.width(); ++x)
            out[x] = output[in[x]];
    }
    ui->image_label->setPixmap(QPixmap::fromImage(filteredImage.scaledToHeight(kImagePreviewHeight)));
}

void ImageWizard::on_horizontalSlider_sliderMoved(int)
{
    threshold = 125;
    calcFilters();
}

void ImageWizard::on_horizontalSlider_2_sliderMoved(int position)
{
    brightness = position;
    // Whole percent of the slider's range: 127 * 100 / 254 shows 50%, and 254 shows 100%.
    ui->label_value->setText(QString::number(position * 100 / 254) + QLatin1Char('%'));
    calcFilters();
}

void ImageWizard::on_checkBox_stateChanged(int)
{
    calcFilters();
}

void ImageWizard::on_checkBox_2_stateChanged(int)
{
    calcFilters();
}

void ImageWizard::followSize(const QString& text, float ratio, QComboBox* box)
{
    // Without the blocker the other box's slot would answer and overwrite what the user is typing
    // with a rounded value. For a picture three times as high as wide, a height of 50 gives a
    // width of 16.67, which would come back as 50.01.
    const QSignalBlocker blocker(box);
    // Text that is no number converts to 0 and puts 0.00 into the other box.
    box->setEditText(imageMillimetres(text.toFloat() * ratio));
}

void ImageWizard::on_image_heigth_editTextChanged(QString height)
{
    // Besides there being no ratio to keep, a null image has height 0 and the division below would
    // fail.
    if (greyImage.isNull())
        return;
    followSize(height, float(greyImage.width()) / float(greyImage.height()), ui->image_width);
}

void ImageWizard::on_image_width_editTextChanged(QString width)
{
    if (greyImage.isNull())
        return;
    followSize(width, float(greyImage.height()) / float(greyImage.width()), ui->image_heigth);
}

// --- Material and cutter -------------------------------------------------------------------------

void ImageWizard::loadDataBaseSettings()
{
    // Remembered first, because filling the list replaces the box's entries.
    const QString chosen = ui->comboBox_material->currentText();
    if (!CutterLists::fillMaterials(ui->comboBox_material))
        return;
    if (!chosen.isEmpty()) {
        const int row = ui->comboBox_material->findText(chosen);
        if (row >= 0)
            ui->comboBox_material->setCurrentIndex(row);
        // Also restores a typed name that is not among the materials, for which findText() gives
        // -1.
        ui->comboBox_material->setEditText(chosen);
        ui->comboBox_Material_2->setEditText(chosen);
    }
    // Called directly, since the index slot does not run when the index ends up unchanged.
    loadCuttersForMaterial(ui->comboBox_material->currentText());
}

void ImageWizard::loadCuttersForMaterial(const QString& material)
{
    CutterLists::fillDiameters(ui->comboBox_diameter, material);
}

void ImageWizard::on_comboBox_material_currentIndexChanged(QString material)
{
    // Only a change of index reloads the cutters; typed text goes through the slot below, which
    // just updates the review step.
    loadCuttersForMaterial(material);
}

void ImageWizard::on_comboBox_material_currentTextChanged(QString material)
{
    ui->comboBox_Material_2->setEditText(material);
}

void ImageWizard::on_comboBox_diameter_currentTextChanged(QString diameter)
{
    ui->comboBox_diameter_2->setEditText(diameter);
}

// --- The job -------------------------------------------------------------------------------------

void ImageWizard::saveFilteredImage()
{
    qCDebug(lcWorkflows) << "ImageWizard::saveFilteredImage" << filteredImage;
    // Stored by column: pixels[x][y], so a picture of 3 x 2 pixels gives three vectors of two
    // values. assign() drops the previous picture's size and content.
    stats.pixels.assign(size_t(filteredImage.width()), std::vector<quint8>(size_t(filteredImage.height()), 0));
    for (int y = 0; y < filteredImage.height(); ++y) {
        const uchar* line = filteredImage.constScanLine(y);
        for (int x = 0; x < filteredImage.width(); ++x)
            stats.pixels[size_t(x)][size_t(y)] = line[x];
    }
}

QString ImageWizard::materialName() const
{
    return ui->comboBox_material->currentText();
}

QString ImageWizard::reviewedThickness() const
{
    return ui->material_thickness_box_2->currentText();
}

QString ImageWizard::fillImageStats()
{
    QString error;
    CutterLists::CutterRow row;
    // Only a found row overwrites the cutter values in stats. In the other cases the old ones
    // remain, and the error text returned keeps them from being used.
    switch (CutterLists::findCutter(ui->comboBox_material->currentText(), ui->comboBox_diameter->currentText(), &row)) {
    case CutterLists::Lookup::Found:
        stats.diameter = row.diameter;
        stats.speed = row.speed;
        stats.feedrate = row.feedrate;
        stats.depthPerPass = row.depthPerPass;
        break;
    case CutterLists::Lookup::DatabaseError:
        error += QStringLiteral("Tool database error\n");
        break;
    case CutterLists::Lookup::NoRow:
        // Without the cutter's row the job would run with no feed or a stale one.
        error += tr("No cutter data for this material and diameter");
        break;
    }
    stats.reliefDepth = ui->material_thickness_box->currentText().toFloat();
    stats.sizeMM = QVector2D(ui->image_width->currentText().toFloat(), ui->image_heigth->currentText().toFloat());
    stats.sizePx = QPoint(filteredImage.width(), filteredImage.height());
    stats.linesX = ui->checkBox_engrave->isChecked();
    stats.linesY = ui->checkBox_cut->isChecked();
    stats.invert = ui->radioButton_schwarz->isChecked();
    stats.lineStep = ui->comboBox_scan_distance->currentText().toFloat();
    // Needs the size, the pixel count and the diameter set above. The first argument is
    // millimetres per pixel: 150 mm over 600 pixels gives 0.25. The caller has already refused a
    // missing picture, so the divisor is not 0.
    stats.kernel.set2DKernel(stats.sizeMM.x() / float(stats.sizePx.x()), stats.diameter);
    qCDebug(lcWorkflows) << stats.diameter;
    qCDebug(lcWorkflows) << stats.sizeMM;
    qCDebug(lcWorkflows) << stats.sizePx;
    // A cutter error is returned ahead of the check, which would otherwise judge a record without
    // valid cutter data.
    if (!error.isEmpty())
        return error;
    switch (ImageToGcode::check(stats)) {
    case ImageToGcode::Problem::None:
        return QString();
    case ImageToGcode::Problem::NoLineStep:
        return tr("Scan distance is needed");
    case ImageToGcode::Problem::NoImage:
    case ImageToGcode::Problem::PixelsNotSized:
        return tr("File is needed\n");
    default:
        // A size of 0, or one that is no number, gives no footprint of the cutter on the picture.
        return tr("Width, height and cutting depth are needed");
    }
}

void ImageWizard::pixelProgress(int value)
{
    ui->progressBar_pixel->setValue(value);
}

void ImageWizard::GcodeCalculated()
{
    qCDebug(lcWorkflows) << "ImageWizard::GcodeCalculated";
    // Cleared before the signal goes out, so whoever reacts to setGcode finds stats free again.
    // The busy state of calculation is not touched here.
    converting = false;
    Q_EMIT setGcode(converter.gcode());
}
