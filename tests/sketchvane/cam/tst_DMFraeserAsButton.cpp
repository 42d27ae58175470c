// The cutter tile as a real widget: what it shows of each kind of cutter, its copy of the
// record, and the frame it draws when pressed, hovered and unselected.
#include "sketchvane/cam/DMFraeserAsButton.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/TileFixture.h"
#include "tests/support/WindowTestMain.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QtTest>

using namespace TileFixture;

namespace {

// Drives the cutter tile as a live widget and reads back what a user would see. setCutter fills
// the labels and the picture from a record, while mouse and pointer events change the selection
// and with it the frame. The labels are found by their object names in the form, so those names
// are part of what the tests rely on. Frames are compared both as style sheet text and as the
// colour frameColour reports. Selection outranks hovering, and hovering outranks the normal frame.
QString text(const DMFraeserAsButton& tile, const char* label)
{
    return tile.findChild<QLabel*>(QLatin1String(label))->text();
}

QImage picture(const DMFraeserAsButton& tile)
{
    // A label without a picture gives a null image here, which the tests take to mean that no
    // picture is set.
    return tile.findChild<QLabel*>(QStringLiteral("image"))->pixmap(Qt::ReturnByValue).toImage();
}

} // namespace

class TestDMFraeserAsButton : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { CamFixture::resetCounters(); }
    void newTile();
    void showsTheCutter_data();
    void showsTheCutter();
    void keepsACopyOfTheRecord();
    void pressSelectsAndReports();
    void pointerPassing_data();
    void pointerPassing();
    void tilesAsTheyLook();
};

