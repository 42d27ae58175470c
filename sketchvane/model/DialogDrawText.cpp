/*
 * Keeps the controls of the text tool and one text drawable in step. A dragged slider writes its
 * field, an edited field moves its slider, and both pass the value to the drawable and repaint.
 * This makes no loop, because the slots listen to user actions (sliderMoved, textEdited) and not
 * to values set by code. The font list is the exception: selecting an entry in code runs its slot
 * too, which is how the first font gets loaded.
 */
#include "sketchvane/model/DialogDrawText.h"

#include "ui_DialogDrawText.h"

#include "sketchvane/base/StringToDouble.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/ModuleRegistry.h"

#include <QDir>

const QString DialogDrawText::FontFolder = QStringLiteral("Sketchvane/fonts");
const QString DialogDrawText::PreferredFont = QStringLiteral("NormalLatin2.cxf");

namespace {

// A slider's position for a field's value: the value truncated toward zero.
int sliderPosition(double value)
{
    return static_cast<int>(value);
}

// Shows a value in a field and on its slider, as a font change does.
void showValue(QSlider* slider, QLineEdit* edit, double value)
{
    // The slider stops at its range and drops the fraction, while the field shows the value: 62.5
    // on a range to 50 gives slider 50 and field 62.5.
    slider->setValue(sliderPosition(value));
    edit->setText(QString::number(value, 'g', 6));
}

}

DialogDrawText::DialogDrawText(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::DialogDrawText>())
{
    // The generated setup also connects the on_ slots by name, so the font slot is already live
    // when the list is filled below.
    ui_->setupUi(this);
    // The ranges come before the fonts, whose spacings the sliders show.
    ui_->hsBuchstabenRotation->setRange(-180, 180);
    ui_->hsBuchstabenRotation->setValue(0);
    ui_->horizontalSlider->setRange(-100, 100);
    ui_->hsWordDistance->setRange(-50, 50);
    ui_->hsLetterDistance->setRange(-50, 50);
    ui_->hsLineDistance->setRange(-50, 50);
    ui_->hsScale->setRange(-50, 50);
    // Tenths of the scale: 10 is the scale 1 of both fields.
    ui_->hsScale->setValue(10);
    ui_->editBucshtabenRotation->setText(QStringLiteral("0"));
    ui_->lineEdit->setText(QStringLiteral("0"));
    ui_->editScaleX->setText(QStringLiteral("1"));
    ui_->editScaleY->setText(QStringLiteral("1"));
    // Hidden before the fonts are filled in, since loading one may show it again.
    ui_->labelFontError->hide();
    fillFontList();
    setWindowTitle(tr("Text"));
}

DialogDrawText::~DialogDrawText() = default;

