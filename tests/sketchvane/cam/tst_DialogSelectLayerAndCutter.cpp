// The layer-and-cutter dialog as a real window over a real cutter library: tiles placed three
// cutters and five layers to a row, the choice by clicks and by number, Ok (button or Return)
// only with both chosen, Cancel and Escape, the dialogs it holds answered without touching it,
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
#include "tests/support/OwnWidgets.h"
#include "tests/support/WindowTestMain.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using LibraryFixture::InstallationFolder;

namespace {

// Tests compare this text whole with the messages the dialog gave, so a change of a single letter
// in the dialog's message fails them.
const QString AskForBoth = QStringLiteral("Wähle zuerste einen Fräser und einen Layer.");

// A new layer tile; its layer is numbered from the layer counter.
DMLayerasButton* layerTile(const QString& name, double end = -1.0)
{
    // The start height is fixed at 0 and only the end varies. The tile comes back as a raw pointer
    // that nothing here deletes; callers hand it straight to newLayer.
    return new DMLayerasButton(name, 0.0, end, QColor(40, 120, 200));
}

// A cutter tile made as the new-cutter dialog makes one: no library id, no project number.
DMFraeserAsButton* cutterTile(double diameter, const QString& material = QStringLiteral("Holz"))
{
    auto* tile = new DMFraeserAsButton();
    // Type and speed are the same for every tile, so two tiles of equal diameter and material
    // describe one and the same cutter. libraryCutterOnlyOnce builds its duplicate that way.
    tile->setCutter(CamFixture::cutter(-1, 1, material, diameter, 12000));
    return tile;
}

// "row,column" of every item of the grid, in item order.
QStringList places(QGridLayout* grid)
{
    // Items come in the order they were added, so a comparison with the list checks the cell and
    // the order of filling together. The spans are fetched only because getItemPosition fills all
    // four values.
    QStringList list;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        list << QStringLiteral("%1,%2").arg(row).arg(column);
    }
    return list;
}

// A key as the user gives it: to the widget that has the dialog's focus.
void press(QDialog& dialog, Qt::Key key)
{
    // For a window, focusWidget() names the child that has or would get the focus, even while
    // another window is active. If no child has it, the key goes to the dialog itself.
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, key);
}

