/*
 * Keeps a variable name beside its text field and hands both to the interpreter on commit.
 */
#include "vantrell/jobs/FormScriptInput.h"

#include "ui_FormScriptInput.h"
#include "vantrell/jobs/AdvancedGcodeInterpreter.h"

FormScriptInput::FormScriptInput(QWidget* parent) : QWidget(parent), ui(new Ui::FormScriptInput)
{
    ui->setupUi(this);
}

FormScriptInput::~FormScriptInput() = default;

void FormScriptInput::setInput(const QString& variable, const QString& text, const QString& def_text)
{
    this->variable = variable;
    ui->label->setText(text);
    ui->lineEdit->setText(def_text);
}

void FormScriptInput::commit(AdvancedGcodeInterpreter& interpreter)
{
    // An empty field gives "var a = ;" for a variable a, a syntax error that defines nothing.
    interpreter.defineVariable(variable, ui->lineEdit->text());
}
