// The PCB job on the work page against the simulated controller on a pseudo-terminal, whose probe
// touches a tilted board: the preparation with the engraving bit's prompt and the tool-length
// measurement, the probing grid, the milling lists whose cutting moves follow the probed surface,
// the drill and outline cutter changes with their prompts and pauses, the second side before the
// top side, pause and resume, the door, reset, and nothing loaded. Layers come in as the remote
// service hands them to the page (small programs written here) and, for one whole job, from the
// converter program on gerbv's examples through the file buttons.
#include "tests/support/Qt3dEngineLeaks.h"
#include "PcbFixture.h"
#include "tests/vantrell/jobs/JobFixture.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/Interface.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/workflows/Mode_PCB.h"
#include "vantrell/workflows/PCBChangeMessageBox.h"
#include "vantrell/workflows/ProbeGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace PcbFixture;
using JobFixture::Timeout;

// A side of the converted examples streams thousands of lines; leave room for a loaded machine
// and the sanitizer build.
const int MillingTimeout = 120000;

namespace {

// The board's copper: contact at this machine Z plus the slopes times the machine X and Y.
const double SurfaceZ = -30.0;
const double SlopeX = 0.001;
const double SlopeY = -0.0005;

// A copper layer as the converter writes it: a header of twelve lines (the preview drops the
// twelfth), then the moves.
QString copper(const QStringList& moves)
{
    QStringList lines = {"( copper )", "( rings )", "( input )", "G21", "G90", "G94", "G00 Z2", "S12000",
                         "M3", "G04 P1", "( contours )", "G04 P0 ( dwell for no time )"};
    lines << moves << "G00 Z2" << "M5" << "M2";
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The top copper spans (0, 0) to (50, 30): a 7 x 5 probing grid.
QString topLayer()
{
    return copper({"G00 X0 Y0", "G01 Z-0.05 F200", "G01 X10.5 Y3.2", "G01 X50 Y0", "G01 X50 Y30", "G00 Z2"});
}

QString bottomLayer()
{
    return copper({"G00 X5 Y5", "G01 Z-0.05 F200", "G01 X45 Y5", "G01 X45 Y25", "G00 Z2"});
}

// A drill program with a path-blending line the controller does not know, two drills, and the
// program's own tool change and pause after each "Change tool bit to" line.
QString drillLayer()
{
    return QStringList({"G94", "G64 P0.01", "G21", "G90", "G00 Z10", "M5", "(MSG, Change tool bit to drill size 0.8mm)",
                        "M6 (Tool change.)", "M0 (Temporary machine stop.)", "M3", "G00 Z2", "G0 X10 Y10",
                        "G1 Z-2.1 F300", "G0 Z2", "G0 X40 Y20", "G1 Z-2.1 F300", "G0 Z2", "G00 Z10", "M5",
                        "(MSG, Change tool bit to drill size 1mm)", "M6 (Tool change.)", "M0 (Temporary machine stop.)",
                        "M3", "G0 X25 Y15", "G1 Z-2.1 F300", "G0 Z10", "M5", "M2"})
               .join(QLatin1Char('\n'))
           + QLatin1Char('\n');
}

// An outline whose continuation lines carry their feed.
QString outlineLayer()
{
    return QStringList({"G21", "G90", "G00 Z10", "M3", "G00 X0 Y0", "G01 Z-1.6 F300", "X5 Y5 F300", "G01 X50 Y0",
                        "X50 Y30", "X0 Y30", "G01 X0 Y0", "G00 Z10", "M5", "M2"})
               .join(QLatin1Char('\n'))
           + QLatin1Char('\n');
}

// Waits for the condition while the event loop runs without pausing (QTest::qWaitFor sleeps 10 ms
// between its checks, and a job is thousands of round trips to the controller).
template<typename Condition>
bool waitUntil(Condition done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Wakes the loop now and then, so that the time limit is seen when nothing else happens.
    QTimer wake;
    wake.start(50);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

PCBChangeMessageBox* prompt()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<PCBChangeMessageBox*>(widget))
            return found;
    return nullptr;
}

QString promptHeadline()
{
    return prompt()->findChild<QLabel*>(QStringLiteral("ChangeToolInfo"))->text();
}

// The numbers of a move line's X, Y and Z words; NaN where a word is missing.
QVector3D words(const QByteArray& line)
{
    QVector3D p(qQNaN(), qQNaN(), qQNaN());
    static const QRegularExpression word(QStringLiteral("([XYZ])(-?[0-9.]+)"));
    auto it = word.globalMatch(QString::fromLatin1(line));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        p[m.captured(1).at(0).unicode() - 'X'] = m.captured(2).toFloat();
    }
    return p;
}

