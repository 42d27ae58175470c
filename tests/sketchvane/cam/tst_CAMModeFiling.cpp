// The CAM container of the central widget as the program builds it: modes built before it
// attached on registering, layers registered, drawn and listed, operations stamped and filed
// with their tab graphs in the scene and the tab selector's search, removed again, refused
// without a layer or cutter, clearing, and the layer visibility of the tool states.
#include "sketchvane/Mode/CAM/CAMCutMode.h"
#include "sketchvane/Mode/CAM/CAMTabMode.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/DMFraeserAsButton.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/FormDeleteLayerGcode.h"
#include "sketchvane/cam/FormExportFraeser.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/cam/GcodePocket.h"
#include "sketchvane/cam/LayerAsExport.h"
#include "sketchvane/editor/Selector.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/editor/ViewFixture.h"

#include <QPointer>
#include <QtTest>
#include "tests/support/TestMain.h"

using ViewFixture::Program;

namespace {

using CamFixture::square;

// The program's central widget with its container holding layers 1 and 2 (tiles 0 and 1) and
// cutters 0 (2 mm) and 1 (6 mm); layer 1 and cutter 0 current.
struct CamProject : Program
{
    CamProject()
    {
        cam = ModuleRegistry::instance()->getCamMode();
        DialogSelectLayerAndCutter& dialog = cam->getSelectDialog();
        dialog.newLayer(new DMLayerasButton(QStringLiteral("Außen"), 0, -3, QColor(200, 20, 20)));
        dialog.newLayer(new DMLayerasButton(QStringLiteral("Innen"), 0, -1, QColor(20, 20, 200)));
        dialog.loadCutter(CamFixture::cutter(0, 1, QStringLiteral("Holz"), 2, 12000));
        dialog.loadCutter(CamFixture::cutter(1, 2, QStringLiteral("Holz"), 6, 12000));
        DMFraeser::setMaxCutterNr(2);
        dialog.externSelectLayerAndCutter(1, 0);
    }

    // A cut around a square, made as the cut tool makes it.
    GcodeCut* cut(double x = 0)
    {
        auto* gcode = new GcodeCut();
        cam->initGcode(gcode);
        gcode->addPolygon(square(x, 0, 20));
        gcode->calculate();
        return gcode;
    }
    template <typename Operation>
    Operation* operation()
    {
        auto* gcode = new Operation();
        cam->initGcode(gcode);
        gcode->addPolygon(square(40, 40, 10));
        gcode->calculate();
        return gcode;
    }
    // What the tab tool picks at the drawing point, on a tab graph.
    bool tabPickAt(QPointF p) const
    {
        return cam->getSelector()->pick(p, 0.5, Selector::PickNodes | Selector::PickConnections) != nullptr;
    }
    int exportLayerRows() const { return cam->getExportDialog().findChildren<LayerAsExport*>().size(); }
    int exportCutterRows() const { return cam->getExportDialog().findChildren<FormExportFraeser*>().size(); }
    int deleteRows() const
    {
        int rows = 0;
        for (FormDeleteLayerGcode* group : cam->getDeleteDialog().groups())
            rows += int(group->gcodes().size());
        return rows;
    }
    CAMLayer* layer(int index) const { return &cam->getSelectDialog().layerButtons().at(size_t(index))->layer; }

    CAMMode* cam = nullptr;
};

} // namespace

class TestCAMModeFiling : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        ViewFixture::freshStart();
        CamFixture::resetCounters();
    }
    void registeringAttachesWaitingModes();
    void layersRegisteredDrawnAndListed();
    void cutFiledWithItsTabGraphs();
    void deleteDialogRemovesTheCut();
    void tabGraphUnderStoredNumberReplacesOld();
    void refusedOperationsAreDeleted_data();
    void refusedOperationsAreDeleted();
    void operationUnderUsedNumberLeavesEveryRegistry();
    void clearEmptiesEverything();
    void layerSelectionAndAllLayers();
};

void TestCAMModeFiling::registeringAttachesWaitingModes()
{
    CAMCutMode cut;
    CAMTabMode tab;
    QVERIFY(!cut.getCamMode());
    CAMMode cam;
    QVERIFY(!tab.getCamMode());
    cam.registerMode();
    QCOMPARE(cut.getCamMode(), &cam);
    QCOMPARE(tab.getCamMode(), &cam);
    QCOMPARE(ModuleRegistry::instance()->getCamMode(), &cam);
    // A mode built afterwards is attached at once.
    CAMCutMode later;
    QCOMPARE(later.getCamMode(), &cam);
    ModuleRegistry::resetForTest();
}

