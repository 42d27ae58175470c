// The CAM side of real ".qxdraw" projects in the program's central widget, in a working folder
// with a real cutter library: cutters, a layer and a cut with tabs, a pocket and an engraving
// saved and loaded through the project's SAVE and LOAD in every numbering order, and written by
// the timer's autosave while the operations change or go; hand-edited
// files (missing and too small counters, operations naming no tile, an empty element); the
// tools reaching the layer-and-cutter, export and delete dialogs through the CAM pies and
// buttons.
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/DMFraeserAsButton.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/FormDeleteLayerGcode.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/cam/GcodePocket.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/editor/states/CAMPieCutState.h"
#include "sketchvane/editor/states/CAMPieMainState.h"
#include "sketchvane/model/Project.h"
#include "sketchvane/model/ProjectFile.h"
#include "sketchvane/model/StrukturTabLine.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/LibraryFixture.h"
#include "tests/sketchvane/cam/ProjectEditorFixture.h"
#include "tests/sketchvane/editor/EditorFixture.h"
#include "tests/sketchvane/model/ProjectFixture.h"

#include <QPushButton>
#include <QtTest>
#include "tests/support/TestMain.h"

using LibraryFixture::InstallationFolder;

namespace {

using CamFixture::circle;
using CamFixture::square;

// The middles of the CAM pies' items.
const double MainExport = 225;
// An angle has meaning only together with the pie it is chosen on: 45 and 225 both occur twice,
// once for the main pie and once for the cut pie.
const double MainMilling = 45;
const double CutEngrave = 135;
const double CutCut = 225;
const double CutPocket = 315;
const double CutTab = 45;

// The central widget in the working folder, its project's dialogs answered with files there.
struct CamEditor : ProjectEditorFixture::ProjectEditor
{
    // The base class is constructed before this body runs, so the registry is asked for the CAM
    // side only once the editor widget exists.
    CamEditor() { cam = ModuleRegistry::instance()->getCamMode(); }

    // A hand-written project holding the CAM element given, loaded through LOAD.
    void loadHandWritten(const QString& cam)
    {
        // The path hangs on the current folder, so a test has to create its InstallationFolder
        // before it calls this.
        const QString path = QDir::current().filePath(QStringLiteral("hand.qxdraw"));
        const QString text = QStringLiteral("<!DOCTYPE VantrellDrawFile><VantrellDrawFile><INFO Version=\"1\" Name=\"\"/>")
            + cam + QStringLiteral("</VantrellDrawFile>");
        // Project files hold their XML packed by qCompress, so the text is packed the same way. A
        // failing QVERIFY returns from this helper only: the load is skipped, but the calling test
        // goes on.
        QVERIFY(ProjectFixture::writeBytes(path, qCompress(text.toUtf8())));
        load(path);
    }

    // An operation of the kind over a square, stamped with the current layer and cutter and filed.
    BasicGcode* add(const QString& kind, double x) { return add(kind, square(x, 0, 20)); }
    // Any kind other than "cut" and "pocket" becomes an engraving, so a mistyped kind is not
    // noticed here. The result is null when addGcode refuses the operation, which is why callers
    // verify it before using it.
    BasicGcode* add(const QString& kind, const GcodePolygon& contour)
    {
        BasicGcode* gcode = nullptr;
        if (kind == QLatin1String("cut"))
            gcode = new GcodeCut();
        else if (kind == QLatin1String("pocket"))
            gcode = new GcodePocket();
        else
            gcode = new GcodeEngrave();
        // The order matters: the current layer and cutter are stamped first, then the contour is
        // added, so both are set when calculate runs, and the operation is filed only after it has
        // been calculated. A test therefore calls choose() before add().
        cam->initGcode(gcode);
        gcode->addPolygon(contour);
        gcode->calculate();
        return cam->addGcode(gcode) ? gcode : nullptr;
    }
    // A wood end mill of the tool number and diameter, as a tile of the dialog.
    void addCutter(int tool, double diameter)
    {
        // The tool number is not the number that operations refer to. Tools 3 and 4 added in this
        // order become cutters 0 and 1, and those are the numbers getCutterNr gives.
        auto* tile = new DMFraeserAsButton();
        tile->setCutter(CamFixture::cutter(-1, tool, QStringLiteral("Holz"), diameter, 12000));
        cam->getSelectDialog().newCutter(tile);
    }
    void addContourLayer()
    {
        // The name, the heights 1 and -4 and the colour come back in savedAndLoaded: described()
        // shows the first three as "Layer: Kontur 1 -4", and the colour is compared with the pens
        // of the loaded operations.
        cam->getSelectDialog().newLayer(new DMLayerasButton(QStringLiteral("Kontur"), 1, -4, QColor(200, 20, 20)));
    }
    // Both arguments are positions in the dialog's tile lists, counted from 0, not layer or cutter
    // numbers. With one layer, choose(0, 1) takes layer number 1 and the second cutter.
    void choose(int layerTile, int cutterTile)
    {
        DialogSelectLayerAndCutter& dialog = cam->getSelectDialog();
        dialog.layerSelected(dialog.layerButtons().at(size_t(layerTile)));
        dialog.cutterSelected(dialog.cutterButtons().at(size_t(cutterTile)));
    }
    bool tabPickAt(QPointF p) const
    {
        return cam->getSelector()->pick(p, 0.5, Selector::PickNodes | Selector::PickConnections) != nullptr;
    }
    // Counts what the delete dialog lists, apart from the layers' own lists, so a test can tell an
    // operation that is stored in its layer but missing from the dialog.
    int deleteRows() const
    {
        int rows = 0;
        for (FormDeleteLayerGcode* group : cam->getDeleteDialog().groups())
            rows += int(group->gcodes().size());
        return rows;
    }

