/*
 * Finds the text dialog's widgets once, while the form is built, and offers them to the tests as
 * plain pointers. The lookup is by type and object name through the dialog's children, so the
 * dialog must have built its widgets before the form is made. It owns nothing, and the dialog must
 * outlive it.
 */
#pragma once

// The text dialog's widgets, found by their object names as a user's tools would find them.
#include <QComboBox>
#include <QLabel>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

struct TextDialogForm
{
    explicit TextDialogForm(QWidget* dialog) : dialog(dialog) {}

    template<typename Widget>
    Widget* find(const char* name) const
    {
        // Null when no child has both this type and this name; the test then fails where the
        // pointer is first used.
        return dialog->findChild<Widget*>(QLatin1String(name));
    }

    // Declared before the widgets because members are initialised in this order and find reads it.
    QWidget* dialog;
    QComboBox* comboBoxFont = find<QComboBox>("comboBoxFont");
    QLabel* labelFontError = find<QLabel>("labelFontError");
    QLineEdit* TextEdit = find<QLineEdit>("TextEdit");
    QSlider* hsBuchstabenRotation = find<QSlider>("hsBuchstabenRotation");
    QLineEdit* editBucshtabenRotation = find<QLineEdit>("editBucshtabenRotation");
    QSlider* horizontalSlider = find<QSlider>("horizontalSlider");
    QLineEdit* lineEdit = find<QLineEdit>("lineEdit");
    QSlider* hsWordDistance = find<QSlider>("hsWordDistance");
    QLineEdit* editWordDistance = find<QLineEdit>("editWordDistance");
    QSlider* hsLetterDistance = find<QSlider>("hsLetterDistance");
    QLineEdit* editBuchstabenAabstand = find<QLineEdit>("editBuchstabenAabstand");
    QSlider* hsLineDistance = find<QSlider>("hsLineDistance");
    QLineEdit* editAbstandLinie = find<QLineEdit>("editAbstandLinie");
    QLineEdit* editScaleX = find<QLineEdit>("editScaleX");
    QLineEdit* editScaleY = find<QLineEdit>("editScaleY");
    QPushButton* buttonScaleConnect = find<QPushButton>("buttonScaleConnect");
    QSlider* hsScale = find<QSlider>("hsScale");
    QRadioButton* radioButtonCenter = find<QRadioButton>("radioButtonCenter");
    QDialogButtonBox* buttonBox = find<QDialogButtonBox>("buttonBox");
};
