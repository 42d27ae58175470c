// The layer-and-cutter dialog as a real window over a real cutter library: tiles placed three
// cutters and five layers to a row, the choice by clicks and by number, Ok only with both chosen,
// cutters from the new-cutter dialog and the library (duplicates refused, fresh numbers), new
// layers, and the "Fraeser_Layer" element written and read back to the same grid places.
#include "sketchvane/cam/DMFraeserAsButton.h"
#include "sketchvane/cam/DMFraeserAsRow.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/DialogSelectLayerAndCutter.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/LibraryFixture.h"
#include "tests/sketchvane/cam/TileFixture.h"
#include "tests/sketchvane/model/PromptAnswers.h"
#include "tests/support/WindowTestMain.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using LibraryFixture::InstallationFolder;

namespace {

const QString AskForBoth = QStringLiteral("Wähle zuerste einen Fräser und einen Layer.");

// A new layer tile; its layer is numbered from the layer counter.
DMLayerasButton* layerTile(const QString& name, double end = -1.0)
{
    return new DMLayerasButton(name, 0.0, end, QColor(40, 120, 200));
}

// A cutter tile made as the new-cutter dialog makes one: no library id, no project number.
DMFraeserAsButton* cutterTile(double diameter, const QString& material = QStringLiteral("Holz"))
{
    auto* tile = new DMFraeserAsButton();
    tile->setCutter(CamFixture::cutter(-1, 1, material, diameter, 12000));
    return tile;
}

// "row,column" of every item of the grid, in item order.
QStringList places(QGridLayout* grid)
{
    QStringList list;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        list << QStringLiteral("%1,%2").arg(row).arg(column);
    }
    return list;
}

QPushButton* button(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

QStringList layerNames(const DialogSelectLayerAndCutter& dialog)
{
    QStringList names;
    for (DMLayerasButton* tile : dialog.layerButtons())
        names << tile->layer.getName();
    return names;
}

QStringList cutterNumbers(const DialogSelectLayerAndCutter& dialog)
{
    QStringList numbers;
    for (DMFraeserAsButton* tile : dialog.cutterButtons())
        numbers << QStringLiteral("nr %1 id %2").arg(tile->cutter.nr).arg(tile->cutter.id);
    return numbers;
}

// The rows of the library browser.
int browserRows(DialogSelectLayerAndCutter& dialog)
{
    return dialog.libraryDialog().findChildren<DMFraeserAsRow*>().size();
}

// The layers the dialog announces, in order.
struct Announced
{
    explicit Announced(DialogSelectLayerAndCutter& dialog)
    {
        QObject::connect(&dialog, &DialogSelectLayerAndCutter::addLayer, [this](CAMLayer* layer) { layers.push_back(layer); });
    }
    std::vector<CAMLayer*> layers;
};

} // namespace

class TestDialogSelectLayerAndCutter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { CamFixture::resetCounters(); }
    void tilesFillTheirGrids();
    void okNeedsLayerAndCutter_data();
    void okNeedsLayerAndCutter();
    void clickedLayerIsTheOnlyVisible();
    void externSelect_data();
    void externSelect();
    void libraryCutterOnlyOnce();
    void loadedCutterAddedAgainFromLibrary();
    void importedCuttersGetFreshNumbers();
    void newCuttersWithoutLibrary();
    void newLayerButtonMakesALayer();
    void elementWrittenAndReadBack();
};

void TestDialogSelectLayerAndCutter::tilesFillTheirGrids()
{
    InstallationFolder folder;
    DialogSelectLayerAndCutter dialog;
    Announced announced(dialog);
    const double diameters[] = {1, 2, 3, 3.175, 4, 6, 8};
    for (double diameter : diameters)
        dialog.newCutter(cutterTile(diameter));
    for (const char* name : {"Außen", "Innen", "Gravur", "Tasche", "Bohren", "Fase"})
        dialog.newLayer(layerTile(name));
    QCOMPARE(places(dialog.cutterGrid()), QStringList({"0,0", "0,1", "0,2", "1,0", "1,1", "1,2", "2,0"}));
    QCOMPARE(places(dialog.layerGrid()), QStringList({"0,0", "0,1", "0,2", "0,3", "0,4", "1,0"}));
    QCOMPARE(dialog.layerGrid()->spacing(), 1);
    // Every layer was announced with the address of the tile's own layer, none chosen.
    QCOMPARE(announced.layers.size(), size_t(6));
    QCOMPARE(announced.layers.at(5), &dialog.layerButtons().at(5)->layer);
    QVERIFY(!dialog.currentLayerButton());
    QVERIFY(!dialog.currentCutterButton());
    QCOMPARE(cutterNumbers(dialog), QStringList({"nr 0 id 1", "nr 1 id 2", "nr 2 id 3", "nr 3 id 4", "nr 4 id 5",
                                                 "nr 5 id 6", "nr 6 id 7"}));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(700, 560);
    QTest::mouseClick(dialog.cutterButtons().at(3), Qt::LeftButton);
    QTest::mouseClick(dialog.layerButtons().at(1), Qt::LeftButton);
    QTRY_VERIFY(dialog.cutterButtons().at(3)->isSelected());
    TileFixture::screenshot(&dialog, QStringLiteral("sketchvane-select-layer-cutter"));
    for (const char* name : {"button_newcutter", "button_importcutter", "button_newlayer"})
        QVERIFY(dialog.findChild<QPushButton*>(QLatin1String(name))->isVisible());
}

