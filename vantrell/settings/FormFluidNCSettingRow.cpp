/*
 * Shows one setting in a line edit and writes it to the controller when an edit is finished. The
 * edit is checked, sent as one message and marked by its border, and setMessage() recolours the
 * border when that message is answered. `message` holds the latest edit only, which is how answers
 * to earlier ones are told apart. An accepted max-travel value is also passed on to the script
 * variable.
 */
#include "vantrell/settings/FormFluidNCSettingRow.h"

#include "ui_FormFluidNCSettingRow.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/settings/MachineCommand.h"
#include "vantrell/settings/SettingsLog.h"

#include <QtMath>

namespace {

const QString waitingBorder = QStringLiteral("border: 2px solid grey");
const QString acceptedBorder = QStringLiteral("border: 2px solid green");
const QString refusedBorder = QStringLiteral("border: 2px solid red");

// The axis of the script variable `maschine` that a max-travel path stands for; empty for others.
QString maxTravelAxis(const QString& path)
{
    for (const char* axis : {"x", "y", "z"})
        if (path == QStringLiteral("axes/%1/max_travel_mm").arg(QLatin1String(axis)))
            return QLatin1String(axis);
    return {};
}

} // namespace

// The parameters have been moved from by the time `secret` is worked out, hence `this->name` and
// `this->path`. This relies on both being declared before `secret` in the class.
FormFluidNCSettingRow::FormFluidNCSettingRow(QString name, QString value, QString path, QWidget* parent)
    : QWidget(parent), ui(new Ui::FormFluidNCSettingRow), name(std::move(name)), path(std::move(path)),
      secret(MachineCommand::isSecretKey(this->name) || MachineCommand::isSecretKey(this->path))
{
    ui->setupUi(this);
    ui->label->setText(this->name + QStringLiteral(" :"));
    // The value handed in for a secret is dropped here; the field starts out empty.
    if (secret) {
        ui->lineEdit->setEchoMode(QLineEdit::Password);
    } else {
        ui->lineEdit->setText(value);
    }
    const bool fixed = this->name.endsWith(QLatin1String("pin")) || this->name == QLatin1String("name")
                       || this->name == QLatin1String("board");
    ui->lineEdit->setEnabled(!fixed);
}

FormFluidNCSettingRow::~FormFluidNCSettingRow()
{
    delete ui;
}

QString FormFluidNCSettingRow::getValue() const
{
    return ui->lineEdit->text();
}

void FormFluidNCSettingRow::on_lineEdit_editingFinished()
{
    // A secret goes out only when typed: leaving the empty field sends no empty password.
    if (secret && !ui->lineEdit->isModified())
        return;
    const QString value = ui->lineEdit->text().trimmed();
    if (!MachineCommand::isSendableValue(value)) {
        qCDebug(lcSettings) << "FormFluidNCSettingRow::on_lineEdit_editingFinished" << "not sent:" << path;
        return showRefused(tr("invalid value"));
    }
    message = GcodeState::lineMessage(QLatin1Char('$') + path + QLatin1Char('=') + value);
    ui->lineEdit->setStyleSheet(waitingBorder);
    connect(message.data(), &GRBL::Message::GrblMessage::msgFinished, this, &FormFluidNCSettingRow::setMessage);
    // The command already holds the secret, so the field can be emptied. Resetting the modified
    // mark makes the next visit without typing send nothing.
    if (secret) {
        ui->lineEdit->clear();
        ui->lineEdit->setModified(false);
    }
    MachineCommand::write(message);
}

// Runs when a message is answered. A direct call has no sender() and is taken as meant for the
// current message.
void FormFluidNCSettingRow::setMessage(QString)
{
    // The answer to an earlier edit that a later one has replaced tells nothing about the value.
    if (!message || (sender() && sender() != message.data()))
        return;
    const int error = message->getError();
    qCDebug(lcSettings) << "FormFluidNCSettingRow::setMessage" << error;
    if (error != 0)
        return showRefused(tr("Error:") + QString::number(error));
    ui->lineEdit->setStyleSheet(acceptedBorder);
    updateMaxTravel(path, getValue());
}

void FormFluidNCSettingRow::showRefused(const QString& reason)
{
    ui->lineEdit->setStyleSheet(refusedBorder);
    ui->lineEdit->setToolTip(reason);
}

void FormFluidNCSettingRow::updateMaxTravel(const QString& path, const QString& value)
{
    const QString axis = maxTravelAxis(path);
    if (axis.isEmpty())
        return;
    // Controller or user text never reaches the script engine: only a number, written anew.
    bool ok = false;
    const double travel = value.trimmed().toDouble(&ok);
    if (!ok || !qIsFinite(travel)) {
        qCDebug(lcSettings) << "FormFluidNCSettingRow::updateMaxTravel" << "not a number:" << path;
        return;
    }
    // The number is written with six significant digits: " 300.000" for x runs `maschine["x"] =
    // 300;`, and 1234.5678 would go in as 1234.57.
    Maschine::instance()->interpreter.runScript(
        QStringLiteral("maschine[\"%1\"] = %2;").arg(axis, QString::number(travel, 'g', 6)));
}