void TestCAMModeFiling::layersRegisteredDrawnAndListed()
{
    CamProject project;
    QCOMPARE(project.cam->getLayers().size(), size_t(2));
    QCOMPARE(project.cam->getLayers().at(1), project.layer(0));
    QCOMPARE(project.cam->getLayers().at(2), project.layer(1));
    QVERIFY(project.scene()->contains(project.layer(0)));
    QCOMPARE(project.exportLayerRows(), 2);
    // A second layer under a known number is drawn and listed, but the first keeps the number.
    auto* twin = new DMLayerasButton(QStringLiteral("Zwilling"), 0, -2, QColor(20, 200, 20));
    twin->layer.setNr(1);
    project.cam->getSelectDialog().newLayer(twin);
    QCOMPARE(project.cam->getLayers().size(), size_t(2));
    QCOMPARE(project.cam->getLayers().at(1), project.layer(0));
    QVERIFY(project.scene()->contains(&twin->layer));
    QCOMPARE(project.exportLayerRows(), 3);
    QCOMPARE(project.cam->getSelectDialog().layerButtons().size(), size_t(3));
}

void TestCAMModeFiling::cutFiledWithItsTabGraphs()
{
    CamProject project;
    QPointer<GcodeCut> cut = project.cut();
    QCOMPARE(cut->getLayer(), project.layer(0));
    QCOMPARE(cut->getCutter(), &project.cam->getSelectDialog().cutterButtons().front()->cutter);
    // Outside a 20 mm square with a 2 mm cutter: the path runs 1 mm off it.
    QVERIFY(!project.tabPickAt(QPointF(-1, 10)));
    QVERIFY(project.cam->addGcode(cut));
    QCOMPARE(project.layer(0)->getGcodes(), std::vector<BasicGcode*>({cut.data()}));
    // Filed, the cut holds its tool path as a plain tab path; tab graphs come only with the tab
    // tool.
    QCOMPARE(cut->tabPaths().size(), size_t(1));
    QVERIFY(cut->builtTabGraphs().empty());
    QVERIFY(project.cam->getTabGraphs().empty());
    QVERIFY(!project.tabPickAt(QPointF(-1, 10)));
    CamFixture::openAllTabGraphs(*project.cam);
    QCOMPARE(project.cam->getTabGraphs().size(), size_t(1));
    const uint32_t nr = project.cam->getTabGraphs().begin()->first;
    QPointer<StrukturGraph> graph = project.cam->getTabGraphs().begin()->second.get();
    QCOMPARE(graph->nr, nr);
    QCOMPARE(cut->getTabGraphs(), std::vector<StrukturGraph*>({graph.data()}));
    QCOMPARE(project.cam->getCutsByGraph().at(nr), cut.data());
    QVERIFY(project.scene()->contains(graph));
    QVERIFY(project.tabPickAt(QPointF(-1, 10)));
    QCOMPARE(project.exportCutterRows(), 1);
    QCOMPARE(project.deleteRows(), 1);
    // The operation is drawn in its layer's colour.
    QCOMPARE(cut->pen.color().rgb(), qRgb(200, 20, 20));

    // A pocket and an engraving on the other layer and cutter file no tab graph.
    project.cam->getSelectDialog().externSelectLayerAndCutter(2, 1);
    QVERIFY(project.cam->addGcode(project.operation<GcodePocket>()));
    QVERIFY(project.cam->addGcode(project.operation<GcodeEngrave>()));
    QCOMPARE(project.cam->getTabGraphs().size(), size_t(1));
    QCOMPARE(project.layer(1)->getGcodes().size(), size_t(2));
    QCOMPARE(project.exportCutterRows(), 2);
    QCOMPARE(project.deleteRows(), 3);

    project.cam->removeGcode(cut);
    QVERIFY(cut.isNull());
    QVERIFY(graph.isNull());
    QVERIFY(project.cam->getTabGraphs().empty());
    QVERIFY(project.cam->getCutsByGraph().empty());
    QVERIFY(!project.tabPickAt(QPointF(-1, 10)));
    QVERIFY(project.layer(0)->getGcodes().empty());
    QCOMPARE(project.layer(1)->getGcodes().size(), size_t(2));
}

