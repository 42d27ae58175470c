/*
 * Scripts fill the window through addInput() and addInfo(), which append to one layout and
 * remember their widgets in two lists. Both ways out, the button and the close event, end in
 * commitAndClear(), which hands each row to the interpreter and empties the window.
 */
#include "vantrell/jobs/DialogInterpreter.h"

#include "ui_DialogInterpreter.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/Speed.h"
#include "vantrell/jobs/AdvancedGcodeInterpreter.h"
#include "vantrell/jobs/FormScriptInput.h"
#include "vantrell/jobs/JobsLog.h"

#include <QCloseEvent>
#include <QLabel>

DialogInterpreter::DialogInterpreter(AdvancedGcodeInterpreter& interpreter, QWidget* parent)
    : QDialog(parent, Qt::Tool), interpreter(interpreter), ui(new Ui::DialogInterpreter)
{
    ui->setupUi(this);
}

// Defaulted here because the unique_ptr needs the complete form class to delete it.
DialogInterpreter::~DialogInterpreter() = default;

void DialogInterpreter::addInput(const QString& variable, const QString& text, const QString& def_text)
{
    if (!AdvancedGcodeInterpreter::isVariableName(variable)) {
        qCDebug(lcJobs) << "DialogInterpreter::addInput refused variable name:" << variable;
        return;
    }
    auto* row = new FormScriptInput(ui->scrollAreaWidgetContents);
    row->setInput(variable, text, def_text);
    ui->verticalLayout->addWidget(row, 0, Qt::AlignTop);
    inputs.append(row);
    qCDebug(lcJobs) << "DialogInterpreter::addInput";
}

void DialogInterpreter::addInfo(const QString& text)
{
    auto* label = new QLabel(text, ui->scrollAreaWidgetContents);
    ui->verticalLayout->addWidget(label, 0, Qt::AlignTop);
    infos.append(label);
}

void DialogInterpreter::commitAndClear()
{
    for (QLabel* label : qAsConst(infos)) {
        ui->verticalLayout->removeWidget(label);
        label->deleteLater();
    }
    // A row's statement may call back into this dialog (a script can close it): work on a copy.
    const QList<FormScriptInput*> rows = inputs;
    // Emptied before the first commit, so a nested call finds no rows and cannot commit or delete
    // one twice.
    infos.clear();
    inputs.clear();
    for (FormScriptInput* row : rows) {
        row->commit(interpreter);
        ui->verticalLayout->removeWidget(row);
        row->deleteLater();
    }
}

void DialogInterpreter::on_pushButton_clicked()
{
    // The variables must be defined before the cycle start goes out, as the lines that follow may
    // use them.
    commitAndClear();
    if (GRBL::GrblSender* sender = Maschine::instance()->getSender()) {
        GRBL::Message::GrblMessagePtr resume =
            GRBL::Message::makeMessage<GRBL::Message::Speed>(GRBL::Message::CycleStart);
        sender->writeMessage(resume);
    }
    // This leads to closeEvent(), whose commitAndClear() then finds both lists empty.
    close();
}

void DialogInterpreter::closeEvent(QCloseEvent* event)
{
    commitAndClear();
    QDialog::closeEvent(event);
}
