// The export dialog as a real window: the file it writes (header, layers in row order with the
// cutter carried over, footer), its layer and cutter rows, end heights above the stock refused as
// the new-layer dialog refuses them, and writing whole or not at all.
#include "sketchvane/cam/DialogExportGcode.h"
#include "sketchvane/cam/FormExportFraeser.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/cam/GcodePocket.h"
#include "sketchvane/cam/LayerAsExport.h"
#include "sketchvane/model/SketchvanePrompt.h"
#include "sketchvane/model/StrukturTabLine.h"
#include "tests/sketchvane/cam/OperationFixture.h"
#include "tests/sketchvane/cam/TileFixture.h"
#include "tests/support/OwnWidgets.h"
#include "tests/support/ProgramStream.h"
#include "tests/support/WindowTestMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>

namespace {

// An engraving along the line from (x1, y) to (x2, y).
GcodePolygon line(double x1, double x2, double y)
{
    // The paths are given with y upwards from 0 while the file has Y negated: line(1, 11, 2) comes
    // out as a move from X1.000 Y-2.000 to X11.000 Y-2.000. Expected texts below have to carry
    // that sign.
    GcodePolygon path;
    path << QPointF(x1, y) << QPointF(x2, y);
    return path;
}

// Layers and cutters as the layer-and-cutter dialog holds them, with engravings filed in their
// layers, and the export dialog fed as the CAM container feeds it.
struct ExportProject
{
    // Makes a layer in the deque and hands the dialog a pointer to that element, so the order of
    // the calls is the row order the dialog starts with. Name, heights and colour are set before
    // addLayer, so a row can show them from the start.
    CAMLayer& layer(const QString& name, double start, double end, const QColor& colour = QColor(255, 0, 0, 128))
    {
        layers.emplace_back();
        CAMLayer& made = layers.back();
        made.setName(name);
        made.setStartHeight(start);
        made.setEndHeight(end);
        made.setColor(colour);
        dialog.addLayer(&made);
        return made;
    }

    // Copies the fixture's cutter into the deque and sets feed and depth on the stored copy. The
    // first argument is cutters.size() before the push, so the first cutter gets 0 and the second
    // 1.
    DMFraeser& cutter(int tool, const QString& material, double diameter, double speed, double feed, double depth)
    {
        cutters.push_back(CamFixture::cutter(int(cutters.size()), tool, material, diameter, speed));
        DMFraeser& made = cutters.back();
        made.feedrate = feed;
        made.depth = depth;
        return made;
    }

    // Stamps, fills and calculates the operation as a tool mode does, and files it as the CAM
    // container does (a cut's tab graphs go to `tabGraphs`).
    template<typename Operation>
    Operation* add(CAMLayer& layer, DMFraeser& cutter, const GcodePolygon& path, Operation* operation = new Operation)
    {
        // Layer, cutter and path have to be in place before calculate(), which works from them.
        // The cutter is handed to the dialog on each call, also when an earlier operation used it
        // already; cutterUsedInTwoLayersHasOneRow relies on that repeat.
        operation->setLayer(&layer);
        operation->setCutter(&cutter);
        operation->addPolygon(path);
        operation->calculate();
        layer.addGcode(operation);
        dialog.addCutter(&cutter);
        return operation;
    }

    GcodeEngrave* engrave(CAMLayer& layer, DMFraeser& cutter, const GcodePolygon& path)
    {
        return add<GcodeEngrave>(layer, cutter, path);
    }

    // Makes a cut along a closed contour, outside or inside it, and keeps its tab graphs in
    // `tabGraphs`.
    GcodeCut* cut(CAMLayer& layer, DMFraeser& cutter, const GcodePolygon& contour, bool outside)
    {
        auto* made = new GcodeCut;
        // The side must be chosen before add(), for add() calculates the path. The tab graphs are
        // fetched after it for the same reason.
        made->outside = outside;
        add(layer, cutter, contour, made);
        OperationFixture::own(tabGraphs, made->getTabGraphs());
        return made;
    }

    // Finds the row of a layer by the layer's address, so two layers with the same name are still
    // told apart. Returns null when the dialog shows no row for it, as after clear().
    LayerAsExport* row(const CAMLayer& layer) const
    {
        for (LayerAsExport* shown : dialog.findChildren<LayerAsExport*>()) {
            if (shown->layer() == &layer)
                return shown;
        }
        return nullptr;
    }

    // Matches by address as row() does. It stops at the first hit and so says nothing about
    // duplicates; tests that care about the number of rows count the children themselves.
    FormExportFraeser* cutterRow(const DMFraeser& cutter) const
    {
        for (FormExportFraeser* shown : dialog.findChildren<FormExportFraeser*>()) {
            if (shown->cutter() == &cutter)
                return shown;
        }
        return nullptr;
    }

    // Also opens the dialog again after an export has closed it. Returns false when the window
    // isn't exposed within Qt Test's default wait, so callers wrap it in QVERIFY.
    bool show()
    {
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog);
    }

    // Element addresses stay put while more are added.
    std::deque<CAMLayer> layers;
    // The dialog and the operations keep pointers to these cutters. An edit in a cutter row
    // changes the element here, which is how toolNumberEdit can read the new number from its own
    // reference.
    std::deque<DMFraeser> cutters;
    // Declared after the layers and cutters, so it is destroyed before them and the pointers its
    // rows hold stay valid until the rows are gone.
    DialogExportGcode dialog;
    // The CAM container would own them; they outlive the layers' cuts.
    OperationFixture::OwnedGraphs tabGraphs;
};

