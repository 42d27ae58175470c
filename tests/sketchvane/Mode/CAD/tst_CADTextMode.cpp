// The text tool on Sketchvane's real 2D view: the cursor picks connections only, a press lays
// the text along a line or an arc and opens the dialog, OK adds the letters, a right press or an
// emptied drawing detaches the text and hides the dialog.
#include "tests/support/TestMain.h"
#include "sketchvane/Mode/CAD/CADTextMode.h"
#include "sketchvane/editor/Camera.h"
#include "sketchvane/model/RCircle.h"
#include "sketchvane/model/RLine.h"
#include "tests/sketchvane/editor/EditorFixture.h"
#include "tests/sketchvane/model/DrawingFixture.h"
#include "tests/sketchvane/model/FontFixture.h"
#include "tests/sketchvane/model/TextDialogForm.h"

#include <QDir>
#include <QTemporaryDir>

using EditorFixture::Editor;

namespace {

// A lone node at (100, 100), a line from (200, 100) to (400, 100) and the upper half of the
// circle of radius 50 about (300, 300), each its own graph.
struct Drawing
{
    StrukturLine* line = nullptr;
    StrukturCircle* arc = nullptr;
};

Drawing addDrawing(CADMode* cad)
{
    Drawing drawing;
    auto* lone = new StrukturGraph();
    DrawingFixture::addPoint(*lone, 100, 100);
    cad->addGraph(lone);
    auto* straight = new StrukturGraph();
    drawing.line = DrawingFixture::addLine(*straight, DrawingFixture::addPoint(*straight, 200, 100),
                                           DrawingFixture::addPoint(*straight, 400, 100));
    cad->addGraph(straight);
    auto* round = new StrukturGraph();
    drawing.arc = DrawingFixture::addArc(*round, DrawingFixture::addPoint(*round, 350, 300),
                                         DrawingFixture::addPoint(*round, 250, 300), QPointF(300, 300), 180);
    cad->addGraph(round);
    return drawing;
}

void startTextTool(Editor& editor)
{
    editor.send({UserEventId::GoToCad, UserEventId::Drawing, UserEventId::TextTool});
    editor.settle();
}

// Moves the cursor there and lets the tool's state pass the position on.
void hover(Editor& editor, QPoint at)
{
    editor.moveTo(at);
    editor.settle();
}

int graphCount(Editor& editor)
{
    return int(editor.cad()->getGraphs().size());
}

// The number of highlight-coloured pixels in the image's column x.
int highlightRun(const QImage& image, int x)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - 0xcd) < 8 && std::abs(c.green() - 0x84) < 8 && std::abs(c.blue() - 0xf1) < 8)
            ++count;
    }
    return count;
}

}

class TestCADTextMode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init() { EditorFixture::freshStart(); }
    void picksConnectionsOnlyAndLaysText();
    void okAddsTheLetters();
    void pickRadiusAndHighlightFollowZoom();
    void resetDetachesText();

private:
    QTemporaryDir dir;
    QString previous;
};

void TestCADTextMode::initTestCase()
{
    previous = QDir::currentPath();
    FontFixture::writeFont(dir.filePath("Sketchvane/fonts"), "small.cxf", FontFixture::smallFont());
    QVERIFY(QDir::setCurrent(dir.path()));
}

void TestCADTextMode::cleanupTestCase()
{
    QDir::setCurrent(previous);
}

void TestCADTextMode::picksConnectionsOnlyAndLaysText()
{
    Editor editor;
    const Drawing drawing = addDrawing(editor.cad());
    startTextTool(editor);
    CADTextMode* tool = editor.cad()->getTextMode();
    DialogDrawText* dialog = tool->getTextDialog();
    QVERIFY(tool->visible);

    // Only a node (and the grid) under the cursor: nothing picked, a press does nothing.
    hover(editor, QPoint(100, 100));
    QVERIFY(!tool->getHoverPick());
    editor.press(QPoint(100, 100));
    editor.settle();
    QVERIFY(!dialog->isVisible());
    editor.press(QPoint(100, 100), Qt::RightButton);
    editor.settle();

    hover(editor, QPoint(300, 103));
    QCOMPARE(tool->getHoverPick().get(), static_cast<DistanceObject*>(drawing.line));
    editor.press(QPoint(300, 103));
    editor.settle();
    QCOMPARE(dialog->getText()->getLine(), static_cast<RLine*>(drawing.line));
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());

    // A right press hides the dialog and takes the preview away; nothing was added.
    editor.press(QPoint(300, 103), Qt::RightButton);
    editor.settle();
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->getText()->getLine());
    QCOMPARE(graphCount(editor), 3);

    hover(editor, QPoint(300, 252));
    QCOMPARE(tool->getHoverPick().get(), static_cast<DistanceObject*>(drawing.arc));
    editor.press(QPoint(300, 252));
    editor.settle();
    QCOMPARE(dialog->getText()->getCircle(), static_cast<RCircle*>(drawing.arc));
    QVERIFY(!dialog->getText()->getLine());
    QVERIFY(dialog->isVisible());

    // Leaving the tool detaches the text and hides the dialog.
    editor.press(QPoint(300, 252), Qt::RightButton);
    editor.press(QPoint(300, 252), Qt::RightButton);
    editor.settle();
    QVERIFY(!tool->visible);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->getText()->getCircle());
}