    // The CAM side by its values: cutters, layers with their operations, the counters.
    QStringList described() const
    {
        // Only values go into the lines, no addresses, so a list taken before saving can be
        // compared with one taken after loading, when the objects are different ones. The order is
        // fixed: cutters, each layer followed by its operations, then the counters.
        QStringList lines;
        for (DMFraeserAsButton* tile : cam->getSelectDialog().cutterButtons())
            lines << QStringLiteral("cutter %1 d %2 tool %3").arg(tile->cutter.nr).arg(tile->cutter.diameter).arg(tile->cutter.tool_nr);
        for (DMLayerasButton* tile : cam->getSelectDialog().layerButtons()) {
            const CAMLayer& layer = tile->layer;
            lines << QStringLiteral("layer %1 %2 %3 %4").arg(layer.getNr()).arg(layer.getName()).arg(layer.getStartHeight()).arg(layer.getEndHeight());
            for (BasicGcode* gcode : layer.getGcodes()) {
                QString line = QStringLiteral("%1 %2 cutter %3").arg(gcode->typeName()).arg(gcode->getNr()).arg(gcode->getCutterNr());
                // No expected list holds this suffix, so an operation whose back pointer names
                // another layer than the one listing it fails the comparison.
                if (gcode->getLayer() != &layer)
                    line += QStringLiteral(" OTHER LAYER");
                // Cuts alone get the extra part. Tabs of height 0 are left out, so a cut with one
                // graph and a single height set to 1.5 reads "graphs 1 tabs 1.5", and a second
                // height would show up after a comma.
                if (auto* cut = dynamic_cast<GcodeCut*>(gcode)) {
                    QStringList tabs;
                    for (const TabPath& path : cut->tabPaths())
                        for (const TabPath::Line& tab : path.lines)
                            if (tab.tab && tab.tabHeight != 0)
                                tabs << QString::number(tab.tabHeight);
                    line += QStringLiteral(" graphs %1 tabs %2").arg(cut->tabPaths().size()).arg(tabs.join(QLatin1Char(',')));
                }
                lines << line;
            }
        }
        // The counters do not count alike. For operations and cutters the value is the next free
        // number: after operations 0 to 2 it is 3. For layers it is the last number given: after
        // layer 1 it is 1, and the next layer gets 2.
        lines << QStringLiteral("counters %1 %2 %3")
                     .arg(BasicGcode::getMaxGcodeNr())
                     .arg(CAMLayer::getMaxLayerNr())
                     .arg(DMFraeser::getMaxCutterNr());
        return lines;
    }