// Answers the file dialog with a path (or cancels) and records every prompt.
struct Prompts
{
    // Installs itself as the answerer for the object's lifetime. The lambda holds `this`, so the
    // object must stay where it was built, and it has to exist before the click that raises a
    // prompt.
    explicit Prompts(QString path) : path(std::move(path))
    {
        // Records the request first, so a cancelled prompt is listed too. Prompts other than the
        // file dialog are accepted without touching the answer. `this->path` means the member,
        // since the constructor's parameter of the same name has been moved from, and it is read
        // at each prompt, so a test may change it between exports.
        SketchvanePrompt::setAnswerer([this](const SketchvanePrompt::Request& request, QString* answer) {
            asked << request;
            if (request.kind != SketchvanePrompt::Kind::SaveFile)
                return true;
            *answer = this->path;
            // An empty path stands for the user cancelling the file dialog.
            return !this->path.isEmpty();
        });
    }
    // No real dialog may ever block a test: afterwards every prompt is cancelled.
    ~Prompts() { cancelAll(); }
    // Static so that init() can call it with no Prompts object around. It also replaces the lambda
    // that points to a Prompts object about to be destroyed.
    static void cancelAll()
    {
        SketchvanePrompt::setAnswerer([](const SketchvanePrompt::Request&, QString*) { return false; });
    }

    // Leaves out the file dialog, which an export asks for as well, so a count of 0 here means the
    // user was shown no message even though `asked` has an entry.
    QList<SketchvanePrompt::Request> messages() const
    {
        QList<SketchvanePrompt::Request> shown;
        for (const SketchvanePrompt::Request& request : asked) {
            if (request.kind == SketchvanePrompt::Kind::Information)
                shown << request;
        }
        return shown;
    }

    // Open to the tests: failedWriteIsShown exports to a bad path first, then sets a good one on
    // the same object.
    QString path;
    // Requests in the order they came, of whatever kind. An export without messages leaves one
    // entry, the file dialog's.
    QList<SketchvanePrompt::Request> asked;
};

// Reads the whole file as UTF-8. A file that can't be opened gives a marker text and not an empty
// string, so it can't pass for an empty file and shows up plainly in a failed comparison.
QString readFile(const QString& path)
{
    QFile file(path);
    // Opened without QIODevice::Text, so line ends reach the comparison as they were written, with
    // no translation on any platform.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<not readable>");
    return QString::fromUtf8(file.readAll());
}

// The heights a whole file is checked against: the layers' widest range, the safe height the
// export takes.
CamGcodeCheck::Heights fileHeights(double start, double end, double depth, double safe)
{
    // The safe height passed in is 0 or the highest layer start, whichever is greater. Layers
    // starting at 0 and 2 give 2, layers starting at 0 and -1 give 0. The lifts in the file go 3
    // above it, to Z5 and Z3.
    CamGcodeCheck::Heights heights;
    heights.start = start;
    heights.end = end;
    heights.depth = depth;
    heights.safe = safe;
    return heights;
}

// QVERIFY around this would report just a false expression, so the checker's findings are written
// to the log before it returns. Without noquote() the line breaks between them would be printed as
// escapes.
bool passesFileChecker(const QString& text, const CamGcodeCheck::Heights& heights)
{
    const QStringList problems = CamGcodeCheck::checkFile(text, heights);
    if (!problems.isEmpty())
        qWarning().noquote() << problems.join(QLatin1Char('\n'));
    return problems.isEmpty();
}

// Replaces a field's text with real key presses, so the signals for user edits are emitted, which
// setText() would not do for textEdited. Return isn't pressed: tests that need the edit finished
// press it themselves.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    // Deletes the old text on its own, because typing an empty string sends no key and would leave
    // the selected text standing. The "empty" row of toolNumberEdit needs this.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Looks a button up by object name below a row or the dialog, null if there is none. Up and Down
// have the same names in each layer row, so pass the row for those and the dialog just for
// exportButton.
QPushButton* button(QWidget* row, const char* name)
{
    return row->findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

// Each test builds its own ExportProject, shows the dialog, sets up Prompts before the click on
// Export, and then compares the file written, the prompts recorded and whether the dialog is still
// open. A successful export closes the dialog, so a test that exports again has to show it first.
class TestDialogExportGcode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void noLayersWritesHeaderAndFooter();
    void goldenFile();
    // Qt Test calls a slot ending in _data first and then runs the test of that name once per row,
    // with init() and cleanup() around each row. Rows therefore don't see each other's files.
    void safeHeight_data();
    void safeHeight();
    void cutterCarriedIntoNextLayer();
    void upAndDownOrderTheFile();
    void heightEdits_data();
    void heightEdits();
    void endAboveStockNotExported_data();
    void endAboveStockNotExported();
    void toolNumberEdit_data();
    void toolNumberEdit();
    void cutterUsedInTwoLayersHasOneRow();
    void clearEmptiesBothLists();
    void cancelWritesNothing();
    void failedWriteIsShown_data();
    void failedWriteIsShown();
    void problemsNamedOncePerExport();
    void threeLayersTwoCutters();
    void machinistFaults_data();
    void machinistFaults();
    void fileRunsOnTheController();

private:
    // The path lies in the current test's folder and nothing exists there until an export
    // succeeds. A second export in the same test writes over the first one's file.
    QString target() const { return workDir->filePath(QStringLiteral("job.gcode")); }

    // Held by pointer so that each test gets a new folder. QTemporaryDir deletes the folder with
    // its contents when it is destroyed.
    std::unique_ptr<QTemporaryDir> workDir;
};

void TestDialogExportGcode::init()
{
    // problemsNamedOncePerExport expects an operation's number in a message, so numbering must not
    // run on from the tests before it.
    CamFixture::resetCounters();
    // Until a test sets up its own Prompts, a prompt is cancelled and not shown. A stray export
    // before that point thus writes nothing.
    Prompts::cancelAll();
    workDir = std::make_unique<QTemporaryDir>();
    // When init() fails, Qt Test skips the test itself, so no test runs with an unusable folder.
    QVERIFY(workDir->isValid());
}

void TestDialogExportGcode::cleanup()
{
    // Runs after the test's local objects are gone, so no QFile or dialog of the test still uses
    // the folder when it is deleted.
    workDir.reset();
}

void TestDialogExportGcode::noLayersWritesHeaderAndFooter()
{
    ExportProject project;
    QVERIFY(project.show());
    Prompts prompts(target());
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    // With no layers the header is followed directly by the footer: no tool change, no spindle
    // start and no move to the machine's top.
    QCOMPARE(readFile(target()), QStringLiteral("M5\nG21\nG90\nM5\n"));
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].kind, SketchvanePrompt::Kind::SaveFile);
    QCOMPARE(prompts.asked[0].title, QStringLiteral("Save Project"));
    QCOMPARE(prompts.asked[0].text, QString());
    QCOMPARE(prompts.asked[0].filter, QStringLiteral("Projects (*.gcode)"));
    // Closing is the sign of success; after a cancel or a failed write the dialog stays open.
    QVERIFY(!project.dialog.isVisible());
}

