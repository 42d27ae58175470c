// The 3D page in a real window on an X display (an X server of its own), drawn with the 3D view by
// Mesa's software renderer: a relief job lying on the plate after its result came in, and the 3D
// wizard over the work page with its image page and the filter preview. The pictures go to the
// temporary folder ("vantrell-stl-*.png"). The boxes of the 3D page show each job's own settings
// (an STL job's, then a picture job's) and show them again after a new start on the same database.
// A contour that takes long shows its progress, and closing the wizard ends it at once: nothing of
// it goes on computing. The image page's review step shows the cutter the user picked or typed,
// and the job takes that cutter.
#include "tests/support/ProgramActivity.h"
#include "tests/support/Qt3dEngineLeaks.h"
#include "tests/support/TimeFactor.h"
#include "WindowGrabs.h"
#include "ImportPageFixture.h"
#include "tests/support/WindowTestMain.h"
#include "vantrell/app/Database.h"
#include "vantrell/app/Interface.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/workflows/DXFWizard.h"
#include "vantrell/workflows/ImageWizard.h"
#include "vantrell/workflows/Mode_STL.h"
#include "vantrell/workflows/STLWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace WindowGrabs;

namespace {

constexpr int WindowTimeout = 60000;

// A relief of 40 × 30 mm: rows along X whose depth follows a ridge.
QString reliefProgram()
{
    QStringList lines{QStringLiteral("G0 Z2"), QStringLiteral("G1 X0 Y0 F800")};
    for (int row = 0; row <= 60; ++row) {
        const double y = row * 0.5;
        for (int step = 0; step <= 40; ++step) {
            const int x = row % 2 ? 40 - step : step;
            const double depth = 0.2 + 2.5 * (1 - std::abs(x - 20) / 20.0) * (1 - std::abs(y - 15) / 15.0);
            lines << QStringLiteral("G1 X%1 Y%2 Z-%3").arg(x).arg(y, 0, 'f', 1).arg(depth, 0, 'f', 2);
        }
    }
    lines << QStringLiteral("G0 Z2");
    return lines.join(QLatin1Char('\n'));
}

// What the 3D page's boxes show: cutter diameter, material, cutting depth, material thickness.
QStringList shownSettings(const Mode_STL* page)
{
    QStringList values;
    for (const char* box : {"comboBox_diameter", "comboBox_Material", "comboBox_cutting_depth", "material_thickness_box"})
        values << page->findChild<QComboBox*>(QLatin1String(box))->currentText();
    return values;
}

// Opens the 3D wizard with the page's import button and chooses the kind of job on its start page.
wizardstl& openWizard(Mode_STL* page, const char* kind)
{
    auto* import = page->findChild<QPushButton*>(QStringLiteral("button_import_file"));
    if (!import->isVisible())
        qFatal("the import button is not shown");
    QTest::mouseClick(import, Qt::LeftButton);
    wizardstl& wizard = page->importWizard();
    if (!QTest::qWaitForWindowExposed(&wizard))
        qFatal("the wizard is not shown");
    QTest::mouseClick(wizard.findChild<QPushButton*>(QLatin1String(kind)), Qt::LeftButton);
    return wizard;
}

void chooseIn(QComboBox* box, const QString& text)
{
    const int row = box->findText(text);
    if (row < 0)
        qFatal("no %s in %s", qPrintable(text), qPrintable(box->objectName()));
    box->setCurrentIndex(row);
}

// Opens the box's list with a click on its arrow and picks the text with the keys, as a user does.
bool pickInList(QComboBox* box, const QString& text)
{
    const int row = box->findText(text);
    if (row < 0 || !box->isVisible())
        return false;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.subControls = QStyle::SC_All;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView* list = box->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, WindowTimeout))
        return false;
    const Qt::Key step = row > box->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
    for (int i = std::abs(row - box->currentIndex()); i > 0; --i)
        QTest::keyClick(list, step);
    QTest::keyClick(list, Qt::Key_Return);
    return QTest::qWaitFor([list] { return !list->isVisible(); }, WindowTimeout) && box->currentText() == text;
}

// Clicks into the box's text field, and types the text over what it holds.
void typeInto(QComboBox* box, const QString& text)
{
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box->lineEdit(), text);
}

void clickOn(QWidget* page, const char* button, int times = 1)
{
    auto* shown = page->findChild<QPushButton*>(QLatin1String(button));
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(shown, Qt::LeftButton);
}

