// The work page: the menu and its modes, Start/Pause routed to the current mode's page and ignored
// on the home and settings pages, the door alert and pause, the reset of all mode pages, the 3D
// area giving way to the job runner's prompts, the split kept in the settings file, Stop, and the
// sizes that follow the page's size. Also the Start/Pause button of the mode page base.
#include "tests/support/TestMain.h"
#include "WorkPageFixture.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/app/VersionCheckerWidget.h"
#include "vantrell/jobs/GcodeBrowser.h"
#include "vantrell/jobs/GcodeProject.h"
#include "vantrell/workflows/Mode_PCB.h"
#include "vantrell/workflows/Mode_STL.h"

#include <QCheckBox>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>

#include <memory>

using namespace WorkPageFixture;

namespace {

const QString DoorText = QStringLiteral("The door of your Vantrell is open.\n\nPlease close the door before continuing. ");

Mode_PCB* pcbPage(QWidget* work)
{
    return child<Mode_PCB>(work, "PCB");
}

Mode_STL* stlPage(QWidget* work)
{
    return child<Mode_STL>(work, "STL");
}

// A job on the 3D page that starts without a touch-off.
void prepareStlJob(WorkPage& w)
{
    Mode_STL* stl = stlPage(&w.work);
    stl->tcpSTL(QStringLiteral("G0 Z5\nG1 X0 Y0 F100\nG1 X10 Y10\nG0 Z5"));
    auto* probe = child<QCheckBox>(stl, "probe_box");
    probe->setChecked(false);
    Q_EMIT probe->clicked();
}

// Starts that job in 3D mode; slow answers keep it running.
void startStlJob(WorkPage& w)
{
    w.link.sim.setReplyLatency(200);
    prepareStlJob(w);
    child<QToolButton>(&w.work, "button_stl")->click();
    w.playButton()->click();
}

QToolButton* menu(QWidget* work, const char* name)
{
    return child<QToolButton>(work, name);
}

// A main window as the alert dialog records it, with the reset signal of the real one.
class ResettingWindow : public QMainWindow
{
    Q_OBJECT
Q_SIGNALS:
    void signal_reset();
};

// A mode page base with nothing around it.
class BarePage : public Mode_Base
{
};

QStringList captured;

void capture(QtMsgType, const QMessageLogContext&, const QString& text)
{
    captured.append(text);
}

} // namespace

class TestInterface : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase();
    void startsOnHomePage();
    void menuChoices_data();
    void menuChoices();
    void startPauseIgnoredOnHomeAndSettings();
    void doorPausesCurrentMode();
    void doorPausesRunningMode();
    void doorKeepsOtherAlerts();
    void doorThroughLink();
    void resetReachesAllPages();
    void area3dShowsRunnerPrompts();
    void splitKeptInGcodeModeOnly();
    void stopResetsLink();
    void scaling();
    void languageChange();
    void modeBaseButton();
    void modeBaseDefaults();

private:
    // The menu's rows share one shown work page, since each begins with its own choice of the PCB
    // mode: building and showing the page is most of a row's time in the sanitizer build.
    std::unique_ptr<Interface> menuWork;
};

void TestInterface::init()
{
    clearAlert();
    if (QTest::currentTestFunction() != QByteArray("menuChoices"))
        menuWork.reset();
}

// A row that failed may have left the page in any state: the next builds its own.
void TestInterface::cleanup()
{
    if (QTest::currentTestFailed())
        menuWork.reset();
}

void TestInterface::cleanupTestCase()
{
    menuWork.reset();
    Maschine::shutdown();
}