int count(const QList<QByteArray>& lines, const QByteArray& start)
{
    return int(std::count_if(lines.begin(), lines.end(), [&start](const QByteArray& l) { return l.startsWith(start); }));
}

} // namespace

class TestPcbJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void topSideFollowsTheSurface();
    void secondSideBeforeTheTop();
    void onlyASecondSideCompletes();
    void pauseResumeAndTheDoor();
    void nothingLoadedAsksForAFile();
    void wholeJobFromTheConverter();
    void progressCountsTheMilledLines();

private:
    // Clicks the work page's Start/Pause.
    void play();
    // Runs the started job to its end: at every cutter change confirms the prompt and plays on.
    // The headlines of the prompts, in order; the work page's progress at each prompt goes to
    // shownAtPrompts.
    QStringList finishJob();
    QString progressShown() const { return work->findChild<QToolButton*>(QStringLiteral("button_time"))->text(); }
    // The lines the controller received since the records were cleared.
    QList<QByteArray> received() const { return link->sim.receivedLines(); }

    std::unique_ptr<JobFixture::Link> link;
    std::unique_ptr<Interface> work;
    Mode_PCB* page = nullptr;
    QStringList shownAtPrompts;
};

void TestPcbJob::initTestCase()
{
    QVERIFY(installConverter(QStringLiteral(PCB2GCODE_PROGRAM)));
}

void TestPcbJob::init()
{
    QVERIFY(freshDatabase());
    // The board takes every layer of the tests, also the converted examples.
    QVERIFY(storeValue(QStringLiteral("pcb_size_x"), 160));
    QVERIFY(storeValue(QStringLiteral("pcb_size_y"), 140));
    link = std::make_unique<JobFixture::Link>();
    link->sim.setProbeSurface(SurfaceZ, SlopeX, SlopeY);
    QVERIFY(link->open());
    // From here on the link falls back to its user state only after an error or alarm.
    link->userSpace.clear();
    work = std::make_unique<Interface>();
    work->resize(1000, 700);
    work->setSender(&link->sender);
    work->findChild<QToolButton*>(QStringLiteral("button_pcb"))->click();
    page = work->findChild<Mode_PCB*>(QStringLiteral("PCB"));
    QVERIFY(page);
}

void TestPcbJob::cleanup()
{
    if (prompt())
        prompt()->hide();
    InfoDialog::instance()->hide();
    InfoDialog::instance()->setInfoText(QString());
    work.reset();
    link.reset();
}

void TestPcbJob::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestPcbJob::play()
{
    work->findChild<QToolButton*>(QStringLiteral("button_play_pause"))->click();
}

QStringList TestPcbJob::finishJob()
{
    QStringList headlines;
    shownAtPrompts.clear();
    for (;;) {
        const bool waiting = waitUntil(
            [this] { return !page->isRunning() || (page->isPaused() && link->sim.state().startsWith(QLatin1String("Hold"))); },
            MillingTimeout);
        if (!waiting) {
            qWarning("the job neither ended nor paused");
            return headlines;
        }
        if (!page->isRunning())
            return headlines;
        // At a cutter change: the prompt names it; its button only closes it.
        if (!prompt() || !prompt()->isVisible()) {
            qWarning("paused without a prompt");
            return headlines;
        }
        headlines << promptHeadline();
        shownAtPrompts << progressShown();
        prompt()->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        if (prompt()->isVisible() || !page->isPaused())
            return headlines;
        play();
        if (!QTest::qWaitFor([this] { return !link->sim.state().startsWith(QLatin1String("Hold")); }, Timeout)) {
            qWarning("play did not resume");
            return headlines;
        }
    }
}

