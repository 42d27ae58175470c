// The layer tile as a real widget: its labels and swatch, its layer, its element with the
// layer's operations, and its frame after loading and when the pointer passes.
#include "sketchvane/cam/DMLayerasButton.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/TileFixture.h"
#include "tests/support/WindowTestMain.h"

#include <QDomDocument>
#include <QHBoxLayout>
#include <QLabel>
#include <QtTest>

using CamFixture::TextOperation;
using CamFixture::written;
using namespace TileFixture;

namespace {

// findChild searches the tile's whole widget tree by object name and gives null when nothing
// matches. The tests dereference the result directly, so the names they pass have to match the
// form's.
QLabel* label(const DMLayerasButton& tile, const char* name)
{
    return tile.findChild<QLabel*>(QLatin1String(name));
}

} // namespace

// Qt Test runs the slots in the order declared and feeds newTile() one row of newTile_data() at a
// time.
class TestDMLayerasButton : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and again before each data row, so the first tile built in
    // any of them gets layer number 1.
    void init() { CamFixture::resetCounters(); }
    void newTile_data();
    void newTile();
    void loadingTile();
    void roundTrip();
    void operationsFollowTheLayerElement();
    void selectedTileLoadsWithTheNormalFrame();
    void pressSelectsAndReports();
    void tilesAsTheyLook();
};

void TestDMLayerasButton::newTile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("depth");
    // Without a name the label is built from the layer number, with no space after the colon; with
    // a name it is "Layer: " plus the name.
    QTest::newRow("no name") << "" << -3.0 << "Layer:1" << "Tiefe -3mm";
    QTest::newRow("named") << "Kontur" << -1.25 << "Layer: Kontur" << "Tiefe -1.25mm";
    // The depth is printed with six significant digits and no trailing zeros: -1/3 gives
    // -0.333333, while -3.0 above gives just -3.
    QTest::newRow("six digits") << "Tasche" << -1.0 / 3.0 << "Layer: Tasche" << "Tiefe -0.333333mm";
}