void TestInterface::startsOnHomePage()
{
    Interface work;
    QCOMPARE(child<QStackedWidget>(&work, "Modes")->currentWidget(), child(&work, "Homepage"));
    QCOMPARE(child<QStackedWidget>(&work, "Mode")->currentWidget(), child(&work, "GCODE"));
    QCOMPARE(child<QStackedWidget>(&work, "User")->currentWidget(), child(&work, "Menue"));
    QCOMPARE(work.currentMode(), int(Interface::NoMode));
    auto* area = child<QStackedWidget>(&work, "Area_3D");
    QCOMPARE(area->count(), 2);
    QCOMPARE(area->currentWidget(), area->widget(0));
    QCOMPARE(Maschine::instance()->getGcodeProject(), area->widget(1));
    QCOMPARE(Maschine::instance()->getMode_Gcode(), gcodePage(&work));
    QCOMPARE(Maschine::instance()->getGcodeBrowser(), child<GcodeBrowser>(&work, "widget_2"));
    QVERIFY(Maschine::instance()->getSettings());
    QVERIFY(child(&work, "Settings_")->inherits("Machine_Settings"));
}

void TestInterface::menuChoices_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown");   // page of Modes
    QTest::addColumn<QString>("sidebar"); // page of Mode
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("browser");

    QTest::newRow("GCODE") << "button_gcode" << "Workpage" << "GCODE" << int(Interface::GcodeMode) << true;
    QTest::newRow("PCB") << "button_pcb" << "Workpage" << "PCB" << int(Interface::PcbMode) << false;
    QTest::newRow("3D") << "button_stl" << "Workpage" << "STL" << int(Interface::StlMode) << false;
    // HOME and SETTINGS keep the mode and the sidebar of the PCB choice made first.
    QTest::newRow("HOME") << "button_tevu" << "Homepage" << "PCB" << int(Interface::PcbMode) << false;
    QTest::newRow("SETTINGS") << "button_settings" << "Settings_" << "PCB" << int(Interface::PcbMode) << false;
}

void TestInterface::menuChoices()
{
    QFETCH(QString, button);
    QFETCH(QString, shown);
    QFETCH(QString, sidebar);
    QFETCH(int, mode);
    QFETCH(bool, browser);
    if (!menuWork) {
        menuWork = std::make_unique<Interface>();
        menuWork->resize(1000, 700);
        menuWork->show();
    }
    Interface& work = *menuWork;
    // The page takes the keyboard focus, which it has only while its window is active.
    QVERIFY(QTest::qWaitForWindowActive(&work, Timeout));
    menu(&work, "button_pcb")->click();
    menu(&work, button.toLatin1().constData())->click();
    QCOMPARE(child<QStackedWidget>(&work, "Modes")->currentWidget()->objectName(), shown);
    QCOMPARE(child<QStackedWidget>(&work, "Mode")->currentWidget()->objectName(), sidebar);
    QCOMPARE(work.currentMode(), mode);
    if (shown == QLatin1String("Workpage"))
        QCOMPARE(child<GcodeBrowser>(&work, "widget_2")->isVisible(), browser);
    if (shown == QLatin1String("Settings_")) {
        // The machine settings page with all its tabs.
        auto* tabs = child<QTabWidget>(child(&work, "Settings_"), "tabWidget");
        QVERIFY(tabs->isVisible());
        QStringList pages;
        for (int i = 0; i < tabs->count(); ++i)
            pages << tabs->widget(i)->objectName();
        QCOMPARE(pages, (QStringList{"tab_6", "tab", "tab_2", "tab_7", "tab_3", "tab_4", "tab_5"}));
    }
    if (mode == Interface::GcodeMode)
        QTRY_VERIFY_WITH_TIMEOUT(gcodePage(&work)->hasFocus(), Timeout);
}

