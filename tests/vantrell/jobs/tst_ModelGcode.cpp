// The program table: roles and tooltips, replies written into rows, row insertion, progress
// texts, the messages of rows and text lines, and the tool check.
#include "JobFixture.h"
#include "tests/support/AlertText.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/GrblTexts.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GrblBrowserMessage.h"
#include "vantrell/jobs/ModelGcode.h"

#include <QColor>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include "tests/support/TestMain.h"

using GRBL::Message::GrblBrowserMessage;

using JobFixture::load;

namespace {

const QColor Red(255, 145, 145);
const QColor White(255, 255, 255);

// Each line carries its own index as the X value, so a row that ends up in the wrong place can be
// told by its text.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("G1 X%1").arg(i));
    return lines;
}

} // namespace

// Alerts gather in the text of the shared InfoDialog, which outlives a single test. init()
// therefore empties it before each test and each data row, while the tool library entry is written
// once for the whole run.
class TestModelGcode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void lineRoles();
    void statusRoles_data();
    void statusRoles();
    void outOfRange();
    void headerAndFlags();
    void replyMarksRowAndScrolls();
    void toolTipOfLine();
    void insertRowsShiftsRows();
    void findRow_data();
    void findRow();
    void progressText_data();
    void progressText();
    void rowMessage();
    void toolChangeMessage();
    void textLineMessages();
    void unknownToolAlertsOncePerMessage();
};

void TestModelGcode::initTestCase()
{
    // Tool 2 is in the tool library, tool 3 is not.
    VantrellSettings::writeTool(QStringLiteral("2"), QString(), QString(), QString());
}

void TestModelGcode::init()
{
    InfoDialog::instance()->setInfoText(QString());
}

void TestModelGcode::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestModelGcode::lineRoles()
{
    ModelGcode model;
    load(model, {QStringLiteral("G1 X1 (go)"), QStringLiteral("G1 Q2 X")});
    const QModelIndex good = model.index(0, 0);
    // The display text is HTML, while the edit role returns the line exactly as loaded, comment
    // included.
    QCOMPARE(model.data(good, Qt::DisplayRole).toString(), GcodeLineData(QStringLiteral("G1 X1 (go)")).toHtml());
    QCOMPARE(model.data(good, Qt::EditRole).toString(), QStringLiteral("G1 X1 (go)"));
    QCOMPARE(model.data(good, Qt::ToolTipRole).toString(), QString());
    QCOMPARE(model.data(good, Qt::BackgroundRole).value<QColor>(), White);
    // A role the model has no answer for gives an invalid QVariant, which leaves the choice to the
    // view.
    QCOMPARE(model.data(good, Qt::FontRole), QVariant());

    const QModelIndex bad = model.index(1, 0);
    // Q does not start a word here, so G takes everything up to the X as its value, giving 1Q2
    // without the blank. X has nothing after it. The two errors are joined by a line break.
    QCOMPARE(model.data(bad, Qt::ToolTipRole).toString(),
             QStringLiteral("G needs a number:1Q2\nX needs a number:"));
    QCOMPARE(model.data(bad, Qt::BackgroundRole).value<QColor>(), Red);
}

void TestModelGcode::statusRoles_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("red");
    QTest::newRow("not run") << "" << "" << false;
    QTest::newRow("ok") << "ok" << "" << false;
    QTest::newRow("error with number") << "error:20" << GRBL::errorText(20) << true;
    // Red and the tooltip are decided separately: an error without a readable number still colours
    // the cell but has no text to show.
    QTest::newRow("error with letters") << "error:abc" << "" << true;
    QTest::newRow("bare error") << "error" << "" << true;
    QTest::newRow("error beyond the table") << "error:77" << GRBL::errorText(77) << true;
    QTest::newRow("case matters") << "ERROR:20" << "" << false;
    // The error is found behind the feedback line and colours the cell, but its number is not
    // looked up, so the tooltip stays empty.
    QTest::newRow("feedback before the error") << "[MSG:x]\nerror:9" << "" << true;
}

void TestModelGcode::statusRoles()
{
    QFETCH(QString, status);
    ModelGcode model;
    load(model, {QStringLiteral("G0 X1")});
    const QModelIndex index = model.index(0, 1);
    QVERIFY(model.setData(index, status, Qt::EditRole));
    QCOMPARE(model.data(index, Qt::DisplayRole).toString(), status);
    // QTEST compares with the value of the named column in the current data row, so toolTip needs
    // no QFETCH.
    QTEST(model.data(index, Qt::ToolTipRole).toString(), "toolTip");
    QFETCH(bool, red);
    QCOMPARE(model.data(index, Qt::BackgroundRole).value<QColor>(), red ? Red : White);
}

