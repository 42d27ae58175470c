// The program browser: start-line field and its validator, auto-scroll two rows ahead of the
// answered line, scrolling to a typed start line, and rendering only the rows on screen.
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GcodeBrowser.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/jobs/ProjectMainState.h"
#include "vantrell/jobs/ModelGcode.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedPointer>
#include <QSet>
#include <QTableView>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QValidator>

namespace {

void loadNumberedLines(ModelGcode& model, int count)
{
    // The cells have to exist before index() can give a valid one. Column 0 takes the program
    // text, column 1 the answers that the tests write as "ok".
    model.insertRows(0, count);
    model.insertColumns(0, 2);
    for (int i = 0; i < count; ++i)
        model.setData(model.index(i, 0), QStringLiteral("G1 X%1 Y2 (line %2)").arg(i).arg(i + 1), Qt::EditRole);
}

// Remembers the rows whose highlighted form a view asked for.
class CountingModel : public ModelGcode
{
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Other roles and the answer column leave the set alone, and a row painted twice counts
        // once, so the size is the number of different program rows drawn.
        if (role == Qt::DisplayRole && index.column() == 0)
            rendered.insert(index.row());
        return ModelGcode::data(index, role);
    }
    // Mutable because data() is const; tests clear it to start a new measurement.
    mutable QSet<int> rendered;
};

// Shows the browser at its form's size with the model's program.
void show(GcodeBrowser& browser, ModelGcode& model)
{
    browser.resize(993, 480);
    browser.show();
    browser.setModel(&model);
}

// A shown browser with a program of 500 lines.
struct Shown
{
    Shown()
    {
        loadNumberedLines(model, 500);
        show(browser, model);
    }

    // The widgets are found by object name. A renamed one comes back as null, which the tests
    // don't check before using it.
    QTableView* view() const { return browser.findChild<QTableView*>(QStringLiteral("tableView")); }
    QLineEdit* startLine() const { return browser.findChild<QLineEdit*>(QStringLiteral("lineEdit_startzeile")); }
    QRadioButton* autoScroll() const { return browser.findChild<QRadioButton*>(QStringLiteral("radioButton")); }

    bool rowVisible(int row) const
    {
        // The whole cell has to lie inside the viewport, so a row cut off at the edge counts as
        // not visible.
        return view()->viewport()->rect().contains(view()->visualRect(model.index(row, 0)));
    }

    // Declared before the browser and so destroyed after it: the view doesn't outlive the model it
    // shows.
    ModelGcode model;
    GcodeBrowser browser;
};

// Only Acceptable passes; Intermediate, which lets a user go on typing, counts as refused.
// validate() may change its arguments, hence the local copies.
bool acceptable(const QLineEdit* edit, const QString& text)
{
    QString input = text;
    int position = 0;
    return edit->validator()->validate(input, position) == QValidator::Acceptable;
}

} // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end of the file.
class TestGcodeBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void registersInHub();
    void newProgramResetsStartLine();
    void autoScrollRunsTwoRowsAhead();
    void autoScrollSwitchedOffAndOn();
    void autoScrollFollowsBurstsOncePerFrame();
    void startLineScrollsToItsRow();
    void nothingToScrollWithoutProgram();
    void onlyRowsOnScreenAreRendered();
    void newProgramIsPaintedAfterTheNextTimers();
    void jobFromStartLine_data();
    void jobFromStartLine();
};

// Qt Test runs this once, after the last test, when the browsers, all local to their tests, are
// gone.
void TestGcodeBrowser::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestGcodeBrowser::registersInHub()
{
    GcodeBrowser browser;
    QCOMPARE(Maschine::instance()->getGcodeBrowser(), &browser);
}

