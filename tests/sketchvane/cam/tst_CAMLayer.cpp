// The CAM layer: numbering, owning its operations, drawing the visible ones (and a stamp that
// changes with what it draws), reading its element and its G-code text with one tool change per
// cutter.
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/cam/GcodePocket.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/OperationFixture.h"

#include <QDomDocument>
#include <QImage>
#include <QPointer>
#include <QtTest>
#include "tests/support/TestMain.h"

using CamFixture::TextOperation;

namespace {

// The cutters of the G-code rows by letter.
struct Cutters
{
    // Operations and layers hold pointers to these members and the tests compare the pointers
    // themselves, so a Cutters object has to be declared before the layers that use it and must
    // not be copied along the way.
    DMFraeser a = CamFixture::cutter(0, 1, QStringLiteral("Holz"), 3, 12000);
    // The fractional speed checks the number format: ChangeToB expects "S 18000" from 18000.4.
    DMFraeser b = CamFixture::cutter(1, 3, QStringLiteral("Alu"), 6, 18000.4);
    // A material whose line break would start a line of its own.
    DMFraeser c = CamFixture::cutter(2, 0, QStringLiteral("Holz\r\nG1 Z-50"), 2, 0);

    // Returns the address of the member, so the same letter gives the same cutter across several
    // fill() calls. A letter without a cutter, such as the "-" of a token, gives null.
    DMFraeser* byLetter(QChar letter)
    {
        switch (letter.toLatin1()) {
        case 'A':
            return &a;
        case 'B':
            return &b;
        case 'C':
            return &c;
        default:
            return nullptr;
        }
    }
};

// Fills the layer from tokens like "4A": operation 4 with cutter A ("-" for none), start move
// "start 4" and text "cut 4"; a trailing "." leaves the start move empty.
void fill(CAMLayer& layer, Cutters& cutters, const QString& operations)
{
    // Tokens may come in any order of numbers. The rows use this to show that the layer sorts: "5B
    // 7A 4A" is exported with 4 before 7.
    const QStringList tokens = operations.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        int letterAt = 0;
        // Skips the digits of the number, so "12A" stops at index 2 with "12" as the number. A
        // token must have a character after its digits, as the loop has no other end.
        while (token.at(letterAt).isDigit())
            ++letterAt;
        const QString nr = token.left(letterAt);
        // The operation takes its number from the counter when it is constructed, so the counter
        // has to be set before the next statement.
        BasicGcode::setMaxGcodeNr(nr.toInt());
        const bool withStart = !token.endsWith(QLatin1Char('.'));
        auto* operation = new TextOperation(withStart ? QStringLiteral("start %1\n").arg(nr) : QString(),
                                            QStringLiteral("cut %1\n").arg(nr));
        // The trailing "." comes after the letter and does not shift letterAt: "2A." still gets
        // cutter A.
        operation->setCutter(cutters.byLetter(token.at(letterAt)));
        operation->setLayer(&layer);
        // From here on the layer owns the operation and destroys it, so nothing is deleted here.
        layer.addGcode(operation);
    }
}

// Every line gets its own line break, the last one too, as in the exported text. An empty list has
// to give an empty string and not a lone break, or the row of the empty first layer could not
// match.
QString lines(const QStringList& list)
{
    return list.isEmpty() ? QString() : list.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The change starts with its own lift to machine zero. After another cutter's section, which ends
// with the same lift, "G53 G0 Z0" therefore appears twice in a row.
const QStringList ChangeToA{"G53 G0 Z0", "M5", "T 1", "M6;  Holz 3.000000", "S 12000", "G0 G53 Z0", "M3"};
const QStringList ChangeToB{"G53 G0 Z0", "M5", "T 3", "M6;  Alu 6.000000", "S 18000", "G0 G53 Z0", "M3"};

} // namespace

class TestCAMLayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The numbers come from static counters shared by all tests in the process. Without the reset,
    // a test that expects layer number 1 would depend on the tests run before it.
    void init() { CamFixture::resetCounters(); }
    void numberedFromOne();
    void ownsItsOperationsByNumber();
    void safeHeightReachesTheOperations();
    void drawsOnlyVisibleOperations();
    void stampFollowsWhatItDraws_data();
    void stampFollowsWhatItDraws();
    void reading_data();
    void reading();
    void gcode_data();
    void gcode();
    void nextLayerTakesTheCutterOn();
    void operationsOfEveryKindMakeACheckedFile();
};

void TestCAMLayer::numberedFromOne()
{
    CAMLayer first;
    CAMLayer second;
    QCOMPARE(first.getNr(), 1);
    QCOMPARE(second.getNr(), 2);
    QCOMPARE(CAMLayer::getMaxLayerNr(), 2);
    QVERIFY(first.getName().isEmpty());
    QVERIFY(!first.getColor().isValid());
    QVERIFY(!first.lastCutter());
    QVERIFY(first.getGcodes().empty());
    // A new layer takes the counter plus one without looking at the layers that exist: after the
    // reset the temporary gets 1 although `first` still has that number.
    CAMLayer::setMaxLayerNr(0);
    QCOMPARE(CAMLayer().getNr(), 1);
}

void TestCAMLayer::ownsItsOperationsByNumber()
{
    // A QPointer turns null as soon as its object is destroyed, so the test can see a deletion
    // without touching the dead object. No event loop runs here, so the layer has to delete at
    // once.
    QPointer<BasicGcode> replaced;
    QPointer<BasicGcode> removed;
    QPointer<BasicGcode> kept;
    {
        CAMLayer layer;
        BasicGcode::setMaxGcodeNr(7);
        auto* seven = new BasicGcode(BasicGcode::Cut);
        BasicGcode::setMaxGcodeNr(3);
        replaced = new BasicGcode(BasicGcode::Cut);
        // The higher number goes in first. The list {three, seven} expected below then proves the
        // order by number, not by insertion.
        layer.addGcode(seven);
        layer.addGcode(replaced);
        // The same counter value as for `replaced` gives `three` the same number, which makes the
        // two collide in the layer.
        BasicGcode::setMaxGcodeNr(3);
        auto* three = new BasicGcode(BasicGcode::Pocket);
        layer.addGcode(three);
        // Another operation under a number held destroys the one held.
        QVERIFY(replaced.isNull());
        // The same operation again stays.
        layer.addGcode(three);
        // Null is ignored: the list compared next holds just the two operations.
        layer.addGcode(nullptr);
        QCOMPARE(layer.getGcodes(), (std::vector<BasicGcode*>{three, seven}));

        removed = three;
        BasicGcode::setMaxGcodeNr(5);
        // This one lives on the stack under a number the layer does not hold. Removing it must
        // leave the layer as it is and must not delete it, since it is destroyed at the end of the
        // scope.
        BasicGcode notHeld(BasicGcode::Cut);
        layer.removeGcode(&notHeld);
        layer.removeGcode(nullptr);
        QCOMPARE(layer.getGcodes().size(), size_t(2));
        layer.removeGcode(three);
        QVERIFY(removed.isNull());
        QCOMPARE(layer.getGcodes(), std::vector<BasicGcode*>{seven});
        // The last pointer is taken before the scope ends, so that the layer's destructor can be
        // observed from outside.
        kept = seven;
    }
    // The layer destroys what it still holds.
    QVERIFY(kept.isNull());
}

void TestCAMLayer::safeHeightReachesTheOperations()
{
    CAMLayer layer;
    auto* first = new BasicGcode(BasicGcode::Cut);
    auto* second = new BasicGcode(BasicGcode::Engrave);
    layer.addGcode(first);
    layer.addGcode(second);
    // The height is set after both operations were added, so the layer has to pass it on to those
    // it already holds.
    layer.setSafeHeight(2.5);
    QCOMPARE(first->getSafeHeight(), 2.5);
    QCOMPARE(second->getSafeHeight(), 2.5);
}