void TestDialogSelectLayerAndCutter::okNeedsLayerAndCutter_data()
{
    QTest::addColumn<bool>("layer");
    QTest::addColumn<bool>("cutter");
    QTest::addColumn<bool>("clearFirst");
    QTest::newRow("neither") << false << false << false;
    QTest::newRow("layer only") << true << false << false;
    QTest::newRow("cutter only") << false << true << false;
    QTest::newRow("both") << true << true << false;
    QTest::newRow("both, then cleared") << true << true << true;
}

void TestDialogSelectLayerAndCutter::okNeedsLayerAndCutter()
{
    QFETCH(bool, layer);
    QFETCH(bool, cutter);
    QFETCH(bool, clearFirst);
    InstallationFolder folder;
    Answers answers;
    DialogSelectLayerAndCutter dialog;
    dialog.newLayer(layerTile(QStringLiteral("A")));
    dialog.newCutter(cutterTile(3));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (layer)
        QTest::mouseClick(dialog.layerButtons().front(), Qt::LeftButton);
    if (cutter)
        QTest::mouseClick(dialog.cutterButtons().front(), Qt::LeftButton);
    if (clearFirst) {
        dialog.clear();
        QVERIFY(!dialog.currentLayerButton());
        QVERIFY(!dialog.currentCutterButton());
    }
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    const bool chosen = layer && cutter && !clearFirst;
    QCOMPARE(answers.messages, chosen ? QStringList() : QStringList({AskForBoth}));
    QCOMPARE(dialog.isVisible(), !chosen);
    // Cancel closes whatever is chosen, and changes no choice.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.currentLayerButton() != nullptr, layer && !clearFirst);
    QCOMPARE(dialog.currentCutterButton() != nullptr, cutter && !clearFirst);
}

void TestDialogSelectLayerAndCutter::clickedLayerIsTheOnlyVisible()
{
    DialogSelectLayerAndCutter dialog;
    for (const char* name : {"1", "2", "3"})
        dialog.newLayer(layerTile(name));
    dialog.newCutter(cutterTile(2));
    dialog.newCutter(cutterTile(4));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const std::vector<DMLayerasButton*> layers = dialog.layerButtons();
    QTest::mouseClick(layers[0], Qt::LeftButton);
    QTest::mouseClick(layers[1], Qt::LeftButton);
    QCOMPARE(dialog.currentLayerButton(), layers[1]);
    QVERIFY(!layers[0]->isSelected());
    QVERIFY(layers[1]->isSelected());
    QCOMPARE(QList<bool>({layers[0]->layer.visible, layers[1]->layer.visible, layers[2]->layer.visible}),
             QList<bool>({false, true, false}));
    const std::vector<DMFraeserAsButton*> cutters = dialog.cutterButtons();
    QTest::mouseClick(cutters[1], Qt::LeftButton);
    QTest::mouseClick(cutters[0], Qt::LeftButton);
    QCOMPARE(dialog.currentCutterButton(), cutters[0]);
    QVERIFY(cutters[0]->isSelected());
    QVERIFY(!cutters[1]->isSelected());
}

void TestDialogSelectLayerAndCutter::externSelect_data()
{
    // Layers numbered 1, 2, 2 and cutters 3, 4, 4 (index in the grid); before the call, layer
    // tile 0 and cutter tile 0 are current unless "fresh".
    QTest::addColumn<bool>("fresh");
    QTest::addColumn<int>("layerNr");
    QTest::addColumn<int>("cutterNr");
    QTest::addColumn<int>("layerTile");
    QTest::addColumn<int>("cutterTile");
    QTest::newRow("both match, last added wins") << false << 2 << 4 << 2 << 2;
    QTest::newRow("single matches") << false << 2 << 3 << 2 << 0;
    QTest::newRow("layer unknown: kept") << false << 9 << 4 << 0 << 2;
    QTest::newRow("cutter unknown: kept") << false << 1 << 9 << 0 << 0;
    QTest::newRow("nothing current, nothing matches") << true << 9 << 9 << -1 << -1;
    QTest::newRow("nothing current, layer matches") << true << 1 << -1 << 0 << -1;
}

