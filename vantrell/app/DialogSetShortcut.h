#pragma once

#include <QDialog>

namespace Ui {
class DialogSetShortcut;
}

// Asks for the key that becomes a user button's shortcut: the first key pressed while the dialog
// has the focus, whatever it is (Escape, Enter and a modifier alone included; modifiers held with
// another key are not part of it), is announced through setKey and closes the dialog.
class DialogSetShortcut : public QDialog
{
    Q_OBJECT
public:
    explicit DialogSetShortcut(QWidget* parent = nullptr);
    ~DialogSetShortcut() override;

    bool event(QEvent* e) override;

    // The key's name as the user reads it ("F5", "Esc", "Shift"). Qt names the modifier keys only
    // as part of a combination, so they are named here.
    static QString keyText(int key);

Q_SIGNALS:
    void setKey(int key_nr, QString text);

private:
    Ui::DialogSetShortcut* ui;
};