// With one row loaded, row 1 is the first beyond the end. Reads give an invalid QVariant, writes
// return false and messages are null, so callers can test the result instead of checking the row
// first.
void TestModelGcode::outOfRange()
{
    ModelGcode model;
    load(model, {QStringLiteral("G0 X1")});
    QCOMPARE(model.data(model.index(1, 0)), QVariant());
    QCOMPARE(model.data(QModelIndex()), QVariant());
    QVERIFY(!model.setData(model.index(1, 0), QStringLiteral("G1"), Qt::EditRole));
    // The status cell takes no tooltip of its own; its tooltip is derived from the reply.
    QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("x"), Qt::ToolTipRole));
    // The display text is derived from the line, so it can be changed through the edit role but
    // not directly.
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x"), Qt::DisplayRole));
    QVERIFY(!model.getMessage(1));
    QVERIFY(!model.getMessage(-1));
    QVERIFY(!model.hasToolChange(5));
}

void TestModelGcode::headerAndFlags()
{
    ModelGcode model;
    load(model, {QStringLiteral("G0 X1")});
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Gcode"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Status"));
    // Past the two named columns the header falls back to the section number plus one, so section
    // 4 reads 5. Row headers count from 1 the same way.
    QCOMPARE(model.headerData(4, Qt::Horizontal).toInt(), 5);
    QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole), QVariant());
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    // The status column is written by setData with the replies; a user can select the line text
    // for editing but not this cell.
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsEnabled);
}

void TestModelGcode::replyMarksRowAndScrolls()
{
    ModelGcode model;
    load(model, numberedLines(5));
    QSignalSpy scrolled(&model, &ModelGcode::scrollToLine);
    QSignalSpy changed(&model, &ModelGcode::dataChanged);
    // Writing a status is what scrolls the view: the signal carries the row, and dataChanged
    // covers that single cell so that the other rows need no repaint.
    QVERIFY(model.setData(model.index(3, 1), QStringLiteral("ok"), Qt::EditRole));
    QCOMPARE(scrolled.count(), 1);
    QCOMPARE(scrolled.at(0).at(0).toInt(), 3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(3, 1));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(3, 1));
    // A new line text does not scroll.
    QVERIFY(model.setData(model.index(2, 0), QStringLiteral("G0 Z5"), Qt::EditRole));
    QCOMPARE(scrolled.count(), 1);
    QCOMPARE(model.data(model.index(2, 0), Qt::EditRole).toString(), QStringLiteral("G0 Z5"));
}

void TestModelGcode::toolTipOfLine()
{
    ModelGcode model;
    load(model, {QStringLiteral("G1 X"), QStringLiteral("G1 X2")});
    // The tooltip set from outside is kept apart from the errors of the line. Row 0 has both and
    // shows them together, row 1 has no error and shows the tooltip alone.
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("sent"), Qt::ToolTipRole));
    QVERIFY(model.setData(model.index(1, 0), QStringLiteral("sent"), Qt::ToolTipRole));
    // Errors and tooltips are joined with nothing between them.
    QCOMPARE(model.data(model.index(0, 0), Qt::ToolTipRole).toString(), QStringLiteral("X needs a number:sent"));
    QCOMPARE(model.data(model.index(1, 0), Qt::ToolTipRole).toString(), QStringLiteral("sent"));
    // The tooltip replaces the earlier one.
    QVERIFY(model.setData(model.index(1, 0), QStringLiteral("again"), Qt::ToolTipRole));
    QCOMPARE(model.data(model.index(1, 0), Qt::ToolTipRole).toString(), QStringLiteral("again"));
}

void TestModelGcode::insertRowsShiftsRows()
{
    ModelGcode model;
    load(model, numberedLines(5));
    // Marks the last row, to show that a status moves along with its line when rows are inserted
    // above it.
    model.setData(model.index(4, 1), QStringLiteral("ok"), Qt::EditRole);
    QSignalSpy inserted(&model, &ModelGcode::rowsInserted);
    // Two rows from 3 on take the places 3 to 4, the last being 3 + 2 - 1. Old rows 3 and 4 become
    // 5 and 6, and the new ones start with empty text and empty status.
    QVERIFY(model.insertRows(3, 2));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 3);
    QCOMPARE(inserted.at(0).at(2).toInt(), 4);
    QCOMPARE(model.rowCount(), 7);
    const QStringList expected = {"G1 X0", "G1 X1", "G1 X2", "", "", "G1 X3", "G1 X4"};
    for (int row = 0; row < expected.size(); ++row)
        QCOMPARE(model.data(model.index(row, 0), Qt::EditRole).toString(), expected.at(row));
    QCOMPARE(model.data(model.index(3, 1)).toString(), QString());
    QCOMPARE(model.data(model.index(6, 1)).toString(), QStringLiteral("ok"));
    // The table now has 7 rows, so 8 lies even beyond the place after the last row.
    QVERIFY(!model.insertRows(8, 1));
}

