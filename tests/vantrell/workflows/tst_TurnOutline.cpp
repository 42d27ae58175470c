// The cut around the board after its second side: the 37-point notched path around the grown
// rectangle and the passes down to the depth.
#include "tests/support/AlertText.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/workflows/TurnOutline.h"

#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// The last character of each message is cut off unchecked, so a message must not be empty and must
// end in its line feed for the comparisons to hold.
QStringList linesWithoutFeed(const QList<GRBL::Message::GrblMessagePtr>& messages)
{
    QStringList lines;
    for (const GRBL::Message::GrblMessagePtr& message : messages)
        lines << QString::fromUtf8(message->getData()).chopped(1);
    return lines;
}

// The Z of each pass: the Z word of the first line of every 37.
QStringList passDepths(const QStringList& lines)
{
    QStringList depths;
    // The first four lines are the opening, so four passes are read at indexes 4, 41, 78 and 115.
    // With the opening alone the list stays empty.
    for (int i = 4; i < lines.size(); i += 37)
        depths << lines.at(i).section(QLatin1Char('Z'), -1);
    return depths;
}

} // namespace

// Qt Test runs the private slots in their declared order. A slot ending in _data fills the table
// for the slot of the same name, which then runs once per row.
class TestTurnOutline : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void passes_data();
    void passes();
    void openingAndEnd();
    void pathAroundTheBoard();
    void smallBoardsGrowTo20mm_data();
    void smallBoardsGrowTo20mm();
    void tooManyPassesCutNothing();
};

void TestTurnOutline::passes_data()
{
    QTest::addColumn<float>("depth");
    QTest::addColumn<float>("step");
    QTest::addColumn<QStringList>("depths");
    // The depth is split into equal passes no deeper than the step: 1.55 / 0.5 = 3.1 gives four
    // passes of 0.3875, not three of 0.5 and a thin rest.
    QTest::newRow("1.6 mm board at 0.5") << -1.55f << 0.5f
                                         << QStringList({"-0.387500", "-0.775000", "-1.162500", "-1.550000"});
    QTest::newRow("1.6 mm board at 0.3") << -1.55f << 0.3f
                                         << QStringList({"-0.258333", "-0.516667", "-0.775000", "-1.033333",
                                                         "-1.291667", "-1.550000"});
    // An exact multiple is expected to take one pass more than the quotient: 1.0 / 0.5 = 2, yet
    // three passes of a third.
    QTest::newRow("exact multiple") << -1.0f << 0.5f << QStringList({"-0.333333", "-0.666667", "-1.000000"});
    QTest::newRow("step over the depth") << -1.55f << 2.0f << QStringList({"-1.550000"});
    // Depth zero still takes one pass, and the negative zero must be written without its sign.
    QTest::newRow("0.05 mm board") << -0.0f << 0.5f << QStringList({"0.000000"});
    // A step of 0 gives no pass count to divide by, so only the opening lines are expected.
    QTest::newRow("step 0") << -1.55f << 0.0f << QStringList();
}

void TestTurnOutline::passes()
{
    QFETCH(float, depth);
    QFETCH(float, step);
    QFETCH(QStringList, depths);
    // Each row needs a fresh outline, because getGcode adds to the lines of earlier calls.
    TurnOutline outline(QVector4D(0, 0, 50, 30), 2);
    const QStringList lines = linesWithoutFeed(outline.getGcode(depth, 300, step));
    // The count comes first because a failed QCOMPARE leaves the function, which keeps the index
    // (i - 4) / 37 in the loop below inside depths.
    QCOMPARE(lines.size(), 4 + 37 * depths.size());
    QCOMPARE(passDepths(lines), depths);
    // Every line of a pass is at the pass's depth.
    for (int i = 4; i < lines.size(); ++i)
        QVERIFY(lines.at(i).endsWith(QLatin1Char('Z') + depths.at((i - 4) / 37)));
}

void TestTurnOutline::openingAndEnd()
{
    TurnOutline outline(QVector4D(0, 0, 50, 30), 2);
    const QStringList lines = linesWithoutFeed(outline.getGcode(-1.55f, 300, 0.5f));
    // g = 2.2, rectangle (-2.2, -2.2) to (52.2, 32.2).
    QCOMPARE(lines.mid(0, 5), QStringList({"G0 X-2.200000 Y-2.200000 Z30.000000", "F300", "M8", "M3 S12000",
                                          "G1 X-2.200000 Y-2.200000 Z-0.387500"}));
    // The output ends on the start corner at full depth, so raising the tool and stopping the
    // spindle are left to the caller.
    QCOMPARE(lines.last(), QStringLiteral("G1 X-2.200000 Y-2.200000 Z-1.550000"));
    // A second call appends.
    QCOMPARE(outline.getGcode(-1.55f, 300, 0.5f).size(), 2 * lines.size());
}