    CAMMode* cam = nullptr;
};

// The line of the cut's only tab graph that comes `nth` in number order.
StrukturTabLine* tabLine(GcodeCut* cut, int nth)
{
    // The connections are walked in the order of their keys, with nth counted from 0, so it must
    // stay below their number. The cut must have a built graph, as front() needs one. The result
    // is null if the connection is not a StrukturTabLine.
    const auto& connections = cut->builtTabGraphs().front()->getConnections();
    return dynamic_cast<StrukturTabLine*>(std::next(connections.begin(), nth)->second.get());
}

// A layer element of a hand-written file, holding the operations' elements.
QString layerElement(int nr, const QString& operations = QString())
{
    // The CAMLayer element stands before the operations, so a reader going through the file meets
    // the layer first. layerElement(2) gives the line "layer 2 Layer: L2 0 -1" in described().
    return QStringLiteral("<DMLayerasButton name=\"L%1\" tiefe_=\"-1\" selected_=\"0\" color_=\"#ff0000\">"
                          "<CAMLayer nr=\"%1\" name=\"Layer: L%1\" start_h_=\"0\" end_h_=\"-1\" color_=\"#ff0000\"/>%2"
                          "</DMLayerasButton>")
        .arg(nr)
        .arg(operations);
}

// One number serves as number, tool number and diameter, so cutterElement(4) appears as "cutter 4
// d 4 tool 4" and cutterElement(0) as a cutter of diameter 0.
QString cutterElement(int nr)
{
    return QStringLiteral("<Fraeser id=\"-1\" nr=\"%1\" tool_nr_=\"%1\" diameter=\"%1\" depth=\"1\" feedrate=\"800\" "
                          "speed=\"12000\" material=\"Holz\"/>")
        .arg(nr);
}

// An engraving along (0,0)-(10,0) as a file holds it.
QString engraving(int nr, int layerNr, int cutterNr)
{
    // The layer and cutter numbers are written as given and need not match the element around
    // them. That lets a row put an operation naming layer 9 inside layer 1.
    return QStringLiteral("<EngraveGcode><BasicGcode nr=\"%1\" layer_nr=\"%2\" cutter_nr=\"%3\" type=\"2\" color_=\"#000000\">"
                          "<BasicPoly><GcodePolygon clockwise=\"0\"><Point x=\"0\" y=\"0\"/><Point x=\"10\" y=\"0\"/>"
                          "</GcodePolygon></BasicPoly><GcodePoly/></BasicGcode></EngraveGcode>")
        .arg(nr)
        .arg(layerNr)
        .arg(cutterNr);
}

} // namespace

// The test functions each build their own InstallationFolder and CamEditor, in that order, so the
// editor is destroyed before its folder. What outlives them, such as the static number counters,
// has to be put back by init().
class TestCAMProject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before every test function and again before every data row. Without the
    // reset, numbers such as "cutter 0" and "layer 1" would depend on the rows that ran earlier.
    void init()
    {
        EditorFixture::freshStart();
        CamFixture::resetCounters();
    }
    void savedAndLoaded_data();
    void savedAndLoaded();
    void timerAutosaveWritesTheSideAsWhenItBegan_data();
    void timerAutosaveWritesTheSideAsWhenItBegan();
    void handWrittenFiles_data();
    void handWrittenFiles();
    void tooSmallOperationCounter();
    void toolsOpenTheLayerDialog_data();
    void toolsOpenTheLayerDialog();
    void exportAndDeleteDialogsReached();
};

// Operation numbers follow the order of adding, while the cutter follows the kind: the cut uses
// cutter 0, the other two use cutter 1. So in "engraving, pocket, cut" the cut becomes
// "Ausschneiden 2 cutter 0".
void TestCAMProject::savedAndLoaded_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("operations");
    QTest::newRow("cut, pocket, engraving") << QStringList({"cut", "pocket", "engrave"})
                                            << QStringList({"Ausschneiden 0 cutter 0 graphs 1 tabs 1.5", "Tasche 1 cutter 1",
                                                            "Gravieren 2 cutter 1"});
    QTest::newRow("engraving, pocket, cut") << QStringList({"engrave", "pocket", "cut"})
                                            << QStringList({"Gravieren 0 cutter 1", "Tasche 1 cutter 1",
                                                            "Ausschneiden 2 cutter 0 graphs 1 tabs 1.5"});
    QTest::newRow("pocket, cut, engraving") << QStringList({"pocket", "cut", "engrave"})
                                            << QStringList({"Tasche 0 cutter 1", "Ausschneiden 1 cutter 0 graphs 1 tabs 1.5",
                                                            "Gravieren 2 cutter 1"});
}