void TestGcodeBrowser::newProgramResetsStartLine()
{
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.browser));
    QLineEdit* edit = shown.startLine();
    // The field shows 0 although the validator doesn't accept it: 500 rows allow the one-based
    // entries 1 to 500.
    QCOMPARE(edit->text(), QStringLiteral("0"));
    QVERIFY(acceptable(edit, QStringLiteral("1")));
    QVERIFY(acceptable(edit, QStringLiteral("500")));
    QVERIFY(!acceptable(edit, QStringLiteral("501")));
    QVERIFY(!acceptable(edit, QStringLiteral("0")));

    // Without another text in the field, the later comparison with "0" would prove nothing. The
    // shorter program must also lower the limit from 500 to 20.
    edit->setText(QStringLiteral("42"));
    ModelGcode next;
    loadNumberedLines(next, 20);
    shown.browser.setModel(&next);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    QVERIFY(acceptable(edit, QStringLiteral("20")));
    QVERIFY(!acceptable(edit, QStringLiteral("21")));
}

void TestGcodeBrowser::autoScrollRunsTwoRowsAhead()
{
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.browser));
    QVERIFY(shown.rowVisible(0));
    QVERIFY(!shown.rowVisible(202));
    // An answer in row 200 must bring row 202 fully into view. The check follows without running
    // the event loop, so the first scroll has to happen inside setData().
    shown.model.setData(shown.model.index(200, 1), QStringLiteral("ok"), Qt::EditRole);
    QVERIFY(shown.rowVisible(202));
    QVERIFY(!shown.rowVisible(0));
    // The answered row itself stays in view: the view moved as little as it could.
    QVERIFY(shown.rowVisible(200));
}

void TestGcodeBrowser::autoScrollSwitchedOffAndOn()
{
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.browser));
    QTest::mouseClick(shown.autoScroll(), Qt::LeftButton);
    QVERIFY(!shown.autoScroll()->isChecked());
    shown.model.setData(shown.model.index(300, 1), QStringLiteral("ok"), Qt::EditRole);
    QVERIFY(shown.rowVisible(0));
    QVERIFY(!shown.rowVisible(302));

    // No new answer arrives here, so switching on again must scroll to the place for row 300,
    // which was answered while following was off.
    QTest::mouseClick(shown.autoScroll(), Qt::LeftButton);
    QVERIFY(shown.autoScroll()->isChecked());
    QVERIFY(shown.rowVisible(302));
}

void TestGcodeBrowser::autoScrollFollowsBurstsOncePerFrame()
{
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.browser));
    // No events are processed between these 301 answers, so a timer can't fire before the loop
    // ends: row 102 is in view at first, and row 402 only once QTRY_VERIFY lets the event loop
    // run.
    for (int row = 100; row <= 400; ++row)
        shown.model.setData(shown.model.index(row, 1), QStringLiteral("ok"), Qt::EditRole);
    // The first reply of the burst scrolls at once, the last one when the frame ends.
    QVERIFY(shown.rowVisible(102));
    QTRY_VERIFY(shown.rowVisible(402));
    QVERIFY(!shown.rowVisible(102));
}

void TestGcodeBrowser::startLineScrollsToItsRow()
{
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.browser));
    QVERIFY(!shown.rowVisible(24));
    QLineEdit* edit = shown.startLine();
    // Emptied first, as the typed digits could otherwise join the 0 already there. Return takes
    // effect only on input the validator accepts; 25 is within 1 to 500 and means row 24.
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("25"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(shown.rowVisible(24));
    QVERIFY(!shown.rowVisible(0));
}