void TestDialogExportGcode::goldenFile()
{
    ExportProject project;
    CAMLayer& layer = project.layer(QStringLiteral("Gravur"), 0, -1);
    DMFraeser& cutter = project.cutter(1, QStringLiteral("Holz"), 3, 12000, 100, 0.5);
    project.engrave(layer, cutter, line(1, 11, 2));
    QVERIFY(project.show());
    // No extension is added to the name chosen.
    const QString path = workDir->filePath(QStringLiteral("gravur"));
    Prompts prompts(path);
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    const QString text = readFile(path);
    // Two passes of 0.5 take the layer from 0 to -1: the first runs forward to X11 at Z-0.500, the
    // second plunges there to Z-1.000 and runs back to X1. Plunges go at F 10, moves along the
    // line at F 100. The lift to Z3 is the safe height 0 plus 3. Repeated lines and the missing
    // blank in "X1.000Y-2.000" belong to the expected text.
    QCOMPARE(text, QStringLiteral("M5\n"
                                  "G21\n"
                                  "G90\n"
                                  "G53 G0 Z0\n"
                                  "M5\n"
                                  "T 1\n"
                                  "M6;  Holz 3.000000\n"
                                  "S 12000\n"
                                  "G0 G53 Z0\n"
                                  "M3\n"
                                  "G0 X1.000 Y-2.000\n"
                                  "G0 Z3\n"
                                  "G0 X1.000 Y-2.000\n"
                                  "F 10\n"
                                  "F 10\n"
                                  "G1 Z-0.500\n"
                                  "F 100\n"
                                  "G1 X11.000 Y-2.000\n"
                                  "G1 X11.000 Y-2.000\n"
                                  "F 10\n"
                                  "G1 Z-1.000\n"
                                  "F 100\n"
                                  "G1 X1.000Y-2.000\n"
                                  "G53 G0 Z0\n"
                                  "M5\n"));
    QVERIFY(passesFileChecker(text, fileHeights(0, -1, 0.5, 0)));
    QVERIFY(prompts.messages().isEmpty());
    // Neither a second file with the extension nor a leftover helper file may lie beside the
    // chosen one, so the folder is listed as well.
    QVERIFY(!QFile::exists(path + QStringLiteral(".gcode")));
    QCOMPARE(QDir(workDir->path()).entryList(QDir::Files), QStringList{QStringLiteral("gravur")});
}

void TestDialogExportGcode::safeHeight_data()
{
    QTest::addColumn<double>("secondStart");
    QTest::addColumn<double>("safe");
    QTest::addColumn<QString>("lift");
    // The second layer starts at 2, which becomes the safe height, so the lift is 2 + 3 = 5.
    QTest::newRow("0 and 2") << 2.0 << 2.0 << "5";
    // A start below the stock's top doesn't pull the safe height down: it stays at 0 and the lift
    // at 3.
    QTest::newRow("0 and -1") << -1.0 << 0.0 << "3";
}

void TestDialogExportGcode::safeHeight()
{
    QFETCH(double, secondStart);
    QFETCH(double, safe);
    QFETCH(QString, lift);
    ExportProject project;
    CAMLayer& first = project.layer(QStringLiteral("A"), 0, -1);
    CAMLayer& second = project.layer(QStringLiteral("B"), secondStart, -2);
    DMFraeser& cutter = project.cutter(1, QStringLiteral("Holz"), 3, 12000, 100, 0.5);
    project.engrave(first, cutter, line(1, 11, 2));
    project.engrave(second, cutter, line(1, 11, 4));
    project.engrave(second, cutter, line(1, 11, 6));
    QVERIFY(project.show());
    Prompts prompts(target());
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    const QString text = readFile(target());
    // One lift for each of the three engravings, and the same height throughout: with a second
    // start of 2 the engraving on layer A also lifts to 5, though its own layer starts at 0. The
    // G53 G0 Z0 moves are not part of this list.
    QCOMPARE(OperationFixture::zWords(text, QStringLiteral("G0 Z")), QStringList({lift, lift, lift}));
    // The checker gets the widest range of both layers: the higher start, 2 or 0, and the lower
    // end, -2.
    QVERIFY(passesFileChecker(text, fileHeights(std::max(0.0, secondStart), -2, 0.5, safe)));
}

// Uses the cutters in the order A, B on the first layer and B, A on the second. Four engravings
// then need three tool changes, as B stays in the spindle across the layer border.
void TestDialogExportGcode::cutterCarriedIntoNextLayer()
{
    ExportProject project;
    CAMLayer& first = project.layer(QStringLiteral("A"), 0, -1);
    CAMLayer& second = project.layer(QStringLiteral("B"), 0, -1);
    DMFraeser& cutterA = project.cutter(1, QStringLiteral("Holz"), 3, 12000, 100, 0.5);
    DMFraeser& cutterB = project.cutter(2, QStringLiteral("Alu"), 2, 18000, 200, 0.5);
    project.engrave(first, cutterA, line(1, 11, 2));
    project.engrave(first, cutterB, line(1, 11, 4));
    project.engrave(second, cutterB, line(1, 11, 6));
    project.engrave(second, cutterA, line(1, 11, 8));
    QVERIFY(project.show());
    Prompts prompts(target());
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    const QString text = readFile(target());
    QVERIFY(passesFileChecker(text, fileHeights(0, -1, 0.5, 0)));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // B's engraving of the first layer ends with its backward pass; the second layer goes on
    // with B's engraving after nothing but the moves to the machine's top.
    const int end = lines.indexOf(QStringLiteral("G1 X1.000Y-4.000"));
    // indexOf gives -1 when the line isn't found, and mid(0, 5) would then compare the file's
    // header.
    QVERIFY(end > 0);
    QCOMPARE(lines.mid(end + 1, 5), QStringList({"G53 G0 Z0", "G53 G0 Z0", "G0 X1.000 Y-6.000", "G0 Z3",
                                                 "G0 X1.000 Y-6.000"}));
    // The pattern is tied to the line's start so that the T words are picked and not other lines
    // with a T in them. A change at the layer border would show as a second "T 2".
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^T "))), QStringList({"T 1", "T 2", "T 1"}));
    // The spindle is started once after each of the three tool changes, and not again for the
    // carried cutter.
    QCOMPARE(lines.filter(QStringLiteral("M3")).size(), 3);
}