void TestModelGcode::findRow_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("found");
    // T words stand in rows 1 and 4 of the six. A negative start counts as the first row, a start
    // row that matches is itself the answer, and -1 means that none follows.
    QTest::newRow("before the first row") << -5 << 1;
    QTest::newRow("from the first") << 0 << 1;
    QTest::newRow("from a match") << 1 << 1;
    QTest::newRow("after a match") << 2 << 4;
    QTest::newRow("after the last match") << 5 << -1;
    QTest::newRow("past the end") << 9 << -1;
}

// The first row from the start row on whose line holds a T word, as the checks before Start
// look for it.
void TestModelGcode::findRow()
{
    QFETCH(int, startRow);
    QFETCH(int, found);
    ModelGcode model;
    load(model, {"G0 X1", "T2 (cut)", "G1 X2", "M5", "G0 T3 M6", "G1 X3"});
    QCOMPARE(model.findRow(startRow, [](const GcodeLineData& line) { return line.findWord(QLatin1Char('T')); }),
             found);
}

// The percentage is row / rows, cut off and not rounded: row 3 of 200 is 1.5 and shows 1%, and row
// 199 is 99.5 and shows 99%. Since rows count from 0, the last one stays below 100%.
void TestModelGcode::progressText_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("200: row 0") << 200 << 0 << "0%";
    QTest::newRow("200: row 1") << 200 << 1 << "0%";
    QTest::newRow("200: row 2") << 200 << 2 << "1%";
    QTest::newRow("200: row 3") << 200 << 3 << "1%";
    QTest::newRow("200: row 199") << 200 << 199 << "99%";
    // In double arithmetic 29 / 100 * 100 comes out just below 29 and is cut to 28. Rows 57 and 58
    // behave alike, while 37 comes out exact. Changing the order of the calculation changes these
    // texts.
    QTest::newRow("100: row 29") << 100 << 29 << "28%";
    QTest::newRow("100: row 37") << 100 << 37 << "37%";
    QTest::newRow("100: row 57") << 100 << 57 << "56%";
    QTest::newRow("100: row 58") << 100 << 58 << "57%";
}

void TestModelGcode::progressText()
{
    QFETCH(int, rows);
    QFETCH(int, row);
    ModelGcode model;
    load(model, numberedLines(rows));
    QTEST(model.progressText(row), "text");
    // The message has to carry the same text as the table works out for its row.
    QTEST(model.getMessage(row)->getProgress(), "text");
}

void TestModelGcode::rowMessage()
{
    ModelGcode model;
    load(model, {QStringLiteral("N5 G1 X1 (cut)"), QStringLiteral("(only a comment)"),
                 QStringLiteral("N20"), QString(), QStringLiteral("G1 X[1+1] T2")});
    const QSharedPointer<GrblBrowserMessage> first = model.getMessage(0);
    QVERIFY(first);
    // The line number, the blanks and the comment are dropped and a line feed is added, which
    // makes the 5 bytes counted below.
    QCOMPARE(first->getData(), QByteArray("G1X1\n"));
    QCOMPARE(first->getSize(), 5);
    QCOMPARE(first->getType(), int(GRBL::Message::GrblMessage::Queued));
    QCOMPARE(first->getTool(), QString());
    // A row with nothing left to send gives a null message: a comment alone, a line number alone,
    // or an empty line. Callers have to test for null before using it.
    QVERIFY(!model.getMessage(1));
    QVERIFY(!model.getMessage(2));
    QVERIFY(!model.getMessage(3));
    const QSharedPointer<GrblBrowserMessage> deferred = model.getMessage(4);
    QCOMPARE(deferred->getTool(), QStringLiteral("2"));
    // A line with an expression reports a fixed size of 128 instead of the length of its text.
    QCOMPARE(deferred->getSize(), 128);
}

