/*
 * Gives import pages a common four-step flow: navigation, the material and cutter lists, a review
 * step and the start of the job. takeForm() must come first, once the page's form exists, because
 * it looks up the widgets and creates the calculation object that nearly everything else uses.
 * Choices made on the earlier steps are copied into review boxes, and checkAndStart() judges those
 * copies. It then hands over to startJob(), while jobRunning() keeps a second job from starting.
 */
#include "vantrell/workflows/ImportWizardPage.h"

#include "vantrell/workflows/WizardCalculation.h"
#include "vantrell/workflows/WorkflowsResources.h"
#include "vantrell/workflows/wizardstl.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

constexpr int kImportSteps = 4;
constexpr int kReviewStep = kImportSteps - 1;

// Searches the page's whole widget tree by object name and type. The assertion names the missing
// child in a debug build; without assertions a null pointer is returned.
template<typename T>
T* formChild(QWidget* page, const char* name)
{
    T* found = page->findChild<T*>(QLatin1String(name));
    Q_ASSERT_X(found, "ImportWizardPage", name);
    return found;
}

} // namespace

ImportWizardPage::ImportWizardPage(QWidget* parent) : QWidget(parent)
{
    WorkflowsResources::init();
}

ImportWizardPage::~ImportWizardPage() = default;

void ImportWizardPage::takeForm()
{
    steps = formChild<QStackedWidget>(this, "stackedWidget");
    nextButton = formChild<QPushButton>(this, "button_next");
    errorLabel = formChild<QLabel>(this, "ErrorText");
    materials = formChild<QComboBox>(this, "comboBox_Material");
    diameters = formChild<QComboBox>(this, "comboBox_diameter");
    thicknessBox = formChild<QComboBox>(this, "material_thickness_box");
    reviewThicknessBox = formChild<QComboBox>(this, "material_thickness_box_2");
    reviewMaterialBox = formChild<QComboBox>(this, "comboBox_Material_2");
    reviewDiameterBox = formChild<QComboBox>(this, "comboBox_diameter_2");
    const char* const dotNames[kImportSteps] = {"radioButton_center", "radioButton_lower_left",
                                                "radioButton_lower_right", "radioButton_upper_right"};
    for (int i = 0; i < kImportSteps; ++i)
        dots[i] = formChild<QRadioButton>(this, dotNames[i]);
    // Leaves only listed diameters to choose from, so typed values cannot reach the cutter lookup
    // from this box.
    diameters->setEditable(false);
    calculation = new WizardCalculation(formChild<QLabel>(this, "calculating"), errorLabel, this);
}

void ImportWizardPage::setWizard(wizardstl* wizard)
{
    this->wizard = wizard;
    calculation->listenTo(wizard);
}

void ImportWizardPage::resetPage()
{
    errorLabel->clear();
    loadDataBaseSettings();
    // showStep() reads the current index, so the index is set first.
    steps->setCurrentIndex(0);
    showStep();
    calculation->stop();
}

QString ImportWizardPage::errorText() const
{
    return errorLabel->text();
}

void ImportWizardPage::showError(const QString& text)
{
    errorLabel->setText(text);
}

void ImportWizardPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts again: they include the diameter boxes' fixed items, which are not the
        // material's. The lists and the review step keep what the user chose.
        const QString diameter = diameters->currentText();
        retranslate();
        showStep();
        loadCuttersForMaterial(materials->currentText());
        const int row = diameters->findText(diameter);
        // If the diameter is no longer listed, findText() gives -1 and the selection made by the
        // refill stands.
        if (row >= 0)
            diameters->setCurrentIndex(row);
        reviewMaterialBox->setCurrentText(materials->currentText());
        reviewThicknessBox->setCurrentText(thicknessBox->currentText());
        // Copied last, since refilling the list may have changed the selected diameter.
        reviewDiameterBox->setCurrentText(diameters->currentText());
    }
    QWidget::changeEvent(event);
}

// --- Steps ---------------------------------------------------------------------------------------

void ImportWizardPage::on_openFile_clicked()
{
    reader.openFile();
}

