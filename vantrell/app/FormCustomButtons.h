#pragma once

#include <QMap>
#include <QWidget>

class CustomButton;

namespace Ui {
class FormCustomButtons;
}

// The custom button bar of the G-code page: a horizontally scrolling row with one button for each
// user button whose show flag is set, the newest leftmost. The buttons run nothing themselves:
// they post key events with the user button's key code to the G-code page (see CustomButton).
// The hub connects the user-button page's addExtButton/removeExtButton to the two slots.
class FormCustomButtons : public QWidget
{
    Q_OBJECT
public:
    explicit FormCustomButtons(QWidget* parent = nullptr);
    ~FormCustomButtons() override;

public Q_SLOTS:
    // Puts a button for the key code at the left end. A second button under a key code already
    // present takes the code over; the earlier one stays on the bar.
    void addButton(int shortcut, QString text);
    // Takes the button of the key code off the bar; an unknown code does nothing.
    void removeButton(int shortcut);

private:
    Ui::FormCustomButtons* ui;
    QMap<int, CustomButton*> buttons;
};
