// The delete dialog as a real window: groups per layer in first-listing order, rows per
// operation, the delete chain up to deleteExternGcode, the hover pulse, and rows whose operation
// is destroyed under them.
#include "sketchvane/cam/DialogDeleteGcode.h"
#include "sketchvane/cam/FormDeleteGcode.h"
#include "sketchvane/cam/FormDeleteLayerGcode.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/cam/GcodePocket.h"
#include "sketchvane/editor/states/TimerScale.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/TileFixture.h"
#include "tests/support/WindowTestMain.h"

#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <limits>

namespace {

// Layers owning their operations, as the CAM container files them, and the dialog that lists
// them. A deleted operation is removed (and destroyed) by its layer, as the container does.
struct Listing
{
    Listing()
    {
        QObject::connect(&dialog, &DialogDeleteGcode::deleteExternGcode, [this](BasicGcode* gcode) {
            deleted << gcode;
            gcode->getLayer()->removeGcode(gcode);
        });
    }

    CAMLayer& layer(const QString& name, const QColor& colour)
    {
        layers.emplace_back();
        CAMLayer& made = layers.back();
        made.setName(name);
        made.setColor(colour);
        return made;
    }

    template <class Operation>
    Operation* add(CAMLayer& layer)
    {
        auto* gcode = new Operation;
        gcode->setLayer(&layer);
        gcode->pen.setColor(layer.getColor());
        layer.addGcode(gcode);
        dialog.addGcode(gcode);
        return gcode;
    }

    bool show()
    {
        dialog.resize(665, 541);
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog);
    }

    std::deque<CAMLayer> layers;
    DialogDeleteGcode dialog;
    QList<BasicGcode*> deleted;
};

QString labelOf(QWidget* widget)
{
    return widget->findChild<QLabel*>(QStringLiteral("label"))->text();
}

QStringList rowLabels(FormDeleteLayerGcode* group)
{
    QStringList labels;
    for (FormDeleteGcode* row : group->rows())
        labels << labelOf(row);
    return labels;
}

QPushButton* deleteButton(FormDeleteGcode* row)
{
    return row->findChild<QPushButton*>(QStringLiteral("pushButton"));
}

// The operations of the built rows, top to bottom.
QList<BasicGcode*> rowOperations(FormDeleteLayerGcode* group)
{
    QList<BasicGcode*> operations;
    for (FormDeleteGcode* row : group->rows())
        operations << row->getGcode();
    return operations;
}

// Whether every built row of the group lies at least partly in the scroll area's view, the rows
// stacked top down without overlap.
bool rowsInView(DialogDeleteGcode& dialog, FormDeleteLayerGcode* group)
{
    QWidget* viewport = dialog.findChild<QScrollArea*>()->viewport();
    int below = std::numeric_limits<int>::min();
    for (FormDeleteGcode* row : group->rows()) {
        const QRect inView(row->mapTo(viewport, QPoint(0, 0)), row->size());
        if (!row->isVisible() || !inView.intersects(viewport->rect()) || inView.top() < below)
            return false;
        below = inView.bottom();
    }
    return true;
}

// Pages down with clicks into the scroll bar's track below the handle, as far as it goes.
bool scrollToEnd(DialogDeleteGcode& dialog)
{
    QScrollBar* bar = dialog.findChild<QScrollArea*>()->verticalScrollBar();
    if (!bar->isVisible())
        return false;
    for (int page = 0; page < 100 && bar->value() < bar->maximum(); ++page)
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - bar->width() - 2));
    return bar->value() == bar->maximum();
}

QTimer* pulseTimer(FormDeleteGcode* row)
{
    return row->findChild<QTimer*>();
}

} // namespace

class TestDialogDeleteGcode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void groupsInFirstListingOrder();
    void deleteThroughRowButton();
    void operationDestroyedElsewhere();
    void pulseSteps();
    void pulseRunsOnItsTimer();
    void clearRemovesEverything();
    void longListBuildsTheRowsInView();

private:
    const QColor red = QColor(255, 0, 0, 128);
    const QColor green = QColor(0, 160, 0, 128);
};

void TestDialogDeleteGcode::init()
{
    CamFixture::resetCounters();
    TimerScale::setForTest(1.0);
    // The pointer of the X display rests away from the dialog: its own enter and leave events
    // would start and stop pulses in the tests' place.
    QCursor::setPos(1900, 1060);
}

void TestDialogDeleteGcode::cleanup()
{
    TimerScale::setForTest(1.0);
}