void TestCAMLayer::drawsOnlyVisibleOperations()
{
    // Four squares side by side, one per operation: a cut, a pocket, an engraving, and a second
    // cut overlapping the first, which later numbers draw over.
    CAMLayer layer;
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::magenta};
    const int types[] = {BasicGcode::Cut, BasicGcode::Pocket, BasicGcode::Engrave, BasicGcode::Cut};
    // The squares are 10 wide, so the second cut covers 5 to 15 and shares 5 to 10 with the first.
    // Column 2 shows the first cut alone, column 8 lies in both.
    const int left[] = {0, 20, 40, 5};
    for (int i = 0; i < 4; ++i) {
        auto* operation = new TextOperation(QString(), QString(), types[i]);
        GcodePolygon square;
        square << QPointF(left[i], 0) << QPointF(left[i] + 10, 0) << QPointF(left[i] + 10, 10) << QPointF(left[i], 10);
        operation->addPolygon(square);
        operation->calculate();
        operation->pen.setColor(colours[i]);
        layer.addGcode(operation);
    }
    const auto paint = [&layer]() {
        QImage image(60, 10, QImage::Format_ARGB32);
        // White marks what was not drawn, as no operation has that colour.
        image.fill(Qt::white);
        QPainter painter(&image);
        layer.render(&painter);
        return image;
    };
    const auto colourAt = [](const QImage& image, int x) { return QColor(image.pixel(x, 5)); };

    QImage all = paint();
    QCOMPARE(colourAt(all, 2), QColor(Qt::red));
    QCOMPARE(colourAt(all, 8), QColor(Qt::magenta));
    QCOMPARE(colourAt(all, 25), QColor(Qt::green));
    QCOMPARE(colourAt(all, 45), QColor(Qt::blue));

    // One call hides both cuts. Column 8 tells this apart from hiding just one: it would show red
    // if the first cut were still drawn.
    layer.setTypeVisible(BasicGcode::Cut, false);
    QImage withoutCuts = paint();
    QCOMPARE(colourAt(withoutCuts, 2), QColor(Qt::white));
    QCOMPARE(colourAt(withoutCuts, 8), QColor(Qt::white));
    QCOMPARE(colourAt(withoutCuts, 25), QColor(Qt::green));
    QCOMPARE(colourAt(withoutCuts, 45), QColor(Qt::blue));

    layer.setTypeVisible(BasicGcode::Cut, true);
    layer.setTypeVisible(BasicGcode::Engrave, false);
    QImage withoutEngraving = paint();
    QCOMPARE(colourAt(withoutEngraving, 2), QColor(Qt::red));
    QCOMPARE(colourAt(withoutEngraving, 25), QColor(Qt::green));
    QCOMPARE(colourAt(withoutEngraving, 45), QColor(Qt::white));
    // The visibility is kept in each operation's own flag, not in the layer. Indexes follow the
    // numbers, so 0 is the first cut and 2 the engraving.
    QVERIFY(layer.getGcodes().at(0)->visible);
    QVERIFY(!layer.getGcodes().at(2)->visible);
}

enum LayerChange { NoChange, PenColour, TypeHidden, CutterDiameter, OperationAdded, OperationRemoved, OtherPaths };

void TestCAMLayer::stampFollowsWhatItDraws_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("stampChanges");
    // This row guards against a stamp that differs on every call, which would pass all the other
    // rows.
    QTest::newRow("nothing") << int(NoChange) << false;
    QTest::newRow("pen colour") << int(PenColour) << true;
    QTest::newRow("a type hidden") << int(TypeHidden) << true;
    QTest::newRow("cutter diameter") << int(CutterDiameter) << true;
    QTest::newRow("operation added") << int(OperationAdded) << true;
    QTest::newRow("operation removed") << int(OperationRemoved) << true;
    QTest::newRow("paths made again, one more") << int(OtherPaths) << true;
}