void TestDialogSelectLayerAndCutter::externSelect()
{
    QFETCH(bool, fresh);
    QFETCH(int, layerNr);
    QFETCH(int, cutterNr);
    QFETCH(int, layerTile);
    QFETCH(int, cutterTile);
    DialogSelectLayerAndCutter dialog;
    for (int nr : {1, 2, 2}) {
        DMLayerasButton* tile = ::layerTile(QString::number(nr));
        tile->layer.setNr(nr);
        dialog.newLayer(tile);
    }
    for (int nr : {3, 4, 4})
        dialog.loadCutter(CamFixture::cutter(nr, 1, QStringLiteral("Holz"), nr, 12000));
    if (!fresh) {
        QTest::mouseClick(dialog.layerButtons().front(), Qt::LeftButton);
        QTest::mouseClick(dialog.cutterButtons().front(), Qt::LeftButton);
    }
    dialog.externSelectLayerAndCutter(layerNr, cutterNr);
    QCOMPARE(dialog.currentLayerButton(), layerTile < 0 ? nullptr : dialog.layerButtons().at(size_t(layerTile)));
    QCOMPARE(dialog.currentCutterButton(), cutterTile < 0 ? nullptr : dialog.cutterButtons().at(size_t(cutterTile)));
    // A layer found by number is the only visible one; the found tiles keep their look.
    if (layerTile >= 0 && layerTile != 0)
        QCOMPARE(QList<bool>({dialog.layerButtons()[0]->layer.visible, dialog.layerButtons()[1]->layer.visible,
                              dialog.layerButtons()[2]->layer.visible}),
                 QList<bool>({false, false, true}));
    if (layerTile > 0)
        QVERIFY(!dialog.layerButtons().at(size_t(layerTile))->isSelected());
}

void TestDialogSelectLayerAndCutter::libraryCutterOnlyOnce()
{
    InstallationFolder folder;
    DialogSelectLayerAndCutter dialog;
    dialog.newCutter(cutterTile(3));
    QCOMPARE(browserRows(dialog), 1);
    // The same cutter again, from the new-cutter dialog and from the library: the library gives
    // it the id it has, and the tile is turned away.
    QPointer<DMFraeserAsButton> again = cutterTile(3);
    dialog.newCutter(again);
    QVERIFY(again.isNull());
    DMFraeser fromLibrary = CamFixture::cutter(-1, 1, QStringLiteral("Holz"), 3, 12000);
    fromLibrary.id = 1;
    dialog.importCutter(fromLibrary);
    QCOMPARE(cutterNumbers(dialog), QStringList({"nr 0 id 1"}));
    QCOMPARE(browserRows(dialog), 1);
    QCOMPARE(LibraryFixture::rowsInFile().size(), 1);
    QCOMPARE(DMFraeser::getMaxCutterNr(), 1);
}

void TestDialogSelectLayerAndCutter::loadedCutterAddedAgainFromLibrary()
{
    InstallationFolder folder;
    DialogSelectLayerAndCutter dialog;
    dialog.newCutter(cutterTile(3));
    QDomDocument document;
    const QDomElement saved = CamFixture::written(dialog, document, QStringLiteral("CAM"));
    dialog.clear();
    QDomNode element = saved;
    QVERIFY(dialog.loadFromXML(element));
    QCOMPARE(cutterNumbers(dialog), QStringList({"nr 0 id -1"}));
    DMFraeser fromLibrary = CamFixture::cutter(-1, 1, QStringLiteral("Holz"), 3, 12000);
    fromLibrary.id = 1;
    dialog.importCutter(fromLibrary);
    QCOMPARE(cutterNumbers(dialog), QStringList({"nr 0 id -1", "nr 1 id 1"}));
    QCOMPARE(LibraryFixture::rowsInFile().size(), 1);
}

