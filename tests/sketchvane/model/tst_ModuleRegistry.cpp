// The module registry: the main widget, view and containers it hands out, path selectors that
// wait for both containers and are attached once (CAM container, then CAD) whichever comes
// second, CAM tool modes attached and shown at once or when the CAM container comes, and the
// flags recomputed only through a registered CAD container; the CAD pie and tool states bound to
// their pies and tools when both are known.
#include "sketchvane/Mode/CAM/CAMCutMode.h"
#include "sketchvane/Mode/CAM/CAMTabMode.h"
#include "sketchvane/Mode/CAM/CamSelectorMode.h"
#include "sketchvane/editor/Grid.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/editor/states/CADDeleteState.h"
#include "sketchvane/editor/states/CADDrawPathState.h"
#include "sketchvane/editor/states/PieState.h"
#include "tests/sketchvane/editor/ViewFixture.h"
#include "tests/sketchvane/model/DrawingFixture.h"

#include <QtTest>
#include "tests/support/TestMain.h"

namespace {

// The central widget, then a registry that has forgotten its containers: only the main widget
// (and so the view) is known, as while the program builds its states.
struct OnlyMainWidget
{
    OnlyMainWidget()
    {
        Sketchvane* widget = program.widget.get();
        ModuleRegistry::resetForTest();
        ModuleRegistry::instance()->setMainWidget(widget);
    }
    ViewFixture::Program program;
    CADMode cad;
    CAMMode cam;
};

} // namespace

class TestModuleRegistry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { ViewFixture::freshStart(); }
    void nothingKnownBeforeRegistration();
    void centralWidgetRegistersEverything();
    void selectorModeWaitsForBothContainers_data();
    void selectorModeWaitsForBothContainers();
    void camToolModeAttachedWhenCamContainerKnown();
    void calculateSimpleNeedsCadContainer();
    void stateSettersBindWhenCadContainerKnown();
};

void TestModuleRegistry::nothingKnownBeforeRegistration()
{
    ModuleRegistry* registry = ModuleRegistry::instance();
    QVERIFY(!registry->getMainWidget());
    QVERIFY(!registry->getCadMode());
    QVERIFY(!registry->getCamMode());
    QVERIFY(!registry->getRenderEngine());
    registry->updateView();
    registry->calculateSimple();
    QCOMPARE(registry->mapToScene(3, 4), QPointF(3, 4));
}

void TestModuleRegistry::centralWidgetRegistersEverything()
{
    ViewFixture::Program program;
    ModuleRegistry* registry = ModuleRegistry::instance();
    QCOMPARE(registry->getMainWidget(), program.widget.get());
    QCOMPARE(registry->getRenderEngine(), program.widget->findChild<RenderEngine2D*>(QStringLiteral("render_engine")));
    QVERIFY(registry->getCadMode());
    QVERIFY(registry->getCamMode());
    // The CAD container's grid and tools are in the scene.
    QVERIFY(program.scene()->contains(registry->getCadMode()->getGrid().get()));
    QVERIFY(program.scene()->contains(registry->getCadMode()->getPathMode()));
    program.camera()->setZoom(4);
    program.camera()->setTranslation(100, -20);
    QCOMPARE(registry->mapToScene(300, 180), QPointF(50, 50));
}

void TestModuleRegistry::selectorModeWaitsForBothContainers_data()
{
    QTest::addColumn<bool>("camFirst");
    QTest::addColumn<bool>("onTabGraphs");
    QTest::newRow("CAD container first") << false << false;
    QTest::newRow("CAM container first") << true << false;
    QTest::newRow("tab graphs, CAD container first") << false << true;
    QTest::newRow("tab graphs, CAM container first") << true << true;
}

void TestModuleRegistry::selectorModeWaitsForBothContainers()
{
    QFETCH(bool, camFirst);
    QFETCH(bool, onTabGraphs);
    OnlyMainWidget start;
    ModuleRegistry* registry = ModuleRegistry::instance();
    CamSelectorMode selector;
    QCOMPARE(selector.zLevel, 6);
    QVERIFY(!selector.visible);
    QVERIFY(selector.acceptClosed && selector.acceptOpen);
    QVERIFY(start.program.scene()->contains(&selector));
    if (onTabGraphs)
        selector.useCamSelector();

    if (camFirst)
        registry->setCamMode(&start.cam);
    else
        registry->setCadMode(&start.cad);
    QVERIFY(!selector.getCamMode());
    QVERIFY(!selector.getSelector());
    if (camFirst)
        registry->setCadMode(&start.cad);
    else
        registry->setCamMode(&start.cam);
    QCOMPARE(selector.getCamMode(), &start.cam);
    const std::shared_ptr<Selector> expected = onTabGraphs ? start.cam.getSelector() : start.cad.getSelector();
    QCOMPARE(selector.getSelector(), expected);

    // Attached once: a container registered again does not reach it.
    CADMode otherCad;
    registry->setCadMode(&otherCad);
    QCOMPARE(selector.getSelector(), expected);
    // One made now is attached at once.
    CamSelectorMode later;
    QCOMPARE(later.getCamMode(), &start.cam);
    QCOMPARE(later.getSelector(), otherCad.getSelector());
}

