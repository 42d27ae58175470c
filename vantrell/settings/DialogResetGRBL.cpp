/*
 * Lists the settings files of the reset folder and streams the chosen one to the controller. The
 * Reset button fills `pending` with the file's lines, and sendNextLine() then sends one line and
 * waits for its answer: success sends the next, an error goes to lineRefused(). The dialog closes
 * after the first line is handed over and the stream runs on behind it, so the object must outlive
 * the stream. The refusal is kept as number, text and error code, from which showRefusal() builds
 * the message.
 */
#include "vantrell/settings/DialogResetGRBL.h"

#include "ui_DialogResetGRBL.h"
#include "vantrell/grbl/GrblTexts.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/settings/MachineCommand.h"
#include "vantrell/settings/SettingsLog.h"

#include <QDir>
#include <QFile>

namespace {

// The installation's settings files, relative to the working directory.
const QString resetFolder = QStringLiteral("Daten/Reset");

} // namespace

DialogResetGRBL::DialogResetGRBL(QWidget* parent) : QDialog(parent), ui(new Ui::DialogResetGRBL)
{
    ui->setupUi(this);
    // The combo box gets its entries in the order of this list, because the Reset button uses the
    // box's index to look up the file.
    files = QDir(resetFolder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : qAsConst(files))
        ui->comboBox->addItem(file.baseName());
    // Without a file there is nothing to reset from.
    ui->pushButton_reset->setEnabled(!files.isEmpty());
}

DialogResetGRBL::~DialogResetGRBL()
{
    delete ui;
}

void DialogResetGRBL::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The message was put together at run time, so retranslateUi() cannot translate it; it is
        // built anew in the new language.
        showRefusal();
    }
    QDialog::changeEvent(event);
}

void DialogResetGRBL::on_pushButton_reset_clicked()
{
    // Drops what an earlier run left over, so that its lines are not mixed with the new file's and
    // its refusal is no longer shown.
    pending.clear();
    sentLines = 0;
    refusedNumber = 0;
    showRefusal();
    const int index = ui->comboBox->currentIndex();
    if (index < 0 || index >= files.size())
        return;
    QFile file(files.at(index).filePath());
    qCDebug(lcSettings) << "DialogResetGRBL::on_pushButton_reset_clicked" << file.fileName();
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const bool sending = Maschine::instance()->getSender() != nullptr;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (sending)
            pending.append(QString::fromUtf8(line));
    }
    sendNextLine();
    close();
}

void DialogResetGRBL::on_pushButton_abbrechen_clicked()
{
    close();
}

void DialogResetGRBL::sendNextLine()
{
    if (pending.isEmpty()) {
        MachineCommand::write(GcodeState::lineMessage(QStringLiteral("$$")));
        return;
    }
    qCDebug(lcSettings) << "DialogResetGRBL::sendNextLine";
    GRBL::Message::GrblMessagePtr message = GcodeState::lineMessage(pending.takeFirst());
    GRBL::Message::GrblMessage* line = message.data();
    // Blank lines are queued and counted too, so this number is also the line's place in the file.
    const int number = ++sentLines;
    connect(line, &GRBL::Message::GrblMessage::msgFinished, this, [this, line, number] {
        if (line->getError() == 0)
            sendNextLine();
        else
            lineRefused(number, line->alertName(), line->getError());
    });
    // Written only after the connection is made, so that the answer cannot come before anyone
    // listens.
    MachineCommand::write(message);
}

void DialogResetGRBL::lineRefused(int number, const QString& line, int error)
{
    qCDebug(lcSettings) << "DialogResetGRBL::lineRefused" << number << error;
    pending.clear();
    refusedNumber = number;
    refusedLine = line;
    refusedError = error;
    showRefusal();
    show();
    raise();
    activateWindow();
}

void DialogResetGRBL::showRefusal()
{
    if (refusedNumber == 0) {
        ui->label_refused->clear();
        return;
    }
    // The line and the error text go in with one arg() call: a "%3" inside the refused line would
    // otherwise be taken for the next placeholder.
    ui->label_refused->setText(
        tr("The controller refused line %1 of the file, \"%2\": %3\nThe lines after it were not sent, and the "
           "machine was reset. Its settings are read again when you unlock it.")
            .arg(refusedNumber)
            .arg(refusedLine, GRBL::errorText(refusedError)));
}
