// The CAM tools end to end in the program's main window on an X server of its own (with Mesa's
// software OpenGL): drawings imported through the DXF dialog, paths chosen with the mouse through
// the tools' path selectors, tabs clicked onto a cut, the G-code written by the export dialog's
// button and checked, the project saved, loaded and exported again. The screen is grabbed with a
// hover path, a rectangle and the tabs ("sketchvane-cam-*.png" in the temporary folder).
#include "tests/sketchvane/editor/EditorFixture.h"
#include "tests/sketchvane/editor/WindowProgram.h"
#include "tests/sketchvane/model/ProjectFixture.h"
#include "tests/sketchvane/model/PromptAnswers.h"
#include "tests/support/CamGcodeChecker.h"
#include "tests/support/TestData.h"

#include "sketchvane/Mode/CAM/CAMTabMode.h"
#include "sketchvane/Mode/CAM/CamSelectorMode.h"
#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/DMFraeserAsButton.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/DialogExportGcode.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/states/CAMCutState.h"
#include "sketchvane/editor/states/CAMEngraveState.h"
#include "sketchvane/editor/states/CAMPocketState.h"
#include "sketchvane/editor/states/CAMTabState.h"
#include "sketchvane/model/DialogDXF.h"
#include "sketchvane/model/DialogImport.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/Project.h"
#include "sketchvane/model/StrukturPoint.h"
#include "sketchvane/model/StrukturTabLine.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include "tests/support/TestMain.h"

namespace {

const int Timeout = 60000;
const QColor MarkerOrange(QStringLiteral("#ffaf40"));

// The bounds of every node of the graphs.
QRectF boundsOf(const StrukturGraphMap& graphs)
{
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const auto& graph : graphs)
        for (const auto& node : graph.second->getNodes()) {
            const QPointF p = StrukturPoint::of(node.second.get())->position();
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Graphs in which no node has more than two lines, with two nodes at least: what a rectangle
// takes whole.
int simpleGraphsOf(const StrukturGraphMap& graphs)
{
    int simple = 0;
    for (const auto& graph : graphs) {
        bool fits = graph.second->getNodes().size() > 1;
        for (const auto& node : graph.second->getNodes())
            fits = fits && node.second->connections.size() <= 2;
        simple += fits ? 1 : 0;
    }
    return simple;
}

QString script()
{
    return QDir(qEnvironmentVariable("VANTRELL_BUILD_DIR")).filePath(QStringLiteral("run-sketchvane/Module/DXF/DXFtoLines/main.py"));
}

// Writes a drawing with ezdxf: `body` adds entities to `msp`.
bool makeDrawing(const QString& path, const QString& body)
{
    const QString code = QStringLiteral("import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n") + body
                         + QStringLiteral("\ndoc.saveas(sys.argv[1])\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), code, path});
    return python.waitForFinished(Timeout) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestCAMToolsWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        EditorFixture::freshStart();
        TimerScale::setForTest(ClickScale);
    }
    void cleanup()
    {
        window.reset();
        ModuleRegistry::resetForTest();
    }
    void importedDrawingsEngravedByOneRectangle();
    void plateCutWithTabsPocketedExportedSavedAndLoaded();

private:
    // The main window shown, at zoom 1 with the drawing's origin at the view's corner.
    bool start();
    // Imports the DXF file through the import dialog, as its buttons do.
    bool import(const QString& file);
    // Shows the graphs' bounds in the middle of the view, with a margin.
    void fit(const QRectF& bounds);
    QPoint at(QPointF p) const
    {
        const QPointF pixel = p * camera()->getZoom() + camera()->getTranslation();
        return QPoint(qRound(pixel.x()), qRound(pixel.y()));
    }
    Camera* camera() const { return view->getCamera(); }
    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPointF p)
    {
        const QPoint pixel = at(p);
        QMouseEvent event(type, pixel, view->mapToGlobal(pixel), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
        settle();
    }
    void moveAt(QPointF p, Qt::MouseButtons held = Qt::NoButton) { mouse(QEvent::MouseMove, Qt::NoButton, held, p); }
    void clickAt(QPointF p)
    {
        moveAt(p);
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, p);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, p);
    }
    void rightClick()
    {
        mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPointF());
        mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPointF());
    }
    void send(std::initializer_list<int> ids)
    {
        for (int id : ids)
            sendUserEvent(host(), new UserBaseEvent(id));
        settle();
    }
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // A rectangle from `from` to `to`, grabbed before the release into the file of that name.
    bool rectangle(CamSelectorMode* selector, QPointF from, QPointF to, const QString& grab);
    // Waits until the view on the screen shows at least `pixels` of the colour, then saves the
    // screen under the name in the temporary folder.
    bool grabShowing(const QColor& colour, int pixels, const QString& name);
    StateMaschine* host() { return window->findChild<Sketchvane*>()->getStateMaschine(); }
    CAMState* camState() { return host()->getMachine()->findChild<CAMState*>(); }
    CADMode* cad() { return ModuleRegistry::instance()->getCadMode(); }
    CAMMode* cam() { return ModuleRegistry::instance()->getCamMode(); }
    // A new layer and cutter tile made current, as the dialog's own buttons would add them.
    CAMLayer* layerAndCutter(const QString& name, double end, double diameter, int cutterNr);
    // The project saved into the file, or loaded from it, as its buttons do.
    void saveProject(const QString& path);
    void loadProject(const QString& path);
    // The G-code written by the export dialog's button into the file.
    QString exportGcode(const QString& path);

    static constexpr double ClickScale = 200;
    std::unique_ptr<ProjectFixture::WorkingFolder> folder;
    std::unique_ptr<MainWindow> window;
    RenderEngine2D* view = nullptr;
    Answers answers;
};

