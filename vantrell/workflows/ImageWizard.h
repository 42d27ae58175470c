#pragma once

#include "vantrell/XToGcode/ImageStats.h"
#include "vantrell/XToGcode/ImageToGcode.h"
#include "vantrell/XToGcode/ReliefPictureReader.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QComboBox;
class WizardCalculation;
class wizardstl;

namespace Ui {
class ImageWizard;
}

// The image page of the 3D wizard: in five steps it turns a picture (PNG, JPEG or BMP) into a
// relief-milling job. It loads the picture as 8-bit grey, lets the user brighten it or cut it to
// black and white with a preview, takes the relief's size in millimetres (the aspect ratio locked
// to the picture), its depth, which grey end is cut deepest, the pass directions and distance,
// and a material and cutter of the database; Calculate fills the converter's job record, runs the
// image converter on worker threads with its progress shown, and hands the program to the wizard
// (setGcode), which relays it to the 3D page.
//
// Calculate needs a decoded picture, a scan distance above 0, a usable size and a cutter row of
// the chosen material and diameter; otherwise the review step says what is missing and nothing
// starts. While a conversion runs, Back, Next and a second Calculate do nothing, until the 3D page
// refuses the result (its text then shows on the review step) or the page is opened anew after the
// converter has finished.
class ImageWizard : public QWidget
{
    Q_OBJECT
public:
    explicit ImageWizard(QWidget* parent = nullptr);
    ~ImageWizard() override;

    void setWizard(wizardstl* wizard);
    // A new job: the first step, the material list reloaded; the picture and the values stay.
    void resetPage();

    // The current picture after the filters; what the converter reads.
    const QImage& filtered() const { return filteredImage; }
    const ImageStats& jobRecord() const { return stats; }
    // The chosen material and the material thickness the review step shows.
    QString materialName() const;
    QString reviewedThickness() const;
    // The chosen file is being read.
    bool readingPicture() const { return pictureReader.isRunning(); }

Q_SIGNALS:
    // The finished program.
    void setGcode(QString gcode);

protected:
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void on_button_previous_clicked();
    void on_button_next_clicked();
    void on_openFile_clicked();
    // The chosen file was read (or refused) off the GUI thread.
    void pictureRead();
    void on_horizontalSlider_sliderMoved(int position);
    void on_horizontalSlider_2_sliderMoved(int position);
    void calcFilters();
    void on_checkBox_stateChanged(int state);
    void on_checkBox_2_stateChanged(int state);
    void on_comboBox_material_currentIndexChanged(QString material);
    void on_comboBox_material_currentTextChanged(QString material);
    // The review step shows the cutter chosen (picked or typed) on the step before.
    void on_comboBox_diameter_currentTextChanged(QString diameter);
    void pixelProgress(int value);
    void GcodeCalculated();
    void on_image_heigth_editTextChanged(QString height);
    void on_image_width_editTextChanged(QString width);

private:
    void loadDataBaseSettings();
    void loadCuttersForMaterial(const QString& material);
    void updatePageDots();
    void saveFilteredImage();
    // Fills the job record from the page; the text of what is missing, empty when it can run.
    QString fillImageStats();
    // The texts set in code (the form's own come from its translation).
    void showTexts();
    // Sets the other size box from one, keeping the picture's aspect ratio.
    void followSize(const QString& text, float ratio, QComboBox* box);

    Ui::ImageWizard* ui;
    QPointer<wizardstl> wizard;
    // From Calculate until the 3D page refused the result or resetPage: Back and Next wait.
    WizardCalculation* calculation;
    QImage loadedImage;
    QImage greyImage;
    QImage filteredImage;
    ImageStats stats;
    // Declared after the record: destroyed (and waited for) first.
    ImageToGcode converter;
    // A conversion reads the record; only its end clears this.
    bool converting = false;
    QString fileName;
    // Reads the chosen file in the background, within the bounds a relief can use.
    ReliefPictureReader pictureReader;
    int threshold = 127;
    int brightness = 127;
};
