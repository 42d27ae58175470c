/*
 * Keeps a CAD tool's visible flag and the main widget's info line in step: entering and leaving
 * the tool both end in showHint, which sets the text and then has the registry update the view.
 */
#include "sketchvane/Mode/CAD/CADToolMode.h"

#include "sketchvane/editor/Selector.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Sketchvane.h"

CADToolMode::CADToolMode(int zLevel)
{
    this->zLevel = zLevel;
    visible = false;
}

void CADToolMode::setSelector(std::shared_ptr<Selector> selector)
{
    this->selector = std::move(selector);
}

void CADToolMode::setCadMode(CADMode* cadMode)
{
    this->cadMode = cadMode;
}

void CADToolMode::showHint(const QString& hint)
{
    ModuleRegistry* registry = ModuleRegistry::instance();
    if (Sketchvane* mainWidget = registry->getMainWidget())
        mainWidget->setInfoText(hint);
    registry->updateView();
}

void CADToolMode::appear(const QString& hint)
{
    visible = true;
    showHint(hint);
}

void CADToolMode::disappear()
{
    // Cleared before showHint, so the view update requested there already finds the tool hidden.
    visible = false;
    showHint(QString());
}