bool TestCAMToolsWindow::start()
{
    folder = std::make_unique<ProjectFixture::WorkingFolder>();
    window = std::make_unique<MainWindow>();
    window->resize(1200, 860);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get(), Timeout))
        return false;
    view = window->findChild<RenderEngine2D*>(QStringLiteral("render_engine"));
    if (!view || !QTest::qWaitFor([this] { return host()->getMachine()->isRunning(); }, Timeout))
        return false;
    cad()->reset();
    cad()->getImportDialog()->getDxfDialog()->getConverter()->setScript(script());
    return true;
}

bool TestCAMToolsWindow::import(const QString& file)
{
    DialogDXF& dialog = *cad()->getImportDialog()->getDxfDialog();
    QSignalSpy done(&dialog, &DialogDXF::conversionDone);
    answers.file = file;
    dialog.findChild<QPushButton*>(QStringLiteral("pushButton_datei"))->click();
    if (!QTest::qWaitFor([&done] { return done.count() > 0; }, Timeout) || !done.first().first().toBool()) {
        qWarning() << "import of" << file << "failed:" << answers.messages;
        return false;
    }
    dialog.findChild<QPushButton*>(QStringLiteral("pushButton_import"))->click();
    settle();
    return true;
}

void TestCAMToolsWindow::fit(const QRectF& bounds)
{
    const double zoom = std::min(view->width() / bounds.width(), view->height() / bounds.height()) * 0.8;
    camera()->setZoom(zoom);
    const QPointF middle = QPointF(view->width(), view->height()) / 2 - bounds.center() * zoom;
    camera()->setTranslation(middle.x(), middle.y());
    view->update();
    settle();
}

bool TestCAMToolsWindow::grabShowing(const QColor& colour, int pixels, const QString& name)
{
    QImage image;
    const bool shown = QTest::qWaitFor(
        [&] {
            image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return WindowProgram::countColour(image.copy(QRect(view->mapToGlobal(QPoint(0, 0)), view->size())), colour)
                >= pixels;
        },
        Timeout);
    image.save(QDir::temp().filePath(name));
    return shown;
}

bool TestCAMToolsWindow::rectangle(CamSelectorMode* selector, QPointF from, QPointF to, const QString& grab)
{
    TimerScale::setForTest(0.2);
    moveAt(from);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    const bool held = QTest::qWaitFor([selector] { return selector->isRectMode(); }, Timeout);
    TimerScale::setForTest(ClickScale);
    moveAt(to, Qt::LeftButton);
    const bool shown = grabShowing(MarkerOrange, 200, grab);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    return held && shown;
}