void TestCAMModeFiling::deleteDialogRemovesTheCut()
{
    CamProject project;
    QPointer<GcodeCut> cut = project.cut();
    QVERIFY(project.cam->addGcode(cut));
    CamFixture::openAllTabGraphs(*project.cam);
    QPointer<StrukturGraph> graph = project.cam->getTabGraphs().begin()->second.get();
    project.cam->getDeleteDialog().deleteGcode(cut);
    QVERIFY(cut.isNull());
    QVERIFY(graph.isNull());
    QVERIFY(project.cam->getTabGraphs().empty());
    QVERIFY(!project.tabPickAt(QPointF(-1, 10)));
    // An operation of a layer not registered is left alone.
    GcodeEngrave stray;
    stray.addPolygon(square(0, 0, 5));
    project.cam->removeGcode(&stray);
    project.cam->removeGcode(nullptr);
    QCOMPARE(stray.getInputPolygons().size(), size_t(1));
}

void TestCAMModeFiling::tabGraphUnderStoredNumberReplacesOld()
{
    CamProject project;
    QPointer<GcodeCut> first = project.cut();
    QVERIFY(project.cam->addGcode(first));
    CamFixture::openAllTabGraphs(*project.cam);
    const uint32_t nr = project.cam->getTabGraphs().begin()->first;
    QPointer<StrukturGraph> old = project.cam->getTabGraphs().begin()->second.get();
    // A counter set back hands the number out again.
    StrukturGraph::setMaxGraphNr(nr);
    QPointer<GcodeCut> second = project.cut(100);
    QVERIFY(project.cam->addGcode(second));
    CamFixture::openAllTabGraphs(*project.cam);
    QVERIFY(old.isNull());
    QCOMPARE(project.cam->getTabGraphs().size(), size_t(1));
    QCOMPARE(project.cam->getTabGraphs().at(nr).get(), second->getTabGraphs().front());
    QCOMPARE(project.cam->getCutsByGraph().at(nr), second.data());
    QVERIFY(project.tabPickAt(QPointF(99, 10)));
    QVERIFY(!project.tabPickAt(QPointF(-1, 10)));
    // The first cut no longer points to the deleted graph: drawing and removing it are safe,
    // and removing it leaves the second cut's graph.
    project.paint();
    project.cam->removeGcode(first);
    QVERIFY(first.isNull());
    QCOMPARE(project.cam->getCutsByGraph().at(nr), second.data());
    QVERIFY(project.tabPickAt(QPointF(99, 10)));
    project.cam->removeGcode(second);
    QVERIFY(project.cam->getTabGraphs().empty());
}

void TestCAMModeFiling::refusedOperationsAreDeleted_data()
{
    QTest::addColumn<int>("layerNr");
    QTest::addColumn<int>("cutterNr");
    QTest::addColumn<bool>("stamped");
    QTest::newRow("neither chosen") << -1 << -1 << false;
    QTest::newRow("layer only") << 1 << -1 << false;
    QTest::newRow("cutter only") << -1 << 0 << false;
    QTest::newRow("layer not registered") << 1 << 0 << true;
}

void TestCAMModeFiling::refusedOperationsAreDeleted()
{
    QFETCH(int, layerNr);
    QFETCH(int, cutterNr);
    QFETCH(bool, stamped);
    Program program;
    CAMMode* cam = ModuleRegistry::instance()->getCamMode();
    DialogSelectLayerAndCutter& dialog = cam->getSelectDialog();
    dialog.newLayer(new DMLayerasButton(QStringLiteral("A"), 0, -1, Qt::red));
    dialog.loadCutter(CamFixture::cutter(0, 1, QStringLiteral("Holz"), 2, 12000));
    dialog.externSelectLayerAndCutter(layerNr, cutterNr);
    CAMLayer unregistered;
    QPointer<GcodeCut> cut = new GcodeCut();
    QCOMPARE(cam->initGcode(cut), stamped);
    if (!stamped) {
        QVERIFY(!cut->getLayer());
        QVERIFY(!cut->getCutter());
        // A cutter of its own makes tab graphs, which go with it.
        cut->setCutter(&dialog.cutterButtons().front()->cutter);
    } else {
        cut->setLayer(&unregistered);
    }
    cut->addPolygon(square(0, 0, 20));
    cut->calculate();
    QVERIFY(!cam->addGcode(cut));
    QVERIFY(cut.isNull());
    QVERIFY(cam->getTabGraphs().empty());
    QVERIFY(dialog.layerButtons().front()->layer.getGcodes().empty());
    QVERIFY(cam->getDeleteDialog().groups().isEmpty());
    QVERIFY(!cam->addGcode(nullptr));
}