// An STL job of a small block, milled out of a block of the material and thickness with the cutter;
// true once the 3D page has taken it and the wizard closed.
bool runStlJob(Mode_STL* page, const QString& material, const QString& thickness, const QString& diameter)
{
    wizardstl& wizard = openWizard(page, "stl");
    STLWizard* stl = wizard.stlPage();
    ImportPageFixture::chooseFile(stl, ImportPageFixture::writeFixture(QStringLiteral("block.stl"),
                                                                       ImportPageFixture::blockStl()));
    if (!QTest::qWaitFor([stl] { return !stl->isConverting(); }, WindowTimeout))
        return false;
    ImportPageFixture::click(stl, "button_next");
    chooseIn(stl->findChild<QComboBox*>(QStringLiteral("comboBox_Material")), material);
    stl->findChild<QComboBox*>(QStringLiteral("material_thickness_box"))->setCurrentText(thickness);
    ImportPageFixture::click(stl, "button_next");
    chooseIn(stl->findChild<QComboBox*>(QStringLiteral("comboBox_diameter")), diameter);
    ImportPageFixture::click(stl, "button_next", 2);
    return QTest::qWaitFor([&wizard] { return !wizard.isVisible(); }, WindowTimeout);
}

// A picture job of a grey ramp, 50 × 40 mm, passes 1 mm apart, in the material with the cutter;
// true once the 3D page has taken it and the wizard closed.
bool runPictureJob(Mode_STL* page, const QString& material, const QString& diameter)
{
    wizardstl& wizard = openWizard(page, "image");
    ImageWizard* image = wizard.imagePage();
    QImage ramp(100, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ramp.setPixel(x, y, qRgb(x * 255 / 99, x * 255 / 99, x * 255 / 99));
    const QString path = QDir::current().filePath(QStringLiteral("ramp.png"));
    if (!ramp.save(path))
        return false;
    StlPageFixture::answerFileDialogs(path);
    ImportPageFixture::click(image, "openFile");
    PromptSeam::setAnswerer(nullptr);
    if (!QTest::qWaitFor([image] { return !image->readingPicture(); }, WindowTimeout))
        return false;
    image->findChild<QComboBox*>(QStringLiteral("image_heigth"))->setEditText(QStringLiteral("40"));
    image->findChild<QComboBox*>(QStringLiteral("comboBox_scan_distance"))->setEditText(QStringLiteral("1.0"));
    ImportPageFixture::click(image, "button_next", 3);
    chooseIn(image->findChild<QComboBox*>(QStringLiteral("comboBox_material")), material);
    chooseIn(image->findChild<QComboBox*>(QStringLiteral("comboBox_diameter")), diameter);
    ImportPageFixture::click(image, "button_next", 2);
    return QTest::qWaitFor([&wizard] { return !wizard.isVisible(); }, WindowTimeout);
}

// A wheel of 20,000 teeth 0.3 mm high round a 200 mm circle, as dxf2gcode exports it for a
// contour: one shape whose offset by a cutter radius crosses itself at every tooth, many seconds
// of work for the polygon library in one call.
QString sawtoothExport()
{
    QStringList lines{"(Generated by dxf2gcode)", "(Time: today)", "(Created from drawing.dxf)", "G21",
                      "G90", "G17 G40 G49", "G0 Z3.000", "S12000", "(* SHAPE Nr: 0 *)"};
    const int teeth = 20000;
    for (int i = 0; i <= 2 * teeth; ++i) {
        const double angle = M_PI * (i % (2 * teeth)) / teeth;
        const double radius = i % 2 ? 100.3 : 100;
        lines << QStringLiteral("%1 X%2 Y%3")
                     .arg(QLatin1String(i == 0 ? "G0" : "G1"))
                     .arg(150 + radius * std::cos(angle), 0, 'f', 4)
                     .arg(150 + radius * std::sin(angle), 0, 'f', 4);
    }
    lines << QStringLiteral("G0 Z3.000") << QStringLiteral("M5") << QStringLiteral("G0 X0.000 Y0.000")
          << QStringLiteral("M2 (Program end)");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestStlPageWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void jobOnThePlateAndTheWizard();
    void eachJobShowsItsSettingsAfterARestart();
    void closingTheWizardCancelsTheContour();
    void reviewShowsTheChosenCutter_data();
    void reviewShowsTheChosenCutter();
};

void TestStlPageWindow::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    QVERIFY(!setupDatabase().isValid());
}

