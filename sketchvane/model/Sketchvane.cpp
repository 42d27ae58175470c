#include "sketchvane/model/Sketchvane.h"

#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/ModuleRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The form's default size; the main window gives it all its room.
const QSize FormSize(1010, 665);

} // namespace

Sketchvane::Sketchvane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Sketchvane"));
    resize(FormSize);
    auto* rows = new QVBoxLayout(this);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    auto* topRow = new QHBoxLayout;
    topRow->setObjectName(QStringLiteral("Top_Menue"));
    infoLine = new QLabel(this);
    infoLine->setObjectName(QStringLiteral("label"));
    topRow->addStretch();
    topRow->addWidget(infoLine);
    topRow->addStretch();
    rows->addLayout(topRow);
    renderEngine = new RenderEngine2D(this);
    renderEngine->setObjectName(QStringLiteral("render_engine"));
    renderEngine->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    renderEngine->setMouseTracking(true);
    rows->addWidget(renderEngine, 1);

    renderEngine->setFocusPolicy(Qt::StrongFocus);
    renderEngine->setFocus(Qt::OtherFocusReason);
    renderEngine->setEventReceiver(&stateMaschine);
    ModuleRegistry::instance()->setMainWidget(this);
    // The states register their pies and tools, and the CAM tool modes and path selectors, with
    // the registry; the containers then bind them.
    stateMaschine.setupStates();
    cadMode.registerInScene();
    camMode.registerMode();
}

Sketchvane::~Sketchvane() = default;

void Sketchvane::setInfoText(const QString& text)
{
    infoLine->setText(text);
}