void TestModelGcode::toolChangeMessage()
{
    ModelGcode model;
    load(model, {QStringLiteral("T2 M6 X1"), QStringLiteral("M06"), QStringLiteral("G1 X1"),
                 QStringLiteral("T2 M6 X[3/2]")});
    QVERIFY(model.hasToolChange(0));
    // M06 counts as M6, so the number is compared and not the spelling.
    QVERIFY(model.hasToolChange(1));
    QVERIFY(!model.hasToolChange(2));
    const QSharedPointer<GrblBrowserMessage> change = model.getToolChangeMessage(0);
    // M6 is taken out and the rest of the line is kept, so the T word and the move still go to the
    // controller.
    QCOMPARE(change->getData(), QByteArray("T2X1\n"));
    QCOMPARE(change->getTool(), QStringLiteral("2"));
    QCOMPARE(change->getProgress(), QStringLiteral("0%"));
    // Tool change disabled: the row is sent as it is.
    QCOMPARE(model.getMessage(0)->getData(), QByteArray("T2M6X1\n"));
    // Null has two causes: row 1 is empty once its M6 is gone, and row 2 has no tool change to
    // begin with.
    QVERIFY(!model.getToolChangeMessage(1));
    QVERIFY(!model.getToolChangeMessage(2));
    // An expression on a tool-change line is evaluated too, without the M6 word.
    const QSharedPointer<GrblBrowserMessage> evaluated = model.getToolChangeMessage(3);
    // 128 is reported although the evaluated text, with 3/2 worked out as 1.5, is just 7 bytes
    // long.
    QCOMPARE(evaluated->getSize(), 128);
    QCOMPARE(evaluated->getData(), QByteArray("T2X1.5\n"));
}

void TestModelGcode::textLineMessages()
{
    // A typed line takes the same path as a row: upper case, no blanks, no comment after the
    // semicolon. It belongs to no row, so its progress text is empty.
    const QSharedPointer<GrblBrowserMessage> line = buildLineMessage(QStringLiteral("g0  x1 ; park"));
    QCOMPARE(line->getData(), QByteArray("G0X1\n"));
    QCOMPARE(line->getProgress(), QString());
    QVERIFY(!buildLineMessage(QStringLiteral("; nothing")));
    QCOMPARE(buildToolChangeLineMessage(QStringLiteral("M6 T2"))->getData(), QByteArray("T2\n"));
    QVERIFY(!buildToolChangeLineMessage(QStringLiteral("M6")));
    QVERIFY(!buildToolChangeLineMessage(QStringLiteral("G0 X1")));
    // The preset text shows that a line without a T word returns false and leaves the output
    // argument untouched.
    QString tool = QStringLiteral("unchanged");
    QVERIFY(!checkToolAvailable(QStringLiteral("G0 X1"), tool));
    QCOMPARE(tool, QStringLiteral("unchanged"));
    QVERIFY(checkToolAvailable(QStringLiteral("T2 M6"), tool));
    QCOMPARE(tool, QStringLiteral("2"));
}

// True from checkTool means that the line names a tool, not that the tool is known: T3 returns
// true and raises the alert as well.
void TestModelGcode::unknownToolAlertsOncePerMessage()
{
    const QString alert = QStringLiteral("Tool T3 is not available in the tool change settings!");
    ModelGcode model;
    load(model, {QStringLiteral("T3 M6 X1"), QStringLiteral("T2 M6")});
    QString tool;
    QVERIFY(model.checkTool(0, tool));
    QCOMPARE(tool, QStringLiteral("3"));
    QCOMPARE(alertText(), alert);

    // Emptied so that the alerts counted below come from building messages alone.
    InfoDialog::instance()->setInfoText(QString());
    QVERIFY(model.getMessage(0));
    QCOMPARE(alertText(), alert);
    QVERIFY(model.getToolChangeMessage(0));
    // Each message built for the row adds its own alert, separated by a blank line; the typed line
    // below makes it three.
    QCOMPARE(alertText(), alert + QStringLiteral("\n\n") + alert);
    QVERIFY(buildLineMessage(QStringLiteral("T3")));
    QCOMPARE(alertText().count(alert), 3);

    // A known tool raises nothing.
    InfoDialog::instance()->setInfoText(QString());
    // Both kinds of message are built for the known tool before the dialog is checked, so neither
    // path may raise an alert.
    QCOMPARE(model.getMessage(1)->getTool(), QStringLiteral("2"));
    QCOMPARE(model.getToolChangeMessage(1)->getData(), QByteArray("T2\n"));
    QCOMPARE(alertText(), QString());
}

TEST_MAIN(TestModelGcode)
#include "tst_ModelGcode.moc"