// Answers the dialog as the user does: "Ok" and "Cancel" with its own visible buttons, "Return"
// and "Escape" with the keys.
bool answer(QDialog& dialog, const QString& how)
{
    // A key press has no button that could be missing, so this path always returns true and the
    // caller has to check the effect. Any word other than "Return", "Escape" and "Ok" ends as a
    // click on Cancel.
    if (how == QLatin1String("Return") || how == QLatin1String("Escape")) {
        press(dialog, how == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
        return true;
    }
    return OwnWidgets::click(&dialog, how == QLatin1String("Ok") ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
}

// Replaces the text of the dialog's own field by typing.
void type(QDialog& dialog, const char* field, const QString& text)
{
    // A failed check leaves this helper only: the failure is recorded, but the calling test runs
    // on to its next statement.
    auto* edit = OwnWidgets::find<QLineEdit>(&dialog, QLatin1String(field));
    QVERIFY2(edit && edit->isVisible(), field);
    edit->setFocus();
    // Ctrl+A selects what the field already holds, so the first typed character replaces it.
    // Without this the text would be added to a prefilled value.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// Names in tile order. getName() puts "Layer: " before the name given, so a tile made from "Innen"
// is expected as "Layer: Innen".
QStringList layerNames(const DialogSelectLayerAndCutter& dialog)
{
    QStringList names;
    for (DMLayerasButton* tile : dialog.layerButtons())
        names << tile->layer.getName();
    return names;
}

// Each tile as its project number ("nr") and its library id ("id"), in tile order. An id of -1
// stands for a cutter that has no entry in the library.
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
    // findChildren searches the whole object tree, so rows below collapsed tree items are counted
    // as well as those on screen.
    return dialog.libraryDialog().findChildren<DMFraeserAsRow*>().size();
}

// The layers the dialog announces, in order.
struct Announced
{
    explicit Announced(DialogSelectLayerAndCutter& dialog)
    {
        // The connection has no context object and the lambda keeps `this`. The recorder must
        // therefore stay at its address and exist whenever addLayer is emitted; it has to be made
        // before the first layer is added, or that layer is missed.
        QObject::connect(&dialog, &DialogSelectLayerAndCutter::addLayer, [this](CAMLayer* layer) { layers.push_back(layer); });
    }
    // Borrowed addresses of layers that live inside the tiles, kept so that a test can compare
    // identity and not just content.
    std::vector<CAMLayer*> layers;
};

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and reads its values with QFETCH.
class TestDialogSelectLayerAndCutter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test and before every data row. The expected numbers below start at 0,
    // which holds only if no count is left over from an earlier test.
    void init() { CamFixture::resetCounters(); }
    void tilesFillTheirGrids();
    void okNeedsLayerAndCutter_data();
    void okNeedsLayerAndCutter();
    void heldDialogsAnswerOnlyThemselves_data();
    void heldDialogsAnswerOnlyThemselves();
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
    // Made before the dialog and so destroyed after it: the library folder is there for as long as
    // the dialog is.
    InstallationFolder folder;
    DialogSelectLayerAndCutter dialog;
    Announced announced(dialog);
    // Seven cutters and the six layers below each run past a full row. Cutter seven (index 6)
    // lands at 6 / 3 = row 2, column 0, and layer six (index 5) at 5 / 5 = row 1, column 0.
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
    // Compares addresses: a listener that changes the announced layer changes the one the tile
    // shows, not a copy.
    QCOMPARE(announced.layers.at(5), &dialog.layerButtons().at(5)->layer);
    QVERIFY(!dialog.currentLayerButton());
    QVERIFY(!dialog.currentCutterButton());
    // The two counts differ by one because project numbers begin at 0 and library ids at 1.
    QCOMPARE(cutterNumbers(dialog), QStringList({"nr 0 id 1", "nr 1 id 2", "nr 2 id 3", "nr 3 id 4", "nr 4 id 5",
                                                 "nr 5 id 6", "nr 6 id 7"}));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(700, 560);
    QTest::mouseClick(dialog.cutterButtons().at(3), Qt::LeftButton);
    QTest::mouseClick(dialog.layerButtons().at(1), Qt::LeftButton);
    // Waits for the tile to show its choice, so that the screenshot has a selected tile in it.
    QTRY_VERIFY(dialog.cutterButtons().at(3)->isSelected());
    TileFixture::screenshot(&dialog, QStringLiteral("sketchvane-select-layer-cutter"));
    for (const char* name : {"button_newcutter", "button_importcutter", "button_newlayer"})
        QVERIFY(OwnWidgets::find<QPushButton>(&dialog, QLatin1String(name))->isVisible());
}

void TestDialogSelectLayerAndCutter::okNeedsLayerAndCutter_data()
{
    // "layer" and "cutter" say which tile is clicked, "clearFirst" whether clear() follows the
    // clicks. "accept" and "cancel" are the words that answer() understands.
    QTest::addColumn<bool>("layer");
    QTest::addColumn<bool>("cutter");
    QTest::addColumn<bool>("clearFirst");
    QTest::addColumn<QString>("accept");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("neither") << false << false << false << "Ok" << "Cancel";
    QTest::newRow("layer only") << true << false << false << "Ok" << "Cancel";
    QTest::newRow("cutter only") << false << true << false << "Ok" << "Cancel";
    QTest::newRow("both") << true << true << false << "Ok" << "Cancel";
    // Separates a choice that was made once from one that still stands: after clear() Ok has to
    // refuse again, as if nothing had been clicked.
    QTest::newRow("both, then cleared") << true << true << true << "Ok" << "Cancel";
    QTest::newRow("neither, keys") << false << false << false << "Return" << "Escape";
    QTest::newRow("layer only, keys") << true << false << false << "Return" << "Escape";
    QTest::newRow("both, keys") << true << true << false << "Return" << "Escape";
}

void TestDialogSelectLayerAndCutter::okNeedsLayerAndCutter()
{
    QFETCH(bool, layer);
    QFETCH(bool, cutter);
    QFETCH(bool, clearFirst);
    QFETCH(QString, accept);
    QFETCH(QString, cancel);
    InstallationFolder folder;
    // Collects the texts of message boxes, so the refusal can be checked below without anyone
    // closing a box.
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
        // Must forget both choices along with the tiles; the two checks below make sure that no
        // pointer to a former tile is left as the current one.
        dialog.clear();
        QVERIFY(!dialog.currentLayerButton());
        QVERIFY(!dialog.currentCutterButton());
    }
    // The dialog holds dialogs with button boxes of the same name; none of them answers for it.
    QVERIFY(answer(dialog, accept));
    // Decides all expectations of the first answer. For "both, then cleared" it is true && true &&
    // !true = false: one message is expected and the window stays open.
    const bool chosen = layer && cutter && !clearFirst;
    QCOMPARE(answers.messages, chosen ? QStringList() : QStringList({AskForBoth}));
    QCOMPARE(dialog.isVisible(), !chosen);
    // Cancel closes whatever is chosen, and changes no choice.
    dialog.show();
    // An accepted dialog was hidden by Ok and is on screen again here; a refused one never left
    // it. Either way Cancel meets a visible window.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(answer(dialog, cancel));
    QTRY_VERIFY(!dialog.isVisible());
    // The refusal by Ok left one message. The count staying at 1, or at 0 after an accepted
    // answer, shows that Cancel asks nothing.
    QCOMPARE(answers.messages.size(), chosen ? 0 : 1);
    QCOMPARE(dialog.currentLayerButton() != nullptr, layer && !clearFirst);
    QCOMPARE(dialog.currentCutterButton() != nullptr, cutter && !clearFirst);
}

