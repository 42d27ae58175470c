#include "vantrell/app/FormCustomButtons.h"

#include "ui_FormCustomButtons.h"
#include "vantrell/app/CustomButton.h"
#include "vantrell/grbl/Maschine.h"

FormCustomButtons::FormCustomButtons(QWidget* parent) : QWidget(parent), ui(new Ui::FormCustomButtons)
{
    ui->setupUi(this);
    Maschine::instance()->setFormCustomButtons(this);
}

FormCustomButtons::~FormCustomButtons()
{
    delete ui;
}

void FormCustomButtons::addButton(int shortcut, QString text)
{
    // One button per code: an earlier one would stay on the bar, unreachable, and still fire.
    removeButton(shortcut);
    auto* button = new CustomButton;
    button->setKeyCode(shortcut);
    // The name keeps its own direction in a right-to-left layout too ("Jog X+", not "+Jog X").
    button->setText(QChar(0x2068) + text + QChar(0x2069));
    buttons.insert(shortcut, button);
    ui->horizontalLayout->insertWidget(0, button);
}

void FormCustomButtons::removeButton(int shortcut)
{
    CustomButton* button = buttons.take(shortcut);
    if (!button)
        return;
    ui->horizontalLayout->removeWidget(button);
    button->setParent(nullptr);
    button->deleteLater();
}
