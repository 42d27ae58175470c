#pragma once

#include "vantrell/app/DialogSetShortcut.h"
#include "vantrell/jobs/GcodeProject.h"

#include <QWidget>

class QKeyEvent;

namespace Ui {
class FormUserButtonEditUi;
}

// One user button on the user-button page: its name, G-code, shortcut and show flag, each written
// to its row of the table "userbutton" the moment it is edited. Its key code is the shortcut, or
// id + 100000 without one. Its bar code, id + 100000 whatever the shortcut, is its own: the custom
// button bar knows the row's button by it and posts it, so each bar button belongs to its row even
// when two rows share a shortcut. A press of either runs the G-code lines as a job on the row's
// own job runner.
class FormUserButtonEditUi : public QWidget
{
    Q_OBJECT
public:
    // The key code of a user button without a shortcut is its id plus this.
    static constexpr int KeyCodeBase = 100000;

    explicit FormUserButtonEditUi(QWidget* parent = nullptr);
    ~FormUserButtonEditUi() override;

    // Shows the table row of the id; a shown button is announced with addButton.
    void loadButton(int id);
    void setId(int id);
    int keyCode() const;
    int barCode() const { return id + KeyCodeBase; }

    // Each returns true when the event carries this button's key code or bar code and the row
    // took it.
    virtual bool keyPressed(QKeyEvent* event);
    virtual bool keyReleased(QKeyEvent* event);

Q_SIGNALS:
    void deleteButton(QWidget* widget);
    void addButton(int short_cut_key_, QString text);
    void removeButton(int short_cut_key_);

public Q_SLOTS:
    void setKey(int key, QString text);

private Q_SLOTS:
    void on_pushButton_gcode_clicked();
    void on_pushButton_delete_clicked();
    void on_pushButton_2_clicked();
    void on_plainTextEdit_gcode_textChanged();
    void on_lineEdit_buttonname_editingFinished();
    void on_radioButton_clicked(bool checked);

protected:
    bool matches(const QKeyEvent* event) const;
    QString keyText() const;
    int specialNumber() const { return special; }

    Ui::FormUserButtonEditUi* ui;

private:
    // Writes one column of the row; the column name is one of the row's own.
    void writeColumn(const char* column, const QVariant& value);
    bool shown() const;
    void showShortcut(const QString& text);

    int id = 0;
    bool editorHidden = true;
    DialogSetShortcut shortcutDialog;
    int shortcut = 0;
    int special = 0;
    GcodeProject project;
};
