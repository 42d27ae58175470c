// The settings window: the page it starts on, the pages that its buttons and the PCB and 3D
// pages' calls choose, "Done" hiding it, the controller settings it hands on, its fixed positions,
// its registration in the hub together with its PCB settings page, and the cutting data it reads
// from a real database.
#include "vantrell/app/Database.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Machine_Settings.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/workflows/Mode_PCB.h"
#include "vantrell/workflows/Pcb_Settings.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>
#include "tests/support/TestMain.h"

#include <cmath>
#include <limits>

namespace {

QStackedWidget* pages(Settings& window)
{
    // Finds the stack by its object name, so the tests read the current page from the widget
    // itself and not from anything the window says about it.
    return window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget_6"));
}

QPushButton* button(Settings& window, const char* name)
{
    auto* found = window.findChild<QPushButton*>(QLatin1String(name));
    // QVERIFY cannot be used here because it leaves its function with a plain return, and this one
    // returns a pointer. A missing button therefore ends the whole run with its name, and callers
    // use the result without a null check.
    if (!found)
        qFatal("no button %s", name);
    return found;
}

// Compared character for character with the buttons' style sheets, so even a changed space in the
// window's style text fails the test.
const QString Chosen = QStringLiteral("color: rgb(117, 117, 117); border-color: #0277bd; background-color: #efefef;");
const QString Other = QStringLiteral("color: rgb(36, 36, 36); border-color: rgb(117, 117, 117); background-color: #fff;");

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void startsHiddenOnTheMachinePage();
    void showCallsPickPagesDoneHides();
    void pageButtonsChooseAndStyle_data();
    void pageButtonsChooseAndStyle();
    void grblSettingFromTheMachinePage();
    void fixedPositions();
    void newestWindowAndItsPcbPageRegistered();
    void cutterSettingsByDiameter_data();
    void cutterSettingsByDiameter();
};

// Qt Test calls this after each test function and each data row. The windows are locals of the
// test, so they are already destroyed when the hub is shut down.
void TestSettings::cleanup()
{
    Maschine::shutdown();
}

void TestSettings::startsHiddenOnTheMachinePage()
{
    Settings window;
    QVERIFY(!window.isVisible());
    QCOMPARE(pages(window)->currentIndex(), 1);
    QCOMPARE(pages(window)->currentWidget()->objectName(), QStringLiteral("Machine_GRBL_Settings"));
    // The start page is set without styling its button; the style sheets stay empty until a page
    // button is clicked.
    for (const char* name : {"button_settings_machine", "button_settings_stl", "button_settings_pcb"})
        QVERIFY(button(window, name)->styleSheet().isEmpty());
}

void TestSettings::showCallsPickPagesDoneHides()
{
    Settings window;
    window.showPcbSettings();
    QVERIFY(window.isVisible());
    QCOMPARE(pages(window)->currentWidget()->objectName(), QStringLiteral("PCB_Settings"));
    QTest::mouseClick(button(window, "pushButton"), Qt::LeftButton);
    QVERIFY(!window.isVisible());

    // The window is hidden again at this point, so this call has to show it as well as change the
    // page.
    window.showStlSettings();
    QVERIFY(window.isVisible());
    QCOMPARE(pages(window)->currentIndex(), 2);
    QCOMPARE(pages(window)->currentWidget()->objectName(), QStringLiteral("STL_Settings"));
    QTest::mouseClick(button(window, "button_exit3Dsettings"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    // The calls leave the buttons as they were.
    QVERIFY(button(window, "button_settings_pcb")->styleSheet().isEmpty());
}

void TestSettings::pageButtonsChooseAndStyle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::newRow("machine") << "button_settings_machine" << 1;
    QTest::newRow("3D") << "button_settings_stl" << 2;
    QTest::newRow("PCB") << "button_settings_pcb" << 0;
}

void TestSettings::pageButtonsChooseAndStyle()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    Settings window;
    // Starts from page 2 because a new window is already on page 1, where the machine row would
    // pass even if its button did nothing. In the 3D row the page does not change, so only the
    // styles are tested there.
    window.showStlSettings();
    QTest::mouseClick(button(window, qPrintable(name)), Qt::LeftButton);
    QCOMPARE(pages(window)->currentIndex(), page);
    for (const char* other : {"button_settings_machine", "button_settings_stl", "button_settings_pcb"})
        QCOMPARE(button(window, other)->styleSheet(), QLatin1String(other) == name ? Chosen : Other);
}

void TestSettings::grblSettingFromTheMachinePage()
{
    Settings window;
    // NaN stands for a setting that has not arrived yet. It never equals itself, hence isnan and
    // not a comparison.
    QVERIFY(std::isnan(window.getGrblSetting(132)));
    // This machine page is built separately and not given the window, so the value has to reach
    // the window without a parent-child link. 80.5 is exact in both double and float.
    Machine_Settings machine;
    machine.getGRBLSetting(132, 80.5);
    QCOMPARE(window.getGrblSetting(132), 80.5f);
}

void TestSettings::fixedPositions()
{
    Settings window;
    QCOMPARE(window.getHomePosition(), QVector3D(0, 0, 0));
    QCOMPARE(window.getToolCalibrationPosition(), QVector3D(173.0f, 112.5f, 0));
    QCOMPARE(window.getTableOffset(), 2.0f);
}