void TestInterface::startPauseIgnoredOnHomeAndSettings()
{
    Interface work;
    clearAlert();
    auto* play = child<QToolButton>(&work, "button_play_pause");
    menu(&work, "button_stl")->click();
    for (const char* other : {"button_tevu", "button_settings"}) {
        menu(&work, other)->click();
        play->click();
        QVERIFY(alertText().isEmpty());
        QVERIFY(!stlPage(&work)->isRunning());
        QCOMPARE(play->text(), QStringLiteral("Start"));
    }
    // The 3D page takes the press; it has no job to start and says so.
    menu(&work, "button_stl")->click();
    play->click();
    QVERIFY(alertText().startsWith(QStringLiteral("Please select a DXF or STL file first.")));
    QVERIFY(!stlPage(&work)->isRunning());
    QVERIFY(!gcodePage(&work)->isRunning());
    QCOMPARE(play->text(), QStringLiteral("Start"));
    clearAlert();
    // The PCB page with nothing loaded asks for a file and stays idle.
    menu(&work, "button_pcb")->click();
    QStringList asked;
    PromptSeam::setAnswerer([&asked](const PromptSeam::Request& request, QString*) {
        asked << request.text;
        return true;
    });
    play->click();
    PromptSeam::setAnswerer({});
    QCOMPARE(asked, QStringList({"First select a file"}));
    QVERIFY(!pcbPage(&work)->isRunning());
    QVERIFY(pcbPage(&work)->isPaused());
    QCOMPARE(play->text(), QStringLiteral("Start"));
}

void TestInterface::doorPausesCurrentMode()
{
    Interface work;
    auto* play = child<QToolButton>(&work, "button_play_pause");
    // An idle page shows Start with the door open and closed.
    menu(&work, "button_stl")->click();
    work.doorOpen(true);
    QCOMPARE(play->text(), QStringLiteral("Start"));
    QVERIFY(stlPage(&work)->isPaused());
    work.doorOpen(false);
    QCOMPARE(play->text(), QStringLiteral("Start"));
    QVERIFY(stlPage(&work)->isPaused());
}

void TestInterface::doorPausesRunningMode()
{
    WorkPage w;
    QVERIFY(w.open());
    startStlJob(w);
    Mode_STL* stl = stlPage(&w.work);
    QVERIFY(stl->isRunning());
    // HOME keeps the 3D mode: the door still pauses the 3D page.
    menu(&w.work, "button_tevu")->click();
    w.work.doorOpen(true);
    QCOMPARE(alertText(), DoorText);
    QVERIFY(InfoDialog::instance()->isVisible());
    QVERIFY(stl->isPaused());
    QVERIFY(stl->isRunning());
    QCOMPARE(w.playButton()->text(), QStringLiteral("Start"));
    w.work.doorOpen(false);
    QVERIFY(!InfoDialog::instance()->isVisible());
    QCOMPARE(alertText(), QString());
    QVERIFY(!stl->isPaused());
    QCOMPARE(w.playButton()->text(), QStringLiteral("Pause"));
}

void TestInterface::doorKeepsOtherAlerts()
{
    Interface work;
    InfoDialog::instance()->showInfo(QStringLiteral("ALARM:1 — Hard limit\n"));
    work.doorOpen(true);
    InfoDialog::instance()->showInfo(QStringLiteral("G1 X9 — error\n"));
    QCOMPARE(alertText(), QStringLiteral("ALARM:1 — Hard limit\n\n") + DoorText + QStringLiteral("\n\nG1 X9 — error"));
    work.doorOpen(false);
    QVERIFY(InfoDialog::instance()->isVisible());
    QCOMPARE(alertText(), QStringLiteral("ALARM:1 — Hard limit\n\nG1 X9 — error"));
}

void TestInterface::doorThroughLink()
{
    WorkPage w;
    QVERIFY(w.open());
    w.link.sim.setDoor(1);
    QTRY_COMPARE_WITH_TIMEOUT(alertText(), DoorText, Timeout);
    w.link.sim.setDoor(-1);
    QTRY_VERIFY_WITH_TIMEOUT(!InfoDialog::instance()->isVisible(), Timeout);
}