CAMLayer* TestCAMToolsWindow::layerAndCutter(const QString& name, double end, double diameter, int cutterNr)
{
    DialogSelectLayerAndCutter& dialog = cam()->getSelectDialog();
    auto* tile = new DMLayerasButton(name, 0.0, end, QColor(40, 120, 200));
    dialog.newLayer(tile);
    DMFraeser cutter(-1, DMFraeser::EndMill, 0.0, diameter, 40.0, 12000, 800.0, 1.0, QStringLiteral("Holz"), 1);
    cutter.nr = cutterNr;
    dialog.loadCutter(cutter);
    // Chosen as the user does, by pressing the tiles.
    QTest::mousePress(tile, Qt::LeftButton);
    QTest::mousePress(dialog.cutterButtons().back(), Qt::LeftButton);
    // The dialog belongs to the main window and opens over it: beside the window it leaves the
    // drawing to be looked at, as a user would drag it aside.
    dialog.move(window->frameGeometry().right() + 20, window->frameGeometry().top());
    settle();
    return &tile->layer;
}

void TestCAMToolsWindow::saveProject(const QString& path)
{
    answers.file = path;
    window->findChild<Sketchvane*>()->getProject()->on_project_save_clicked();
    settle();
}

void TestCAMToolsWindow::loadProject(const QString& path)
{
    answers.file = path;
    window->findChild<Sketchvane*>()->getProject()->on_project_load_clicked();
    settle();
}

QString TestCAMToolsWindow::exportGcode(const QString& path)
{
    answers.file = path;
    cam()->getExportDialog().findChild<QPushButton*>(QStringLiteral("exportButton"))->click();
    settle();
    return readAll(path);
}

void TestCAMToolsWindow::importedDrawingsEngravedByOneRectangle()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    QVERIFY(start());
    QVERIFY(import(testDataFile(QStringLiteral("usr/share/librecad/library/misc/t-part.dxf"))));
    QVERIFY(import(testDataFile(QStringLiteral("usr/share/librecad/library/misc/tux.dxf"))));
    const StrukturGraphMap& graphs = cad()->getGraphs();
    const int simple = simpleGraphsOf(graphs);
    // Both drawings hold paths that branch, which a rectangle leaves out.
    QVERIFY2(simple > 10 && size_t(simple) < graphs.size(),
             qPrintable(QStringLiteral("%1 of %2").arg(simple).arg(graphs.size())));
    const QRectF bounds = boundsOf(graphs);
    fit(bounds);
    CAMLayer* layer = layerAndCutter(QStringLiteral("Gravur"), -0.5, 1, 0);
    send({UserEventId::GoToCam, UserEventId::OpenCutPie, UserEventId::EngraveTool});
    CamSelectorMode* selector = camState()->getEngraveState()->getSelectorState()->getMode();
    std::vector<GcodePolygon> taken;
    connect(selector, &CamSelectorMode::emitPolygons, this,
            [&taken](const std::vector<GcodePolygon>& polygons) { taken = polygons; });
    const QPointF margin(bounds.width() * 0.05, bounds.height() * 0.05);
    QVERIFY(rectangle(selector, bounds.topLeft() - margin, bounds.bottomRight() + margin,
                      QStringLiteral("sketchvane-cam-rectangle.png")));
    QCOMPARE(int(taken.size()), simple);
    rightClick();
    QTRY_COMPARE(layer->getGcodes().size(), size_t(1));
    BasicGcode* engraving = layer->getGcodes().front();
    QCOMPARE(engraving->getType(), int(BasicGcode::Engrave));
    QCOMPARE(int(engraving->getInputPolygons().size()), simple);

    const QString text = exportGcode(folder->path(QStringLiteral("engraving.gcode")));
    CamGcodeCheck::Heights heights;
    heights.end = -0.5;
    heights.depth = 1;
    heights.safe = 0;
    const QStringList problems = CamGcodeCheck::checkFile(text, heights);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 5).join(QLatin1Char('\n'))));
    QVERIFY(text.count(QStringLiteral("G1 Z-0.500")) >= simple);
}

