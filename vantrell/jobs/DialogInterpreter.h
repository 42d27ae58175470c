#pragma once

#include <QDialog>
#include <QList>

#include <memory>

class AdvancedGcodeInterpreter;
class FormScriptInput;
class QLabel;

namespace Ui {
class DialogInterpreter;
}

// The input dialog of G-code scripts: a tool window that a script fills with texts and labelled
// input rows. "Weiter" defines one variable per row from what the user typed, resumes the machine
// with a cycle start and closes the window; closing it otherwise defines the variables but sends
// nothing. The dialog is empty again after either.
class DialogInterpreter : public QDialog
{
    Q_OBJECT
public:
    explicit DialogInterpreter(AdvancedGcodeInterpreter& interpreter, QWidget* parent = nullptr);
    ~DialogInterpreter() override;

    // Adds an input row for the variable; refuses a name that is not a variable name.
    void addInput(const QString& variable, const QString& text, const QString& def_text = QString());
    void addInfo(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void on_pushButton_clicked();

private:
    // Defines the rows' variables and removes every row and text.
    void commitAndClear();

    AdvancedGcodeInterpreter& interpreter;
    std::unique_ptr<Ui::DialogInterpreter> ui;
    QList<QLabel*> infos;
    QList<FormScriptInput*> inputs;
};