void TestDMLayerasButton::newTile()
{
    QFETCH(QString, name);
    QFETCH(double, end);
    QFETCH(QString, label);
    QFETCH(QString, depth);
    DMLayerasButton tile(name, 0.5, end, QColor(0x11, 0x22, 0x33));
    QCOMPARE(tile.objectName(), QStringLiteral("DMLayerasButton"));
    QCOMPARE(tile.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(tile.size(), QSize(90, 90));
    QCOMPARE(tile.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // The local QString label hides the helper function of the same name, hence the leading "::".
    QCOMPARE(::label(tile, "label")->text(), label);
    QCOMPARE(::label(tile, "label_3")->text(), depth);
    QCOMPARE(::label(tile, "label_2")->styleSheet(),
             QStringLiteral("QLabel { background-color : #112233; color : magenta; }"));
    QCOMPARE(tile.styleSheet(), frameStyle(QStringLiteral("DMLayerasButton"), NormalFrame));
    QVERIFY(!tile.isSelected());
    QCOMPARE(tile.layer.getNr(), 1);
    // The layer stores the text shown on the label, prefix included, not the bare name passed in.
    QCOMPARE(tile.layer.getName(), label);
    QCOMPARE(tile.layer.getStartHeight(), 0.5);
    QCOMPARE(tile.layer.getEndHeight(), end);
    // The layer's colour is half transparent. QColor compares 16-bit channels, so the expected
    // value must come from setAlphaF(0.5) too: that stores 32768, while setAlpha(128) would store
    // 32896 and compare unequal.
    QColor half(0x11, 0x22, 0x33);
    half.setAlphaF(0.5);
    QCOMPARE(tile.layer.getColor(), half);
}

void TestDMLayerasButton::loadingTile()
{
    DMLayerasButton tile;
    // A default tile shows fixed starting texts. They say 0 although its layer has already taken
    // number 1, so the label follows the layer only after loading.
    QCOMPARE(::label(tile, "label")->text(), QStringLiteral("Layer 0"));
    QCOMPARE(::label(tile, "label_3")->text(), QStringLiteral("Tiefe 0"));
    QCOMPARE(tile.layer.getNr(), 1);
    QVERIFY(tile.layer.getName().isEmpty());
    // A tile read from a damaged element: no layer element, depth no number.
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral(R"(<DMLayerasButton tiefe_="nan" color_="#abcdef"/>)")));
    QDomElement element = document.documentElement();
    // Missing parts do not make loading fail: the layer keeps the number 1 it was built with, and
    // the label is made from that.
    QVERIFY(tile.loadFromXML(element));
    QCOMPARE(::label(tile, "label")->text(), QStringLiteral("Layer:1"));
    QCOMPARE(::label(tile, "label_3")->text(), QStringLiteral("Tiefe 0mm"));
    QCOMPARE(::label(tile, "label_2")->styleSheet(),
             QStringLiteral("QLabel { background-color : #abcdef; color : magenta; }"));
    // A default-constructed QDomElement is null, the one input here for which loading reports
    // false.
    QDomElement null;
    QVERIFY(!tile.loadFromXML(null));
}

void TestDMLayerasButton::roundTrip()
{
    // Built first after the counters are reset, so this tile holds number 1, the number expected
    // again after reading.
    DMLayerasButton named(QStringLiteral("Außen"), 1.5, -2.75, QColor(255, 0, 0));
    DMLayerasButton unnamed(QString(), 0, -1, QColor(0, 0, 255));
    QDomDocument document;
    const QDomElement element = written(unnamed, document);
    // The tile writes its bare name, so an unnamed tile must not save the generated "Layer:n" text
    // as if the user had typed it.
    QCOMPARE(element.attribute(QStringLiteral("name")), QString());
    QCOMPARE(element.attribute(QStringLiteral("selected_")), QStringLiteral("0"));

    QDomDocument other;
    QDomDocument reparsed;
    written(named, other);
    // Going through text instead of reusing the DOM tree also checks that the "ß" and the numbers
    // survive being written out and parsed.
    QVERIFY(reparsed.setContent(other.toString()));
    // The tile's element sits one level below the document element.
    QDomElement tileElement = reparsed.documentElement().firstChildElement();
    // As the loader does it: a fresh counter, then the numbers read.
    CAMLayer::setMaxLayerNr(0);
    DMLayerasButton read;
    QVERIFY(read.loadFromXML(tileElement));
    QCOMPARE(read.layer.getNr(), 1);
    QCOMPARE(read.layer.getName(), QStringLiteral("Layer: Außen"));
    QCOMPARE(read.layer.getStartHeight(), 1.5);
    QCOMPARE(read.layer.getEndHeight(), -2.75);
    // rgb() leaves the alpha out, so it is checked on its own below. The saved "#rrggbb" form has
    // no alpha either, which means loading has to restore the half transparency.
    QCOMPARE(read.layer.getColor().rgb(), QColor(255, 0, 0).rgb());
    QCOMPARE(read.layer.getColor().alpha(), 128);
    QCOMPARE(::label(read, "label")->text(), QStringLiteral("Layer: Außen"));
    QCOMPARE(::label(read, "label_3")->text(), QStringLiteral("Tiefe -2.75mm"));
    // The tile's own colour stays opaque.
    QCOMPARE(::label(read, "label_2")->styleSheet(),
             QStringLiteral("QLabel { background-color : #ff0000; color : magenta; }"));
    QDomDocument again;
    const QDomElement rewritten = written(read, again);
    QCOMPARE(rewritten.attribute(QStringLiteral("color_")), QStringLiteral("#ff0000"));
    QCOMPARE(rewritten.attribute(QStringLiteral("tiefe_")).toDouble(), -2.75);
    // Still the bare name: if the prefixed one were saved, each save and load would add another
    // "Layer: ".
    QCOMPARE(rewritten.attribute(QStringLiteral("name")), QStringLiteral("Außen"));
}

void TestDMLayerasButton::operationsFollowTheLayerElement()
{
    // The tile is built before the counters are reset again; its layer keeps number 1.
    DMLayerasButton tile(QStringLiteral("Kontur"), 0, -3, QColor(0, 128, 0));
    CamFixture::resetCounters();
    // The next operation takes exactly the number set here. Adding 9 before 4 lets the expected
    // list show that elements are written by ascending number, not in the order of adding.
    BasicGcode::setMaxGcodeNr(9);
    tile.layer.addGcode(new TextOperation);
    BasicGcode::setMaxGcodeNr(4);
    tile.layer.addGcode(new TextOperation(QString(), QString(), BasicGcode::Pocket));
    // The layer_nr attribute checked at the end comes from the layer each operation points to.
    for (BasicGcode* operation : tile.layer.getGcodes())
        operation->setLayer(&tile.layer);
    QDomDocument document;
    const QDomElement element = written(tile, document);
    QCOMPARE(element.tagName(), QStringLiteral("DMLayerasButton"));
    QStringList children;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName() + QLatin1Char(' ') + child.attribute(QStringLiteral("nr"));
    // The base operation writes only its "BasicGcode" element; the kinds wrap it in their own.
    QCOMPARE(children, (QStringList{"CAMLayer 1", "BasicGcode 4", "BasicGcode 9"}));
    const QDomElement layer = element.firstChildElement();
    // Operations are written beside the CAMLayer element as its siblings, not inside it.
    QVERIFY(!layer.hasChildNodes());
    QCOMPARE(layer.attribute(QStringLiteral("name")), QStringLiteral("Layer: Kontur"));
    QCOMPARE(layer.attribute(QStringLiteral("color_")), QStringLiteral("#008000"));
    QCOMPARE(layer.attribute(QStringLiteral("start_h_")).toDouble(), 0.0);
    QCOMPARE(layer.attribute(QStringLiteral("end_h_")).toDouble(), -3.0);
    QCOMPARE(layer.nextSiblingElement().attribute(QStringLiteral("layer_nr")), QStringLiteral("1"));
}

void TestDMLayerasButton::selectedTileLoadsWithTheNormalFrame()
{
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral(
        R"(<DMLayerasButton name="" tiefe_="-2" selected_="1" color_="#ff8800">)"
        R"(<CAMLayer nr="3" name="Layer:3" start_h_="0" end_h_="-2" color_="#ff8800"/></DMLayerasButton>)")));
    QDomElement element = document.documentElement();
    DMLayerasButton tile;
    QVERIFY(tile.loadFromXML(element));
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    QCOMPARE(::label(tile, "label")->text(), QStringLiteral("Layer:3"));
    QVERIFY(tile.isSelected());
    // Loading sets the selected flag but does not redraw the frame, so the two disagree until an
    // enter or leave event.
    QCOMPARE(frameColour(&tile), NormalFrame);
    // The flag shows once the pointer has passed.
    enter(&tile);
    // Selection outranks hovering: a selected tile shows the selected frame under the pointer and
    // keeps it after the pointer leaves.
    QCOMPARE(frameColour(&tile), SelectedFrame);
    leave(&tile);
    QCOMPARE(tile.styleSheet(), frameStyle(QStringLiteral("DMLayerasButton"), SelectedFrame));
    tile.unselect();
    enter(&tile);
    QCOMPARE(frameColour(&tile), HoverFrame);
    leave(&tile);
    QCOMPARE(frameColour(&tile), NormalFrame);
}

void TestDMLayerasButton::pressSelectsAndReports()
{
    DMLayerasButton tile(QStringLiteral("Kontur"), 0, -3, Qt::green);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    QSignalSpy selected(&tile, &DMLayerasButton::selected);
    QTest::mouseClick(&tile, Qt::LeftButton);
    QTest::mouseClick(&tile, Qt::LeftButton);
    // A second click neither toggles the selection off nor is swallowed: each one reports again,
    // with the tile itself as the argument.
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.at(0).at(0).value<DMLayerasButton*>(), &tile);
    QVERIFY(tile.isSelected());
    QCOMPARE(frameColour(&tile), SelectedFrame);
}

void TestDMLayerasButton::tilesAsTheyLook()
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* unnamed = new DMLayerasButton(QString(), 0, -3, QColor(0xe1, 0x70, 0x55));
    auto* named = new DMLayerasButton(QStringLiteral("Kontur"), 0, -1.25, QColor(0x55, 0xe6, 0xc1));
    auto* third = new DMLayerasButton(QStringLiteral("Tasche"), 0, -6, QColor(0x3c, 0x40, 0xc6));
    // Adding a tile to the layout makes it a child of row, which deletes all three when it goes
    // out of scope.
    for (DMLayerasButton* tile : {unnamed, named, third})
        layout->addWidget(tile);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // Only a press, with no release: the selected frame must appear already at that point.
    QTest::mousePress(named, Qt::LeftButton);
    enter(third);
    QCOMPARE(frameColour(unnamed), NormalFrame);
    QCOMPARE(frameColour(named), SelectedFrame);
    QCOMPARE(frameColour(third), HoverFrame);
    // The swatch shows the colour as chosen.
    QLabel* swatch = label(*named, "label_2");
    const QImage swatchImage = swatch->grab().toImage();
    // grab() returns device pixels, so the centre is taken from the image's size and not the
    // widget's, which would be off on a scaled screen.
    QCOMPARE(QColor(swatchImage.pixel(swatchImage.width() / 2, swatchImage.height() / 2)), QColor(0x55, 0xe6, 0xc1));
    screenshot(&row, QStringLiteral("sketchvane-layer-tiles"));
}

VANTRELL_WINDOW_TEST_MAIN(TestDMLayerasButton)
#include "tst_DMLayerasButton.moc"