void TestDialogSelectLayerAndCutter::heldDialogsAnswerOnlyThemselves_data()
{
    // The button of this dialog that opens the held dialog, what the user does there ("tick"
    // ticks the library's row, "field=text" types into a field), how the held dialog is
    // answered, and the tiles this dialog has afterwards.
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("cutters");
    QTest::addColumn<int>("layers");
    // The test puts a single cutter into the browser beforehand, so one tick is enough to choose
    // it.
    const QStringList tick = {"tick"};
    // The end depth is typed with a decimal comma here, while the cutter fields below use a point.
    const QStringList layer = {"lineEdit_name=Kontur", "lineEdit=0", "lineEdit_endtiefe=-2,5"};
    const QStringList cutter = {"lineEdit_diameter=3", "lineEdit_cut_width=40", "lineEdit_feed=800",
                                "lineEdit_depth=1.5", "lineEdit_s_speed=18000", "lineEdit_material=Holz"};
    // The library's import button is its box's Ok button, so the row named "Import" is answered
    // with "Ok". In the whole table only Ok and Return leave a tile behind; Cancel and Escape
    // leave none, even after the fields were filled.
    QTest::newRow("library: Import") << "button_importcutter" << tick << "Ok" << 1 << 0;
    QTest::newRow("library: Cancel") << "button_importcutter" << tick << "Cancel" << 0 << 0;
    QTest::newRow("library: Escape") << "button_importcutter" << tick << "Escape" << 0 << 0;
    QTest::newRow("new cutter: Ok") << "button_newcutter" << cutter << "Ok" << 1 << 0;
    QTest::newRow("new cutter: Return") << "button_newcutter" << cutter << "Return" << 1 << 0;
    QTest::newRow("new cutter: Cancel") << "button_newcutter" << cutter << "Cancel" << 0 << 0;
    QTest::newRow("new cutter: Escape") << "button_newcutter" << cutter << "Escape" << 0 << 0;
    QTest::newRow("new layer: Ok") << "button_newlayer" << layer << "Ok" << 0 << 1;
    QTest::newRow("new layer: Return") << "button_newlayer" << layer << "Return" << 0 << 1;
    QTest::newRow("new layer: Cancel") << "button_newlayer" << layer << "Cancel" << 0 << 0;
    QTest::newRow("new layer: Escape") << "button_newlayer" << layer << "Escape" << 0 << 0;
}