void TestCAMModeFiling::operationUnderUsedNumberLeavesEveryRegistry()
{
    CamProject project;
    QPointer<GcodeCut> first = project.cut();
    QVERIFY(project.cam->addGcode(first));
    CamFixture::openAllTabGraphs(*project.cam);
    QPointer<StrukturGraph> graph = project.cam->getTabGraphs().begin()->second.get();
    // A counter set back gives the number again: the layer replaces the operation, and its tab
    // graphs leave with it.
    BasicGcode::setMaxGcodeNr(first->getNr());
    QPointer<GcodeCut> second = project.cut(100);
    QCOMPARE(second->getNr(), 0);
    QVERIFY(project.cam->addGcode(second));
    QVERIFY(first.isNull());
    QVERIFY(graph.isNull());
    CamFixture::openAllTabGraphs(*project.cam);
    QCOMPARE(project.cam->getTabGraphs().size(), size_t(1));
    QCOMPARE(project.cam->getCutsByGraph().begin()->second, second.data());
    QCOMPARE(project.layer(0)->getGcodes(), std::vector<BasicGcode*>({second.data()}));
}

void TestCAMModeFiling::clearEmptiesEverything()
{
    CamProject project;
    const std::shared_ptr<Selector> selector = project.cam->getSelector();
    QPointer<GcodeCut> cut = project.cut();
    QVERIFY(project.cam->addGcode(cut));
    QVERIFY(project.cam->addGcode(project.operation<GcodePocket>()));
    CamFixture::openAllTabGraphs(*project.cam);
    QPointer<DMLayerasButton> tile = project.cam->getSelectDialog().layerButtons().front();
    project.cam->clear();
    QVERIFY(cut.isNull());
    QVERIFY(tile.isNull());
    QVERIFY(project.cam->getLayers().empty());
    QVERIFY(project.cam->getTabGraphs().empty());
    QVERIFY(project.cam->getCutsByGraph().empty());
    QVERIFY(!project.cam->currentLayer());
    QVERIFY(!project.cam->currentCutter());
    QVERIFY(project.cam->getDeleteDialog().groups().isEmpty());
    QCOMPARE(project.exportLayerRows(), 0);
    QCOMPARE(project.exportCutterRows(), 0);
    // The shared selector stays and searches the emptied map.
    QCOMPARE(project.cam->getSelector(), selector);
    QVERIFY(!project.tabPickAt(QPointF(-1, 10)));
    QDomDocument document;
    const QDomElement written = CamFixture::written(*project.cam, document, QStringLiteral("VantrellDrawFile"));
    QCOMPARE(written.tagName(), QStringLiteral("CAM"));
    QCOMPARE(written.attribute(QStringLiteral("max_gcode_nr")), QStringLiteral("0"));
    QCOMPARE(written.attribute(QStringLiteral("max_layer_nr")), QStringLiteral("0"));
    QCOMPARE(written.attribute(QStringLiteral("max_cutter_nr")), QStringLiteral("0"));
    QVERIFY(!written.firstChildElement(QStringLiteral("Fraeser_Layer")).hasChildNodes());
    // A new operation after clearing has neither layer nor cutter.
    QPointer<GcodeEngrave> engrave = new GcodeEngrave();
    QVERIFY(!project.cam->initGcode(engrave));
    QVERIFY(!project.cam->addGcode(engrave));
    QVERIFY(engrave.isNull());
}

void TestCAMModeFiling::layerSelectionAndAllLayers()
{
    CamProject project;
    project.cam->getSelectDialog().externSelectLayerAndCutter(2, 0);
    project.layer(1)->visible = false;
    project.cam->showLayerSelection();
    QCOMPARE(QList<bool>({project.layer(0)->visible, project.layer(1)->visible}), QList<bool>({false, true}));
    QVERIFY(project.cam->getSelectDialog().isVisible());
    project.cam->showAllLayers();
    QCOMPARE(QList<bool>({project.layer(0)->visible, project.layer(1)->visible}), QList<bool>({true, true}));
    project.cam->getSelectDialog().close();
    // Without a current layer every layer is hidden while the dialog shows.
    project.cam->clear();
    auto* tile = new DMLayerasButton(QStringLiteral("B"), 0, -1, Qt::green);
    project.cam->getSelectDialog().newLayer(tile);
    project.cam->showLayerSelection();
    QVERIFY(!tile->layer.visible);
    project.cam->getSelectDialog().close();
}

TEST_MAIN(TestCAMModeFiling)
#include "tst_CAMModeFiling.moc"