void TestStlPageWindow::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestStlPageWindow::jobOnThePlateAndTheWizard()
{
    Interface work;
    Mode_STL* page = showStlPage(&work);
    QVERIFY(page);
    page->tcpSTL(reliefProgram());
    page->setStartPos(QVector2D(120, 90));
    QCOMPARE(page->findChild<QProgressBar*>(QStringLiteral("progressBar_STL"))->styleSheet(),
             QStringLiteral("QProgressBar::chunk {background-color: rgb(78, 244, 66);}"));
    QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("comboBox_Material"))->currentText(),
             QStringLiteral("Balsaholz"));
    // The view draws once its meshes are in: table, plate and job.
    QVERIFY(viewDrawn(&work, WindowTimeout));
    const QImage shown = grab(&work, "vantrell-stl-page.png");
    QCOMPARE(shown.size(), work.size() * work.devicePixelRatioF());

    // The wizard over the work page, on its start page.
    page->findChild<QPushButton*>(QStringLiteral("button_import_file"))->click();
    wizardstl& wizard = page->importWizard();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    QCOMPARE(wizard.findChild<QWidget*>(QStringLiteral("Choose"))->findChild<QLabel*>(QStringLiteral("label_8"))->text(),
             QStringLiteral("New Project"));
    grab(&wizard, "vantrell-stl-wizard.png");
    wizard.findChild<QPushButton*>(QStringLiteral("stl"))->click();
    grab(&wizard, "vantrell-stl-wizard-stl.png");

    // The image page with a picture, brightened and cut to black and white in its preview.
    wizard.showStartPage();
    wizard.findChild<QPushButton*>(QStringLiteral("image"))->click();
    QImage picture(240, 160, QImage::Format_RGB32);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x) {
            const int g = qBound(0, int(255 - std::hypot(x - 120, y - 80) * 2), 255);
            picture.setPixel(x, y, qRgb(g, g / 2, 255 - g));
        }
    const QString path = QDir::current().filePath(QStringLiteral("picture.png"));
    QVERIFY(picture.save(path));
    PromptSeam::setAnswerer([path](const PromptSeam::Request&, QString* answer) {
        *answer = path;
        return true;
    });
    ImageWizard* image = wizard.imagePage();
    image->findChild<QPushButton*>(QStringLiteral("openFile"))->click();
    PromptSeam::setAnswerer(nullptr);
    // The picture is read in the background.
    QVERIFY(QTest::qWaitFor([image] { return !image->readingPicture(); }, WindowTimeout));
    grab(&wizard, "vantrell-stl-wizard-image-file.png");
    image->findChild<QPushButton*>(QStringLiteral("button_next"))->click();
    image->findChild<QCheckBox*>(QStringLiteral("checkBox"))->setChecked(true);
    QCOMPARE(qGray(image->filtered().pixel(120, 80)), 255);
    QCOMPARE(qGray(image->filtered().pixel(0, 0)), 0);
    grab(&wizard, "vantrell-stl-wizard-image-filter.png");
    wizard.close();
}

// The boxes show the last job's own settings: an STL job's block thickness is its cutting depth
// and the plate's thickness, a picture job's depth is its relief's, its thickness the one its
// review step shows. A new start (the pages built anew on the same database) shows them again.
void TestStlPageWindow::eachJobShowsItsSettingsAfterARestart()
{
    const QStringList stlJob{"2", "Hartholz", "20", "20"};
    const QStringList pictureJob{"1", "POM", "3", "10"};
    auto work = std::make_unique<Interface>();
    Mode_STL* page = showStlPage(work.get());
    QVERIFY(page);
    QVERIFY(runStlJob(page, QStringLiteral("Hartholz"), QStringLiteral("20"), QStringLiteral("2")));
    QCOMPARE(shownSettings(page), stlJob);
    QVERIFY(runPictureJob(page, QStringLiteral("POM"), QStringLiteral("1")));
    QCOMPARE(shownSettings(page), pictureJob);
    page->grab().save(QDir::temp().filePath(QStringLiteral("vantrell-stl-picture-settings.png")));

    work = std::make_unique<Interface>();
    page = showStlPage(work.get());
    QVERIFY(page);
    QCOMPARE(shownSettings(page), pictureJob);
    QVERIFY(runStlJob(page, QStringLiteral("Hartholz"), QStringLiteral("20"), QStringLiteral("2")));
    QCOMPARE(shownSettings(page), stlJob);

    work = std::make_unique<Interface>();
    page = showStlPage(work.get());
    QVERIFY(page);
    QCOMPARE(shownSettings(page), stlJob);
    page->grab().save(QDir::temp().filePath(QStringLiteral("vantrell-stl-settings-after-restart.png")));
}