void TestDialogSelectLayerAndCutter::heldDialogsAnswerOnlyThemselves()
{
    QFETCH(QString, opener);
    QFETCH(QStringList, steps);
    QFETCH(QString, how);
    QFETCH(int, cutters);
    QFETCH(int, layers);
    InstallationFolder folder;
    Answers answers;
    DialogSelectLayerAndCutter dialog;
    // Goes into the browser directly and makes no tile, which is why the rows that cancel the
    // library expect 0 cutters.
    dialog.libraryDialog().addCutter(CamFixture::cutter(0, 2, QStringLiteral("Alu"), 2, 20000));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(OwnWidgets::click(OwnWidgets::find<QPushButton>(&dialog, opener)));
    // The three held dialogs are of different classes, so each branch is cast to QDialog to give
    // the conditional one common type.
    QDialog* held = opener == QLatin1String("button_importcutter") ? static_cast<QDialog*>(&dialog.libraryDialog())
                    : opener == QLatin1String("button_newcutter") ? static_cast<QDialog*>(&dialog.newCutterDialog())
                                                                  : static_cast<QDialog*>(&dialog.newLayerDialog());
    QTRY_VERIFY(held->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(held));
    for (const QString& step : steps) {
        if (step == QLatin1String("tick")) {
            // The row sits below a tree item. While that item is collapsed its check box is not
            // visible and could not be clicked.
            held->findChild<QTreeWidget*>()->expandAll();
            auto* box = held->findChild<DMFraeserAsRow*>()->findChild<QCheckBox*>(QStringLiteral("checkBox"));
            QTRY_VERIFY(box->isVisible());
            // Aims 8 pixels from the left edge, at half height, where the tick mark is drawn. A
            // click into the middle of a wide box can fall beside the mark and its label and tick
            // nothing.
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
            QVERIFY(box->isChecked());
        } else {
            // Splits at the first "=": "lineEdit_name=Kontur" gives the field "lineEdit_name" and
            // the text "Kontur". Further equals signs would stay in the text.
            type(*held, qPrintable(step.section(QLatin1Char('='), 0, 0)), step.section(QLatin1Char('='), 1));
        }
    }
    QVERIFY(answer(*held, how));
    QTRY_VERIFY(!held->isVisible());
    // This dialog stays open, and its own Ok still answers for it.
    QVERIFY(dialog.isVisible());
    QCOMPARE(answers.messages, QStringList());
    QCOMPARE(int(dialog.cutterButtons().size()), cutters);
    QCOMPARE(int(dialog.layerButtons().size()), layers);
    // No row chooses anything in this dialog: a new tile is added without being selected. Its own
    // Ok must therefore still ask for both and keep the window open.
    QVERIFY(answer(dialog, QStringLiteral("Ok")));
    QCOMPARE(answers.messages, QStringList({AskForBoth}));
    QVERIFY(dialog.isVisible());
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
    // A copy of the pointers in grid order, so the indices below name the same tiles before and
    // after the clicks.
    const std::vector<DMLayerasButton*> layers = dialog.layerButtons();
    // Two clicks in a row: the second has to take the choice over and undo the look and the
    // visibility that the first one gave.
    QTest::mouseClick(layers[0], Qt::LeftButton);
    QTest::mouseClick(layers[1], Qt::LeftButton);
    QCOMPARE(dialog.currentLayerButton(), layers[1]);
    QVERIFY(!layers[0]->isSelected());
    QVERIFY(layers[1]->isSelected());
    // The third layer was never clicked and is hidden all the same, so a choice switches off every
    // other layer, not just the one chosen before.
    QCOMPARE(QList<bool>({layers[0]->layer.visible, layers[1]->layer.visible, layers[2]->layer.visible}),
             QList<bool>({false, true, false}));
    const std::vector<DMFraeserAsButton*> cutters = dialog.cutterButtons();
    // Clicked from back to front, so a dialog that merely kept the highest index or the last tile
    // added would fail here.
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
    // "layerNr" and "cutterNr" are the numbers searched for; "layerTile" and "cutterTile" are the
    // grid indices expected as current afterwards, with -1 for none.
    QTest::addColumn<int>("layerNr");
    QTest::addColumn<int>("cutterNr");
    QTest::addColumn<int>("layerTile");
    QTest::addColumn<int>("cutterTile");
    // Layer number 2 is held by tiles 1 and 2, and cutter number 4 by tiles 1 and 2 as well. The
    // search does not stop at the first hit, so index 2 is expected for both.
    QTest::newRow("both match, last added wins") << false << 2 << 4 << 2 << 2;
    QTest::newRow("single matches") << false << 2 << 3 << 2 << 0;
    QTest::newRow("layer unknown: kept") << false << 9 << 4 << 0 << 2;
    QTest::newRow("cutter unknown: kept") << false << 1 << 9 << 0 << 0;
    // With no choice to keep, a search without a hit must leave null and not fall back on some
    // tile.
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
        // The leading :: is needed because the fetched column layerTile hides the helper function
        // of that name.
        DMLayerasButton* tile = ::layerTile(QString::number(nr));
        // Replaces the number that the tile drew from the counter; without this no two layers
        // could share the number 2.
        tile->layer.setNr(nr);
        dialog.newLayer(tile);
    }
    for (int nr : {3, 4, 4})
        dialog.loadCutter(CamFixture::cutter(nr, 1, QStringLiteral("Holz"), nr, 12000));
    if (!fresh) {
        QTest::mouseClick(dialog.layerButtons().front(), Qt::LeftButton);
        QTest::mouseClick(dialog.cutterButtons().front(), Qt::LeftButton);
    }
    // Each of the two numbers is looked up on its own: one without a match keeps the former choice
    // of its kind and does not hinder the other.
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
    // The library recognises the cutter by its data, since this tile, like the first, comes
    // without an id.
    dialog.newCutter(again);
    // QPointer turns null when its object is destroyed. The tile is thus deleted within the call,
    // and the caller must not use its pointer after newCutter.
    QVERIFY(again.isNull());
    DMFraeser fromLibrary = CamFixture::cutter(-1, 1, QStringLiteral("Holz"), 3, 12000);
    fromLibrary.id = 1;
    dialog.importCutter(fromLibrary);
    QCOMPARE(cutterNumbers(dialog), QStringList({"nr 0 id 1"}));
    QCOMPARE(browserRows(dialog), 1);
    QCOMPARE(LibraryFixture::rowsInFile().size(), 1);
    // The counter holds the next free number: one tile took 0, so it stands at 1. A refused cutter
    // uses up no number.
    QCOMPARE(DMFraeser::getMaxCutterNr(), 1);
}