// Moves rows with the buttons and exports after each change. The row order stays as it was left
// when the dialog closes and opens again, so each step builds on the last: A B C, then B A C, then
// B C A.
void TestDialogExportGcode::upAndDownOrderTheFile()
{
    ExportProject project;
    CAMLayer& first = project.layer(QStringLiteral("A"), 0, -1);
    CAMLayer& second = project.layer(QStringLiteral("B"), 0, -1);
    CAMLayer& third = project.layer(QStringLiteral("C"), 0, -1);
    DMFraeser& cutter = project.cutter(1, QStringLiteral("Holz"), 3, 12000, 100, 0.5);
    project.engrave(first, cutter, line(1, 11, 1));
    project.engrave(second, cutter, line(1, 11, 2));
    project.engrave(third, cutter, line(1, 11, 3));
    QVERIFY(project.show());
    // Reads the file anew at each call and returns what follows the prefix, which is the y of the
    // start moves. Each layer has its own y, 1, 2 or 3, so the text shows the layers' order
    // directly.
    const auto startMoves = [this]() {
        return OperationFixture::zWords(readFile(target()), QStringLiteral("G0 X1.000 Y-")).join(' ');
    };
    // Each engraving's start move comes twice: the block's, then the engraving's own after its lift.
    Prompts prompts(target());
    // Up on the first row and Down on the last have nowhere to go and must leave the order alone.
    QTest::mouseClick(button(project.row(first), "up_button"), Qt::LeftButton);
    QTest::mouseClick(button(project.row(third), "down_button"), Qt::LeftButton);
    QCOMPARE(project.row(first)->rowIndex(), 0);
    QCOMPARE(project.row(third)->rowIndex(), 2);
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    QCOMPARE(startMoves(), QStringLiteral("1.000 1.000 2.000 2.000 3.000 3.000"));

    QVERIFY(project.show());
    QTest::mouseClick(button(project.row(second), "up_button"), Qt::LeftButton);
    QCOMPARE(project.row(second)->rowIndex(), 0);
    QCOMPARE(project.row(first)->rowIndex(), 1);
    // The row index changes at once, but the layout moves the widgets later, so the positions are
    // waited for.
    QTRY_VERIFY(project.row(second)->geometry().top() < project.row(first)->geometry().top());
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    QCOMPARE(startMoves(), QStringLiteral("2.000 2.000 1.000 1.000 3.000 3.000"));

    QVERIFY(project.show());
    QTest::mouseClick(button(project.row(first), "down_button"), Qt::LeftButton);
    QCOMPARE(project.row(third)->rowIndex(), 1);
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    QCOMPARE(startMoves(), QStringLiteral("2.000 2.000 3.000 3.000 1.000 1.000"));
}

void TestDialogExportGcode::heightEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    // Rows differ from the layer's own heights, 0.5 and -1, in one value at most. Where the entry
    // is refused both stay as they were.
    QTest::newRow("decimal comma") << "layer_start" << "1,5" << 1.5 << -1.0;
    QTest::newRow("decimal point") << "layer_start" << "-0.25" << -0.25 << -1.0;
    QTest::newRow("lone minus") << "layer_start" << "-" << 0.5 << -1.0;
    QTest::newRow("nan") << "layer_start" << "nan" << 0.5 << -1.0;
    QTest::newRow("inf") << "layer_start" << "inf" << 0.5 << -1.0;
    QTest::newRow("end") << "layer_end" << "-3,75" << 0.5 << -3.75;
    QTest::newRow("end not a number") << "layer_end" << "tief" << 0.5 << -1.0;
    QTest::newRow("end above the stock: refused") << "layer_end" << "1,5" << 0.5 << -1.0;
    // The limit itself is allowed: an end of 0 is taken over, while the 1.5 of the row above is
    // not.
    QTest::newRow("end at the stock's top") << "layer_end" << "0" << 0.5 << 0.0;
}

void TestDialogExportGcode::heightEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(double, start);
    QFETCH(double, end);
    ExportProject project;
    CAMLayer& layer = project.layer(QStringLiteral("A"), 0.5, -1);
    QVERIFY(project.show());
    auto* field = project.row(layer)->findChild<QLineEdit*>(edit);
    QCOMPARE(field->text(), edit == QLatin1String("layer_start") ? QStringLiteral("0.5") : QStringLiteral("-1"));
    // Gives the row a neighbour below. With a single layer the row index would stay 0 even if
    // Return did press Down. The field was looked up earlier, so adding a layer must also leave
    // existing rows alive.
    project.layer(QStringLiteral("B"), 0, -1);
    typeInto(field, typed);
    // The field keeps the text as typed even when the layer refuses it, so entry and layer may
    // differ from here on.
    QCOMPARE(field->text(), typed);
    QCOMPARE(layer.getStartHeight(), start);
    QCOMPARE(layer.getEndHeight(), end);
    // Return presses neither Export nor Up or Down.
    Prompts prompts(target());
    // In a QDialog, Return goes on to a default or auto-default button unless something stops it,
    // and the buttons in the rows are candidates as well.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(prompts.asked.isEmpty());
    QCOMPARE(project.row(layer)->rowIndex(), 0);
    QVERIFY(project.dialog.isVisible());
}

