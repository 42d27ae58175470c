#include "vantrell/settings/DialogResetGRBL.h"

#include "ui_DialogResetGRBL.h"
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
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void DialogResetGRBL::on_pushButton_reset_clicked()
{
    pending.clear();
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
    connect(message.data(), &GRBL::Message::GrblMessage::msgFinished, this, &DialogResetGRBL::sendNextLine);
    MachineCommand::write(message);
}