void TestDialogSelectLayerAndCutter::importedCuttersGetFreshNumbers()
{
    InstallationFolder folder;
    DialogSelectLayerAndCutter dialog;
    // A browser row of a cutter of an earlier project carries that project's number.
    DMFraeser earlier = CamFixture::cutter(0, 2, QStringLiteral("Alu"), 2, 20000);
    dialog.libraryDialog().addCutter(earlier);
    dialog.newCutter(cutterTile(6));
    dialog.importCutter(earlier);
    dialog.newCutter(cutterTile(8));
    QCOMPARE(cutterNumbers(dialog), QStringList({"nr 0 id 1", "nr 1 id 2", "nr 2 id 3"}));
    dialog.externSelectLayerAndCutter(-1, 0);
    QCOMPARE(dialog.currentCutterButton(), dialog.cutterButtons().front());
}

void TestDialogSelectLayerAndCutter::newCuttersWithoutLibrary()
{
    InstallationFolder folder(false);
    DialogSelectLayerAndCutter dialog;
    dialog.loadCutter(CamFixture::cutter(0, 1, QStringLiteral("Holz"), 1, 12000));
    DMFraeser::setMaxCutterNr(1);
    dialog.newCutter(cutterTile(3));
    dialog.newCutter(cutterTile(4));
    QCOMPARE(cutterNumbers(dialog), QStringList({"nr 0 id -1", "nr 1 id -1", "nr 2 id -1"}));
    QCOMPARE(places(dialog.cutterGrid()), QStringList({"0,0", "0,1", "0,2"}));
}

void TestDialogSelectLayerAndCutter::newLayerButtonMakesALayer()
{
    DialogSelectLayerAndCutter dialog;
    Announced announced(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("button_newlayer")), Qt::LeftButton);
    DialogDMNewLayer& newLayer = dialog.newLayerDialog();
    QTRY_VERIFY(newLayer.isVisible());
    QTest::keyClicks(newLayer.findChild<QLineEdit*>(QStringLiteral("lineEdit_name")), QStringLiteral("Kontur"));
    QTest::keyClicks(newLayer.findChild<QLineEdit*>(QStringLiteral("lineEdit")), QStringLiteral("1"));
    QTest::keyClicks(newLayer.findChild<QLineEdit*>(QStringLiteral("lineEdit_endtiefe")), QStringLiteral("-3,5"));
    QTest::mouseClick(button(newLayer, QDialogButtonBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!newLayer.isVisible());
    QCOMPARE(announced.layers.size(), size_t(1));
    QCOMPARE(layerNames(dialog), QStringList({"Layer: Kontur"}));
    QCOMPARE(dialog.layerButtons().front()->layer.getEndHeight(), -3.5);
    QVERIFY(!dialog.currentLayerButton());
    // The other two buttons open their dialogs.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("button_newcutter")), Qt::LeftButton);
    QTRY_VERIFY(dialog.newCutterDialog().isVisible());
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("button_importcutter")), Qt::LeftButton);
    QTRY_VERIFY(dialog.libraryDialog().isVisible());
}

void TestDialogSelectLayerAndCutter::elementWrittenAndReadBack()
{
    InstallationFolder folder(false);
    DialogSelectLayerAndCutter dialog;
    for (double diameter : {2.0, 3.0, 6.0})
        dialog.newCutter(cutterTile(diameter));
    dialog.newLayer(layerTile(QStringLiteral("Außen"), -4));
    dialog.newLayer(layerTile(QStringLiteral("Innen"), -2.5));
    QDomDocument document;
    const QDomElement saved = CamFixture::written(dialog, document, QStringLiteral("CAM"));
    QStringList names;
    for (QDomElement child = saved.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    QCOMPARE(names, QStringList({"Fraeser", "Fraeser", "Fraeser", "DMLayerasButton", "DMLayerasButton"}));

    DialogSelectLayerAndCutter loaded;
    Announced announced(loaded);
    QDomNode element = saved;
    QVERIFY(loaded.loadFromXML(element));
    QCOMPARE(announced.layers.size(), size_t(2));
    QCOMPARE(places(loaded.cutterGrid()), places(dialog.cutterGrid()));
    QCOMPARE(places(loaded.layerGrid()), places(dialog.layerGrid()));
    QCOMPARE(cutterNumbers(loaded), QStringList({"nr 0 id -1", "nr 1 id -1", "nr 2 id -1"}));
    QCOMPARE(layerNames(loaded), QStringList({"Layer: Außen", "Layer: Innen"}));
    QCOMPARE(loaded.layerButtons().at(1)->layer.getEndHeight(), -2.5);
    QCOMPARE(loaded.layerButtons().at(1)->layer.getNr(), dialog.layerButtons().at(1)->layer.getNr());
    QVERIFY(!loaded.currentLayerButton());
    QVERIFY(!loaded.currentCutterButton());
}

VANTRELL_WINDOW_TEST_MAIN(TestDialogSelectLayerAndCutter)
#include "tst_DialogSelectLayerAndCutter.moc"