void TestDialogExportGcode::endAboveStockNotExported_data()
{
    QTest::addColumn<double>("layerEnd");
    QTest::addColumn<QString>("typed"); // empty: nothing typed into the row
    QTest::addColumn<QString>("message");
    // The common end of the expected messages. The part before it names the layer and the depth.
    const QString rule = QStringLiteral(" liegt über dem Werkstück (Z 0), der Fräser würde in der Luft schneiden. "
                                        "Tiefen werden negativ eingegeben, z. B. -3 für 3 mm tief.");
    // The message repeats the entry with its comma, not the number read from it. A depth that
    // comes from the layer is written with a point, as in 2.5.
    QTest::newRow("typed with a comma") << -1.0 << "1,5" << QStringLiteral("Nicht exportiert (Kontur): die Endtiefe 1,5") + rule;
    QTest::newRow("typed with a point") << -1.0 << "2.25" << QStringLiteral("Nicht exportiert (Kontur): die Endtiefe 2.25") + rule;
    // As a project file written before the rule, or by hand, brings it.
    QTest::newRow("the layer's own") << 2.5 << "" << QStringLiteral("Nicht exportiert (Kontur): die Endtiefe 2.5") + rule;
    // "tief" is no number, so it doesn't replace the layer's 0.75, and the message names that
    // depth and not the typed word.
    QTest::newRow("the layer's own, typed over with no number") << 0.75 << "tief"
                                                                  << QStringLiteral("Nicht exportiert (Kontur): die Endtiefe 0.75") + rule;
}

void TestDialogExportGcode::endAboveStockNotExported()
{
    QFETCH(double, layerEnd);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ExportProject project;
    // A layer with a valid depth comes first, so the test also shows that the check goes past the
    // first row and that the message names just the layer at fault.
    project.layer(QStringLiteral("Außen"), 0, -2);
    CAMLayer& layer = project.layer(QStringLiteral("Kontur"), 0, layerEnd);
    DMFraeser& cutter = project.cutter(1, QStringLiteral("Holz"), 3, 12000, 100, 0.5);
    project.engrave(layer, cutter, line(1, 11, 2));
    QVERIFY(project.show());
    auto* end = OwnWidgets::find<QLineEdit>(project.row(layer), QStringLiteral("layer_end"));
    QVERIFY(end && end->isVisible());
    if (!typed.isEmpty())
        typeInto(end, typed);
    // Taken before the export, since the text differs by row: the typed entry, or the layer's own
    // depth when nothing was typed.
    const QString shown = end->text();
    Prompts prompts(target());
    auto* exportButton = OwnWidgets::find<QPushButton>(&project.dialog, QStringLiteral("exportButton"));
    QVERIFY(OwnWidgets::click(exportButton));
    // Refused with the new-layer dialog's words, before a file is asked for; the layer keeps its
    // depth and the dialog stays open with the entry as it stood.
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].kind, SketchvanePrompt::Kind::Information);
    QCOMPARE(prompts.asked[0].text, message);
    QVERIFY(!QFile::exists(target()));
    QCOMPARE(layer.getEndHeight(), layerEnd);
    QVERIFY(project.dialog.isVisible());
    QCOMPARE(end->text(), shown);
    // Mended, the export runs to the depth typed.
    typeInto(end, QStringLiteral("-0,5"));
    // The valid entry reaches the layer while typing, before the export is clicked again.
    QCOMPARE(layer.getEndHeight(), -0.5);
    QVERIFY(OwnWidgets::click(exportButton));
    QTRY_VERIFY(!project.dialog.isVisible());
    // Still the one message from the refused export, so the second export raised none.
    QCOMPARE(prompts.messages().size(), 1);
    const QString text = readFile(target());
    // From 0 to -0.5 with a depth of 0.5 is a single pass at Z-0.500. The next line makes sure the
    // sign wasn't lost, for "Z0.500" doesn't occur within "Z-0.500".
    QVERIFY(text.contains(QLatin1String("G1 Z-0.500")));
    QVERIFY(!text.contains(QLatin1String("G1 Z0.500")));
}

void TestDialogExportGcode::toolNumberEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("tool");
    // The cutter starts with tool 5. An entry that is not a number of 0 or more sets the tool to
    // 1; it doesn't go back to 5.
    QTest::newRow("negative") << "-2" << "1" << 1;
    QTest::newRow("letters") << "abc" << "1" << 1;
    QTest::newRow("empty") << "" << "1" << 1;
    // Zero is a valid tool number and is not replaced by 1.
    QTest::newRow("zero") << "0" << "0" << 0;
    QTest::newRow("twelve") << "12" << "12" << 12;
}

void TestDialogExportGcode::toolNumberEdit()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, tool);
    ExportProject project;
    CAMLayer& layer = project.layer(QStringLiteral("A"), 0, -1);
    // Tool 5 is none of the expected results, so neither the fallback to 1 nor an accepted entry
    // can be confused with a field that changed nothing.
    DMFraeser& cutter = project.cutter(5, QStringLiteral("Holz"), 3, 12000, 100, 0.5);
    project.engrave(layer, cutter, line(1, 11, 2));
    QVERIFY(project.show());
    auto* field = project.cutterRow(cutter)->findChild<QLineEdit*>(QStringLiteral("lineEdit_tool_nr"));
    QCOMPARE(field->text(), QStringLiteral("5"));
    Prompts prompts(target());
    typeInto(field, typed);
    // Return finishes the edit, and only afterwards are the corrected text and the cutter's number
    // compared.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->text(), shown);
    QCOMPARE(cutter.tool_nr, tool);
    // Return ends the edit and presses no button: no export, no layer moved.
    QVERIFY(prompts.asked.isEmpty());
    QVERIFY(project.dialog.isVisible());
}

