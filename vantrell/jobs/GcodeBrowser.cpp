/*
 * Connects a program model to the table, and the model's line signal to a rate-limited scroll.
 * autoScrollTo() scrolls at once when no frame is running and otherwise leaves a mark, which
 * scrollToPendingLine() picks up when the frame timer fires. Both read the auto-scroll switch, and
 * lastLine is the position they share with the switch's own handler.
 */
#include "vantrell/jobs/GcodeBrowser.h"

#include "ui_GcodeBrowser.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/HTMLDelegate.h"
#include "vantrell/jobs/ModelGcode.h"

#include <QIntValidator>

GcodeBrowser::GcodeBrowser(QWidget* parent)
    : QWidget(parent), ui(new Ui::GcodeBrowser), validator(new QIntValidator(1, 99900000, this))
{
    ui->setupUi(this);
    ui->lineEdit_startzeile->setValidator(validator);
    // The view does not own its delegate.
    auto* delegate = new HTMLDelegate;
    // Gives the delegate an owner, so that it is deleted with the table.
    delegate->setParent(ui->tableView);
    ui->tableView->setItemDelegate(delegate);
    // A program may have a million lines: every row has the height of one highlighted line and
    // is never measured, so only the rows on screen are rendered.
    ui->tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tableView->verticalHeader()->setDefaultSectionSize(delegate->lineHeight());
    ui->lineEdit_gcode_suche->hide();
    ui->label_2->hide();
    ui->comboBox->hide();
    ui->pushButton->hide();
    scrollFrame.setSingleShot(true);
    // One frame lasts 40 ms, which allows at most 25 scrolls a second.
    scrollFrame.setInterval(40);
    connect(&scrollFrame, &QTimer::timeout, this, &GcodeBrowser::scrollToPendingLine);
    tableHold.setSingleShot(true);
    tableHold.setInterval(0);
    connect(&tableHold, &QTimer::timeout, this, [this] { ui->tableView->setUpdatesEnabled(true); });
    Maschine::instance()->setGcodeBrowser(this);
}

GcodeBrowser::~GcodeBrowser()
{
    delete ui;
}

void GcodeBrowser::setModel(ModelGcode* model)
{
    if (!model)
        return;
    ui->lineEdit_startzeile->setText(QStringLiteral("0"));
    this->model = model;
    // Updates are off before the model is set, and the zero-length timer turns them on again.
    ui->tableView->setUpdatesEnabled(false);
    tableHold.start();
    ui->tableView->setModel(model);
    ui->tableView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    validator->setTop(model->rowCount());
    connect(model, &ModelGcode::scrollToLine, this, &GcodeBrowser::autoScrollTo);
    // Otherwise switching auto-scroll on would jump to a line of the previous program.
    lastLine = 0;
}

ProjectMainState* GcodeBrowser::getMainState()
{
    return model ? model->getMainState(startRow()) : nullptr;
}

int GcodeBrowser::startRow() const
{
    return ui->lineEdit_startzeile->text().toInt() - 1;
}

void GcodeBrowser::scrollToRow(int row)
{
    if (model)
        ui->tableView->scrollTo(model->index(row, 0), QAbstractItemView::EnsureVisible);
}

void GcodeBrowser::autoScrollTo(int line)
{
    // Recorded even with the switch off, so that turning it on can go straight to the current
    // line.
    lastLine = line;
    if (!ui->radioButton->isChecked())
        return;
    if (scrollFrame.isActive()) {
        scrollPending = true;
        return;
    }
    // Two rows ahead of the last answered line.
    scrollToRow(line + 2);
    scrollFrame.start();
}

void GcodeBrowser::scrollToPendingLine()
{
    // With nothing pending the timer is not restarted, so the next line answered scrolls without
    // delay.
    if (!scrollPending || !ui->radioButton->isChecked())
        return;
    scrollPending = false;
    scrollToRow(lastLine + 2);
    scrollFrame.start();
}

void GcodeBrowser::on_radioButton_clicked(bool checked)
{
    if (checked)
        scrollToRow(lastLine + 2);
}

void GcodeBrowser::on_lineEdit_startzeile_editingFinished()
{
    scrollToRow(startRow());
}

void GcodeBrowser::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