void TestCAMProject::savedAndLoaded()
{
    QFETCH(QStringList, order);
    QFETCH(QStringList, operations);
    InstallationFolder folder;
    CamEditor editor;
    DialogSelectLayerAndCutter& dialog = editor.cam->getSelectDialog();
    editor.addCutter(3, 2);
    editor.addCutter(4, 6);
    editor.addContourLayer();
    double x = 0;
    for (const QString& kind : order) {
        // The layer is the same for all three, but the cutter changes between them, so a load that
        // gave every operation the current cutter would be noticed.
        editor.choose(0, kind == QLatin1String("cut") ? 0 : 1);
        BasicGcode* gcode = editor.add(kind, x += 40);
        QVERIFY(gcode);
        if (auto* cut = dynamic_cast<GcodeCut*>(gcode)) {
            // The second connection in key order gets the height. The others keep theirs, and the
            // expected "tabs 1.5" holds only if no other tab has a height.
            const auto& connections = cut->getTabGraphs().front()->getConnections();
            dynamic_cast<StrukturTabLine*>(std::next(connections.begin())->second.get())->tabHeight = 1.5;
        }
    }
    // The counters follow from what was added: operations 0 to 2 give 3, layer 1 gives 1, cutters
    // 0 and 1 give 2.
    const QStringList expected = QStringList({"cutter 0 d 2 tool 3", "cutter 1 d 6 tool 4", "layer 1 Layer: Kontur 1 -4"})
        + operations + QStringList({"counters 3 1 2"});
    // Compared once before saving, so that a difference after loading points to the save or the
    // load and not to the setup.
    QCOMPARE(editor.described(), expected);
    const QString path = QDir::current().filePath(QStringLiteral("cam.qxdraw"));
    editor.save(path);

    // The CAM side is emptied in between and checked to be empty. Otherwise the comparison after
    // the load could pass on tiles and operations left from before.
    editor.newProject(QDir::current().filePath(QStringLiteral("empty.qxdraw")));
    QCOMPARE(editor.described(), QStringList({"counters 0 0 0"}));
    editor.load(path);
    QCOMPARE(editor.described(), expected);
    // Loaded operations are filed everywhere: drawn in their layer's colour, listed, and the
    // cut's tab graph is in the tab tool's search once the tool opens the tab graphs.
    QCOMPARE(editor.deleteRows(), 3);
    CamFixture::openAllTabGraphs(*editor.cam);
    QCOMPARE(editor.cam->getTabGraphs().size(), size_t(1));
    // The map has one entry here, so its first key is the loaded cut's graph. It is kept to show
    // later that a new cut's graph gets a higher number and does not take this entry's place.
    const uint32_t loadedGraph = editor.cam->getTabGraphs().begin()->first;
    for (BasicGcode* gcode : dialog.layerButtons().front()->layer.getGcodes())
        QCOMPARE(gcode->pen.color().rgb(), qRgb(200, 20, 20));
    // After a load there may be no current layer, but if there is one it must be the loaded tile
    // and not one of the project left behind.
    QVERIFY(!dialog.currentLayerButton() || dialog.currentLayerButton() == dialog.layerButtons().front());
    QVERIFY(dialog.layerButtons().front()->layer.visible);
    // New work goes on from the counters: no number comes again, nothing is replaced.
    editor.choose(0, 0);
    GcodeCut* next = dynamic_cast<GcodeCut*>(editor.add(QStringLiteral("cut"), 400));
    QVERIFY(next);
    QCOMPARE(next->getNr(), 3);
    QCOMPARE(dialog.layerButtons().front()->layer.getGcodes().size(), size_t(4));
    CamFixture::openAllTabGraphs(*editor.cam);
    QCOMPARE(editor.cam->getTabGraphs().size(), size_t(2));
    QVERIFY(editor.cam->getTabGraphs().count(loadedGraph));
    QVERIFY(next->getTabGraphs().front()->nr > loadedGraph);
    // Constructing a layer is enough to take a number, without adding it to the dialog: the
    // restored counter 1 gives 2.
    CAMLayer newLayer;
    QCOMPARE(newLayer.getNr(), 2);
}

