/*
 * Shows one cutter as a tile: setCutter fills the form and keeps the cutter, and a press, handled
 * by the base class, makes reportSelected emit the tile itself.
 */
#include "sketchvane/cam/DMFraeserAsButton.h"

#include "ui_DMFraeserAsButton.h"

#include <QPixmap>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerCutterPictures()
{
    Q_INIT_RESOURCE(cam);
}

DMFraeserAsButton::DMFraeserAsButton(QWidget* parent) : CamTile(parent), ui(std::make_unique<Ui::DMFraeserAsButton>())
{
    // The pictures are compiled into this static library, whose resources register only when
    // asked.
    static const bool registered = (registerCutterPictures(), true);
    Q_UNUSED(registered)
    ui->setupUi(this);
    // Needs the object name from setupUi, which the frame's style sheet selects by.
    showNormalFrame();
}

// Defaulted here because unique_ptr needs the complete Ui type to delete it.
DMFraeserAsButton::~DMFraeserAsButton() = default;

void DMFraeserAsButton::setCutter(DMFraeser shown)
{
    switch (shown.type) {
    case DMFraeser::EndMill:
        // Six significant digits without trailing zeros: 3.0 shows as 3.
        ui->label_d_or_g->setText(QStringLiteral("Durchmesser: %1 mm").arg(QString::number(shown.diameter, 'g', 6)));
        ui->label_material->setText(shown.material);
        ui->image->setPixmap(QPixmap(QStringLiteral(":/Resourcen/cutter.jpg")));
        break;
    case DMFraeser::VBit:
        ui->label_d_or_g->setText(QStringLiteral("Winkel: %1 °").arg(QString::number(shown.angle, 'g', 6)));
        ui->label_material->setText(shown.material);
        ui->image->setPixmap(QPixmap(QStringLiteral(":/Resourcen/vbit.jpg")));
        break;
    default:
        break;
    }
    ui->label_typ->setText(DMFraeser::typeName(shown.type));
    // Moved last, since the lines above still read shown.
    cutter = std::move(shown);
}

void DMFraeserAsButton::reportSelected()
{
    Q_EMIT selected(this);
}