void TestCAMLayer::stampFollowsWhatItDraws()
{
    QFETCH(int, change);
    QFETCH(bool, stampChanges);
    Cutters cutters;
    CAMLayer layer;
    // Only the first operation gets a path below. The second has none and still counts as a drawn
    // part, hence the two stamps expected.
    fill(layer, cutters, QStringLiteral("1A 2B"));
    const auto square = [](double left) {
        GcodePolygon polygon;
        polygon << QPointF(left, 0) << QPointF(left + 10, 0) << QPointF(left + 10, 10) << QPointF(left, 10);
        return polygon;
    };
    BasicGcode* first = layer.getGcodes().at(0);
    first->addPolygon(square(0));
    first->calculate();
    // What the view keeps a picture by: each drawn part and its stamp, in drawing order.
    const auto drawnStamps = [&layer] {
        std::vector<RenderObject::DrawnPart> parts;
        layer.drawnParts(QTransform(), parts);
        // The drawer is compared along with its stamp, and so is the length of the list. An
        // operation added or removed shows even when the stamps of the others stay the same.
        QVector<QPair<RenderObject*, uint64_t>> stamps;
        for (const RenderObject::DrawnPart& part : parts)
            stamps.append({part.drawer, part.stamp});
        return stamps;
    };
    QVERIFY(layer.hasDrawingStamp());
    const auto before = drawnStamps();
    QCOMPARE(before.size(), 2);
    // Asking again without a change has to give equal stamps, or a kept picture would never be
    // reused.
    QCOMPARE(drawnStamps(), before);

    switch (LayerChange(change)) {
    case NoChange:
        break;
    case PenColour:
        first->pen.setColor(Qt::green);
        break;
    case TypeHidden:
        // Both operations were made with the fixture's default type, so this hides both.
        layer.setTypeVisible(first->getType(), false);
        break;
    case CutterDiameter:
        // The change is made on the cutter, not on the operation. The stamp has to take in the
        // diameter through the operation's pointer.
        cutters.a.diameter = 4;
        break;
    case OperationAdded:
        fill(layer, cutters, QStringLiteral("3A"));
        break;
    case OperationRemoved:
        layer.removeGcode(layer.getGcodes().at(1));
        break;
    case OtherPaths:
        first->addPolygon(square(20));
        first->calculate();
        break;
    }
    QCOMPARE(drawnStamps() != before, stampChanges);
}

void TestCAMLayer::reading_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("nr");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QColor>("colour");
    QColor halfGreen(0, 128, 0);
    // QColor compares 16-bit channels: setAlphaF(0.5) stores 32768, while setAlpha(128) would
    // store 32896 and compare unequal although alpha() gives 128 for both.
    halfGreen.setAlphaF(0.5);
    QColor halfBlack(Qt::black);
    halfBlack.setAlphaF(0.5);
    QTest::newRow("all") << R"(<CAMLayer nr="3" name="Layer: Kontur" start_h_="0.5" end_h_="-3.25" color_="#008000"/>)"
                         << 3 << "Layer: Kontur" << 0.5 << -3.25 << halfGreen;
    QTest::newRow("defaults") << "<CAMLayer/>" << 0 << "" << 0.0 << 0.0 << halfBlack;
    // Text that is no number reads as 0, and so does a decimal comma: "1,5" gives neither 1.5 nor
    // 1.
    QTest::newRow("no numbers") << R"(<CAMLayer nr="drei" start_h_="oben" end_h_="1,5"/>)" << 0 << "" << 0.0 << 0.0
                                << halfBlack;
    QTest::newRow("not finite") << R"(<CAMLayer start_h_="inf" end_h_="nan"/>)" << 0 << "" << 0.0 << 0.0 << halfBlack;
    // An unreadable colour gives an invalid one, unlike a missing attribute, which gives
    // half-transparent black.
    QTest::newRow("no colour") << R"(<CAMLayer color_="keine"/>)" << 0 << "" << 0.0 << 0.0 << QColor();
}

