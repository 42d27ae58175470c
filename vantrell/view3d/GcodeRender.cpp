#include "vantrell/view3d/GcodeRender.h"

#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/WorkPool.h"
#include "vantrell/view3d/CameraFraming.h"
#include "vantrell/view3d/MillCamController.h"
#include "vantrell/view3d/MoveableObject.h"

#include <QColor>
#include <QCoreApplication>
#include <QShowEvent>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariant>
#include <QtConcurrent/QtConcurrentRun>
#include <Qt3DCore/QEntity>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QCuboidMesh>
#include <Qt3DExtras/QForwardRenderer>
#include <Qt3DExtras/QPhongAlphaMaterial>
#include <Qt3DExtras/Qt3DWindow>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QDirectionalLight>
#include <Qt3DRender/QPointLight>
#include <Qt3DRender/QRenderSettings>
#include <Qt3DRender/QSortPolicy>
#include <mutex>
#include <optional>

namespace {

// Where the G-code page's program and the 3D page's job float above the table's origin.
const QVector3D GcodeProgramPlace(0, 50, 0);
constexpr int RedrawIntervalMs = 1000;
const QSize ContainerMinimum(200, 100);
const QSize ContainerMaximum(1920, 1080);
constexpr float PointLightIntensity = 0.2f;
constexpr float DirectionalLightIntensity = 0.8f;
// The redraw cube lies inside the table body and is fully transparent.
constexpr float RedrawCubeScale = 4.0f;
const QVector3D RedrawCubePlace(5, -4, 0);
const QColor RedrawCubeColour(102, 84, 35);
// The transparent workpiece lets the probe and the layers under it show.
constexpr float WorkpieceOpacity = 0.8f;

// The table lengths of the machine row "current"; false unless exactly one row has them.
bool readCurrentTable(float* x, float* y)
{
    QSqlQuery query;
    if (!query.prepare(QStringLiteral("SELECT table_size_x, table_size_y FROM maschine_settings "
                                      "WHERE machine_name = ?")))
        return false;
    query.addBindValue(QStringLiteral("current"));
    if (!query.exec() || !query.next())
        return false;
    const float tableX = query.value(0).toFloat();
    const float tableY = query.value(1).toFloat();
    if (query.next())
        return false;
    *x = tableX;
    *y = tableY;
    return true;
}

} // namespace

// The lines go to the worker thread and the program made of them comes back through this lock,
// so that the hand-over is one a thread checker can follow (it cannot see Qt's own locks). The
// view holds only the newest build: an older one belongs to its task alone, which drops it.
struct GcodeRender::GcodeBuild
{
    std::mutex lock;
    QStringList lines;
    std::optional<PreviewProgram> program;
};

GcodeRender::GcodeRender(QObject* parent) : QObject(parent), root(new Qt3DCore::QEntity)
{
    millingTable.buildScene(root);
    gcodePreview.setParentEntity(root);
    stlPreview.setParentEntity(root);
    pcbPreview.setRootEntity(root);
    Maschine::instance()->setGcodeRender(this);
    redrawTimer.setInterval(RedrawIntervalMs);
    connect(&redrawTimer, &QTimer::timeout, this, &GcodeRender::renderScene);
    millingTable.setWorkpieceOpacity(WorkpieceOpacity);
    connect(&gcodeBuildWatcher, &QFutureWatcher<void>::finished, this, &GcodeRender::showGcodeProgram);
}

GcodeRender::~GcodeRender()
{
    if (window && !windowShown) {
        // Qt 3D hands the window's scene to its aspect engine when the window is first shown, and
        // only the engine deletes it: a window never shown would leave the whole scene behind.
        QShowEvent shown;
        QCoreApplication::sendEvent(window, &shown);
    }
    // The window goes with the page and the scene with the window, before it can draw again;
    // without a window nothing else holds the scene. Tearing down its aspect engine can deliver
    // the window's pending first expose, and with it a resize that reaches its camera already
    // deleted: from here on the filter below keeps exposes and resizes from the window.
    closing = true;
    delete container;
    delete root;
}