void TestDMFraeserAsButton::newTile()
{
    DMFraeserAsButton tile;
    QCOMPARE(tile.objectName(), QStringLiteral("DMFraeserAsButton"));
    QCOMPARE(tile.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(tile.size(), QSize(180, 180));
    QCOMPARE(tile.minimumSize(), QSize(100, 150));
    QCOMPARE(tile.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(tile.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QVERIFY(!tile.isSelected());
    QCOMPARE(tile.styleSheet(), frameStyle(QStringLiteral("DMFraeserAsButton"), NormalFrame));
    QCOMPARE(text(tile, "label_typ"), QStringLiteral("TextLabel"));
    // This is the form's own text, without a colon; setCutter writes "Durchmesser: " with one.
    // That difference lets later rows tell an untouched label from a filled one.
    QCOMPARE(text(tile, "label_d_or_g"), QStringLiteral("Durchmesser 2 mm"));
    QCOMPARE(text(tile, "label_material"), QStringLiteral("Holz"));
    QVERIFY(picture(tile).isNull());
    QCOMPARE(tile.cutter.id, -1);
    QCOMPARE(tile.cutter.nr, -1);
}

void TestDMFraeserAsButton::showsTheCutter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("image");
    // Every row's record has both the angle 30 and the diameter 3.175. The end mill must choose
    // the diameter and the V-bit the angle.
    QTest::newRow("end mill") << 0 << QStringLiteral("Fräser") << "Durchmesser: 3.175 mm" << "Buche"
                              << ":/Resourcen/cutter.jpg";
    QTest::newRow("V-bit") << 1 << "Gravierstichel" << QStringLiteral("Winkel: 30 °") << "Buche"
                           << ":/Resourcen/vbit.jpg";
    // Drills and other tools show only their kind; the form's texts stay.
    QTest::newRow("drill") << 2 << "Bohrer" << "Durchmesser 2 mm" << "Holz" << "";
    QTest::newRow("other") << 3 << "Sonstiges" << "Durchmesser 2 mm" << "Holz" << "";
    // The kind label is still written for an unknown type: it becomes empty instead of keeping
    // "TextLabel".
    QTest::newRow("unknown") << 9 << "" << "Durchmesser 2 mm" << "Holz" << "";
}

void TestDMFraeserAsButton::showsTheCutter()
{
    QFETCH(int, type);
    QFETCH(QString, kind);
    QFETCH(QString, size);
    QFETCH(QString, material);
    QFETCH(QString, image);
    DMFraeserAsButton tile;
    tile.setCutter(DMFraeser(-1, type, 30, 3.175, 40, 18000, 800, 1, QStringLiteral("Buche"), 2));
    QCOMPARE(text(tile, "label_typ"), kind);
    QCOMPARE(text(tile, "label_d_or_g"), size);
    QCOMPARE(text(tile, "label_material"), material);
    if (image.isEmpty()) {
        QVERIFY(picture(tile).isNull());
    } else {
        const QImage expected(image);
        // Without this check a resource that failed to load would be null, and a tile with no
        // picture would then compare equal to it.
        QVERIFY(!expected.isNull());
        // Images in different pixel formats never compare equal, so the expected one is converted
        // to the format the label returns.
        QCOMPARE(picture(tile), expected.convertToFormat(picture(tile).format()));
    }
}

void TestDMFraeserAsButton::keepsACopyOfTheRecord()
{
    DMFraeser record(4, DMFraeser::VBit, 60, 6, 35, 16000, 600, 0.3, QStringLiteral("Acryl"), 5);
    record.nr = 2;
    // Taken before the diameter is changed to 99; a tile that only referred to the caller's record
    // would show 99 in the comparison.
    const QString shown = CamFixture::describe(record);
    DMFraeserAsButton tile;
    tile.setCutter(record);
    record.diameter = 99;
    QCOMPARE(CamFixture::describe(tile.cutter), shown);
}

void TestDMFraeserAsButton::pressSelectsAndReports()
{
    DMFraeserAsButton tile;
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    QSignalSpy selected(&tile, &DMFraeserAsButton::selected);
    // The press alone selects the tile; no release is needed.
    QTest::mousePress(&tile, Qt::LeftButton);
    QVERIFY(tile.isSelected());
    QCOMPARE(tile.styleSheet(), frameStyle(QStringLiteral("DMFraeserAsButton"), SelectedFrame));
    QCOMPARE(frameColour(&tile), SelectedFrame);
    // A selected tile pressed again, with any button, reports again.
    QTest::mouseRelease(&tile, Qt::LeftButton);
    QTest::mousePress(&tile, Qt::RightButton);
    // One report for the left press and one for the right; the release between them adds none.
    QCOMPARE(selected.count(), 2);
    // The signal carries the tile itself, so a receiver of many tiles can tell which one was
    // pressed.
    QCOMPARE(selected.at(1).at(0).value<DMFraeserAsButton*>(), &tile);
    tile.unselect();
    QVERIFY(!tile.isSelected());
    QCOMPARE(frameColour(&tile), NormalFrame);
}

void TestDMFraeserAsButton::pointerPassing_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QColor>("frame");
    QTest::newRow("enters unselected") << false << "enter" << HoverFrame;
    QTest::newRow("enters selected") << true << "enter" << SelectedFrame;
    QTest::newRow("leaves unselected") << false << "leave" << NormalFrame;
    QTest::newRow("leaves selected") << true << "leave" << SelectedFrame;
    // The pointer is still over the tile here, yet unselecting gives the normal frame and not the
    // hover one.
    QTest::newRow("unselected after hover") << true << "unselect" << NormalFrame;
}

void TestDMFraeserAsButton::pointerPassing()
{
    QFETCH(bool, selected);
    QFETCH(QString, event);
    QFETCH(QColor, frame);
    DMFraeserAsButton tile;
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    if (selected)
        QTest::mousePress(&tile, Qt::LeftButton);
    // Runs for every row, so the "leave" rows start from a hovered tile and have something to
    // undo.
    enter(&tile);
    if (event == QLatin1String("leave"))
        leave(&tile);
    else if (event == QLatin1String("unselect"))
        tile.unselect();
    QCOMPARE(tile.styleSheet(), frameStyle(QStringLiteral("DMFraeserAsButton"), frame));
    QCOMPARE(frameColour(&tile), frame);
    // Passing the pointer over a tile must not alter its selection; of the selected rows, just the
    // "unselect" one ends as false.
    QCOMPARE(tile.isSelected(), selected && event != QLatin1String("unselect"));
}

void TestDMFraeserAsButton::tilesAsTheyLook()
{
    // A row of tiles as the dialog's grid holds them: end mill (selected), V-bit (under the
    // pointer), drill, other.
    QWidget row;
    // Adding the tiles to this layout makes the row their parent, so they are deleted with it.
    auto* layout = new QHBoxLayout(&row);
    DMFraeserAsButton* tiles[4];
    for (int type = 0; type < 4; ++type) {
        tiles[type] = new DMFraeserAsButton;
        tiles[type]->setCutter(DMFraeser(-1, type, 30, 3.175, 40, 18000, 800, 1, QStringLiteral("Buche"), 1));
        layout->addWidget(tiles[type]);
    }
    row.show();
    // The geometry checks below need the layout applied, which happens when the row is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QTest::mousePress(tiles[0], Qt::LeftButton);
    enter(tiles[1]);
    QCOMPARE(frameColour(tiles[0]), SelectedFrame);
    QCOMPARE(frameColour(tiles[1]), HoverFrame);
    // An untouched tile keeps its normal frame, so pressing or hovering one tile does not spill
    // over to its neighbours.
    QCOMPARE(frameColour(tiles[2]), NormalFrame);
    // The picture sits between the kind and the size, with room on both sides.
    const QLabel* image = tiles[0]->findChild<QLabel*>(QStringLiteral("image"));
    QVERIFY(image->geometry().top() > tiles[0]->findChild<QLabel*>(QStringLiteral("label_typ"))->geometry().bottom());
    // A label squeezed to almost nothing would still pass the position check above, hence the
    // minimum of more than 40 pixels each way.
    QVERIFY(image->width() > 40 && image->height() > 40);
    screenshot(&row, QStringLiteral("sketchvane-cutter-tiles"));
}

VANTRELL_WINDOW_TEST_MAIN(TestDMFraeserAsButton)
#include "tst_DMFraeserAsButton.moc"