void TestPcbJob::topSideFollowsTheSurface()
{
    QMetaObject::invokeMethod(page, "tcpLayout", Q_ARG(QString, topLayer()));
    QMetaObject::invokeMethod(page, "tcpDrill", Q_ARG(QString, drillLayer()));
    QMetaObject::invokeMethod(page, "tcpOutline", Q_ARG(QString, outlineLayer()));
    play();
    QVERIFY(page->isRunning());
    QCOMPARE(work->findChild<QToolButton*>(QStringLiteral("button_play_pause"))->text(), QStringLiteral("Pause"));
    // The preparation: only its first message carries the prompt; the others mill nothing of the
    // program, so they all say 0 %.
    const QList<GRBL::Message::GrblMessagePtr> preparation = page->getMessages();
    QCOMPARE(preparation.first()->getData(), QByteArray("G4 P0.01\n"));
    QCOMPARE(preparation.first()->getProgress(), QStringLiteral("Change to engraving bit"));
    for (int i = 1; i < preparation.size(); ++i)
        QCOMPARE(preparation[i]->getProgress(), QStringLiteral("0%"));

    const QStringList headlines = finishJob();
    QCOMPARE(headlines, QStringList({"Change to engraving bit", "(MSG, Change tool bit to drill size 0.8mm)",
                                     "(MSG, Change tool bit to drill size 1mm)", "Change to 2mm outline milling cutter"}));
    QVERIFY(!page->isRunning());
    QCOMPARE(work->findChild<QToolButton*>(QStringLiteral("button_play_pause"))->text(), QStringLiteral("Start"));
    QCOMPARE(page->findChild<QTextBrowser*>(QStringLiteral("text_StatusReport"))->toPlainText(),
             QStringLiteral("Outline Cutting"));
    QVERIFY(page->getMessages().isEmpty());

    const QList<QByteArray> lines = received();
    // No error: the link stayed up and no alert came.
    QCOMPARE(link->userSpace.count(), 0);
    QVERIFY(!InfoDialog::instance()->isVisible());
    // One tool-length measurement, 35 grid points, one new measurement per drill and for the
    // outline cutter.
    QCOMPARE(count(lines, "G38.2"), 1 + 35 + 3);
    QCOMPARE(count(lines, "G64"), 0);
    QVERIFY(lines.contains("G94"));
    QCOMPARE(count(lines, "M6"), 0);
    QCOMPARE(count(lines, "M0"), 4);
    QVERIFY(lines.contains("G1 X5.000000 Y5.000000 F300.000000"));
    QCOMPARE(lines.last(), QByteArray("M5"));

    // Every cutting move of the engraving, drilling and outline follows the probed copper: its Z
    // is the layer's Z plus how much higher the copper lies there than at the first point (0, 0).
    const ProbeGrid* grid = page->getProbeGrid();
    QCOMPARE(grid->columnCount() * grid->rowCount(), 35);
    QCOMPARE(count(lines, "G1 X10.500000 Y3.200000 Z"), 1);
    int corrected = 0;
    for (const QByteArray& line : lines) {
        if (!line.startsWith("G1 X") || !line.contains(" Z"))
            continue;
        const QVector3D p = words(line);
        // The layers' depths: engraving -0.05, drilling -2.1, outline -1.6.
        float best = 1e9f;
        for (const float depth : {-0.05f, -2.1f, -1.6f})
            best = std::min(best, std::fabs(p.z() - (depth + float(SlopeX) * p.x() + float(SlopeY) * p.y())));
        QVERIFY2(best < 0.002f, line.constData());
        ++corrected;
    }
    QVERIFY(corrected > 10);
}

