#pragma once

#include "vantrell/workflows/CutterLists.h"
#include "vantrell/workflows/FileReaderAsync.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class WizardCalculation;
class wizardstl;

// What the STL and DXF pages of the 3D wizard share: four steps (the file; the thickness and the
// material; the cutter; the review) with Back, Next and "Calculate" and the page dots, the file
// reader, the material and diameter lists of the database copied into the review step, the checks
// before a job, the cutter's row, and the wizard's error texts.
//
// Calculate makes the page busy (WizardCalculation): Back and Next do nothing until the wizard
// returns an error text or the page is opened anew. Independent of that, a page does not start a
// job while its last one still reads the page's record.
class ImportWizardPage : public QWidget
{
    Q_OBJECT
public:
    // Back on the first step returns to this wizard's start page; its error texts show on the
    // review step and make the page idle.
    void setWizard(wizardstl* wizard);
    // A new job: the first step, the lists reloaded; the file and the values stay.
    void resetPage();

    // The text the review step shows in red; empty when there is none.
    QString errorText() const;
    const FileReaderAsync& fileReader() const { return reader; }

public Q_SLOTS:
    // Reloads the material list, keeping the chosen material, and its diameters.
    void loadDataBaseSettings();
    // Reloads the diameter list for the material.
    virtual void loadCuttersForMaterial(QString name);

protected:
    explicit ImportWizardPage(QWidget* parent);
    ~ImportWizardPage() override;

    // Takes the form's shared widgets by their names, once the form is set up.
    void takeForm();
    // The form's texts again, after a language change.
    virtual void retranslate() = 0;
    // All inputs are there: starts the job; false, with the reason in the error text, when it
    // cannot start.
    virtual bool startJob() = 0;
    // The last job still reads the page's record.
    virtual bool jobRunning() const = 0;

    // The cutter row of the review step's material and diameter; false, with the reason in the
    // error text, when there is none.
    bool lookUpCutter(CutterLists::CutterRow* row);
    // What the review step shows.
    QString reviewThickness() const;
    QString reviewMaterial() const;
    void showError(const QString& text);
    void changeEvent(QEvent* event) override;

    FileReaderAsync reader;

private Q_SLOTS:
    void on_openFile_clicked();
    void on_button_next_clicked();
    void on_button_previous_clicked();
    void on_comboBox_Material_currentIndexChanged(QString name);
    void on_material_thickness_box_currentTextChanged(QString text);
    void on_comboBox_diameter_currentTextChanged(QString text);

private:
    void checkAndStart();
    void showStep();

    QPointer<wizardstl> wizard;
    WizardCalculation* calculation = nullptr;

    QStackedWidget* steps = nullptr;
    QPushButton* nextButton = nullptr;
    QLabel* errorLabel = nullptr;
    QComboBox* materials = nullptr;
    QComboBox* diameters = nullptr;
    QComboBox* thicknessBox = nullptr;
    QComboBox* reviewThicknessBox = nullptr;
    QComboBox* reviewMaterialBox = nullptr;
    QComboBox* reviewDiameterBox = nullptr;
    QRadioButton* dots[4] = {};
};
