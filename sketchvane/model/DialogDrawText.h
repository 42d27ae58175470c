#pragma once

#include "sketchvane/model/RText.h"

#include <QDialog>

class QLineEdit;
class QSlider;

#include <memory>

namespace Ui {
class DialogDrawText;
}

// The text tool's settings: the stroke font from the fonts folder, the text, and letter
// rotation, distances, spacings, scale and centring as paired sliders and fields. Every change
// goes straight into the embedded text drawable and repaints the view; OK emits save().
class DialogDrawText : public QDialog
{
    Q_OBJECT
public:
    // The folder below the working directory that holds the CXF fonts.
    static const QString FontFolder;
    // The font chosen first when the folder holds it.
    static const QString PreferredFont;

    explicit DialogDrawText(QWidget* parent = nullptr);
    ~DialogDrawText() override;

    RText* getText() { return &rtext_; }

Q_SIGNALS:
    void save();

private Q_SLOTS:
    void on_TextEdit_textEdited(const QString& text);
    void on_comboBoxFont_currentIndexChanged(int index);
    void on_hsBuchstabenRotation_sliderMoved(int position);
    void on_editBucshtabenRotation_textEdited(const QString& text);
    void on_horizontalSlider_sliderMoved(int position);
    void on_lineEdit_textEdited(const QString& text);
    void on_hsWordDistance_sliderMoved(int position);
    void on_editWordDistance_textEdited(const QString& text);
    void on_hsLetterDistance_sliderMoved(int position);
    void on_editBuchstabenAabstand_textEdited(const QString& text);
    void on_hsLineDistance_sliderMoved(int position);
    void on_editAbstandLinie_textEdited(const QString& text);
    void on_hsScale_sliderMoved(int position);
    void on_editScaleX_textEdited(const QString& text);
    void on_editScaleY_textEdited(const QString& text);
    void on_buttonScaleConnect_clicked(bool checked);
    void on_radioButtonCenter_clicked(bool checked);
    void on_buttonBox_accepted();

private:
    void fillFontList();
    // A slider of a pair was dragged: its position, times `sense`, into the text drawable and
    // shown in its field.
    void sliderMoved(int position, QLineEdit* edit, void (RText::*set)(double), double sense);
    // A field of a slider pair was edited: its number, times `sense`, into the text drawable and
    // truncated onto the slider; nothing changes when the text is no number.
    void fieldEdited(const QString& text, QSlider* slider, void (RText::*set)(double), double sense);
    // A scale field was edited: its own scale, and while the two are linked the other scale and
    // the other field too.
    void scaleEdited(const QString& text, void (RText::*own)(double), void (RText::*other)(double),
                     QLineEdit* otherEdit);
    // Says in the dialog when the chosen font gave no letters (unreadable, broken, no glyph).
    void showFontState(int index);
    static void refreshView();

    RText rtext_;
    bool textEdited_ = false;
    bool scaleLinked_ = true;
    std::unique_ptr<Ui::DialogDrawText> ui_;
};