void TestPcbJob::secondSideBeforeTheTop()
{
    QMetaObject::invokeMethod(page, "tcpLayout", Q_ARG(QString, topLayer()));
    QMetaObject::invokeMethod(page, "tcpBotLayout", Q_ARG(QString, bottomLayer()));
    play();
    const QStringList headlines = finishJob();
    QCOMPARE(headlines, QStringList({"Change to engraving bit", "Change to 2mm outline milling cutter",
                                     "Change to engraving bit"}));
    QCOMPARE(link->userSpace.count(), 0);
    QVERIFY(!page->isRunning());
    // Each side starts with nothing milled and ends whole.
    QCOMPARE(shownAtPrompts.at(0), QStringLiteral("0%"));
    QCOMPARE(shownAtPrompts.at(2), QStringLiteral("0%"));
    QCOMPARE(progressShown(), QStringLiteral("100%"));

    const QList<QByteArray> lines = received();
    const int park = lines.indexOf("G0X72.5Y145");
    QVERIFY(park > 0);
    // The second side's cut around the board: four passes of 37 points, then coolant and spindle
    // off before the park position.
    const int cut = lines.lastIndexOf("M3 S12000", park);
    QVERIFY(cut > 0);
    QCOMPARE(lines.at(cut - 1), QByteArray("M8"));
    QCOMPARE(count(lines.mid(cut, park - cut), "G1 X"), 4 * 37);
    QCOMPARE(lines.at(cut + 4 * 37 + 1), QByteArray("M9"));
    QCOMPARE(lines.mid(park - 6, 6), QList<QByteArray>({"M5", "G21", "G90", "G92.1", "M5", "G0 Z0"}));
    // Both sides probe the same grid from the same start: from the rapid move to the first point
    // to the lift after the last, the second side's probing comes again after the park position.
    QList<QByteArray> probing[2];
    for (int side = 0; side < 2; ++side) {
        const QList<QByteArray> part = side == 0 ? lines.mid(0, park) : lines.mid(park);
        int from = -1;
        for (int i = 0; i < part.size() && from < 0; ++i)
            if (part[i].startsWith("G92 X"))
                from = i - 1;
        QVERIFY(from > 0);
        probing[side] = part.mid(from, part.indexOf("G0 Z10", from) - from + 1);
    }
    QCOMPARE(count(probing[0], "G38.2"), 35);
    QCOMPARE(probing[1], probing[0]);
    // The top side runs after the park position.
    QCOMPARE(count(lines.mid(park), "G1 X10.500000 Y3.200000 Z"), 1);
}

void TestPcbJob::onlyASecondSideCompletes()
{
    QMetaObject::invokeMethod(page, "tcpBotLayout", Q_ARG(QString, bottomLayer()));
    play();
    QCOMPARE(finishJob(), QStringList({"Change to engraving bit", "Change to 2mm outline milling cutter",
                                       "Change to engraving bit"}));
    QVERIFY(!page->isRunning());
    QCOMPARE(work->findChild<QToolButton*>(QStringLiteral("button_play_pause"))->text(), QStringLiteral("Start"));
    // The top side probes and then has nothing to mill.
    const QList<QByteArray> lines = received();
    QCOMPARE(lines.last(), QByteArray("G0 Z10"));
}