void TestSettings::newestWindowAndItsPcbPageRegistered()
{
    Mode_PCB page;
    Settings first;
    QCOMPARE(Maschine::instance()->getSettings(), &first);
    QCOMPARE(page.getPcbSettings(), first.findChild<Pcb_Settings*>(QStringLiteral("widget_5")));
    // The first window is still alive here, so the second must replace a registration that is in
    // use, for the hub and for the PCB page alike.
    Settings second;
    QCOMPARE(Maschine::instance()->getSettings(), &second);
    QCOMPARE(page.getPcbSettings(), second.findChild<Pcb_Settings*>(QStringLiteral("widget_5")));
}

void TestSettings::cutterSettingsByDiameter_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<bool>("found");
    QTest::addColumn<float>("speed");
    QTest::addColumn<float>("feed");
    QTest::addColumn<float>("depth");

    // Cutters of 1, 2 and 3 mm: speeds 10000, 12000, 16000, feeds 100, 200, 400, depths 0.5, 1, 2.
    const QString mill = QStringLiteral("Testholz");
    QTest::newRow("exact 2 mm") << mill << 2.0f << true << 12000.0f << 200.0f << 1.0f;
    // Halfway between the 2 and 3 mm rows: 12000 + 0.5 * 4000 = 14000, 200 + 0.5 * 200 = 300, 1 +
    // 0.5 * 1 = 1.5. The steps between cutters are uneven on purpose of the check: a line from 1
    // to 3 mm would give a speed of 14500.
    QTest::newRow("halfway 2.5 mm") << mill << 2.5f << true << 14000.0f << 300.0f << 1.5f;
    QTest::newRow("a quarter past 1 mm") << mill << 1.25f << true << 10500.0f << 125.0f << 0.625f;
    QTest::newRow("largest 3 mm") << mill << 3.0f << true << 16000.0f << 400.0f << 2.0f;
    // Outside the stored diameters nothing is extrapolated. The -1 values are what the test puts
    // into its variables before the call.
    QTest::newRow("above the largest") << mill << 3.5f << false << -1.0f << -1.0f << -1.0f;
    QTest::newRow("below the smallest") << mill << 0.5f << false << -1.0f << -1.0f << -1.0f;
    QTest::newRow("not a number") << mill << std::numeric_limits<float>::quiet_NaN() << false << -1.0f << -1.0f << -1.0f;
    QTest::newRow("unknown material") << "Eisenholz" << 2.0f << false << -1.0f << -1.0f << -1.0f;
    QTest::newRow("name with quotes") << "Eiche \"alt\" 'rau'" << 2.0f << true << 9000.0f << 90.0f << 0.9f;
    // The shipped rows hold the float nearest to 0.2, the user types 0.2.
    QTest::newRow("shipped 0.2 mm in Hartholz") << "Hartholz" << 0.2f << true << 12000.0f << 250.0f << 0.3f;
    QTest::newRow("between shipped 0.2 and 0.3 mm") << "Hartholz" << 0.25f << true << 12000.0f << 250.0f << 0.4f;
}

void TestSettings::cutterSettingsByDiameter()
{
    QFETCH(QString, material);
    QFETCH(float, diameter);
    QFETCH(bool, found);
    QFETCH(float, speed);
    QFETCH(float, feed);
    QFETCH(float, depth);
    // A static initialiser runs once, at the first data row; later rows reuse its result, so the
    // materials and cutters are not inserted again.
    static const bool filled = [] {
        // A valid result means that the setup failed. The setup has to come before the query
        // below, which uses the default connection.
        if (setupDatabase().isValid())
            return false;
        QSqlQuery query;
        // SQL writes a single quote inside a string as two, so the second name is stored as Eiche
        // "alt" 'rau', the text the quotes row looks up.
        bool ok = query.exec(QStringLiteral("INSERT INTO material(id, name) VALUES (40, 'Testholz')"))
                  && query.exec(QStringLiteral("INSERT INTO material(id, name) VALUES (41, 'Eiche \"alt\" ''rau''')"));
        for (const char* row : {"(40, 1, 10000, 100, 0.5)", "(40, 2, 12000, 200, 1)", "(40, 3, 16000, 400, 2)",
                                "(41, 2, 9000, 90, 0.9)"})
            ok = ok && query.exec(QStringLiteral("INSERT INTO cutter(mid, diameter, speed, feedrate, depth) VALUES ")
                                  + QLatin1String(row));
        return ok;
    }();
    QVERIFY(filled);
    Settings window;
    float gotSpeed = -1;
    float gotFeed = -1;
    float gotDepth = -1;
    QCOMPARE(window.getCutterSettings(material, diameter, &gotSpeed, &gotFeed, &gotDepth), found);
    // Nothing is written when nothing is found.
    QCOMPARE(gotSpeed, speed);
    // QCOMPARE allows floats a small relative difference, so interpolated values such as 0.4 need
    // not match to the last bit.
    QCOMPARE(gotFeed, feed);
    QCOMPARE(gotDepth, depth);
}

TEST_MAIN(TestSettings)
#include "tst_Settings.moc"