void TestInterface::resetReachesAllPages()
{
    ResettingWindow window;
    InfoDialog::setMainWindow(&window);
    WorkPage w;
    QVERIFY(w.open());
    w.work.connectReset();
    auto* play = w.playButton();
    QTemporaryDir dir;
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines.append(QStringLiteral("G1 X%1 F500").arg(i % 10));
    QVERIFY(loadProgram(w.page, writeProgram(dir, QStringLiteral("p.gcode"), lines)));
    w.link.sim.setReplyLatency(20);
    prepareStlJob(w);
    // The PCB page has nothing loaded: its box asking for a file is answered.
    PromptSeam::setAnswerer([](const PromptSeam::Request&, QString*) { return true; });
    for (const char* mode : {"button_pcb", "button_stl", "button_gcode"}) {
        menu(&w.work, mode)->click();
        play->click();
    }
    PromptSeam::setAnswerer({});
    QVERIFY(stlPage(&w.work)->isRunning());
    QVERIFY(w.page->isRunning());
    QVERIFY(!child<QPushButton>(w.page, "button_file")->isEnabled());

    Q_EMIT window.signal_reset();
    // Queued: nothing has happened yet.
    QVERIFY(w.page->isRunning());
    QTRY_VERIFY(!w.page->isRunning());
    QVERIFY(!pcbPage(&w.work)->isRunning());
    QVERIFY(!stlPage(&w.work)->isRunning());
    QVERIFY(w.page->isPaused() && pcbPage(&w.work)->isPaused() && stlPage(&w.work)->isPaused());
    QCOMPARE(play->text(), QStringLiteral("Start"));
    QVERIFY(child<QPushButton>(w.page, "button_file")->isEnabled());
    // The program stays and can be started again.
    QVERIFY(w.page->isLoaded());
    InfoDialog::setMainWindow(nullptr);
}

void TestInterface::area3dShowsRunnerPrompts()
{
    Interface work;
    auto* area = child<QStackedWidget>(&work, "Area_3D");
    QWidget* view = area->widget(0);
    auto* runner = Maschine::instance()->getGcodeProject();
    QWidget prompt;
    menu(&work, "button_gcode")->click();
    QCOMPARE(area->currentWidget(), view);
    runner->setWidget(&prompt);
    QCOMPARE(area->currentWidget(), runner);
    menu(&work, "button_pcb")->click();
    QCOMPARE(area->currentWidget(), view);
    menu(&work, "button_gcode")->click();
    QCOMPARE(area->currentWidget(), runner);
    runner->setWidget(nullptr);
    QCOMPARE(area->currentWidget(), view);
}

void TestInterface::splitKeptInGcodeModeOnly()
{
    VantrellSettings::setArea3dH(11);
    VantrellSettings::setGcodebrowserH(22);
    {
        Interface work;
        menu(&work, "button_pcb")->click();
    }
    QCOMPARE(VantrellSettings::area3dH(), 11);
    QCOMPARE(VantrellSettings::gcodebrowserH(), 22);
    QList<int> sizes;
    {
        Interface work;
        work.resize(1000, 700);
        work.show();
        QVERIFY(QTest::qWaitForWindowExposed(&work));
        menu(&work, "button_gcode")->click();
        auto* splitter = child<QSplitter>(&work, "splitter");
        splitter->setSizes({300, 150});
        sizes = splitter->sizes();
        QVERIFY(sizes.value(0) > 0 && sizes.value(1) > 0);
    }
    QCOMPARE(VantrellSettings::area3dH(), sizes.at(0));
    QCOMPARE(VantrellSettings::gcodebrowserH(), sizes.at(1));
}

void TestInterface::stopResetsLink()
{
    WorkPage w;
    QVERIFY(w.open());
    child<QToolButton>(&w.work, "button_stop")->click();
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedRealtime().contains('\x18'), Timeout);
}