void TestDialogDeleteGcode::groupsInFirstListingOrder()
{
    Listing listing;
    CAMLayer& one = listing.layer(QStringLiteral("Kontur"), red);
    CAMLayer& two = listing.layer(QStringLiteral("Gravur"), green);
    listing.add<GcodeCut>(one);
    listing.add<GcodeEngrave>(two);
    listing.add<GcodePocket>(one);
    listing.add<GcodeEngrave>(one);
    listing.dialog.addGcode(nullptr);
    QVERIFY(listing.show());

    const QList<FormDeleteLayerGcode*> groups = listing.dialog.groups();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(labelOf(groups[0]), QStringLiteral("Kontur"));
    QCOMPARE(labelOf(groups[1]), QStringLiteral("Gravur"));
    QCOMPARE(groups[0]->styleSheet(), QStringLiteral(" background-color: #ff0000 "));
    QCOMPARE(groups[1]->styleSheet(), QStringLiteral(" background-color: #00a000 "));
    QCOMPARE(rowLabels(groups[0]), QStringList({"Ausschneiden", "Tasche", "Gravieren"}));
    QCOMPARE(rowLabels(groups[1]), QStringList({"Gravieren"}));
    QCOMPARE(groups[0]->rows()[1]->styleSheet(), QStringLiteral(" background-color: #ff0000 "));
    QCOMPARE(deleteButton(groups[0]->rows()[0])->text(), QStringLiteral("Löschen"));
    // Drawn in the layer's colour, groups top down.
    QTRY_VERIFY(groups[0]->geometry().bottom() < groups[1]->geometry().top());
    const QImage image = groups[1]->rows()[0]->grab().toImage();
    QCOMPARE(QColor(image.pixel(4, image.height() / 2)), QColor(0, 160, 0));
}

void TestDialogDeleteGcode::deleteThroughRowButton()
{
    Listing listing;
    CAMLayer& one = listing.layer(QStringLiteral("Kontur"), red);
    CAMLayer& two = listing.layer(QStringLiteral("Gravur"), green);
    GcodeCut* cut = listing.add<GcodeCut>(one);
    GcodeEngrave* engraving = listing.add<GcodeEngrave>(two);
    GcodePocket* pocket = listing.add<GcodePocket>(one);
    QVERIFY(listing.show());
    FormDeleteLayerGcode* first = listing.dialog.groups()[0];
    FormDeleteLayerGcode* second = listing.dialog.groups()[1];

    // The only operation of a layer: its group keeps the name.
    QPointer<FormDeleteGcode> row = second->rows()[0];
    TileFixture::enter(row);
    QTest::mouseClick(deleteButton(row), Qt::LeftButton);
    QCOMPARE(listing.deleted, QList<BasicGcode*>{engraving});
    QVERIFY(two.getGcodes().empty());
    QVERIFY(second->rows().isEmpty());
    QTRY_VERIFY(row.isNull());
    QCOMPARE(labelOf(second), QStringLiteral("Gravur"));
    QCOMPARE(listing.dialog.groups().size(), 2);

    QPointer<FormDeleteGcode> pocketRow = first->rows()[1];
    QCOMPARE(pocketRow->getGcode(), pocket);
    QTest::mouseClick(deleteButton(pocketRow), Qt::LeftButton);
    QCOMPARE(listing.deleted, QList<BasicGcode*>({engraving, pocket}));
    QTRY_VERIFY(pocketRow.isNull());
    QCOMPARE(first->rows().size(), 1);
    QCOMPARE(first->rows()[0]->getGcode(), cut);
    QCOMPARE(one.getGcodes(), std::vector<BasicGcode*>{cut});
}

void TestDialogDeleteGcode::operationDestroyedElsewhere()
{
    Listing listing;
    CAMLayer& one = listing.layer(QStringLiteral("Kontur"), red);
    GcodeCut* cut = listing.add<GcodeCut>(one);
    GcodeEngrave* engraving = listing.add<GcodeEngrave>(one);
    QVERIFY(listing.show());
    FormDeleteLayerGcode* group = listing.dialog.groups()[0];
    QPointer<FormDeleteGcode> row = group->rows()[0];
    TileFixture::enter(row);
    QVERIFY(pulseTimer(row)->isActive());

    // A layer replaces the operation under the same number: the old one is destroyed.
    BasicGcode::setMaxGcodeNr(cut->getNr());
    auto* replacement = new GcodePocket;
    replacement->setLayer(&one);
    one.addGcode(replacement);
    // Until it is gone the row still takes the pointer and clicks, but never reaches the
    // operation (ASan would report it).
    QVERIFY(row);
    QCOMPARE(row->getGcode(), nullptr);
    QVERIFY(!pulseTimer(row)->isActive());
    row->changeColor();
    TileFixture::leave(row);
    TileFixture::enter(row);
    row->changeColor();
    TileFixture::leave(row);
    QTest::mouseClick(deleteButton(row), Qt::LeftButton);
    QVERIFY(listing.deleted.isEmpty());
    QTRY_VERIFY(row.isNull());
    QCOMPARE(group->rows().size(), 1);

    // The other row works as before.
    FormDeleteGcode* remaining = group->rows()[0];
    TileFixture::enter(remaining);
    remaining->changeColor();
    TileFixture::leave(remaining);
    QTest::mouseClick(deleteButton(remaining), Qt::LeftButton);
    QCOMPARE(listing.deleted, QList<BasicGcode*>{engraving});
    QCOMPARE(one.getGcodes(), std::vector<BasicGcode*>{replacement});
    QTRY_VERIFY(group->findChildren<FormDeleteGcode*>().isEmpty());
    QCOMPARE(labelOf(group), QStringLiteral("Kontur"));
}