void TestDialogSelectLayerAndCutter::loadedCutterAddedAgainFromLibrary()
{
    InstallationFolder folder;
    DialogSelectLayerAndCutter dialog;
    dialog.newCutter(cutterTile(3));
    QDomDocument document;
    const QDomElement saved = CamFixture::written(dialog, document, QStringLiteral("CAM"));
    // Empties the dialog, so the single tile found below can only come from the element.
    dialog.clear();
    QDomNode element = saved;
    QVERIFY(dialog.loadFromXML(element));
    // The project number is restored, the library id is not: a loaded cutter comes back with id -1
    // whatever it had when it was written.
    QCOMPARE(cutterNumbers(dialog), QStringList({"nr 0 id -1"}));
    DMFraeser fromLibrary = CamFixture::cutter(-1, 1, QStringLiteral("Holz"), 3, 12000);
    fromLibrary.id = 1;
    dialog.importCutter(fromLibrary);
    // Duplicates are told by id. The loaded tile has none, so the library's cutter 1 counts as new
    // and gets the next number. The library itself still has one row.
    QCOMPARE(cutterNumbers(dialog), QStringList({"nr 0 id -1", "nr 1 id 1"}));
    QCOMPARE(LibraryFixture::rowsInFile().size(), 1);
}

void TestDialogSelectLayerAndCutter::importedCuttersGetFreshNumbers()
{
    InstallationFolder folder;
    DialogSelectLayerAndCutter dialog;
    // A browser row of a cutter of an earlier project carries that project's number.
    DMFraeser earlier = CamFixture::cutter(0, 2, QStringLiteral("Alu"), 2, 20000);
    // Adds a browser row only. The first id therefore goes to the 6 mm cutter, and this one gets
    // id 2 when it is imported.
    dialog.libraryDialog().addCutter(earlier);
    dialog.newCutter(cutterTile(6));
    dialog.importCutter(earlier);
    dialog.newCutter(cutterTile(8));
    QCOMPARE(cutterNumbers(dialog), QStringList({"nr 0 id 1", "nr 1 id 2", "nr 2 id 3"}));
    // Cutter number 0 must belong to the first tile alone. Had the imported cutter kept its old 0,
    // the search, in which the last match wins, would pick the second tile.
    dialog.externSelectLayerAndCutter(-1, 0);
    QCOMPARE(dialog.currentCutterButton(), dialog.cutterButtons().front());
}