void TestCAMToolsWindow::plateCutWithTabsPocketedExportedSavedAndLoaded()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    QVERIFY(start());
    const QString plate = folder->path(QStringLiteral("plate.dxf"));
    QVERIFY(makeDrawing(plate, QStringLiteral("msp.add_lwpolyline([(0, 0), (100, 0), (100, 80), (0, 80)], close=True)\n"
                                              "msp.add_lwpolyline([(30, 20), (70, 20), (70, 60), (30, 60)], close=True)")));
    QVERIFY(import(plate));
    const StrukturGraphMap& graphs = cad()->getGraphs();
    QCOMPARE(graphs.size(), size_t(2));
    const QRectF bounds = boundsOf(graphs);
    QCOMPARE(bounds.width(), 100.0);
    fit(bounds.adjusted(-10, -10, 10, 10));
    // The edges' middles: the outer plate's top and bottom, the inner square's top.
    const QPointF outerTop(bounds.center().x(), bounds.top());
    const QPointF outerLeft(bounds.left(), bounds.center().y());
    const QPointF innerTop(bounds.center().x(), bounds.top() + 20);

    // Cut both squares outside, on a layer from 0 to -3 with a 3 mm cutter.
    CAMLayer* contour = layerAndCutter(QStringLiteral("Kontur"), -3, 3, 0);
    send({UserEventId::GoToCam, UserEventId::OpenCutPie, UserEventId::CutTool});
    QVERIFY(camState()->getCutState()->getMode()->isOutside());
    clickAt(outerTop);
    // Along the plate from its top to its left side: the path the next click would add.
    moveAt(outerLeft + QPointF(0, 10));
    QVERIFY(grabShowing(MarkerOrange, 200, QStringLiteral("sketchvane-cam-hover.png")));
    moveAt(outerTop);
    clickAt(outerTop);
    clickAt(innerTop);
    clickAt(innerTop);
    QCOMPARE(contour->getGcodes().size(), size_t(2));
    rightClick();

    // A tab on the top side of each cut: its tab path runs 1.5 mm outside the drawing.
    send({UserEventId::TabTool});
    CAMTabMode* tabTool = camState()->getTabState()->getMode();
    QVERIFY(tabTool->getDialog().isVisible());
    for (QPointF top : {outerTop, innerTop}) {
        clickAt(top + QPointF(-5, -1.5));
        clickAt(top + QPointF(5, -1.5));
    }
    int tabs = 0;
    for (const auto& graph : cam()->getTabGraphs())
        for (const auto& line : graph.second->getConnections())
            tabs += static_cast<StrukturTabLine*>(StrukturConnection::of(line.second.get()))->tabHeight == 2.0 ? 1 : 0;
    QCOMPARE(tabs, 2);
    QVERIFY(grabShowing(Qt::black, 0, QStringLiteral("sketchvane-cam-tabs.png")));
    rightClick();

    // The area inside the plate around the inner square, on a second layer.
    CAMLayer* pocketLayer = layerAndCutter(QStringLiteral("Tasche"), -3, 3, 1);
    send({UserEventId::PocketTool});
    QVERIFY(rectangle(camState()->getPocketState()->getSelectorState()->getMode(), bounds.topLeft() - QPointF(5, 5),
                      bounds.bottomRight() + QPointF(5, 5), QStringLiteral("sketchvane-cam-pocket-rectangle.png")));
    rightClick();
    QCOMPARE(pocketLayer->getGcodes().size(), size_t(1));

    const QString first = exportGcode(folder->path(QStringLiteral("plate.gcode")));
    CamGcodeCheck::Heights heights;
    heights.end = -3;
    heights.depth = 1;
    heights.tabTops = {-1};
    const QStringList problems = CamGcodeCheck::checkFile(first, heights);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 5).join(QLatin1Char('\n'))));
    // Each cut goes to -1 for its first pass and rises there onto its tab on the passes at -2
    // and -3.
    for (BasicGcode* cut : contour->getGcodes())
        QCOMPARE(cut->exportToString().count(QStringLiteral("G1 Z-1.000\n")), 3);

    const QString project = folder->path(QStringLiteral("plate.qxdraw"));
    saveProject(project);
    QVERIFY(QFile::exists(project));
    loadProject(project);
    QTRY_COMPARE(cam()->getLayers().size(), size_t(2));
    QCOMPARE(exportGcode(folder->path(QStringLiteral("again.gcode"))), first);
}

TEST_MAIN_FUNCTION(startCAMToolsWindow)
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    TestCAMToolsWindow test;
    const int result = QTest::qExec(&test, argc, argv);
    WindowProgram::keepLibrariesLoaded();
    return result;
}

#include "tst_CAMToolsWindow.moc"
