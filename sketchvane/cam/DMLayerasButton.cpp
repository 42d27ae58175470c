#include "sketchvane/cam/DMLayerasButton.h"

#include "sketchvane/base/StringToDouble.h"
#include "sketchvane/cam/CamLog.h"

#include "ui_DMLayerasButton.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

// The layer's colour is half transparent; the tile shows the colour as chosen.
const double TileLayerAlpha = 0.5;

} // namespace

DMLayerasButton::DMLayerasButton(const QString& name, double start_h, double end_h, const QColor& colour,
                                 QWidget* parent)
    : CamTile(parent), tiefe_(end_h), color_(colour), ui(std::make_unique<Ui::DMLayerasButton>()), name(name)
{
    ui->setupUi(this);
    showLabels();
    showNormalFrame();
    layer.setName(ui->label->text());
    QColor layerColour = colour;
    layerColour.setAlphaF(TileLayerAlpha);
    layer.setColor(layerColour);
    layer.setStartHeight(start_h);
    layer.setEndHeight(end_h);
}

DMLayerasButton::DMLayerasButton(QWidget* parent) : CamTile(parent), ui(std::make_unique<Ui::DMLayerasButton>())
{
    ui->setupUi(this);
    showNormalFrame();
}

DMLayerasButton::~DMLayerasButton() = default;

void DMLayerasButton::showLabels()
{
    ui->label->setText(name.isEmpty() ? QStringLiteral("Layer:%1").arg(layer.getNr()) : QStringLiteral("Layer: ") + name);
    ui->label_3->setText(QStringLiteral("Tiefe %1mm").arg(QString::number(tiefe_, 'g', 6)));
    ui->label_2->setStyleSheet(QStringLiteral("QLabel { background-color : %1; color : magenta; }").arg(color_.name()));
}

void DMLayerasButton::getXML(QDomNode& parent, QDomDocument& document)
{
    QDomElement element = document.createElement(QStringLiteral("DMLayerasButton"));
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("name"), name);
    element.setAttribute(QStringLiteral("tiefe_"), tiefe_);
    element.setAttribute(QStringLiteral("selected_"), selected_ ? 1 : 0);
    element.setAttribute(QStringLiteral("color_"), color_.name());
    layer.getXML(element, document);
}

bool DMLayerasButton::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneCam) << "DMLayerasButton::loadFromXML" << "load LayerButton from xml";
    const QDomElement element = node.toElement();
    if (element.isNull())
        return false;
    tiefe_ = numberFromFile(element.attribute(QStringLiteral("tiefe_"), QStringLiteral("0")));
    name = element.attribute(QStringLiteral("name"));
    selected_ = element.attribute(QStringLiteral("selected_"), QStringLiteral("0")).toInt() != 0;
    color_ = QColor(element.attribute(QStringLiteral("color_"), QStringLiteral("#000000")));
    QDomElement layerElement = element.firstChildElement(QStringLiteral("CAMLayer"));
    layer.loadFromXML(layerElement);
    showLabels();
    showNormalFrame();
    return true;
}

void DMLayerasButton::reportSelected()
{
    Q_EMIT selected(this);
}
