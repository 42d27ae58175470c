/*
 * Builds a layer's tile from given values or from saved XML and writes tile and layer back as one
 * element. The two XML readers share readAttributes for the tile's own values, then load the
 * layer, and only then fill the labels, because a tile without a name shows its layer's number.
 * The tile's name, depth and colour are saved beside the layer's own element, since the layer gets
 * its name and colour in a changed form at creation.
 */
#include "sketchvane/cam/DMLayerasButton.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/XmlReader.h"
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
    // The labels must be filled by now: the layer is named after the label's text, so the name
    // "Top" gives the layer "Layer: Top".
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
    // At most six significant digits: -3 shows as "Tiefe -3mm", -0.1234567 as "Tiefe -0.123457mm".
    ui->label_3->setText(QStringLiteral("Tiefe %1mm").arg(QString::number(tiefe_, 'g', 6)));
    ui->label_2->setStyleSheet(QStringLiteral("QLabel { background-color : %1; color : magenta; }").arg(color_.name()));
}

void DMLayerasButton::writeElement(ElementOut& parent)
{
    ElementOut element(parent, "DMLayerasButton");
    element.attribute("name", name);
    element.attribute("tiefe_", tiefe_);
    element.attribute("selected_", selected_ ? 1 : 0);
    element.attribute("color_", color_.name());
    layer.writeElement(element);
}

bool DMLayerasButton::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneCam) << "DMLayerasButton::loadFromXML" << "load LayerButton from xml";
    const QDomElement element = node.toElement();
    if (element.isNull())
        return false;
    readAttributes(ElementIn(element));
    QDomElement layerElement = element.firstChildElement(QStringLiteral("CAMLayer"));
    layer.loadFromXML(layerElement);
    showLabels();
    showNormalFrame();
    return true;
}

void DMLayerasButton::readXml(XmlReader& reader, const std::function<void(XmlReader&)>& child)
{
    // The tile's attributes have to be taken before nextChild moves the reader on to a child.
    readAttributes(ElementIn(reader));
    bool layerRead = false;
    while (reader.nextChild()) {
        if (reader.name() == QLatin1String("CAMLayer") && !layerRead) {
            layerRead = true;
            layer.readAttributes(ElementIn(reader));
            // Passes over what is left of the layer's element, so that the loop goes on with its
            // next sibling.
            reader.skip();
        } else {
            child(reader);
        }
    }
    showLabels();
    showNormalFrame();
}

void DMLayerasButton::readAttributes(const ElementIn& element)
{
    tiefe_ = element.number("tiefe_");
    name = element.text("name");
    selected_ = element.flag("selected_", false);
    // Without the attribute the colour is black; the saved form is #rrggbb, which carries no
    // alpha.
    color_ = QColor(element.text("color_", QStringLiteral("#000000")));
}

void DMLayerasButton::reportSelected()
{
    Q_EMIT selected(this);
}