void TestCAMLayer::reading()
{
    QFETCH(QString, xml);
    QFETCH(int, nr);
    QFETCH(QString, name);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QColor, colour);
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    QDomElement element = document.documentElement();
    CAMLayer layer;
    QVERIFY(layer.loadFromXML(element));
    QCOMPARE(layer.getNr(), nr);
    QCOMPARE(layer.getName(), name);
    QCOMPARE(layer.getStartHeight(), start);
    QCOMPARE(layer.getEndHeight(), end);
    QCOMPARE(layer.getColor().isValid(), colour.isValid());
    if (colour.isValid()) {
        QCOMPARE(layer.getColor(), colour);
        QCOMPARE(layer.getColor().alpha(), 128);
    }
    // The counter stays where the fresh layer left it.
    QCOMPARE(CAMLayer::getMaxLayerNr(), 1);
    // A null element is refused, and the values read before stay in the layer.
    QDomElement null;
    QVERIFY(!layer.loadFromXML(null));
    QCOMPARE(layer.getNr(), nr);
}

void TestCAMLayer::gcode_data()
{
    QTest::addColumn<QString>("operations");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("last");

    QTest::newRow("first layer, cutters in order of first use")
        << "5B 7A 4A" << ""
        << lines(ChangeToA + QStringList{"start 4", "cut 4", "cut 7", "G53 G0 Z0"} + ChangeToB
                 + QStringList{"start 5", "cut 5", "G53 G0 Z0"})
        << "B";
    QTest::newRow("after A with only A: no tool change")
        << "4A 7A" << "A" << lines({"G53 G0 Z0", "start 4", "cut 4", "cut 7", "G53 G0 Z0"}) << "A";
    // The cutter already in the spindle goes first even though operation 4 has the lowest number.
    // This saves a change, as B would otherwise have to be fetched again after A.
    QTest::newRow("after B: B first, then A's tool change")
        << "4A 5B 6B" << "B"
        << lines(QStringList{"G53 G0 Z0", "start 5", "cut 5", "cut 6", "G53 G0 Z0"} + ChangeToA
                 + QStringList{"start 4", "cut 4", "G53 G0 Z0"})
        << "A";
    QTest::newRow("empty layer first") << "" << "" << "" << "";
    // With a previous cutter the layer writes that cutter's section even when it is empty: an
    // opening and a closing lift. Without one, as in the row above, it writes nothing.
    QTest::newRow("empty layer after A") << "" << "A" << lines({"G53 G0 Z0", "G53 G0 Z0"}) << "A";
    QTest::newRow("after A without A") << "2B" << "A"
        << lines(QStringList{"G53 G0 Z0", "G53 G0 Z0"} + ChangeToB + QStringList{"start 2", "cut 2", "G53 G0 Z0"})
        << "B";
    // Each cutter's section gets one start move, placed right before the operation it belongs to.
    // Operation 2 has none, so "start 3" follows "cut 2", and the start move of 6 is left out.
    QTest::newRow("start move of the first operation that has one")
        << "2A. 3A 6A 8A." << ""
        << lines(ChangeToA + QStringList{"cut 2", "start 3", "cut 3", "cut 6", "cut 8", "G53 G0 Z0"}) << "A";
    QTest::newRow("no start move at all")
        << "2A. 3A." << "A" << lines({"G53 G0 Z0", "cut 2", "cut 3", "G53 G0 Z0"}) << "A";
    QTest::newRow("operation without cutter left out")
        << "1- 2A 3-" << "" << lines(ChangeToA + QStringList{"start 2", "cut 2", "G53 G0 Z0"}) << "A";
    // The carriage return and the line feed each become a space, hence the two spaces before G1.
    // Left as a break, "G1 Z-50" would be a move of its own.
    QTest::newRow("line break of a material stays in the comment")
        << "1C" << ""
        << lines({"G53 G0 Z0", "M5", "T 0", "M6;  Holz  G1 Z-50 2.000000", "S 0", "G0 G53 Z0", "M3", "start 1",
                  "cut 1", "G53 G0 Z0"})
        << "C";
}