void TestPcbJob::pauseResumeAndTheDoor()
{
    QMetaObject::invokeMethod(page, "tcpLayout", Q_ARG(QString, topLayer()));
    // The door open: Start sends nothing.
    link->sim.setDoor(1);
    QVERIFY(QTest::qWaitFor([this] { return link->sender.getStatus()->isDoorOpen(); }, Timeout));
    link->sim.clearRecords();
    play();
    QVERIFY(!page->isRunning());
    QVERIFY(page->isPaused());
    QVERIFY(link->sim.receivedLines().isEmpty());
    link->sim.setDoor(-1);
    QVERIFY(QTest::qWaitFor([this] { return !link->sender.getStatus()->isDoorOpen(); }, Timeout));
    InfoDialog::instance()->hide();

    play();
    // At the engraving bit's pause play sends the cycle start; pressing again holds the feed, and
    // again resumes.
    QVERIFY(QTest::qWaitFor([this] { return page->isPaused() && link->sim.state().startsWith(QLatin1String("Hold")); },
                            Timeout));
    QCOMPARE(work->findChild<QToolButton*>(QStringLiteral("button_play_pause"))->text(), QStringLiteral("Start"));
    QCOMPARE(link->sim.receivedRealtime().count('~'), 0);
    play();
    QVERIFY(QTest::qWaitFor([this] { return link->sim.receivedRealtime().count('~') == 1; }, Timeout));
    QVERIFY(!page->isPaused());
    play();
    QVERIFY(page->isPaused());
    QVERIFY(QTest::qWaitFor([this] { return link->sim.receivedRealtime().count('!') == 1; }, Timeout));
    play();
    QVERIFY(QTest::qWaitFor([this] { return link->sim.receivedRealtime().count('~') == 2; }, Timeout));

    // Reset (the window went back to the unlock page): idle, nothing kept of the job.
    page->reset();
    QVERIFY(!page->isRunning());
    QVERIFY(page->isPaused());
    QVERIFY(page->getMessages().isEmpty());
    QCOMPARE(work->findChild<QToolButton*>(QStringLiteral("button_play_pause"))->text(), QStringLiteral("Start"));
}

void TestPcbJob::nothingLoadedAsksForAFile()
{
    QList<PromptSeam::Request> asked;
    PromptSeam::setAnswerer([&asked](const PromptSeam::Request& request, QString*) {
        asked.append(request);
        return true;
    });
    link->sim.clearRecords();
    play();
    PromptSeam::setAnswerer({});
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, PromptSeam::Kind::Information);
    QCOMPARE(asked.first().title, QStringLiteral("info"));
    QCOMPARE(asked.first().text, QStringLiteral("First select a file"));
    QVERIFY(!page->isRunning());
    QCOMPARE(work->findChild<QToolButton*>(QStringLiteral("button_play_pause"))->text(), QStringLiteral("Start"));
    QVERIFY(link->sim.receivedLines().isEmpty());
}

void TestPcbJob::wholeJobFromTheConverter()
{
    QVERIFY(loadExampleBoard(page));
    play();
    const QStringList headlines = finishJob();
    QVERIFY(!page->isRunning());
    QCOMPARE(link->userSpace.count(), 0);
    QVERIFY(!InfoDialog::instance()->isVisible());
    QCOMPARE(headlines.first(), QStringLiteral("Change to engraving bit"));
    QCOMPARE(headlines.at(1), QStringLiteral("Change to 2mm outline milling cutter"));
    QCOMPARE(headlines.at(2), QStringLiteral("Change to engraving bit"));
    QVERIFY(headlines.at(3).contains(QLatin1String("Change tool bit to")));
    QCOMPARE(headlines.last(), QStringLiteral("Change to 2mm outline milling cutter"));
    const QList<QByteArray> lines = received();
    QVERIFY(lines.contains("G0X72.5Y145"));
    QCOMPARE(count(lines, "M6"), 0);
    QCOMPARE(lines.last(), QByteArray("M5"));
}

void TestPcbJob::progressCountsTheMilledLines()
{
    // The drill layer has 21 program lines (its path blending line and each cutter change with
    // the two lines after it are not sent), 5 before the first change and 15 before the second;
    // the outline has 14: 35 in all. What the work page shows at each prompt, in order: nothing
    // milled at the engraving bit's, then the share before each drill and before the outline.
    QMetaObject::invokeMethod(page, "tcpDrill", Q_ARG(QString, drillLayer()));
    QMetaObject::invokeMethod(page, "tcpOutline", Q_ARG(QString, outlineLayer()));
    play();
    // While the machine waits at a cutter change it has taken the lines after the pause into its
    // buffer; what the page shows is what was milled before the prompt.
    finishJob();
    QVERIFY(!page->isRunning());
    QCOMPARE(shownAtPrompts, QStringList({"0%", "14%", "42%", "60%"}));
    QCOMPARE(progressShown(), QStringLiteral("100%"));
}

TEST_MAIN(TestPcbJob)

#include "tst_PcbJob.moc"