void TestGcodeBrowser::nothingToScrollWithoutProgram()
{
    GcodeBrowser browser;
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    browser.setModel(nullptr);
    // Called by name through the meta-object; invokeMethod() returns false if no such method
    // exists, so a rename fails here instead of passing unnoticed.
    QVERIFY(QMetaObject::invokeMethod(&browser, "autoScrollTo", Q_ARG(int, 10)));
    auto* radio = browser.findChild<QRadioButton*>(QStringLiteral("radioButton"));
    // Two clicks pass through both states of auto-scroll, with no row to go to in either.
    QTest::mouseClick(radio, Qt::LeftButton);
    QTest::mouseClick(radio, Qt::LeftButton);
    auto* edit = browser.findChild<QLineEdit*>(QStringLiteral("lineEdit_startzeile"));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("3"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(browser.findChild<QTableView*>(QStringLiteral("tableView"))->model(), nullptr);
}

void TestGcodeBrowser::onlyRowsOnScreenAreRendered()
{
    CountingModel model;
    loadNumberedLines(model, 100000);
    GcodeBrowser browser;
    show(browser, model);
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    auto* view = browser.findChild<QTableView*>(QStringLiteral("tableView"));
    // Fixed heights matter for large programs: a header that sizes rows to their contents has to
    // ask the model about rows to measure them.
    QCOMPARE(view->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QTRY_VERIFY(!model.rendered.isEmpty());
    // The extra row is the one cut off at the bottom: a viewport of 440 with rows of 30 gives 14 +
    // 1 = 15.
    const int onScreen = view->viewport()->height() / view->rowHeight(0) + 1;
    QVERIFY2(model.rendered.size() <= onScreen, qPrintable(QString::number(model.rendered.size())));

    // Starting from an empty set shows that the jump to row 50002 draws one screenful and not the
    // rows passed over.
    model.rendered.clear();
    model.setData(model.index(50000, 1), QStringLiteral("ok"), Qt::EditRole);
    QTRY_VERIFY(model.rendered.contains(50002));
    QVERIFY(model.rendered.size() <= onScreen);
}

// Setting up the row header of a large program and painting its first rows are two turns of the
// event loop: the window's repaint, posted meanwhile, leaves the table to a timer of the next.
void TestGcodeBrowser::newProgramIsPaintedAfterTheNextTimers()
{
    CountingModel first;
    CountingModel second;
    loadNumberedLines(first, 50);
    loadNumberedLines(second, 50);
    GcodeBrowser browser;
    show(browser, first);
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    QTRY_VERIFY(!first.rendered.isEmpty());

    browser.setModel(&second);
    // Delivers posted events, the repaint among them, but fires no timers; the rows may appear
    // only once QTRY_COMPARE runs the event loop.
    QCoreApplication::sendPostedEvents();
    QVERIFY(second.rendered.isEmpty());
    QTRY_COMPARE(second.rendered.contains(0), true);
    // A table left with updates disabled would stop repainting.
    QVERIFY(browser.findChild<QTableView*>(QStringLiteral("tableView"))->updatesEnabled());
}

void TestGcodeBrowser::jobFromStartLine_data()
{
    QTest::addColumn<QString>("startLine");
    QTest::addColumn<QByteArray>("firstSent");
    // Starting in the middle, a step before the program's lines sets up what the rows before left.
    QTest::addColumn<int>("steps");
    QTest::newRow("a new program: 0") << "0" << QByteArray("G1X0Y2\n") << 1;
    QTest::newRow("empty") << "" << QByteArray("G1X0Y2\n") << 1;
    QTest::newRow("line 25 is row 24") << "25" << QByteArray("G1X24Y2\n") << 2;
}

void TestGcodeBrowser::jobFromStartLine()
{
    QFETCH(QString, startLine);
    QFETCH(QByteArray, firstSent);
    GcodeBrowser browser;
    // Without a model there is no job to build, and the result is null.
    QCOMPARE(browser.getMainState(), nullptr);
    ModelGcode model;
    loadNumberedLines(model, 30);
    browser.setModel(&model);
    browser.findChild<QLineEdit*>(QStringLiteral("lineEdit_startzeile"))->setText(startLine);
    // The test takes over the job it is handed and deletes it.
    QScopedPointer<ProjectMainState> job(browser.getMainState());
    // Between the pre and post G-code: the program's lines from the start row on.
    const QList<GcodeState*> program = job->findChildren<GcodeState*>(QString(), Qt::FindDirectChildrenOnly);
    QTEST(int(program.size()), "steps");
    // The last step holds the program's lines, with or without a setup step before it.
    QCOMPARE(program.last()->getMessages().first()->getData(), firstSent);
}

TEST_MAIN(TestGcodeBrowser)
#include "tst_GcodeBrowser.moc"