void TestCAMLayer::gcode()
{
    QFETCH(QString, operations);
    QFETCH(QString, previous);
    QFETCH(QString, text);
    QFETCH(QString, last);
    Cutters cutters;
    CAMLayer layer;
    fill(layer, cutters, operations);
    // The previous cutter has to be set before the export, because it decides which section comes
    // first and whether that section needs a tool change.
    layer.setPreviousCutter(previous.isEmpty() ? nullptr : cutters.byLetter(previous.at(0)));
    QCOMPARE(layer.exportToString(), text);
    QCOMPARE(layer.lastCutter(), last.isEmpty() ? nullptr : cutters.byLetter(last.at(0)));
    // The layer starts nothing of its own.
    QCOMPARE(layer.startMove(), QString());
}

void TestCAMLayer::nextLayerTakesTheCutterOn()
{
    // As the export chains them: an empty first layer passes nothing on, the second changes to
    // its cutter, the third goes on with it.
    Cutters cutters;
    CAMLayer empty;
    CAMLayer first;
    CAMLayer second;
    fill(first, cutters, "1A 2B");
    // B comes first here because `first` ends with B, so operation 3 needs no tool change and the
    // next change is the one to A for operation 4.
    fill(second, cutters, "3B 4A");
    DMFraeser* inSpindle = nullptr;
    QString file;
    for (CAMLayer* layer : {&empty, &first, &second}) {
        layer->setPreviousCutter(inSpindle);
        file += layer->exportToString();
        // An empty layer without a previous cutter returns null, so `first` still starts with a
        // full tool change, as the first layer of a file does.
        inSpindle = layer->lastCutter();
    }
    QCOMPARE(file, lines(ChangeToA + QStringList{"start 1", "cut 1", "G53 G0 Z0"} + ChangeToB
                         + QStringList{"start 2", "cut 2", "G53 G0 Z0", "G53 G0 Z0", "start 3", "cut 3", "G53 G0 Z0"}
                         + ChangeToA + QStringList{"start 4", "cut 4", "G53 G0 Z0"}));
    QCOMPARE(inSpindle, &cutters.a);
}

// A cut, a pocket and an engraving with two cutters: the file the export makes of the layer
// passes the checker, with one tool change per cutter.
void TestCAMLayer::operationsOfEveryKindMakeACheckedFile()
{
    using namespace OperationFixture;
    StrukturGraph::resetDrawingCountersForTest();
    Machining machining(0, -2, 2, 1);
    DMFraeser wide = CamFixture::cutter(1, 2, QStringLiteral("Alu"), 4, 18000);
    auto* cut = new GcodeCut();
    machining.calculate(*cut, {rectangle(0, 0, 10, 10)});
    OwnedGraphs owned;
    own(owned, cut->getTabGraphs());
    auto* pocket = new GcodePocket();
    machining.stamp(*pocket);
    // The wide cutter is set before calculate(), so that the pocket's paths are made for it and
    // not for the machining's own cutter.
    pocket->setCutter(&wide);
    pocket->addPolygon(rectangle(20, 0, 20, 20));
    pocket->calculate();
    auto* engraving = new GcodeEngrave();
    machining.calculate(*engraving, {rectangle(50, 0, 5, 5)});
    machining.layer.addGcode(cut);
    machining.layer.addGcode(pocket);
    machining.layer.addGcode(engraving);
    machining.layer.setSafeHeight(0.0);
    // The layer exports only its own section. The lines around it complete the text to a whole
    // file for the checker.
    const QString file = QStringLiteral("M5\nG21\nG90\n") + machining.layer.exportToString() + QStringLiteral("M5\n");
    const QStringList problems = CamGcodeCheck::checkFile(file, machining.heights());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    // The engraving uses the cut's cutter but has a higher number than the pocket. In plain order
    // of numbers there would be three changes; grouped by cutter there are two.
    QCOMPARE(file.count(QStringLiteral("\nM6;")), 2);
    // For the same reason the pocket is cut last and its cutter stays in the spindle, although the
    // engraving was added after it.
    QCOMPARE(machining.layer.lastCutter(), &wide);
}

TEST_MAIN(TestCAMLayer)
#include "tst_CAMLayer.moc"
