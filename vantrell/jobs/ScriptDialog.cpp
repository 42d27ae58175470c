/*
 * Forwards script calls unchanged to the dialog interpreter, which is held by reference and must
 * outlive this object; the shorter addInput() passes on no default text.
 */
#include "vantrell/jobs/ScriptDialog.h"

#include "vantrell/jobs/DialogInterpreter.h"

ScriptDialog::ScriptDialog(DialogInterpreter& dialog) : dialog(dialog) {}

void ScriptDialog::addInput(const QString& variable, const QString& text, const QString& def_text)
{
    dialog.addInput(variable, text, def_text);
}

void ScriptDialog::addInput(const QString& variable, const QString& text)
{
    dialog.addInput(variable, text);
}

void ScriptDialog::addInfo(const QString& text)
{
    dialog.addInfo(text);
}

void ScriptDialog::show()
{
    dialog.show();
}

void ScriptDialog::close()
{
    dialog.close();
}