// The flag says whether the tab graphs are still open when the autosave begins, the text which
// edit follows. The "tab" and "close" edits change a line of the built graphs, so their rows keep
// the tool open.
void TestCAMProject::timerAutosaveWritesTheSideAsWhenItBegan_data()
{
    QTest::addColumn<bool>("tabToolOpen");
    QTest::addColumn<QString>("edit");
    QTest::newRow("operations removed") << false << "remove";
    QTest::newRow("operations calculated anew") << false << "calculate";
    QTest::newRow("tab changed in the open tab tool") << true << "tab";
    QTest::newRow("tab changed, then the tab tool closed") << true << "close";
}

void TestCAMProject::timerAutosaveWritesTheSideAsWhenItBegan()
{
    // The timer's autosave takes a copy of the CAM side at once and writes it on a worker: the
    // file holds exactly the text a save made at that moment writes, whatever the operations
    // become while it is written, even gone.
    QFETCH(bool, tabToolOpen);
    QFETCH(QString, edit);
    InstallationFolder folder;
    CamEditor editor;
    DialogSelectLayerAndCutter& dialog = editor.cam->getSelectDialog();
    editor.addCutter(3, 2);
    editor.addContourLayer();
    editor.choose(0, 0);
    auto* cut = dynamic_cast<GcodeCut*>(editor.add(QStringLiteral("cut"), circle(QPointF(0, 0), 50, 2000)));
    QVERIFY(cut);
    QVERIFY(editor.add(QStringLiteral("pocket"), 200));
    QVERIFY(editor.add(QStringLiteral("engrave"), 300));
    CamFixture::openAllTabGraphs(*editor.cam);
    tabLine(cut, 1)->tabHeight = 1.5;
    // The height was set in the open graphs. The check for tab_heigth below also covers these
    // rows, so it must still be written after closing.
    if (!tabToolOpen)
        editor.cam->closeTabGraphs();
    Project* project = editor.widget->getProject();
    // Taken directly before the autosave starts, with no change in between, so it is the text the
    // file must end up with.
    const QByteArray expected = project->documentText();
    // Makes sure the reference really holds each kind of operation and the tab, as equal texts
    // would prove little without them. The attribute is spelt here as the file writes it.
    for (const char* written : {"<CutGcode", "tab_heigth=\"1.5\"", "<PocketGcode", "<Vector", "<EngraveGcode"})
        QVERIFY2(expected.contains(written), written);

    // The edits follow without returning to the event loop, so they can happen while the worker is
    // still writing.
    project->saveTempInBackground();
    if (edit == QLatin1String("remove")) {
        for (BasicGcode* gcode : dialog.layerButtons().front()->layer.getGcodes())
            editor.cam->removeGcode(gcode);
    } else if (edit == QLatin1String("calculate")) {
        // Each operation gets a further contour at its own place, x 0, 100 and 200 for numbers 0
        // to 2, besides a new pen colour, before it is calculated again.
        for (BasicGcode* gcode : dialog.layerButtons().front()->layer.getGcodes()) {
            gcode->addPolygon(square(gcode->getNr() * 100, 500, 10));
            gcode->pen.setColor(Qt::green);
            gcode->calculate();
        }
    } else {
        // A different line from the one set to 1.5 earlier, so the edit adds a second height and
        // leaves the first as it was.
        tabLine(cut, 3)->tabHeight = 2.5;
        if (edit == QLatin1String("close"))
            editor.cam->closeTabGraphs();
    }
    // Proves that the edit changed what a save would write now. Without that, the last comparison
    // would also pass for an autosave that read the live operations.
    QVERIFY(project->documentText() != expected);
    // A failed read returns its reason as the text, so a comparison that times out shows why the
    // file could not be read.
    const auto autosaved = [] {
        QByteArray text;
        QString reason;
        return ProjectFile::read(QStringLiteral("Projects/temp"), &text, &reason) ? text : reason.toUtf8();
    };
    // The worker finishes at an unknown time, so the file is read again and again until it matches
    // or the time runs out.
    QTRY_COMPARE(autosaved(), expected);
}