void TestInterface::scaling()
{
    Interface work;
    QResizeEvent resize(QSize(1000, 700), work.size());
    QApplication::sendEvent(&work, &resize);
    // The mode pages have widgets of the same names: look in the home page and the top bar.
    QWidget* home = child(&work, "Homepage");
    QWidget* top = child(&work, "Top_Menue_bar");
    // The English link texts fit a fifth of the width at the full font size.
    for (const char* link : {"Link_Shop", "Link_Website", "Link_PCBTutorial"})
        QCOMPARE(child(home, link)->maximumSize(), QSize(200, 35));
    QVERIFY(home->styleSheet().contains(QLatin1String("font-size: 17px; font-weight: 800")));
    QVERIFY(home->styleSheet().contains(QLatin1String("border-radius: 17px")));
    for (const char* text : {"label_3", "label_6", "label_9"})
        QVERIFY(child(home, text)->styleSheet().contains(QLatin1String("font-size: 17px")));
    for (const char* title : {"label", "label_4", "label_7"})
        QVERIFY(child(home, title)->styleSheet().contains(QLatin1String("font-size: 28px")));
    for (const char* bar : {"Top_Menue_bar", "Bot_Menue_bar_left", "Bot_Menue_bar_right"})
        QCOMPARE(child(&work, bar)->maximumHeight(), 58);
    for (const char* big : {"button_play_pause", "button_stop"}) {
        QCOMPARE(child(&work, big)->maximumSize(), QSize(83, 38));
        QVERIFY(child(&work, big)->styleSheet().contains(QLatin1String("border-radius: 19px")));
    }
    QCOMPARE(child(&work, "sidebar")->maximumWidth(), 332);
    QCOMPARE(child(home, "widget_4")->maximumSize(), QSize(250, 525));
    QCOMPARE(child(home, "widget_20")->maximumHeight(), 23);
    QCOMPARE(child(top, "widget_3")->maximumHeight(), 29);
    QCOMPARE(child(top, "widget_14")->maximumWidth(), 25);
    QWidget* banner = Maschine::instance()->getVersionCheckerWidget();
    QCOMPARE(banner->parentWidget(), &work);
    QCOMPARE(banner->geometry().topLeft(), QPoint(0, 675));
    QCOMPARE(banner->maximumSize(), QSize(1000, 25));
}

void TestInterface::languageChange()
{
    WorkPage w;
    QVERIFY(w.open());
    Interface& work = w.work;
    startStlJob(w);
    child<QToolButton>(&work, "button_time")->setText(QStringLiteral("37%"));
    QCOMPARE(child<QToolButton>(&work, "button_play_pause")->text(), QStringLiteral("Pause"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&work, &change);
    QCOMPARE(child<QToolButton>(&work, "button_time")->text(), QString());
    QCOMPARE(child<QToolButton>(&work, "button_play_pause")->text(), QStringLiteral("Start"));
}

void TestInterface::modeBaseButton()
{
    WorkPage w;
    QVERIFY(w.open());
    auto* play = w.playButton();
    Mode_STL* page = stlPage(&w.work);
    QVERIFY(page->isPaused());
    QVERIFY(!page->isRunning());
    // Idle: stays paused whatever is asked.
    page->setPlayPause(false);
    QVERIFY(page->isPaused());
    QCOMPARE(play->text(), QStringLiteral("Start"));
    startStlJob(w);
    QVERIFY(page->isRunning());
    const QImage pauseImage = play->icon().pixmap(16).toImage();
    page->setPlayPause(true);
    QCOMPARE(play->text(), QStringLiteral("Start"));
    QVERIFY(play->icon().pixmap(16).toImage() != pauseImage);
    page->setPlayPause(false);
    QCOMPARE(play->text(), QStringLiteral("Pause"));
    QCOMPARE(play->icon().pixmap(16).toImage(), pauseImage);
    QVERIFY(!page->isPaused());
}

void TestInterface::modeBaseDefaults()
{
    BarePage page;
    QVERIFY(page.isPaused());
    QVERIFY(!page.isRunning());
    QVERIFY(page.check());
    QLoggingCategory::setFilterRules(QStringLiteral("vantrell.app.debug=true"));
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    const bool result = page.get_gcode();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(result);
    QCOMPARE(captured, QStringList{QStringLiteral("Base get gcode")});
}

TEST_MAIN(TestInterface)
#include "tst_Interface.moc"
