#pragma once

#include <QMap>
#include <QWidget>

class CustomButton;

namespace Ui {
class FormCustomButtons;
}

// The custom button bar of the G-code page: a horizontally scrolling row with one button for each
// user button whose show flag is set, the newest leftmost. A button belongs to one row and is
// known by the row's bar code (FormUserButtonEditUi::barCode). The buttons run nothing themselves:
// they post key events with that code to the G-code page (see CustomButton). The hub connects the
// user-button page's addExtButton/removeExtButton to the two slots.
class FormCustomButtons : public QWidget
{
    Q_OBJECT
public:
    explicit FormCustomButtons(QWidget* parent = nullptr);
    ~FormCustomButtons() override;

public Q_SLOTS:
    // Puts a button for the code at the left end, in place of the code's earlier button.
    void addButton(int shortcut, QString text);
    // Takes the button of the code off the bar; an unknown code does nothing.
    void removeButton(int shortcut);

private:
    Ui::FormCustomButtons* ui;
    QMap<int, CustomButton*> buttons;
};