void TestCAMProject::handWrittenFiles_data()
{
    QTest::addColumn<QString>("cam");
    QTest::addColumn<QStringList>("expected");
    // The missing layer counter is made up from the layers read: the highest number, 3, becomes
    // the counter.
    QTest::newRow("no max_layer_nr, layers 1 to 3")
        << QStringLiteral("<CAM max_gcode_nr=\"0\" max_cutter_nr=\"0\"><Fraeser_Layer>") + layerElement(1) + layerElement(2)
            + layerElement(3) + QStringLiteral("</Fraeser_Layer></CAM>")
        << QStringList({"layer 1 Layer: L1 0 -1", "layer 2 Layer: L2 0 -1", "layer 3 Layer: L3 0 -1", "counters 0 3 0"});
    // With no tiles to derive them from, the counters must come from the attributes alone, so
    // numbers used earlier are not given out again.
    QTest::newRow("empty Fraeser_Layer restores the counters")
        << QStringLiteral("<CAM max_gcode_nr=\"7\" max_layer_nr=\"2\" max_cutter_nr=\"3\"><Fraeser_Layer/></CAM>")
        << QStringList({"counters 7 2 3"});
    QTest::newRow("no Fraeser_Layer, counters missing")
        << QStringLiteral("<CAM max_gcode_nr=\"4\"/>") << QStringList({"counters 4 0 0"});
    // An operation read before any number matched a tile has neither layer nor cutter: it is
    // left out. One naming no tile later takes the tiles current then.
    QTest::newRow("operations naming no tile")
        << QStringLiteral("<CAM max_gcode_nr=\"8\" max_layer_nr=\"1\" max_cutter_nr=\"1\"><Fraeser_Layer>") + cutterElement(0)
            + layerElement(1, engraving(5, 9, 9) + engraving(6, 1, 0) + engraving(7, 9, 9)) + QStringLiteral("</Fraeser_Layer></CAM>")
        << QStringList({"cutter 0 d 0 tool 0", "layer 1 Layer: L1 0 -1", "Gravieren 6 cutter 0", "Gravieren 7 cutter 0",
                        "counters 8 1 1"});
    // Each counter is raised past what the file holds: operation 2 turns 0 into 3, layer 6 turns 1
    // into 6, cutter 4 turns 1 into 5.
    QTest::newRow("cutter and layer numbers above their counters")
        << QStringLiteral("<CAM max_gcode_nr=\"0\" max_layer_nr=\"1\" max_cutter_nr=\"1\"><Fraeser_Layer>") + cutterElement(4)
            + layerElement(6, engraving(2, 6, 4)) + QStringLiteral("</Fraeser_Layer></CAM>")
        << QStringList({"cutter 4 d 4 tool 4", "layer 6 Layer: L6 0 -1", "Gravieren 2 cutter 4", "counters 3 6 5"});
}

void TestCAMProject::handWrittenFiles()
{
    QFETCH(QString, cam);
    QFETCH(QStringList, expected);
    InstallationFolder folder;
    CamEditor editor;
    editor.loadHandWritten(cam);
    QCOMPARE(editor.described(), expected);
    // Each loaded engraving must have one row in the delete dialog. In "operations naming no tile"
    // that is 2, as operation 5 was left out.
    QCOMPARE(editor.deleteRows(), expected.filter(QStringLiteral("Gravieren")).size());
    // The next layer and cutter take fresh numbers.
    const int layers = int(editor.cam->getSelectDialog().layerButtons().size());
    CAMLayer next;
    // back() must not be called on an empty list, so rows without layers compare with 0. With
    // layer 6 loaded, the new layer has to be above 6.
    QVERIFY(next.getNr() > (layers ? editor.cam->getSelectDialog().layerButtons().back()->layer.getNr() : 0));
}

void TestCAMProject::tooSmallOperationCounter()
{
    // Operations 0 to 2 under a counter of 1: a new operation must not take number 1 and
    // destroy the stored one.
    InstallationFolder folder;
    CamEditor editor;
    editor.loadHandWritten(QStringLiteral("<CAM max_gcode_nr=\"1\" max_layer_nr=\"1\" max_cutter_nr=\"1\"><Fraeser_Layer>")
                           + cutterElement(0) + layerElement(1, engraving(0, 1, 0) + engraving(1, 1, 0) + engraving(2, 1, 0))
                           + QStringLiteral("</Fraeser_Layer></CAM>"));
    // The file says 1, but the highest stored number is 2, so the counter has to stand at 3 after
    // the load.
    QCOMPARE(BasicGcode::getMaxGcodeNr(), 3);
    editor.choose(0, 0);
    BasicGcode* added = editor.add(QStringLiteral("engrave"), 100);
    QVERIFY(added);
    QCOMPARE(added->getNr(), 3);
    // The three loaded engravings are still there beside the new one, and the counter has moved on
    // to 4.
    QCOMPARE(editor.described(), QStringList({"cutter 0 d 0 tool 0", "layer 1 Layer: L1 0 -1", "Gravieren 0 cutter 0",
                                              "Gravieren 1 cutter 0", "Gravieren 2 cutter 0", "Gravieren 3 cutter 0",
                                              "counters 4 1 1"}));
}