void GcodeRender::init(QStackedWidget* stack)
{
    if (container)
        return;
    container = new QWidget;
    container->setMinimumSize(ContainerMinimum);
    container->setMaximumSize(ContainerMaximum);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    container->installEventFilter(this);
    tableKnown = readCurrentTable(&tableX, &tableY);
    stack->addWidget(container);
    redrawTimer.start();
}

void GcodeRender::buildWindow()
{
    window = new Qt3DExtras::Qt3DWindow;
    window->installEventFilter(this);
    window->renderSettings()->setRenderPolicy(Qt3DRender::QRenderSettings::OnDemand);
    auto* sortPolicy = new Qt3DRender::QSortPolicy;
    sortPolicy->setSortTypes(QVector<Qt3DRender::QSortPolicy::SortType>{Qt3DRender::QSortPolicy::Material});
    auto* forwardRenderer = new Qt3DExtras::QForwardRenderer(sortPolicy);
    forwardRenderer->setCamera(window->camera());
    forwardRenderer->setSurface(window);
    forwardRenderer->setClearColor(QColor(255, 255, 255));
    forwardRenderer->setFrustumCullingEnabled(false);
    window->setActiveFrameGraph(sortPolicy);

    camera = window->camera();
    CameraFraming::setPerspectiveLens(camera);
    if (tableKnown)
        CameraFraming::framePerspective(camera, tableX, tableY);
    addLights();

    auto* controller = new MillCamController;
    window->installEventFilter(controller);
    controller->setCamera(camera);
    controller->setParent(root.data());
    MoveableObject::setCamera(camera);

    window->setRootEntity(root);
    addRedrawCube();
    QWidget* view = QWidget::createWindowContainer(window, container);
    container->layout()->addWidget(view);
    view->show();
}

void GcodeRender::addLights()
{
    auto* lights = new Qt3DCore::QEntity(root);
    auto* pointLight = new Qt3DRender::QPointLight(lights);
    pointLight->setColor(Qt::white);
    pointLight->setIntensity(PointLightIntensity);
    // Where the camera stands now; the light does not follow it.
    auto* place = new Qt3DCore::QTransform(lights);
    place->setTranslation(camera->position());
    auto* sun = new Qt3DRender::QDirectionalLight(lights);
    sun->setColor(Qt::white);
    sun->setIntensity(DirectionalLightIntensity);
    sun->setWorldDirection(QVector3D(0, -1, 0));
    lights->addComponent(pointLight);
    lights->addComponent(place);
    lights->addComponent(sun);
}

void GcodeRender::addRedrawCube()
{
    redrawCube = new Qt3DCore::QEntity(root);
    auto* mesh = new Qt3DExtras::QCuboidMesh(redrawCube);
    auto* transform = new Qt3DCore::QTransform(redrawCube);
    transform->setScale(RedrawCubeScale);
    transform->setTranslation(RedrawCubePlace);
    auto* material = new Qt3DExtras::QPhongAlphaMaterial(redrawCube);
    material->setDiffuse(RedrawCubeColour);
    material->setAlpha(0.0f);
    redrawCube->addComponent(mesh);
    redrawCube->addComponent(transform);
    redrawCube->addComponent(material);
}

QWidget* GcodeRender::getContainer() const
{
    return container;
}

bool GcodeRender::eventFilter(QObject* watched, QEvent* event)
{
    if (closing && watched == window && (event->type() == QEvent::Expose || event->type() == QEvent::Resize))
        return true;
    if (event->type() == QEvent::Show) {
        if (watched == container && !window)
            buildWindow();
        else if (watched == window)
            windowShown = true;
    }
    return QObject::eventFilter(watched, event);
}

void GcodeRender::setGcode(const QStringList& lines, int kind)
{
    switch (kind) {
    case KindGcode:
        buildGcodeProgram(lines);
        break;
    case KindMeshJob:
        stlPreview.setGcode(lines);
        stlPreview.setPosition(GcodeProgramPlace);
        break;
    case KindPcbOutline:
        pcbPreview.setOutline(lines);
        break;
    case KindPcbDrill:
        pcbPreview.setDrill(lines);
        break;
    case KindPcbTop:
        pcbPreview.setLayout(lines);
        break;
    case KindPcbSecondSide:
        pcbPreview.setSecondSide(lines);
        break;
    default:
        break;
    }
}