void TestDialogDeleteGcode::pulseSteps()
{
    // The timer's own ticks stay far off while the steps are driven by hand.
    TimerScale::setForTest(1000.0);
    Listing listing;
    CAMLayer& one = listing.layer(QStringLiteral("Kontur"), QColor(200, 40, 40, 128));
    GcodeCut* cut = listing.add<GcodeCut>(one);
    QVERIFY(listing.show());
    FormDeleteGcode* row = listing.dialog.groups()[0]->rows()[0];
    const QColor base(200, 40, 40, 128);
    QVERIFY(!pulseTimer(row)->isActive());

    TileFixture::enter(row);
    QVERIFY(pulseTimer(row)->isActive());
    QCOMPARE(row->styleSheet(), QStringLiteral(" background-color: %1 ").arg(base.lighter(125).name()));
    QColor hovered = base.lighter(125);
    hovered.setAlpha(128);
    QCOMPARE(cut->pen.color(), hovered);

    // One second of hover: ten ticks of 100 ms.
    const QList<int> factors{100, 115, 130, 115, 100, 85, 70, 85, 100, 115};
    for (const int factor : factors) {
        row->changeColor();
        QCOMPARE(cut->pen.brush().style(), Qt::DiagCrossPattern);
        QCOMPARE(cut->pen.brush().color(), base.lighter(factor));
    }
    QCOMPARE(cut->pen.brush().color(), base.lighter(115));

    TileFixture::leave(row);
    QVERIFY(!pulseTimer(row)->isActive());
    QCOMPARE(cut->pen.brush().style(), Qt::SolidPattern);
    QCOMPARE(cut->pen.color(), base);
    QCOMPARE(row->styleSheet(), QStringLiteral(" background-color: %1 ").arg(base.name()));

    // A later hover goes on where the last one stopped.
    TileFixture::enter(row);
    row->changeColor();
    QCOMPARE(cut->pen.brush().color(), base.lighter(130));
    row->changeColor();
    QCOMPARE(cut->pen.brush().color(), base.lighter(115));
    TileFixture::leave(row);
}

void TestDialogDeleteGcode::pulseRunsOnItsTimer()
{
    Listing listing;
    CAMLayer& one = listing.layer(QStringLiteral("Kontur"), red);
    CAMLayer& two = listing.layer(QStringLiteral("Tasche"), green);
    listing.add<GcodeCut>(one);
    GcodePocket* pocket = listing.add<GcodePocket>(one);
    listing.add<GcodeEngrave>(two);
    QVERIFY(listing.show());
    FormDeleteGcode* row = listing.dialog.groups()[0]->rows()[1];
    QCOMPARE(pulseTimer(row)->interval(), 100);
    TimerScale::setForTest(0.1);
    TileFixture::enter(row);
    QCOMPARE(pulseTimer(row)->interval(), 10);
    QTRY_COMPARE(pocket->pen.brush().style(), Qt::DiagCrossPattern);
    TileFixture::screenshot(&listing.dialog, QStringLiteral("sketchvane-delete-dialog"));
    TileFixture::leave(row);
    QCOMPARE(pocket->pen.brush().style(), Qt::SolidPattern);
}

void TestDialogDeleteGcode::clearRemovesEverything()
{
    Listing listing;
    CAMLayer& one = listing.layer(QStringLiteral("Kontur"), red);
    CAMLayer& two = listing.layer(QStringLiteral("Gravur"), green);
    listing.add<GcodeCut>(one);
    listing.add<GcodeEngrave>(two);
    listing.dialog.clear();
    QVERIFY(listing.dialog.groups().isEmpty());
    QVERIFY(listing.dialog.findChildren<FormDeleteGcode*>().isEmpty());
    // Listing starts afresh: the layer gets a new group at the top.
    listing.add<GcodePocket>(two);
    QVERIFY(listing.show());
    QCOMPARE(listing.dialog.groups().size(), 1);
    QCOMPARE(rowLabels(listing.dialog.groups()[0]), QStringList{"Tasche"});
    QCOMPARE(labelOf(listing.dialog.groups()[0]), QStringLiteral("Gravur"));
}

