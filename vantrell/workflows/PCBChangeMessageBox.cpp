/*
 * Fills the cutter-change prompt and shows it without waiting for an answer. Each open slot passes
 * its kind and text through setMessage before show(), so the window never appears with the
 * previous change's content. The headline is kept as a member because showTexts needs it again
 * after a language change.
 */
#include "vantrell/workflows/PCBChangeMessageBox.h"

#include "ui_PCBChangeMessageBox.h"
#include "vantrell/workflows/WorkflowsResources.h"

#include <QEvent>
#include <QPixmap>

PCBChangeMessageBox::PCBChangeMessageBox(QWidget* parent) : QDialog(parent), ui(new Ui::PCBChangeMessageBox)
{
    // The ":/" picture paths in setMessage resolve only once their Qt resources are registered.
    WorkflowsResources::init();
    ui->setupUi(this);
}

PCBChangeMessageBox::~PCBChangeMessageBox()
{
    delete ui;
}

void PCBChangeMessageBox::setMessage(int type, QString text)
{
    QPixmap picture;
    switch (type) {
    case Engrave:
        picture.load(QStringLiteral(":/Images/Resources/engraving.png"));
        break;
    case Outline:
        picture.load(QStringLiteral(":/Images/Resources/outline.png"));
        break;
    case Drill:
        picture.load(QStringLiteral(":/Images/Resources/drill.png"));
        break;
    default:
        break;
    }
    // Scaling by height keeps the proportions: a 200 x 100 picture in a label 50 high becomes 100
    // x 50.
    if (!picture.isNull())
        picture = picture.scaledToHeight(ui->pixmap->height(), Qt::FastTransformation);
    // A null picture, from an unknown kind or a failed load, clears the one shown before.
    ui->pixmap->setPixmap(picture);
    ui->pixmap->setAlignment(Qt::AlignCenter);
    headline = text;
    filled = true;
    showTexts();
}

void PCBChangeMessageBox::showTexts()
{
    setWindowTitle(tr("Change milling cutter"));
    ui->ChangeToolInfo->setText(headline);
}

void PCBChangeMessageBox::openEngrave(QString message)
{
    setMessage(Engrave, message);
    show();
}

void PCBChangeMessageBox::openOutlne(QString message)
{
    setMessage(Outline, message);
    show();
}

void PCBChangeMessageBox::openDrill(QString message)
{
    setMessage(Drill, message);
    show();
}

void PCBChangeMessageBox::on_pushButton_clicked()
{
    close();
}

void PCBChangeMessageBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The form's texts replace the title and headline of a prompt that was filled.
        if (filled)
            showTexts();
    }
    QDialog::changeEvent(event);
}
