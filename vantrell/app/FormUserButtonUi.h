#pragma once

#include <QList>
#include <QWidget>

class FormUserButtonEditUi;
class QKeyEvent;

namespace Ui {
class FormUserButtonUi;
}

// The user buttons: the settings page that lists them (table "userbutton"), one editor row each,
// the newest on top; and their keyboard front end. The page watches the key events that reach the
// G-code page and offers each press and release, auto-repeats excepted, to the rows top first;
// the first row whose key code matches runs its G-code or jogs, and the event is consumed. No
// user button fires while a line edit or text editor has the focus.
//
// A jog key keeps the machine moving until it is released: a release is honoured whatever has
// the focus by then, and every jog stops when the focus leaves the G-code page or the application
// becomes inactive.
class FormUserButtonUi : public QWidget
{
    Q_OBJECT
public:
    explicit FormUserButtonUi(QWidget* parent = nullptr);
    ~FormUserButtonUi() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void addExtButton(int shortcut, QString text);
    void removeExtButton(int shortcut);

public Q_SLOTS:
    // Adds an empty user button on top.
    void on_pushButton_clicked();
    void deleteButton(QWidget* widget);
    void addExternalButtonC(int shortcut, QString text);
    void removeExternalButtonC(int shortcut);

private:
    void loadButtons();
    void insertSpecialButton(const QString& name, int special);
    void addRow(FormUserButtonEditUi* row, bool deletable);
    QList<FormUserButtonEditUi*> rows() const;
    // Offers the event to the rows top first; true when one took it.
    bool offer(QKeyEvent* event, bool (FormUserButtonEditUi::*handler)(QKeyEvent*));
    void focusChanged(QWidget* old, QWidget* now);

    Ui::FormUserButtonUi* ui;
};
