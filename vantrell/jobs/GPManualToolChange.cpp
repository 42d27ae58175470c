/*
 * Hides the generated form behind setters and hands out its button for callers to connect to.
 */
#include "vantrell/jobs/GPManualToolChange.h"

#include "ui_GPManualToolChange.h"

GPManualToolChange::GPManualToolChange(QWidget* parent) : QWidget(parent), ui(new Ui::GPManualToolChange)
{
    ui->setupUi(this);
}

GPManualToolChange::~GPManualToolChange()
{
    delete ui;
}

void GPManualToolChange::setTitle(const QString& title)
{
    ui->label->setText(title);
}

void GPManualToolChange::setText(const QString& text)
{
    ui->textBrowser->setText(text);
}

void GPManualToolChange::setButtonText(const QString& text)
{
    ui->pushButton->setText(text);
}

// The button belongs to this widget, so the pointer is valid only while the prompt exists.
QPushButton* GPManualToolChange::getButton() const
{
    return ui->pushButton;
}
