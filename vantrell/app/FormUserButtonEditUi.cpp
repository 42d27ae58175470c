#include "vantrell/app/FormUserButtonEditUi.h"

#include "ui_FormUserButtonEditUi.h"
#include "vantrell/app/AppLog.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>

FormUserButtonEditUi::FormUserButtonEditUi(QWidget* parent) : QWidget(parent), ui(new Ui::FormUserButtonEditUi)
{
    ui->setupUi(this);
    ui->plainTextEdit_gcode->hide();
    project.setWindowFlags(Qt::Tool);
    connect(&shortcutDialog, &DialogSetShortcut::setKey, this, &FormUserButtonEditUi::setKey);
}

FormUserButtonEditUi::~FormUserButtonEditUi()
{
    delete ui;
}

void FormUserButtonEditUi::loadButton(int id)
{
    this->id = id;
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT * FROM userbutton WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec())
        qCDebug(lcApp) << "FormUserButtonEditUi::loadButton" << query.lastError().text();
    while (query.next()) {
        const QString name = query.value(1).toString();
        const QString gcode = query.value(2).toString();
        shortcut = query.value(3).toInt();
        const bool visible = query.value(4).toInt() != 0;
        special = query.value(5).toInt();

        ui->lineEdit_buttonname->setText(name);
        {
            // The text comes from the row: nothing to write back.
            const QSignalBlocker blocker(ui->plainTextEdit_gcode);
            ui->plainTextEdit_gcode->setPlainText(gcode);
        }
        showShortcut(DialogSetShortcut::keyText(shortcut));
        ui->radioButton->setChecked(visible);
        if (visible)
            Q_EMIT addButton(barCode(), name);
    }
}

void FormUserButtonEditUi::setId(int id)
{
    this->id = id;
}

int FormUserButtonEditUi::keyCode() const
{
    return shortcut != 0 ? shortcut : id + KeyCodeBase;
}

bool FormUserButtonEditUi::matches(const QKeyEvent* event) const
{
    return event && (event->key() == keyCode() || event->key() == barCode());
}

QString FormUserButtonEditUi::keyText() const
{
    return DialogSetShortcut::keyText(keyCode());
}

bool FormUserButtonEditUi::keyPressed(QKeyEvent* event)
{
    if (!matches(event))
        return false;
    qCDebug(lcApp) << keyText() + QStringLiteral(":send gcode");
    project.runLines(ui->plainTextEdit_gcode->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    return true;
}

bool FormUserButtonEditUi::keyReleased(QKeyEvent* event)
{
    if (!matches(event))
        return false;
    qCDebug(lcApp) << keyText() + QStringLiteral(":deac send gcode");
    return true;
}

void FormUserButtonEditUi::setKey(int key, QString text)
{
    // The bar button keeps its row's code: a new shortcut changes nothing on the bar.
    qCDebug(lcApp) << "FormUserButtonEditUi::setKey" << key;
    showShortcut(text);
    shortcut = key;
    writeColumn("shortcut", key);
}

void FormUserButtonEditUi::on_pushButton_gcode_clicked()
{
    editorHidden = !editorHidden;
    ui->plainTextEdit_gcode->setHidden(editorHidden);
    setMinimumHeight(editorHidden ? 60 : 250);
}

void FormUserButtonEditUi::on_pushButton_delete_clicked()
{
    qCDebug(lcApp) << "FormUserButtonEditUi::on_pushButton_delete_clicked";
    QSqlQuery query;
    query.prepare(QStringLiteral("DELETE FROM userbutton WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec())
        qCDebug(lcApp) << "FormUserButtonEditUi::on_pushButton_delete_clicked" << query.lastError().text();
    if (shown())
        Q_EMIT removeButton(barCode());
    Q_EMIT deleteButton(this);
}

void FormUserButtonEditUi::on_pushButton_2_clicked()
{
    shortcutDialog.show();
}

void FormUserButtonEditUi::on_plainTextEdit_gcode_textChanged()
{
    writeColumn("gcode", ui->plainTextEdit_gcode->toPlainText());
}

void FormUserButtonEditUi::on_lineEdit_buttonname_editingFinished()
{
    writeColumn("name", ui->lineEdit_buttonname->text());
    if (shown()) {
        Q_EMIT removeButton(barCode());
        Q_EMIT addButton(barCode(), ui->lineEdit_buttonname->text());
    }
}

void FormUserButtonEditUi::on_radioButton_clicked(bool checked)
{
    writeColumn("visible", checked ? 1 : 0);
    if (checked)
        Q_EMIT addButton(barCode(), ui->lineEdit_buttonname->text());
    else
        Q_EMIT removeButton(barCode());
}

void FormUserButtonEditUi::writeColumn(const char* column, const QVariant& value)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("UPDATE userbutton SET %1 = ? WHERE id = ?").arg(QLatin1String(column)));
    query.addBindValue(value);
    query.addBindValue(id);
    if (!query.exec())
        qCDebug(lcApp) << "FormUserButtonEditUi::writeColumn" << column << query.lastError().text();
}

bool FormUserButtonEditUi::shown() const
{
    return ui->radioButton->isChecked();
}

void FormUserButtonEditUi::showShortcut(const QString& text)
{
    ui->pushButton_2->setText(tr("Shortcut:") + text);
}