void TestTurnOutline::pathAroundTheBoard()
{
    // d = 2: the grown rectangle lies 2.2 outside the board, the inner line 2.0075 and the outer
    // 3.9925 outside the rectangle.
    TurnOutline outline(QVector4D(10, 20, 90, 60), 2);
    const QVector<QVector2D>& p = outline.getPath();
    QCOMPARE(p.size(), 37);
    const float x0 = 7.8f, y0 = 17.8f, x1 = 92.2f, y1 = 62.2f;
    const float O = 3.9925f, I = 2.0075f;
    // Notches change sides at quarters of each edge: 84.4 / 4 = 21.1 along x and 44.4 / 4 = 11.1
    // along y.
    const float qx = (x1 - x0) / 4, qy = (y1 - y0) / 4;
    // The path goes up the left side, right along the top, down the right side and back along the
    // bottom. The first three sides start on the outer line, the bottom one on the inner. Each
    // side takes nine points, and the 37th repeats the first to close the path.
    const QVector<QVector2D> expected = {
        {x0, y0},           {x0 - O, y0},           {x0 - O, y0 + qy},      {x0 - I, y0 + qy},
        {x0 - I, y0 + 2 * qy}, {x0 - O, y0 + 2 * qy}, {x0 - O, y0 + 3 * qy}, {x0 - I, y0 + 3 * qy},
        {x0 - I, y1},       {x0, y1},               {x0, y1 + O},           {x0 + qx, y1 + O},
        {x0 + qx, y1 + I},  {x0 + 2 * qx, y1 + I},  {x0 + 2 * qx, y1 + O},  {x0 + 3 * qx, y1 + O},
        {x0 + 3 * qx, y1 + I}, {x1, y1 + I},        {x1, y1},               {x1 + O, y1},
        {x1 + O, y1 - qy},  {x1 + I, y1 - qy},      {x1 + I, y1 - 2 * qy},  {x1 + O, y1 - 2 * qy},
        {x1 + O, y1 - 3 * qy}, {x1 + I, y1 - 3 * qy}, {x1 + I, y0},         {x1, y0},
        {x1, y0 - I},       {x0 + 3 * qx, y0 - I},  {x0 + 3 * qx, y0 - O},  {x0 + 2 * qx, y0 - O},
        {x0 + 2 * qx, y0 - I}, {x0 + qx, y0 - I},   {x0 + qx, y0 - O},      {x0, y0 - O},
        {x0, y0}};
    for (int i = 0; i < 37; ++i)
        QVERIFY2((p[i] - expected[i]).length() < 1e-4f,
                 qPrintable(QStringLiteral("point %1: %2 %3").arg(i + 1).arg(p[i].x()).arg(p[i].y())));
}

void TestTurnOutline::smallBoardsGrowTo20mm_data()
{
    QTest::addColumn<QVector4D>("board");
    QTest::addColumn<QVector4D>("rectangle");
    // Each axis grows by itself around its centre: 10 + 4.4 = 14.4 is under 20, so x becomes 10
    // -/+ 10, and y becomes 6.5 -/+ 10.
    QTest::newRow("small both ways") << QVector4D(5, 5, 15, 8) << QVector4D(0, -3.5f, 20, 16.5f);
    QTest::newRow("width 0") << QVector4D(30, 0, 30, 40) << QVector4D(20, -2.2f, 40, 42.2f);
    QTest::newRow("large keeps its size") << QVector4D(0, 0, 100, 80) << QVector4D(-2.2f, -2.2f, 102.2f, 82.2f);
}

void TestTurnOutline::smallBoardsGrowTo20mm()
{
    QFETCH(QVector4D, board);
    QFETCH(QVector4D, rectangle);
    TurnOutline outline(board, 2);
    const QVector<QVector2D>& p = outline.getPath();
    // Points 1, 10, 19 and 28 are the rectangle's corners.
    QVERIFY((p[0] - rectangle.toVector2D()).length() < 1e-4f);
    QVERIFY((p[18] - QVector2D(rectangle.z(), rectangle.w())).length() < 1e-4f);
    QVERIFY((p[9] - QVector2D(rectangle.x(), rectangle.w())).length() < 1e-4f);
    QVERIFY((p[27] - QVector2D(rectangle.z(), rectangle.y())).length() < 1e-4f);
}

void TestTurnOutline::tooManyPassesCutNothing()
{
    auto* alert = InfoDialog::instance();
    TurnOutline outline(QVector4D(0, 0, 50, 30), 2);
    // The quotient of the two floats falls just below 1550, so this count does not show the extra
    // pass of an exact multiple.
    QCOMPARE(TurnOutline::passCount(-1.55f, 0.001f), 1550);
    const QStringList lines = linesWithoutFeed(outline.getGcode(-1.55f, 300, 0.001f));
    QCOMPARE(lines, QStringList({"G0 X-2.200000 Y-2.200000 Z30.000000", "F300", "M8", "M3 S12000"}));
    // The returned lines look like a normal opening, so the alert is what tells the user that
    // nothing will be cut.
    QVERIFY(alert->isVisible());
    QVERIFY(alertText().contains(QStringLiteral("1550")));
    // 1000 passes are still cut.
    TurnOutline deep(QVector4D(0, 0, 50, 30), 2);
    // 999.5 at a step of 1 rounds up to 1000 passes, which makes 37004 lines.
    QCOMPARE(deep.getGcode(-999.5f, 300, 1.0f).size(), 4 + 37 * 1000);
}

TEST_MAIN(TestTurnOutline)

#include "tst_TurnOutline.moc"