void TestDialogExportGcode::cutterUsedInTwoLayersHasOneRow()
{
    ExportProject project;
    CAMLayer& first = project.layer(QStringLiteral("A"), 0, -1);
    CAMLayer& second = project.layer(QStringLiteral("B"), 0, -1);
    DMFraeser& cutterA = project.cutter(1, QStringLiteral("Holz"), 3, 12000, 100, 0.5);
    DMFraeser& cutterB = project.cutter(2, QStringLiteral("Alu"), 2, 18000, 200, 0.5);
    // The first layer leaves B in the spindle: A is changed to in both layers.
    project.engrave(first, cutterA, line(1, 11, 2));
    project.engrave(first, cutterB, line(1, 11, 4));
    project.engrave(second, cutterA, line(1, 11, 6));
    // add() handed cutterA to the dialog twice and cutterB once, yet there are two rows.
    QCOMPARE(project.dialog.findChildren<FormExportFraeser*>().size(), 2);
    QVERIFY(project.show());
    auto* field = project.cutterRow(cutterA)->findChild<QLineEdit*>(QStringLiteral("lineEdit_tool_nr"));
    typeInto(field, QStringLiteral("7"));
    QTest::keyClick(field, Qt::Key_Return);
    Prompts prompts(target());
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    const QString text = readFile(target());
    // The new number appears at both changes to A, because both engravings refer to the one cutter
    // the row edits. B keeps its 2.
    QCOMPARE(text.split('\n').filter(QRegularExpression(QStringLiteral("^T "))), QStringList({"T 7", "T 2", "T 7"}));
    QVERIFY(passesFileChecker(text, fileHeights(0, -1, 0.5, 0)));
}

void TestDialogExportGcode::clearEmptiesBothLists()
{
    ExportProject project;
    CAMLayer& layer = project.layer(QStringLiteral("A"), 0, -1);
    project.layer(QStringLiteral("B"), 0, -1);
    DMFraeser& cutter = project.cutter(1, QStringLiteral("Holz"), 3, 12000, 100, 0.5);
    project.engrave(layer, cutter, line(1, 11, 2));
    // Empties the dialog's lists; the layers and cutters belong to the project and keep their
    // operations, so they can be listed again further down.
    project.dialog.clear();
    // Checked without waiting, so the rows have to be gone when clear() returns and not just
    // marked for later deletion.
    QVERIFY(project.dialog.findChildren<LayerAsExport*>().isEmpty());
    QVERIFY(project.dialog.findChildren<FormExportFraeser*>().isEmpty());
    QVERIFY(project.show());
    Prompts prompts(target());
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    QCOMPARE(readFile(target()), QStringLiteral("M5\nG21\nG90\nM5\n"));

    // The lists fill again from the top.
    project.dialog.addCutter(&cutter);
    project.dialog.addLayer(&layer);
    QCOMPARE(project.dialog.findChildren<FormExportFraeser*>().size(), 1);
    // Row indexes start at 0 again, even though this layer was listed before.
    QCOMPARE(project.row(layer)->rowIndex(), 0);
}