// The tab tool is the one row in which the dialog must stay closed.
void TestCAMProject::toolsOpenTheLayerDialog_data()
{
    QTest::addColumn<double>("item");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Schneiden") << CutCut << true;
    QTest::newRow("Gravieren") << CutEngrave << true;
    QTest::newRow("Pocket") << CutPocket << true;
    QTest::newRow("Tab") << CutTab << false;
}

void TestCAMProject::toolsOpenTheLayerDialog()
{
    QFETCH(double, item);
    QFETCH(bool, shown);
    InstallationFolder folder;
    CamEditor editor;
    DialogSelectLayerAndCutter& dialog = editor.cam->getSelectDialog();
    dialog.newLayer(new DMLayerasButton(QStringLiteral("A"), 0, -1, Qt::red));
    dialog.newLayer(new DMLayerasButton(QStringLiteral("B"), 0, -1, Qt::blue));
    dialog.layerSelected(dialog.layerButtons().at(1));
    // Set the opposite way to what an active tool should leave: the current layer, B, is hidden
    // and A is visible. The checks below can then pass only if the tool changed both.
    dialog.layerButtons().at(0)->layer.visible = true;
    dialog.layerButtons().at(1)->layer.visible = false;
    editor.send({UserEventId::GoToCam});
    editor.settle();
    // The tools sit on the second pie, so the milling item of the main pie has to be chosen first
    // to bring up the cut pie.
    editor.chooseOnPie(editor.camState()->getMainPieState()->getPie(), MainMilling);
    editor.chooseOnPie(editor.camState()->getCutPieState()->getPie(), item);
    QCOMPARE(dialog.isVisible(), shown);
    if (shown) {
        // Only the current layer is drawn while the tool is active; the library's buttons are there.
        QCOMPARE(dialog.layerButtons().at(0)->layer.visible, false);
        QCOMPARE(dialog.layerButtons().at(1)->layer.visible, true);
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("button_newcutter"))->isVisible());
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("button_importcutter"))->isVisible());
    }
    // Leaving the tool shows every layer again.
    editor.press(QPoint(400, 300), Qt::RightButton);
    // Press and release together make the right click that leaves the tool. It leads back to the
    // cut pie, not to the main one, as the next check shows.
    editor.release(QPoint(400, 300), Qt::RightButton);
    editor.settle();
    QVERIFY(editor.isActive(editor.camState()->getCutPieState()));
    QCOMPARE(dialog.layerButtons().at(0)->layer.visible, true);
    QCOMPARE(dialog.layerButtons().at(1)->layer.visible, true);
    dialog.close();
}

void TestCAMProject::exportAndDeleteDialogsReached()
{
    InstallationFolder folder;
    CamEditor editor;
    editor.send({UserEventId::GoToCam});
    editor.settle();
    editor.chooseOnPie(editor.camState()->getMainPieState()->getPie(), MainExport);
    // The dialog may appear only after further events have run, so the check is repeated for a
    // while instead of being made once.
    QTRY_VERIFY(editor.cam->getExportDialog().isVisible());
    QVERIFY(!editor.cam->getDeleteDialog().isVisible());
    editor.cam->getExportDialog().close();
    // The button is found by its object name, so renaming it in the form breaks this test although
    // the program still works.
    editor.widget->findChild<QPushButton*>(QStringLiteral("button_cam_delete"))->click();
    QTRY_VERIFY(editor.cam->getDeleteDialog().isVisible());
    editor.cam->getDeleteDialog().close();
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it for the program to link.
TEST_MAIN(TestCAMProject)
#include "tst_CAMProject.moc"