void TestStlPageWindow::closingTheWizardCancelsTheContour()
{
    Interface work;
    Mode_STL* page = showStlPage(&work);
    QVERIFY(page);
    QSignalSpy verdicts(page, &Mode_STL::calculateionFinished);
    auto* status = page->findChild<QLabel*>(QStringLiteral("Label_STLLayout"));
    static const QRegularExpression working(QStringLiteral("^Contour: calculating \\(\\d+ of 60 s\\)$"));
    const QString contour = sawtoothExport();
    // The DXF page's conversion of a contour job with a 3 mm cutter.
    DXFSlicerSettings record;
    record.diameter = 3;
    record.thickness = 1;
    record.materialName = QStringLiteral("Balsaholz");
    // The user gives up three contours, one after the other.
    for (int job = 1; job <= 3; ++job) {
        wizardstl& wizard = openWizard(page, "dxf");
        Q_EMIT wizard.dxfPage()->dxfGcode(contour, &record);
        // While the polygon library works on the outline, the status line counts its seconds.
        QTRY_VERIFY_WITH_TIMEOUT(working.match(status->text()).hasMatch(), WindowTimeout);
        QVERIFY(status->isVisible());
        QCOMPARE(verdicts.size(), job - 1);
        // The wizard stands over the page's status line: the page drawn by itself.
        if (job == 1)
            page->grab().save(QDir::temp().filePath(QStringLiteral("vantrell-stl-contour-progress.png")));
        auto* exit = wizard.findChild<QToolButton*>(QStringLiteral("button_exitwizard"));
        QVERIFY(exit->isVisible());
        QTest::mouseClick(exit, Qt::LeftButton);
        QVERIFY(!wizard.isVisible());
        // The contour ends at once, in the middle of the offset.
        QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), job, 5000);
        QCOMPARE(verdicts.last().first().toString(), QStringLiteral("The contour was cancelled."));
        QCOMPARE(status->text(), QStringLiteral("The contour was cancelled."));
        QCOMPARE(page->findChild<QProgressBar*>(QStringLiteral("progressBar_STL"))->styleSheet(),
                 QStringLiteral("QProgressBar::chunk {background-color: red;}"));
    }
    page->grab().save(QDir::temp().filePath(QStringLiteral("vantrell-stl-contour-cancelled.png")));
    // Nothing of the three offsets goes on: no thread or child program computes, the program no
    // longer uses processor time. The offsets left would go on for many seconds.
    QString going;
    QVERIFY2(ProgramActivity::settles(5000 * TestTiming::factor(), going), qPrintable(going));
}

void TestStlPageWindow::reviewShowsTheChosenCutter_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("picked"); // from the diameter list; empty: the material's first
    QTest::addColumn<QString>("typed");  // into the diameter box; empty: nothing typed
    QTest::addColumn<QString>("diameter");
    QTest::newRow("the material's first cutter") << "CFK" << "" << "" << "1";
    QTest::newRow("a cutter picked from the list") << "Hartholz" << "3.175" << "" << "3.175";
    QTest::newRow("a cutter typed") << "Hartholz" << "" << "1.5" << "1.5";
}

// The user picks a material and a cutter on the image page of the wizard in its window: the review
// step shows that cutter, the job is calculated with it and the 3D page shows it.
void TestStlPageWindow::reviewShowsTheChosenCutter()
{
    QFETCH(QString, material);
    QFETCH(QString, picked);
    QFETCH(QString, typed);
    QFETCH(QString, diameter);
    Interface work;
    Mode_STL* page = showStlPage(&work);
    QVERIFY(page);
    wizardstl& wizard = openWizard(page, "image");
    ImageWizard* image = wizard.imagePage();
    StlPageFixture::answerFileDialogs(
        StlPageFixture::writePicture(QStringLiteral("ramp.png"), QSize(40, 30), [](int x, int) { return x * 6; }));
    clickOn(image, "openFile");
    PromptSeam::setAnswerer(nullptr);
    QVERIFY(QTest::qWaitFor([image] { return !image->readingPicture(); }, WindowTimeout));
    clickOn(image, "button_next", 2);
    typeInto(image->findChild<QComboBox*>(QStringLiteral("comboBox_scan_distance")), QStringLiteral("1.0"));
    clickOn(image, "button_next");
    QVERIFY(pickInList(image->findChild<QComboBox*>(QStringLiteral("comboBox_material")), material));
    auto* diameters = image->findChild<QComboBox*>(QStringLiteral("comboBox_diameter"));
    if (!picked.isEmpty())
        QVERIFY(pickInList(diameters, picked));
    if (!typed.isEmpty())
        typeInto(diameters, typed);
    clickOn(image, "button_next");
    auto* reviewed = image->findChild<QComboBox*>(QStringLiteral("comboBox_diameter_2"));
    QVERIFY(reviewed->isVisible());
    QCOMPARE(reviewed->currentText(), diameter);
    QCOMPARE(image->findChild<QComboBox*>(QStringLiteral("comboBox_Material_2"))->currentText(), material);
    grab(&wizard, "vantrell-stl-wizard-image-review.png");
    clickOn(image, "button_next");
    QVERIFY(QTest::qWaitFor([&wizard] { return !wizard.isVisible(); }, WindowTimeout));
    QCOMPARE(image->jobRecord().diameter, diameter.toFloat());
    QCOMPARE(shownSettings(page).first(), diameter);
}

VANTRELL_WINDOW_TEST_MAIN(TestStlPageWindow)
#include "tst_StlPageWindow.moc"