void GcodeRender::buildGcodeProgram(const QStringList& lines)
{
    gcodeBuild = std::make_shared<GcodeBuild>();
    {
        const std::lock_guard<std::mutex> hold(gcodeBuild->lock);
        gcodeBuild->lines = lines;
    }
    // The task reads no scene object and keeps no view: once overtaken, it finishes (or does not
    // even begin) on its own and frees what it made on its thread.
    gcodeBuildWatcher.setFuture(QtConcurrent::run(WorkPool::instance(), [pending = std::weak_ptr<GcodeBuild>(gcodeBuild)] {
        const std::shared_ptr<GcodeBuild> build = pending.lock();
        if (!build)
            return;
        QStringList lines;
        {
            const std::lock_guard<std::mutex> hold(build->lock);
            lines.swap(build->lines);
        }
        PreviewProgram program = PreviewProgram::fromLines(lines);
        const std::lock_guard<std::mutex> hold(build->lock);
        build->program = std::move(program);
    }));
}

void GcodeRender::showGcodeProgram()
{
    // The end of an overtaken task may still be on its way after the newest was started.
    if (!gcodeBuild)
        return;
    std::optional<PreviewProgram> program;
    {
        const std::lock_guard<std::mutex> hold(gcodeBuild->lock);
        program.swap(gcodeBuild->program);
    }
    if (!program)
        return;
    gcodeBuild.reset();
    gcodePreview.setProgram(std::move(*program));
    gcodePreview.setTranslation(GcodeProgramPlace);
}

void GcodeRender::showGcodeScene()
{
    showScene(GcodeScene);
}

void GcodeRender::showPcbScene()
{
    showScene(PcbScene);
}

void GcodeRender::showStlScene()
{
    showScene(StlScene);
}

void GcodeRender::showScene(Scene scene)
{
    millingTable.showAxisArrows(scene == GcodeScene);
    millingTable.setWorkpieceVisible(scene == PcbScene);
    millingTable.setPlateVisible(scene == StlScene);
    if (scene == GcodeScene)
        gcodePreview.enable();
    else
        gcodePreview.disable();
    if (scene == PcbScene)
        pcbPreview.enable();
    else
        pcbPreview.disable();
    if (scene == StlScene)
        stlPreview.enable();
    else
        stlPreview.disable();
    const bool ortho = topView && scene == StlScene;
    if (camera && ortho != (camera->projectionType() == Qt3DRender::QCameraLens::OrthographicProjection))
        frameView(ortho);
    millingTable.toggleRedrawMarker();
}

void GcodeRender::forceRedraw()
{
    millingTable.toggleRedrawMarker();
}

void GcodeRender::setCameraSettings(float table_x, float table_y, float, float)
{
    tableKnown = true;
    tableX = table_x;
    tableY = table_y;
    if (camera)
        CameraFraming::framePerspective(camera, table_x, table_y);
}

void GcodeRender::setCameraSettings(QVector3D position, QVector3D viewcenter)
{
    if (!camera)
        return;
    camera->setViewCenter(viewcenter);
    camera->setPosition(position);
}

void GcodeRender::setOrthographic(bool ortho)
{
    topView = ortho;
    frameView(ortho);
}

void GcodeRender::frameView(bool ortho)
{
    if (!camera)
        return;
    float x = 0;
    float y = 0;
    if (ortho) {
        if (!readCurrentTable(&x, &y))
            return;
        // A window not laid out yet has no height; the lens's own aspect stands in for it.
        const float aspect = window->height() > 0 ? float(window->width()) / window->height() : camera->aspectRatio();
        CameraFraming::frameTopView(camera, x, y, aspect);
        return;
    }
    CameraFraming::setPerspectiveLens(camera);
    if (readCurrentTable(&x, &y))
        setCameraSettings(x, y, 0, 0);
}

void GcodeRender::renderScene()
{
    if (redrawCube)
        redrawCube->setEnabled(!redrawCube->isEnabled());
}