void TestModuleRegistry::camToolModeAttachedWhenCamContainerKnown()
{
    OnlyMainWidget start;
    ModuleRegistry* registry = ModuleRegistry::instance();
    CAMCutMode early;
    QVERIFY(!early.getCamMode());
    QVERIFY(!start.program.scene()->contains(&early));
    registry->setCadMode(&start.cad);
    QVERIFY(!early.getCamMode());
    registry->setCamMode(&start.cam);
    QCOMPARE(early.getCamMode(), &start.cam);
    QVERIFY(start.program.scene()->contains(&early));

    CAMTabMode late;
    QCOMPARE(late.getCamMode(), &start.cam);
    QVERIFY(start.program.scene()->contains(&late));
    QVERIFY(!late.visible);
}

void TestModuleRegistry::calculateSimpleNeedsCadContainer()
{
    OnlyMainWidget start;
    ModuleRegistry* registry = ModuleRegistry::instance();
    auto graph = std::make_unique<StrukturGraph>();
    DrawingFixture::addLine(*graph, DrawingFixture::addPoint(*graph, 0, 0), DrawingFixture::addPoint(*graph, 1, 1));
    StrukturGraph* line = graph.get();
    start.cad.addGraph(graph.release());
    registry->calculateSimple();
    QVERIFY(!line->isSimple());
    registry->setCadMode(&start.cad);
    registry->calculateSimple();
    QVERIFY(line->isSimple());
    QVERIFY(!line->isClosed());
}

void TestModuleRegistry::stateSettersBindWhenCadContainerKnown()
{
    OnlyMainWidget start;
    ModuleRegistry* registry = ModuleRegistry::instance();
    // A machine of its own whose states are entered one after the other.
    QStateMachine machine;
    auto* root = new QState(&machine);
    auto* pie = new PieState(root);
    auto* path = new CADDrawPathState(root);
    auto* deleting = new CADDeleteState(root);
    auto* otherPie = new PieState(root);
    root->setInitialState(pie);
    machine.setInitialState(root);
    pie->addTransition(pie, &QState::finished, path);
    path->addTransition(path, &QState::finished, deleting);
    deleting->addTransition(deleting, &QState::finished, otherPie);

    // Set before the container: bound when it registers. Set after: bound at once.
    registry->setMainPieState(pie);
    registry->setPathState(path);
    registry->setDrawPieState(nullptr);
    registry->setCadMode(&start.cad);
    registry->setDeleteState(deleting);
    // A state of the wrong kind binds nothing.
    registry->setCircleState(otherPie);
    registry->setDrawPieState(otherPie);

    machine.start();
    QTRY_VERIFY(start.cad.getMainPie()->visible);
    QVERIFY(!start.cad.getDrawPie()->visible);
    // Closing the pie hides it; the path tool shows itself and its hint.
    machine.postEvent(new UserBaseEvent(UserEventId::LeftRelease));
    QTRY_VERIFY(start.cad.getPathMode()->visible);
    QVERIFY(!start.cad.getMainPie()->visible);
    const auto info = [&start] { return start.program.widget->findChild<QLabel*>(QStringLiteral("label"))->text(); };
    QCOMPARE(info(), QStringLiteral("<p><strong>CAD:</strong> Pfad</p>"));
    QVERIFY(!start.cad.getCircleMode()->visible);
    // Ending the path tool hides it; the delete tool shows itself.
    machine.postEvent(new UserBaseEvent(UserEventId::RightPress));
    QTRY_VERIFY(start.cad.getDeleteMode()->visible);
    QVERIFY(!start.cad.getPathMode()->visible);
    QCOMPARE(info(), QStringLiteral("<p><strong>CAD löschen</strong>  </p>"));
    machine.postEvent(new UserBaseEvent(UserEventId::RightPress));
    QTRY_VERIFY(!start.cad.getDeleteMode()->visible);
    QVERIFY(start.cad.getDrawPie()->visible);
}

TEST_MAIN(TestModuleRegistry)
#include "tst_ModuleRegistry.moc"
