#pragma once

#include <QWidget>

#include <memory>

class AdvancedGcodeInterpreter;

namespace Ui {
class FormScriptInput;
}

// One input row of the script dialog: a label and a line edit whose text becomes the value of a
// script variable. The text is JavaScript source: a number is typed plainly, a text needs quotes.
class FormScriptInput : public QWidget
{
    Q_OBJECT
public:
    explicit FormScriptInput(QWidget* parent = nullptr);
    ~FormScriptInput() override;

    void setInput(const QString& variable, const QString& text, const QString& def_text);
    // Defines the variable with the typed text.
    void commit(AdvancedGcodeInterpreter& interpreter);

private:
    std::unique_ptr<Ui::FormScriptInput> ui;
    QString variable;
};