void TestCADTextMode::okAddsTheLetters()
{
    Editor editor;
    addDrawing(editor.cad());
    startTextTool(editor);
    DialogDrawText* dialog = editor.cad()->getTextMode()->getTextDialog();
    hover(editor, QPoint(300, 102));
    editor.press(QPoint(300, 102));
    editor.settle();
    QVERIFY(dialog->isVisible());
    QLineEdit* text = TextDialogForm(dialog).TextEdit;
    QTest::keyClicks(text, "AB I");
    // The preview draws the letters above the line's start: magenta dots under black strokes.
    hover(editor, QPoint(600, 500));
    const QImage preview = editor.paint();
    QCOMPARE(preview.pixelColor(202, 94), QColor(Qt::black));
    int magenta = 0;
    for (int y = 80; y < 100; ++y)
        for (int x = 195; x < 240; ++x)
            magenta += preview.pixelColor(x, y) == QColor(Qt::magenta);
    QVERIFY(magenta > 0);
    // With VANTRELL_SCREENSHOTS=<folder> the preview and the dialog are saved there.
    const QString screenshots = qEnvironmentVariable("VANTRELL_SCREENSHOTS");
    if (!screenshots.isEmpty()) {
        hover(editor, QPoint(300, 102));
        editor.paint().save(screenshots + "/text-tool-preview.png");
        dialog->grab().save(screenshots + "/text-dialog.png");
    }
    QTest::mouseClick(TextDialogForm(dialog).buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // One graph per stroke: A, B and I.
    QCOMPARE(graphCount(editor), 6);
}

// The pick radius is 8 and the highlight 12 screen pixels at every zoom.
void TestCADTextMode::pickRadiusAndHighlightFollowZoom()
{
    Editor editor;
    const Drawing drawing = addDrawing(editor.cad());
    startTextTool(editor);
    CADTextMode* tool = editor.cad()->getTextMode();
    for (double zoom : {1.0, 4.0}) {
        editor.camera()->setZoom(zoom);
        editor.camera()->setTranslation(-200 * zoom + 100, -100 * zoom + 300);
        editor.paint();
        QCOMPARE(tool->getZoom(), zoom);
        // The line lies on the widget's row 300 from column 100 on.
        hover(editor, QPoint(150, 309));
        QVERIFY(!tool->getHoverPick());
        hover(editor, QPoint(150, 307));
        QCOMPARE(tool->getHoverPick().get(), static_cast<DistanceObject*>(drawing.line));
        const int run = highlightRun(editor.paint(), 150);
        QVERIFY2(run >= 10 && run <= 13, qPrintable(QString::number(run)));
    }
}

// Emptying the drawing frees the connection: the text lets go of it and the dialog hides.
void TestCADTextMode::resetDetachesText()
{
    Editor editor;
    addDrawing(editor.cad());
    startTextTool(editor);
    DialogDrawText* dialog = editor.cad()->getTextMode()->getTextDialog();
    hover(editor, QPoint(300, 101));
    editor.press(QPoint(300, 101));
    editor.settle();
    QVERIFY(dialog->getText()->getLine());
    editor.cad()->reset();
    QVERIFY(!dialog->getText()->getLine());
    QVERIFY(!dialog->isVisible());
    editor.paint();
    QTest::mouseClick(TextDialogForm(dialog).buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(graphCount(editor), 0);
}

TEST_MAIN(TestCADTextMode)
#include "tst_CADTextMode.moc"