void TestDialogSelectLayerAndCutter::newCuttersWithoutLibrary()
{
    InstallationFolder folder(false);
    DialogSelectLayerAndCutter dialog;
    dialog.loadCutter(CamFixture::cutter(0, 1, QStringLiteral("Holz"), 1, 12000));
    // Moves the counter past the loaded cutter's 0, so the two new ones get 1 and 2.
    DMFraeser::setMaxCutterNr(1);
    dialog.newCutter(cutterTile(3));
    dialog.newCutter(cutterTile(4));
    // Without a library all three keep id -1, and equal ids of -1 must not be taken for
    // duplicates; otherwise only the first tile would remain.
    QCOMPARE(cutterNumbers(dialog), QStringList({"nr 0 id -1", "nr 1 id -1", "nr 2 id -1"}));
    QCOMPARE(places(dialog.cutterGrid()), QStringList({"0,0", "0,1", "0,2"}));
}

void TestDialogSelectLayerAndCutter::newLayerButtonMakesALayer()
{
    DialogSelectLayerAndCutter dialog;
    Announced announced(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(OwnWidgets::click(OwnWidgets::find<QPushButton>(&dialog, QStringLiteral("button_newlayer"))));
    DialogDMNewLayer& newLayer = dialog.newLayerDialog();
    QTRY_VERIFY(newLayer.isVisible());
    type(newLayer, "lineEdit_name", QStringLiteral("Kontur"));
    type(newLayer, "lineEdit", QStringLiteral("1"));
    // The typed "-3,5" has to arrive as the number -3.5, which the end height below confirms.
    type(newLayer, "lineEdit_endtiefe", QStringLiteral("-3,5"));
    QVERIFY(OwnWidgets::click(&newLayer, QDialogButtonBox::Ok));
    QTRY_VERIFY(!newLayer.isVisible());
    QCOMPARE(announced.layers.size(), size_t(1));
    QCOMPARE(layerNames(dialog), QStringList({"Layer: Kontur"}));
    QCOMPARE(dialog.layerButtons().front()->layer.getEndHeight(), -3.5);
    // Adding a layer through the button does not choose it; the user still has to click the tile.
    QVERIFY(!dialog.currentLayerButton());
    // The other two buttons open their dialogs.
    QVERIFY(OwnWidgets::click(OwnWidgets::find<QPushButton>(&dialog, QStringLiteral("button_newcutter"))));
    QTRY_VERIFY(dialog.newCutterDialog().isVisible());
    QVERIFY(OwnWidgets::click(OwnWidgets::find<QPushButton>(&dialog, QStringLiteral("button_importcutter"))));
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
    // Cutters are written before layers, each group in tile order. The grid places are not stored
    // as such: they follow from this order on loading.
    QCOMPARE(names, QStringList({"Fraeser", "Fraeser", "Fraeser", "DMLayerasButton", "DMLayerasButton"}));

    // A second dialog in the same run, with the counters not reset. Numbers that agree below were
    // therefore read from the element and not drawn afresh by chance.
    DialogSelectLayerAndCutter loaded;
    Announced announced(loaded);
    QDomNode element = saved;
    QVERIFY(loaded.loadFromXML(element));
    // Loading announces its layers just as newLayer does, so a listener needs no second way to
    // learn of them.
    QCOMPARE(announced.layers.size(), size_t(2));
    QCOMPARE(places(loaded.cutterGrid()), places(dialog.cutterGrid()));
    QCOMPARE(places(loaded.layerGrid()), places(dialog.layerGrid()));
    QCOMPARE(cutterNumbers(loaded), QStringList({"nr 0 id -1", "nr 1 id -1", "nr 2 id -1"}));
    QCOMPARE(layerNames(loaded), QStringList({"Layer: Außen", "Layer: Innen"}));
    QCOMPARE(loaded.layerButtons().at(1)->layer.getEndHeight(), -2.5);
    QCOMPARE(loaded.layerButtons().at(1)->layer.getNr(), dialog.layerButtons().at(1)->layer.getNr());
    // Which tiles were chosen is not part of the element, so a loaded dialog starts with no
    // choice.
    QVERIFY(!loaded.currentLayerButton());
    QVERIFY(!loaded.currentCutterButton());
}

VANTRELL_WINDOW_TEST_MAIN(TestDialogSelectLayerAndCutter)
#include "tst_DialogSelectLayerAndCutter.moc"
