// The work page in a real window on an X display (an X server of its own), with real G-code programs
// opened through the file button and started with Start against the simulated controller: an
// engraving program runs to its end (every sending row marked, the progress chip at "100%", the
// completion box); a calibration program with an arc that GRBL refuses stops at that row, the way
// a real controller stops it, and the page's reset makes it startable again; at a tool change
// prompt the joystick moves nothing; a start at a later line lifts the tool first and goes down at
// the program's plunge feed. Screenshots of the window go to the temporary folder.
#include "WorkPageFixture.h"
#include "tests/support/WindowTestMain.h"
#include "tests/vantrell/jobs/ToolFixture.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/jobs/JoyPad.h"

#include <QColor>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QRegularExpression>

using namespace WorkPageFixture;

namespace {

QString dataFile(const char* name)
{
    return qEnvironmentVariable("VANTRELL_SOURCE_DIR") + QStringLiteral("/tests/data/cncjs/") + QLatin1String(name);
}

// Each line of a data file as it goes out, worked out here for the plain forms these files use:
// a line number word first, comments in "( )" or after ";", blanks between words. Empty for a
// line that sends nothing.
QList<QByteArray> sentForms(const QString& path)
{
    static const QRegularExpression comment(QStringLiteral("\\([^)]*\\)|;.*$"));
    static const QRegularExpression lineNumber(QStringLiteral("^N\\d+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    QList<QByteArray> forms;
    for (const QByteArray& line : file.readAll().split('\n'))
        forms.append(QString::fromLatin1(line).remove(comment).remove(blanks).remove(lineNumber).toLatin1());
    if (forms.last().isEmpty())
        forms.removeLast(); // after the last line feed
    return forms;
}

QList<QByteArray> nonEmpty(QList<QByteArray> lines)
{
    lines.removeAll(QByteArray());
    return lines;
}

// Every row before the end that sends something is marked "ok"; the others stay unmarked.
// Returns the number of rows marked.
int checkMarked(const ModelGcode& model, const QList<QByteArray>& sent, int end)
{
    int marked = 0;
    for (int row = 0; row < end; ++row) {
        const bool sends = !sent.at(row).isEmpty();
        if (JobFixture::status(model, row) != (sends ? QLatin1String("ok") : QLatin1String("")))
            return -1 - row;
        marked += sends;
    }
    return marked;
}

// The main window's part: the work page in a real window, on the simulated controller.
class WorkPageWindow
{
public:
    bool open()
    {
        if (!link.open())
            return false;
        window.setCentralWidget(work);
        work->setSender(&link.sender);
        window.resize(1280, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        QTest::mouseClick(child(work, "button_gcode"), Qt::LeftButton);
        page = gcodePage(work);
        return page->isVisible();
    }

    // Opens the file with the file button.
    bool load(const QString& path)
    {
        PromptSeam::setAnswerer([path](const PromptSeam::Request&, QString* answer) {
            *answer = path;
            return true;
        });
        QTest::mouseClick(child(page, "button_file"), Qt::LeftButton);
        PromptSeam::setAnswerer({});
        return QTest::qWaitFor([this] { return page->isLoaded(); }, Timeout);
    }

    void start()
    {
        link.sim.clearRecords();
        QTest::mouseClick(child(work, "button_play_pause"), Qt::LeftButton);
    }

    // Opens the jog panel and holds the X/Y joystick fully to the right (pressed: true) or lets it
    // go.
    void holdJoystick(bool pressed)
    {
        QTest::mouseClick(child(page, "toolButton"), Qt::LeftButton);
        auto* pad = child<JoyPad>(page, "xy_jog");
        const QPointF centre = pad->getKnobRect().center();
        const QPointF right = centre + QPointF(pad->width(), 0);
        const auto send = [pad](QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
            QMouseEvent event(type, pos, pad->mapToGlobal(pos.toPoint()), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(pad, &event);
        };
        if (pressed) {
            send(QEvent::MouseButtonPress, centre, Qt::LeftButton);
            send(QEvent::MouseMove, right, Qt::LeftButton);
        } else {
            send(QEvent::MouseButtonRelease, right, Qt::NoButton);
        }
    }

    // Lines of the controller's records that are jog lines.
    QList<QByteArray> jogLines() const
    {
        QList<QByteArray> jogs;
        for (const QByteArray& line : link.sim.receivedLines())
            if (line.startsWith("$J="))
                jogs.append(line);
        return jogs;
    }

    JobFixture::Link link;
    QMainWindow window;
    Interface* work = new Interface;
    Mode_Gcode* page = nullptr;
};

} // namespace

class TestWorkPageScenario : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void programRunsToItsEnd();
    void refusedArcStopsProgram();
    void joystickMovesNothingAtToolChange();
    void startAtLineLiftsFirst();

private:
    QTemporaryDir dir;
};

void TestWorkPageScenario::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    VantrellSettings::setPreGcode(QString());
    VantrellSettings::setPostGcode(QString());
}

void TestWorkPageScenario::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestWorkPageScenario::programRunsToItsEnd()
{
    WorkPageWindow w;
    QVERIFY(w.open());
    QVERIFY(w.load(dataFile("jsdc.gcode")));
    const ModelGcode& model = *w.page->getModel();
    const QList<QByteArray> sent = sentForms(dataFile("jsdc.gcode"));
    QCOMPARE(model.rowCount(), 2428);
    QCOMPARE(sent.size(), 2428);
    screenshot(&w.window, "vantrell-workpage-loaded.png");

    w.start();
    QTRY_VERIFY_WITH_TIMEOUT(box(QStringLiteral("Mill")), 120000);
    screenshot(&w.window, "vantrell-workpage-done.png");
    QVERIFY(checkMarked(model, sent, model.rowCount()) > 2000);
    QCOMPARE(child<QToolButton>(w.work, "button_time")->text(), QStringLiteral("100%"));
    QCOMPARE(child<QToolButton>(w.work, "button_play_pause")->text(), QStringLiteral("Start"));
    QCOMPARE(w.link.sim.receivedLines(), JobFixture::dwells(1) + nonEmpty(sent) + JobFixture::dwells(2)
                                             + QList<QByteArray>{"G49"} + JobFixture::dwells(1));
    QVERIFY(!w.link.sim.overflowed());
    box(QStringLiteral("Mill"))->close();
}

void TestWorkPageScenario::refusedArcStopsProgram()
{
    WorkPageWindow w;
    QVERIFY(w.open());
    // What the main window does when the link falls back to its user state.
    QObject::connect(&w.link.sender, &GRBL::GrblSender::emitUserSpace, w.work, &Interface::reset);
    QVERIFY(w.load(dataFile("Circle_Diamond_Square_Calibration.gcode")));
    const ModelGcode& model = *w.page->getModel();
    const QList<QByteArray> sent = sentForms(dataFile("Circle_Diamond_Square_Calibration.gcode"));
    QCOMPARE(model.rowCount(), 988);

    w.start();
    const int refused = 623; // N624 G3 X21 Y-20 I20 J21
    QTRY_COMPARE_WITH_TIMEOUT(JobFixture::status(model, refused), QStringLiteral("error:33"), 120000);
    QCOMPARE(model.data(model.index(refused, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 145, 145));
    QCOMPARE(sent.at(refused), QByteArray("G3X21Y-20I20J21"));
    QCOMPARE(checkMarked(model, sent, refused), refused - 1); // all but "N1 (Credit …)"
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedRealtime().contains('\x18'), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!w.page->isRunning(), Timeout);
    screenshot(&w.window, "vantrell-workpage-refused.png");
    QCOMPARE(child<QToolButton>(w.work, "button_play_pause")->text(), QStringLiteral("Start"));
    QVERIFY(!box(QStringLiteral("Mill")));
    QVERIFY(w.page->isLoaded());
}

// A program with a manual tool change: while its prompt waits, the joystick held fully over sends
// nothing and the machine stays at the change position; once the job has ended, the same hold
// jogs.
void TestWorkPageScenario::joystickMovesNothingAtToolChange()
{
    ToolFixture::writeSetup(1, false);
    SettingsToolChange settings;
    WorkPageWindow w;
    QVERIFY(w.open());
    QVERIFY(w.load(writeProgram(dir, QStringLiteral("toolchange.nc"),
                                {"G21 G90", "G0 X5 Y5", "T3", "M6 (roughing)", "G0 X12 Y14"})));
    w.start();
    GcodeProject* runner = Maschine::instance()->getGcodeProject();
    QTRY_VERIFY_WITH_TIMEOUT(ToolFixture::shownPrompt(*runner), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(w.link.sender.getStatus()->getMPos(), QVector3D(10, 20, -5), Timeout);

    w.holdJoystick(true);
    screenshot(&w.window, "vantrell-workpage-toolchange-jog.png");
    // Two status queries later the jog step has long looked at the joystick.
    const int queries = w.link.sim.receivedRealtime().count('?');
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedRealtime().count('?') >= queries + 2, Timeout);
    QCOMPARE(w.jogLines(), QList<QByteArray>());
    QCOMPARE(w.link.sender.getStatus()->getMPos(), QVector3D(10, 20, -5));
    w.holdJoystick(false);

    ToolFixture::shownPrompt(*runner)->getButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(box(QStringLiteral("Mill")), Timeout);
    QCOMPARE(w.jogLines(), QList<QByteArray>());
    // The program set no height before the change: the tool went up from the change position and
    // the program's rapid ran there, not at the change height.
    QTRY_COMPARE_WITH_TIMEOUT(w.link.sender.getStatus()->getMPos(), QVector3D(12, 14, 0), Timeout);
    box(QStringLiteral("Mill"))->close();

    // Without a job the same hold jogs. A hold that begins while the job's last lines are still
    // on their way waits for a release before it jogs, so the hold begins once the link is free.
    QTRY_VERIFY_WITH_TIMEOUT(!w.link.sender.holdsLinesBesidesJogs() && !Maschine::instance()->jobHoldsMachine(),
                             Timeout);
    w.holdJoystick(true);
    QTRY_VERIFY_WITH_TIMEOUT(!w.jogLines().isEmpty(), Timeout);
    w.holdJoystick(false);
    VantrellSettings::setToolchangeEnabled(false);
}

// Started at line 8, in the cut: up first, across, then spindle and coolant above the place, and
// down at the plunge feed of line 6 (F150), not at the cutting feed of line 7 (F700).
void TestWorkPageScenario::startAtLineLiftsFirst()
{
    VantrellSettings::setToolchangeEnabled(false);
    WorkPageWindow w;
    QVERIFY(w.open());
    QVERIFY(w.load(writeProgram(dir, QStringLiteral("resume.nc"),
                                {"G21 G90 G17 G54", "M3 S12000", "M8", "G0 Z5", "G0 X10 Y20", "G1 Z-2 F150",
                                 "G1 X30 F700", "G1 Y40", "G0 Z5", "M9", "M5"})));
    auto* startLine = child<QLineEdit>(w.work, "lineEdit_startzeile");
    startLine->clear();
    QTest::keyClicks(startLine, QStringLiteral("8"));
    QTest::keyClick(startLine, Qt::Key_Return);
    w.start();
    QTRY_VERIFY_WITH_TIMEOUT(box(QStringLiteral("Mill")), Timeout);
    const QList<QByteArray> resume{"G53 G0 Z0", "G21 G17 G54", "G90 G0 X30 Y20", "M3 S12000", "M8",
                                   "G90 G94 G1 Z-2 F150", "G90 G1 F700"};
    const QList<QByteArray> rest{"G1Y40", "G0Z5", "M9", "M5"};
    QCOMPARE(w.link.sim.receivedLines(), JobFixture::dwells(1) + resume + JobFixture::dwells(1) + rest
                                             + JobFixture::dwells(2) + QList<QByteArray>{"G49"}
                                             + JobFixture::dwells(1));
    QTRY_COMPARE_WITH_TIMEOUT(w.link.sender.getStatus()->getMPos(), QVector3D(30, 40, 5), Timeout);
    box(QStringLiteral("Mill"))->close();
}

VANTRELL_WINDOW_TEST_MAIN(TestWorkPageScenario)

#include "tst_WorkPageScenario.moc"