void TestDialogDeleteGcode::longListBuildsTheRowsInView()
{
    // Sixty cuts on one layer, then a pocket, an engraving and a cut on another: far more than
    // the view holds.
    TimerScale::setForTest(1000.0);
    Listing listing;
    CAMLayer& one = listing.layer(QStringLiteral("Kontur"), red);
    CAMLayer& two = listing.layer(QStringLiteral("Gravur"), green);
    QList<BasicGcode*> cuts;
    for (int i = 0; i < 60; ++i)
        cuts << listing.add<GcodeCut>(one);
    GcodePocket* pocket = listing.add<GcodePocket>(two);
    listing.add<GcodeEngrave>(two);
    GcodeCut* lastCut = listing.add<GcodeCut>(two);
    QVERIFY(listing.show());
    FormDeleteLayerGcode* first = listing.dialog.groups()[0];
    FormDeleteLayerGcode* second = listing.dialog.groups()[1];
    QCOMPARE(int(first->gcodes().size()), 60);

    // The rows on screen from the top, and none of the rows below them.
    QTRY_VERIFY(!first->rows().isEmpty());
    const int shown = first->rows().size();
    QVERIFY(shown < 20);
    QCOMPARE(rowOperations(first), cuts.mid(0, shown));
    QVERIFY(rowsInView(listing.dialog, first));
    QVERIFY(second->rows().isEmpty());
    QCOMPARE(labelOf(first->rows()[0]), QStringLiteral("Ausschneiden"));
    TileFixture::screenshot(&listing.dialog, QStringLiteral("sketchvane-delete-dialog-long"));

    // A row hovered and pulsing, then scrolled away: its operation's pen is plain again.
    TileFixture::enter(first->rows()[0]);
    first->rows()[0]->changeColor();
    QCOMPARE(cuts[0]->pen.brush().style(), Qt::DiagCrossPattern);
    QVERIFY(scrollToEnd(listing.dialog));
    QCOMPARE(cuts[0]->pen.brush().style(), Qt::SolidPattern);
    QCOMPARE(cuts[0]->pen.color(), red);
    QCOMPARE(rowLabels(second), QStringList({"Tasche", "Gravieren", "Ausschneiden"}));
    QVERIFY(rowsInView(listing.dialog, second));
    QVERIFY(rowsInView(listing.dialog, first));
    const QList<BasicGcode*> endOfFirst = rowOperations(first);
    QVERIFY(endOfFirst.size() < 20);
    QCOMPARE(endOfFirst, cuts.mid(60 - endOfFirst.size()));

    // Deleted through the rows' own buttons, at the end of the list.
    QPointer<FormDeleteGcode> pocketRow = second->rows()[0];
    QVERIFY(deleteButton(pocketRow)->isVisible());
    QTest::mouseClick(deleteButton(pocketRow), Qt::LeftButton);
    QCOMPARE(listing.deleted, QList<BasicGcode*>{pocket});
    QTRY_VERIFY(pocketRow.isNull());
    QTRY_COMPARE(rowLabels(second), QStringList({"Gravieren", "Ausschneiden"}));
    if (!endOfFirst.isEmpty()) {
        QPointer<FormDeleteGcode> cutRow = first->rows().last();
        QCOMPARE(cutRow->getGcode(), cuts[59]);
        QVERIFY(deleteButton(cutRow)->isVisible());
        QTest::mouseClick(deleteButton(cutRow), Qt::LeftButton);
        QCOMPARE(listing.deleted, QList<BasicGcode*>({pocket, cuts[59]}));
        QTRY_VERIFY(cutRow.isNull());
        QCOMPARE(int(first->gcodes().size()), 59);
    }
    QTRY_VERIFY(rowsInView(listing.dialog, second));
    QCOMPARE(second->rows().last()->getGcode(), lastCut);

    // Back at the top, the first rows are built again.
    QScrollBar* bar = listing.dialog.findChild<QScrollArea*>()->verticalScrollBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->width() + 2));
    QTest::keyClick(bar, Qt::Key_Home);
    QTRY_COMPARE(bar->value(), 0);
    QTRY_COMPARE(rowOperations(first), cuts.mid(0, shown));
    QVERIFY(second->rows().isEmpty());
}

VANTRELL_WINDOW_TEST_MAIN(TestDialogDeleteGcode)
#include "tst_DialogDeleteGcode.moc"