void DialogDrawText::fillFontList()
{
    const QStringList names =
        QDir(FontFolder).entryList({QStringLiteral("*.cxf")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // The first entry added to the empty box becomes current and loads its font at once; the item
    // data is the path, such as Sketchvane/fonts/NormalLatin2.cxf.
    for (const QString& name : names)
        ui_->comboBoxFont->addItem(QIcon(), name, QString(FontFolder + QLatin1Char('/') + name));
    // Without an exact match the first font stays chosen; with one, its slot loads it in place of
    // the first.
    const int preferred = ui_->comboBoxFont->findText(PreferredFont, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (preferred >= 0)
        ui_->comboBoxFont->setCurrentIndex(preferred);
}

void DialogDrawText::showFontState(int index)
{
    const Font* font = rtext_.getFont();
    const bool usable = font && font->glyphCount() > 0;
    ui_->labelFontError->setVisible(!usable);
    if (!usable) {
        ui_->labelFontError->setText(
            tr("Die Schrift \"%1\" lässt sich nicht lesen: sie hat keine Zeichen. Es wird kein Text "
               "gezeichnet; die Zeichnung bleibt, wie sie ist.")
                .arg(ui_->comboBoxFont->itemText(index)));
    }
}

void DialogDrawText::refreshView()
{
    ModuleRegistry::instance()->updateView();
}

// sense turns the sign for the line distance alone: its slider at 12 shows 12 and stores -12,
// while the other pairs pass 1.
void DialogDrawText::sliderMoved(int position, QLineEdit* edit, void (RText::*set)(double),
                                 double sense)
{
    (rtext_.*set)(sense * position);
    edit->setText(QString::number(position));
    refreshView();
}

void DialogDrawText::fieldEdited(const QString& text, QSlider* slider, void (RText::*set)(double),
                                 double sense)
{
    double value = 0.0;
    // The drawable gets the full value and the slider the truncated one: 7.8 draws with 7.8 and
    // puts the slider on 7.
    if (stringToDouble(text, value)) {
        (rtext_.*set)(sense * value);
        slider->setValue(sliderPosition(value));
    }
    refreshView();
}

void DialogDrawText::scaleEdited(const QString& text, void (RText::*own)(double),
                                 void (RText::*other)(double), QLineEdit* otherEdit)
{
    double value = 0.0;
    if (stringToDouble(text, value)) {
        (rtext_.*own)(value);
        if (scaleLinked_)
            (rtext_.*other)(value);
    }
    // While linked, the other field copies the text even when it is no number, so both fields read
    // alike while the user types, and the other scale waits for a number.
    if (scaleLinked_)
        otherEdit->setText(text);
    refreshView();
}

void DialogDrawText::on_TextEdit_textEdited(const QString& text)
{
    rtext_.setText(text);
    textEdited_ = true;
    refreshView();
}

void DialogDrawText::on_comboBoxFont_currentIndexChanged(int index)
{
    const QString path = ui_->comboBoxFont->itemData(index).toString();
    qCDebug(lcSketchvaneModel) << "DialogDrawText::on_comboBoxFont_currentIndexChanged" << path;
    rtext_.setFont(path);
    showFontState(index);
    // Read back after the font is set, so the controls show the spacings now in force; the line
    // distance is stored negated and turned back for display.
    showValue(ui_->hsWordDistance, ui_->editWordDistance, rtext_.getWordSpacing());
    showValue(ui_->hsLetterDistance, ui_->editBuchstabenAabstand, rtext_.getLetterSpacing());
    showValue(ui_->hsLineDistance, ui_->editAbstandLinie, -rtext_.getLineDistance());
    // Before the first typing there is no text of the user's to redraw, which also spares repaints
    // while the constructor fills the list.
    if (textEdited_)
        refreshView();
}

void DialogDrawText::on_hsBuchstabenRotation_sliderMoved(int position)
{
    sliderMoved(position, ui_->editBucshtabenRotation, &RText::setLetterRotation, 1.0);
}

void DialogDrawText::on_editBucshtabenRotation_textEdited(const QString& text)
{
    fieldEdited(text, ui_->hsBuchstabenRotation, &RText::setLetterRotation, 1.0);
}

void DialogDrawText::on_horizontalSlider_sliderMoved(int position)
{
    sliderMoved(position, ui_->lineEdit, &RText::setLeftDistance, 1.0);
}

void DialogDrawText::on_lineEdit_textEdited(const QString& text)
{
    fieldEdited(text, ui_->horizontalSlider, &RText::setLeftDistance, 1.0);
}

void DialogDrawText::on_hsWordDistance_sliderMoved(int position)
{
    sliderMoved(position, ui_->editWordDistance, &RText::setWordSpacing, 1.0);
}

void DialogDrawText::on_editWordDistance_textEdited(const QString& text)
{
    fieldEdited(text, ui_->hsWordDistance, &RText::setWordSpacing, 1.0);
}

void DialogDrawText::on_hsLetterDistance_sliderMoved(int position)
{
    sliderMoved(position, ui_->editBuchstabenAabstand, &RText::setLetterSpacing, 1.0);
}

void DialogDrawText::on_editBuchstabenAabstand_textEdited(const QString& text)
{
    fieldEdited(text, ui_->hsLetterDistance, &RText::setLetterSpacing, 1.0);
}

void DialogDrawText::on_hsLineDistance_sliderMoved(int position)
{
    sliderMoved(position, ui_->editAbstandLinie, &RText::setLineDistance, -1.0);
}

void DialogDrawText::on_editAbstandLinie_textEdited(const QString& text)
{
    fieldEdited(text, ui_->hsLineDistance, &RText::setLineDistance, -1.0);
}

void DialogDrawText::on_hsScale_sliderMoved(int position)
{
    // Slider 15 gives 1.5 in both directions; the range of -50 to 50 is therefore -5 to 5.
    const double scale = position / 10.0;
    rtext_.setScaleX(scale);
    rtext_.setScaleY(scale);
    ui_->editScaleX->setText(QString::number(scale, 'g', 6));
    ui_->editScaleY->setText(QString::number(scale, 'g', 6));
    refreshView();
}

void DialogDrawText::on_editScaleX_textEdited(const QString& text)
{
    scaleEdited(text, &RText::setScaleX, &RText::setScaleY, ui_->editScaleY);
}

void DialogDrawText::on_editScaleY_textEdited(const QString& text)
{
    scaleEdited(text, &RText::setScaleY, &RText::setScaleX, ui_->editScaleX);
}

void DialogDrawText::on_buttonScaleConnect_clicked(bool)
{
    // The flag is flipped here whatever the button reports. Linking again changes no scale by
    // itself: X 2 and Y 3 stay until the next edit or slider move.
    scaleLinked_ = !scaleLinked_;
    ui_->hsScale->setEnabled(scaleLinked_);
}

void DialogDrawText::on_radioButtonCenter_clicked(bool checked)
{
    rtext_.setCentered(checked);
    refreshView();
}

void DialogDrawText::on_buttonBox_accepted()
{
    Q_EMIT save();
}