void TestDialogExportGcode::cancelWritesNothing()
{
    ExportProject project;
    CAMLayer& layer = project.layer(QStringLiteral("A"), 0, -1);
    DMFraeser& cutter = project.cutter(1, QStringLiteral("Holz"), 3, 12000, 100, 0.5);
    project.engrave(layer, cutter, line(1, 11, 2));
    QVERIFY(project.show());
    // Braces are needed: with round brackets this line would declare a function named prompts. The
    // empty path makes the file dialog count as cancelled.
    Prompts prompts{QString()};
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    QVERIFY(project.dialog.isVisible());
    QVERIFY(prompts.messages().isEmpty());
    // Listed with folders and not just files, so that a temporary file or folder made before the
    // path was asked for would be noticed too.
    QVERIFY(QDir(workDir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestDialogExportGcode::failedWriteIsShown_data()
{
    QTest::addColumn<QString>("name");
    // The chosen path exists already as a folder, so no file can be written under that name.
    QTest::newRow("a folder") << "folder";
    // The parent folder doesn't exist, and the export must not create it.
    QTest::newRow("in a missing folder") << "missing/job.gcode";
}

void TestDialogExportGcode::failedWriteIsShown()
{
    QFETCH(QString, name);
    // The folder is made for both rows and holds a file, so the listings below can show that a
    // failed export left existing things alone.
    QVERIFY(QDir(workDir->path()).mkdir(QStringLiteral("folder")));
    QFile earlier(workDir->filePath(QStringLiteral("folder/earlier.gcode")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("G0 X1\n");
    // Closed before the export so that its content is on disk and the comparison at the end reads
    // it complete.
    earlier.close();
    ExportProject project;
    CAMLayer& layer = project.layer(QStringLiteral("A"), 0, -1);
    DMFraeser& cutter = project.cutter(1, QStringLiteral("Holz"), 3, 12000, 100, 0.5);
    project.engrave(layer, cutter, line(1, 11, 2));
    QVERIFY(project.show());
    const QString path = workDir->filePath(name);
    Prompts prompts(path);
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    QVERIFY(project.dialog.isVisible());
    QCOMPARE(prompts.messages().size(), 1);
    QCOMPARE(prompts.messages()[0].title, QStringLiteral("G-Code Export"));
    // Just the start is compared, since the reason after the colon depends on the kind of failure
    // and the system's wording.
    QVERIFY2(prompts.messages()[0].text.startsWith(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: ").arg(path)),
             qPrintable(prompts.messages()[0].text));
    // Nothing written anywhere, nothing left behind.
    QCOMPARE(QDir(workDir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"folder"});
    QCOMPARE(QDir(workDir->filePath(QStringLiteral("folder"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{"earlier.gcode"});
    QCOMPARE(readFile(earlier.fileName()), QStringLiteral("G0 X1\n"));

    // A good name afterwards writes the file and closes the dialog.
    prompts.path = target();
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    QVERIFY(passesFileChecker(readFile(target()), fileHeights(0, -1, 0.5, 0)));
    QVERIFY(!project.dialog.isVisible());
    // Still the message of the failed attempt; the good export added none.
    QCOMPARE(prompts.messages().size(), 1);
}

void TestDialogExportGcode::problemsNamedOncePerExport()
{
    ExportProject project;
    CAMLayer& first = project.layer(QStringLiteral("A"), 0, -1);
    CAMLayer& second = project.layer(QStringLiteral("B"), 0, -1);
    DMFraeser& good = project.cutter(1, QStringLiteral("Holz"), 3, 12000, 100, 0.5);
    // A depth of 0 per pass would never get from the layer's start to its end, so an engraving
    // with this cutter can't be written.
    DMFraeser& flat = project.cutter(2, QStringLiteral("Holz"), 3, 12000, 100, 0.0);
    project.engrave(first, good, line(1, 11, 2));
    project.engrave(first, flat, line(1, 11, 4));
    project.engrave(second, good, line(1, 11, 6));
    QVERIFY(project.show());
    Prompts prompts(target());
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    QCOMPARE(prompts.messages().size(), 1);
    // The engraving with the flat cutter is the second one made and has the number 1. It is named
    // a single time, and the sound operations are not listed.
    QCOMPARE(prompts.messages()[0].text,
             QStringLiteral("Die Datei ist geschrieben, aber diese Operationen fehlen darin ganz oder teilweise:\n"
                            "Gravieren 1: die Zustellung des Fräsers ist 0 oder keine Zahl"));
    const QString text = readFile(target());
    QVERIFY(passesFileChecker(text, fileHeights(0, -1, 0.5, 0)));
    // Each engraving that was written reaches X11 twice, at the end of the forward pass and at the
    // start of the backward one. The list has the pairs for Y-2 and Y-6 and none for Y-4, so the
    // failed engraving left no cutting moves and the layer after it was still written.
    QCOMPARE(text.split('\n').filter(QStringLiteral("G1 X11.000 Y-")), QStringList({"G1 X11.000 Y-2.000", "G1 X11.000 Y-2.000",
                                                                                    "G1 X11.000 Y-6.000", "G1 X11.000 Y-6.000"}));
    // A file with operations left out counts as written, so the dialog closes here, unlike after a
    // failed write.
    QVERIFY(!project.dialog.isVisible());
}

void TestDialogExportGcode::threeLayersTwoCutters()
{
    ExportProject project;
    CAMLayer& first = project.layer(QStringLiteral("Kontur"), 0, -3, QColor(255, 0, 0, 128));
    CAMLayer& second = project.layer(QStringLiteral("Tasche"), 0, -1.25, QColor(0, 160, 0, 128));
    CAMLayer& third = project.layer(QStringLiteral("Gravur"), 0, -0.5, QColor(0, 80, 255, 128));
    DMFraeser& cutterA = project.cutter(1, QStringLiteral("Holz"), 3, 12000, 800, 1);
    DMFraeser& cutterB = project.cutter(2, QStringLiteral("Alu"), 3.175, 18000, 250, 0.25);
    // Set before engrave() hands the cutter to the dialog, so the cutter's row can show the type
    // from the start.
    cutterB.type = DMFraeser::VBit;
    project.engrave(first, cutterA, line(1, 11, 2));
    project.engrave(second, cutterA, line(1, 11, 4));
    project.engrave(third, cutterB, line(1, 11, 6));
    project.dialog.resize(809, 545);
    QVERIFY(project.show());
    auto* name = project.row(second)->findChild<QLabel*>(QStringLiteral("layer_name"));
    QCOMPARE(name->text(), QStringLiteral("Tasche"));
    // The style sheet takes the colour without its alpha: (0, 160, 0, 128) becomes #00a000, 160
    // being a0 in hexadecimal.
    QCOMPARE(project.row(second)->styleSheet(),
             QStringLiteral("#LayerAsExport {border: 2px solid black;border-radius: 5px;background-color:#00a000; }"));
    QCOMPARE(project.row(third)->findChild<QLineEdit*>(QStringLiteral("layer_end"))->text(), QStringLiteral("-0.5"));
    FormExportFraeser* row = project.cutterRow(cutterB);
    QCOMPARE(row->findChild<QLabel*>(QStringLiteral("label_type"))->text(), QStringLiteral("Gravierstichel"));
    QCOMPARE(row->findChild<QLabel*>(QStringLiteral("label_diameter"))->text(), QStringLiteral("3.175"));
    QCOMPARE(row->findChild<QLabel*>(QStringLiteral("label_vorschub"))->text(), QStringLiteral("250"));
    QCOMPARE(row->findChild<QLabel*>(QStringLiteral("label_zustellung"))->text(), QStringLiteral("0.25"));
    // The rows fill the window top down in their order.
    QTRY_VERIFY(project.row(first)->geometry().top() < project.row(second)->geometry().top());
    // No waiting here, since the check above has already waited for the layout to place the rows.
    QVERIFY(project.row(second)->geometry().top() < project.row(third)->geometry().top());
    QVERIFY(project.cutterRow(cutterA)->geometry().top() < row->geometry().top());
    // The layer colour is drawn beside the name.
    const QImage image = project.row(second)->grab().toImage();
    // Sampled 8 pixels from the right edge at half height, away from the name. The layer's alpha
    // of 128 must not show: the pixel is the full colour.
    QCOMPARE(QColor(image.pixel(image.width() - 8, image.height() / 2)), QColor(0, 160, 0));
    TileFixture::screenshot(&project.dialog, QStringLiteral("sketchvane-export-dialog"));

    Prompts prompts(target());
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    // The widest range is that of the first layer, 0 to -3. Of the two cutters' depths, 1 and
    // 0.25, the smaller one is given.
    QVERIFY(passesFileChecker(readFile(target()), fileHeights(0, -3, 0.25, 0)));
}

void TestDialogExportGcode::machinistFaults_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("file");
    // Both files begin alike up to the spindle start, as both rows use the same cutter: tool 1,
    // diameter 2, speed 12000.
    const QString toolChange = QStringLiteral("M5\nG21\nG90\nG53 G0 Z0\nM5\nT 1\nM6;  Holz 2.000000\nS 12000\nG0 G53 Z0\nM3\n");
    // The pass begins with a feed move to its start: without the F line before it (F10, the
    // plunge feed) GRBL answers error:22, for no feed was set before.
    QTest::newRow("cut first sets its feed") << true << 0.0 << -1.0
                                             << toolChange + QStringLiteral("G0 X9.000 Y-9.000\n"
                                                                            "G0 Z3\n"
                                                                            "G0 X9.000 Y-9.000\n"
                                                                            "G0 Z0.5\n"
                                                                            "F10\n"
                                                                            "G1 X9.000 Y-9.000\n"
                                                                            "F10\n"
                                                                            "G1 Z-1.000\n"
                                                                            "F100\n"
                                                                            "X1.000 Y-9.000\n"
                                                                            "X1.000 Y-1.000\n"
                                                                            "X9.000 Y-1.000\n"
                                                                            "X9.000 Y-9.000\n"
                                                                            "X9.000 Y-9.000\n"
                                                                            "G53 G0 Z0\n"
                                                                            "M5\n");
    // A layer from +1 to -1: the passes step down by 1 mm from +1, no longer one pass at -1 that
    // plunged 2 mm into the material at once.
    QTest::newRow("engraving from its layer's start") << false << 1.0 << -1.0
                                                      << toolChange + QStringLiteral("G0 X1.000 Y-2.000\n"
                                                                                     "G0 Z4\n"
                                                                                     "G0 X1.000 Y-2.000\n"
                                                                                     "F 10\n"
                                                                                     "F 10\n"
                                                                                     "G1 Z0.000\n"
                                                                                     "F 100\n"
                                                                                     "G1 X11.000 Y-2.000\n"
                                                                                     "G1 X11.000 Y-2.000\n"
                                                                                     "F 10\n"
                                                                                     "G1 Z-1.000\n"
                                                                                     "F 100\n"
                                                                                     "G1 X1.000Y-2.000\n"
                                                                                     "G53 G0 Z0\n"
                                                                                     "M5\n");
}

void TestDialogExportGcode::machinistFaults()
{
    QFETCH(bool, cut);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, file);
    ExportProject project;
    CAMLayer& layer = project.layer(QStringLiteral("A"), start, end);
    DMFraeser& cutter = project.cutter(1, QStringLiteral("Holz"), 2, 12000, 100, 1);
    // An inside cut in a square from 0 to 10 keeps the cutter's radius of 1 from each side, so its
    // corners lie at 1 and 9. It starts at X9.000 Y-9.000, and the one pass from 0 to -1 goes
    // round the four sides. The moves without a G word go on as G1, which stays in force until
    // another motion word.
    if (cut)
        project.cut(layer, cutter, CamFixture::square(0, 0, 10), false);
    else
        project.engrave(layer, cutter, line(1, 11, 2));
    QVERIFY(project.show());
    Prompts prompts(target());
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    const QString text = readFile(target());
    QCOMPARE(text, file);
    // The safe height is the layer's start unless that is below 0. The engraving starts at 1 and
    // so lifts to Z4, the cut starts at 0 and lifts to Z3.
    QVERIFY(passesFileChecker(text, fileHeights(start, end, 1, std::max(start, 0.0))));
}

// A file as a machinist makes it: a cut-out with a holding tab first, a pocket with a second
// cutter, an engraving on a layer that starts above the others. The simulated controller answers
// every line "ok".
void TestDialogExportGcode::fileRunsOnTheController()
{
    ExportProject project;
    CAMLayer& parts = project.layer(QStringLiteral("Teile"), 0, -3);
    // The start of 1 lies above the other layer's 0 and so sets the safe height for the whole
    // file, the cut-out included.
    CAMLayer& lettering = project.layer(QStringLiteral("Schrift"), 1, -0.4);
    DMFraeser& endMill = project.cutter(1, QStringLiteral("Holz"), 3, 12000, 800, 1);
    DMFraeser& vBit = project.cutter(2, QStringLiteral("Holz"), 1, 18000, 300, 0.25);
    GcodeCut* cut = project.cut(parts, endMill, CamFixture::square(0, 0, 40), true);
    project.add<GcodePocket>(parts, vBit, CamFixture::square(10, 10, 20));
    project.engrave(lettering, vBit, line(5, 35, 45));
    // A tab 2 mm high on the cut's second line.
    StrukturGraph* graph = cut->getTabGraphs().front();
    // Takes the second entry of the graph's connections. The cast is unchecked and relies on a tab
    // graph's connections being StrukturTabLine objects. The height is set after the cut was
    // calculated, so the export has to read it when it writes the file.
    static_cast<StrukturTabLine*>(std::next(graph->getConnections().begin())->second.get())->tabHeight = 2;
    QVERIFY(project.show());
    Prompts prompts(target());
    QTest::mouseClick(button(&project.dialog, "exportButton"), Qt::LeftButton);
    QVERIFY(prompts.messages().isEmpty());
    const QString text = readFile(target());
    // The checker knows one depth per pass: the smaller one holds the pocket's rapid moves down
    // to one depth above each pass.
    CamGcodeCheck::Heights heights = fileHeights(1, -3, 0.25, 1);
    // The layer ends at -3 and the tab is 2 high, so its top lies at -1. The checker has to know
    // this, as the cut rises to that height over the tab.
    heights.tabTops = {-1};
    QVERIFY(passesFileChecker(text, heights));
    QVERIFY(text.contains(QStringLiteral("G1 Z-1.000\n")));

    // With tool change on, Vantrell's tool change takes each M6 line; the M6 word is its only
    // one, so nothing of it goes to the controller, which knows no M6.
    QStringList program = text.split(QLatin1Char('\n'));
    // Two changes for three operations: the pocket's cutter stays in the spindle for the engraving
    // on the next layer.
    QCOMPARE(program.filter(QRegularExpression(QStringLiteral("^M6;"))).size(), 2);
    // The lines are blanked and not removed, so the rest of the program keeps its positions.
    program.replaceInStrings(QRegularExpression(QStringLiteral("^M6;.*")), QString());
    const GrblSim::ProgramRun run = GrblSim::streamProgram(program, 60000);
    // An empty verdict means the run had nothing to report. Comparing the text makes a failure
    // print what went wrong.
    QCOMPARE(run.verdict(), QString());
    // A file of n line breaks splits into n + 1 pieces. The last is empty and two more were
    // blanked, and empty lines get no reply, which leaves n - 2.
    QCOMPARE(run.replies.size(), text.count(QLatin1Char('\n')) - 2);
}

// Supplies the program's main function for this test class. The moc file is included after it
// because a class with Q_OBJECT is declared in a source file here, and the generated code needs to
// see that declaration.
VANTRELL_WINDOW_TEST_MAIN(TestDialogExportGcode)
#include "tst_DialogExportGcode.moc"
