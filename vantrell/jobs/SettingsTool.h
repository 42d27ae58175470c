#pragma once

#include <QWidget>

namespace Ui {
class SettingsTool;
}

// One tool of the tool library on the tool-change settings page: its number, a note, and the
// G-code that fetches the tool into the spindle and parks it again. Every edit is written to the
// settings file at once under "tool/" + the row's number; a row without a number yet uses "new".
class SettingsTool : public QWidget
{
    Q_OBJECT
public:
    // A new, unnumbered row; writes the entry "tool/new".
    explicit SettingsTool(QWidget* parent = nullptr);
    // The row of the existing tool nr.
    explicit SettingsTool(const QString& nr, QWidget* parent = nullptr);
    ~SettingsTool() override;

    QString getNr() const { return nr; }

Q_SIGNALS:
    // The user deleted the row, whose number is given; the page removes it.
    void deleteTool(QWidget* tool, QString nr);
    // The row now has this number.
    void newToolNr(QString nr);
    // The row gave up this number.
    void removeToolNr(QString nr);

protected:
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void on_lineEdit_tool_editingFinished();
    void on_lineEdit_notiz_editingFinished();
    void on_textBrowser_gcode_textChanged();
    void on_textBrowser_gcode_store_textChanged();
    void on_pushButton_gcode_clicked();
    void on_pushButton_delete_clicked();

private:
    SettingsTool(const QString& nr, bool existing, QWidget* parent);

    Ui::SettingsTool* ui;
    QString nr;
};