void ImportWizardPage::on_button_next_clicked()
{
    if (calculation->isBusy())
        return;
    const int step = steps->currentIndex();
    if (step == kReviewStep) {
        checkAndStart();
        return;
    }
    // Stays within the four steps, because the review step, index 3, has returned above.
    steps->setCurrentIndex(step + 1);
    showStep();
}

void ImportWizardPage::on_button_previous_clicked()
{
    if (calculation->isBusy())
        return;
    const int step = steps->currentIndex();
    if (step > 0)
        steps->setCurrentIndex(step - 1);
    else if (wizard)
        wizard->showStartPage();
    showStep();
    calculation->stop();
}

void ImportWizardPage::showStep()
{
    nextButton->setText(steps->currentIndex() == kReviewStep ? tr("Calculate") : tr("Next"));
    // Disabled radio buttons take no part in the automatic exclusion: each is set.
    for (int i = 0; i < kImportSteps; ++i) {
        dots[i]->setAutoExclusive(false);
        dots[i]->setChecked(i == steps->currentIndex());
    }
}

void ImportWizardPage::checkAndStart()
{
    QString missing;
    // The reader starts at the root folder, whose path ends in a slash; the part after the last
    // slash is empty until a file is chosen.
    if (reader.getFileName().isEmpty())
        missing += tr("File is needed\n");
    if (reviewThickness().isEmpty())
        missing += tr("Materialthickness is needed\n");
    if (reviewMaterial().isEmpty())
        missing += tr("Material is needed\n");
    if (reviewDiameterBox->currentText().isEmpty())
        missing += tr("Drill Diameter is needed");
    // An empty text is shown too, which removes the message of the last attempt.
    showError(missing);
    // The last job reads the record until it ends: a second one waits for that.
    if (!missing.isEmpty() || jobRunning())
        return;
    // Marked busy before the job starts; if startJob() reports failure, the mark is taken back at
    // once so that Back and Next work again.
    calculation->start();
    if (!startJob())
        calculation->stop();
}

// --- Material and cutter -------------------------------------------------------------------------

void ImportWizardPage::loadDataBaseSettings()
{
    // Read before the refill replaces the entries, then selected again below if the material still
    // exists.
    const QString chosen = materials->currentText();
    if (!CutterLists::fillMaterials(materials))
        return;
    if (!chosen.isEmpty()) {
        const int row = materials->findText(chosen);
        if (row >= 0)
            materials->setCurrentIndex(row);
        materials->setCurrentText(chosen);
        reviewMaterialBox->setCurrentText(chosen);
    }
    // Needed even after the selection above: an index that did not change emits no signal, and the
    // diameters would keep their old entries.
    loadCuttersForMaterial(materials->currentText());
}

void ImportWizardPage::loadCuttersForMaterial(QString name)
{
    CutterLists::fillDiameters(diameters, name);
}

void ImportWizardPage::on_comboBox_Material_currentIndexChanged(QString name)
{
    reviewMaterialBox->setCurrentText(name);
    loadCuttersForMaterial(name);
}

void ImportWizardPage::on_material_thickness_box_currentTextChanged(QString text)
{
    reviewThicknessBox->setCurrentText(text);
}

void ImportWizardPage::on_comboBox_diameter_currentTextChanged(QString text)
{
    reviewDiameterBox->setCurrentText(text);
}

// Looks up the pair shown on the review step. When it returns false the reason is already on the
// page, so a caller only has to give up.
bool ImportWizardPage::lookUpCutter(CutterLists::CutterRow* row)
{
    switch (CutterLists::findCutter(reviewMaterial(), reviewDiameterBox->currentText(), row)) {
    case CutterLists::Lookup::Found:
        return true;
    case CutterLists::Lookup::DatabaseError:
        showError(tr("Tool database error"));
        return false;
    // Leaves the switch for the message below it; the other two cases return directly.
    case CutterLists::Lookup::NoRow:
        break;
    }
    showError(tr("No cutter data for this material and diameter"));
    return false;
}

QString ImportWizardPage::reviewThickness() const
{
    return reviewThicknessBox->currentText();
}

QString ImportWizardPage::reviewMaterial() const
{
    return reviewMaterialBox->currentText();
}
