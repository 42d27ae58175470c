// The whole road through the user interface in a real window on an X display (on an X server
// of its own): the work page's 3D mode, Import File, the wizard's STL page with a mesh of another
// project, material and cutter, Calculate, and the job lying on the plate with the wizard gone;
// the same with a pocketed square on the DXF page. Pictures of the steps go to the temporary
// folder ("vantrell-import-*.png").
#include "ImportPageFixture.h"
#include "tests/support/Qt3dEngineLeaks.h"
#include "tests/support/TestData.h"
#include "WindowGrabs.h"
#include "tests/support/WindowTestMain.h"
#include "vantrell/app/Database.h"
#include "vantrell/app/Interface.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/DXFWizard.h"
#include "vantrell/workflows/STLWizard.h"

#include <QCheckBox>
#include <QDir>
#include <QSignalSpy>
#include <QWindow>

using namespace ImportPageFixture;

using namespace WindowGrabs;

namespace {

constexpr int Timeout = 180000;

QImage grabView(QWidget* work)
{
    return grabPart(work, Maschine::instance()->getGcodeRender()->getContainer());
}

// The view shows a new job: the plate fills the middle of the view (no white background there)
// and many pixels differ from the view before. When it does not come, the last picture and the
// figures are kept for the report.
bool newJobShown(QWidget* work, const QImage& before, const char* name)
{
    QImage now;
    int white = 0;
    int changed = 0;
    const bool shown = QTest::qWaitFor(
        [&] {
            now = grabView(work);
            if (now.size() != before.size())
                return false;
            white = 0;
            for (int y = now.height() * 6 / 10; y < now.height() * 8 / 10; ++y)
                for (int x = now.width() * 3 / 10; x < now.width() * 7 / 10; ++x)
                    white += now.pixel(x, y) == qRgb(255, 255, 255);
            changed = 0;
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x)
                    changed += now.pixel(x, y) != before.pixel(x, y);
            return white == 0 && changed > 200;
        },
        Timeout);
    if (!shown) {
        const QString stem = QDir::temp().filePath(QLatin1String(name));
        before.save(stem + QLatin1String("-before.png"));
        now.save(stem + QLatin1String("-after.png"));
        qWarning("%s: view %dx%d before, %dx%d after, %d white pixels in the middle, %d changed", name,
                 before.width(), before.height(), now.width(), now.height(), white, changed);
        // What else is on the screen, and whether the view's own window still draws.
        for (const QWindow* window : QGuiApplication::topLevelWindows())
            if (window->isVisible())
                qWarning("%s: visible window %s \"%s\" at %d,%d %dx%d, exposed %d", name,
                         window->metaObject()->className(), qPrintable(window->objectName()), window->x(), window->y(),
                         window->width(), window->height(), int(window->isExposed()));
        for (const QWindow* window : Maschine::instance()->getGcodeRender()->getContainer()->window()
                                         ->windowHandle()->findChildren<QWindow*>())
            qWarning("%s: child window %s %dx%d, exposed %d", name, window->metaObject()->className(),
                     window->width(), window->height(), int(window->isExposed()));
    }
    return shown;
}

void chooseMaterialAndCutter(QWidget* page, const QString& material, const QString& diameter)
{
    click(page, "button_next");
    auto* materials = child<QComboBox>(page, "comboBox_Material");
    materials->setCurrentIndex(materials->findText(material));
    click(page, "button_next");
    auto* diameters = child<QComboBox>(page, "comboBox_diameter");
    diameters->setCurrentIndex(diameters->findText(diameter));
}

} // namespace

class TestImportPagesWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void meshAndDrawingThroughTheWizard();
};

void TestImportPagesWindow::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    QVERIFY(!setupDatabase().isValid());
}

void TestImportPagesWindow::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestImportPagesWindow::meshAndDrawingThroughTheWizard()
{
    const QString cone = testDataFile(QStringLiteral("usr/share/PrusaSlicer/shapes/cone.stl"));
    QVERIFY2(QFile::exists(cone), qPrintable(cone));
    Interface work;
    Mode_STL* page = showStlPage(&work);
    QVERIFY(page);
    QSignalSpy verdicts(page, &Mode_STL::calculateionFinished);
    QVERIFY(viewDrawn(&work, Timeout));
    QImage before = grabView(&work);

    // The mesh: Import File, STL, the file, Balsaholz with the 3.175 mm cutter, Calculate.
    click(page, "button_import_file");
    wizardstl& wizard = page->importWizard();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    click(&wizard, "stl");
    STLWizard* stl = wizard.stlPage();
    chooseFile(stl, cone);
    QTRY_COMPARE(child<QLabel>(stl, "Filename")->text(), QStringLiteral("cone.stl"));
    grab(&wizard, "vantrell-import-stl-file.png");
    QTRY_VERIFY_WITH_TIMEOUT(!stl->isConverting(), Timeout);
    chooseMaterialAndCutter(stl, QStringLiteral("Balsaholz"), QStringLiteral("3.175"));
    grab(&wizard, "vantrell-import-stl-tool.png");
    click(stl, "button_next");
    grab(&wizard, "vantrell-import-stl-review.png");
    click(stl, "button_next");
    QVERIFY(child<QLabel>(stl, "calculating")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), 1, Timeout);
    QCOMPARE(verdicts.last().first().toString(), QString());
    QTRY_VERIFY(!wizard.isVisible());
    QVERIFY(page->isVisible());
    QCOMPARE(child<QComboBox>(page, "comboBox_diameter")->currentText(), QStringLiteral("3.175"));
    QVERIFY(newJobShown(&work, before, "vantrell-import-stl-job"));
    grab(&work, "vantrell-import-stl-job.png");
    before = grabView(&work);

    // The drawing: a 40 mm square pocketed with Hartholz's 2 mm cutter.
    click(page, "button_import_file");
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    click(&wizard, "dxf");
    DXFWizard* dxf = wizard.dxfPage();
    chooseFile(dxf, squareDrawing(40));
    child<QComboBox>(dxf, "material_thickness_box")->setCurrentText(QStringLiteral("1"));
    chooseMaterialAndCutter(dxf, QStringLiteral("Hartholz"), QStringLiteral("2"));
    child<QCheckBox>(dxf, "checkBox_infill")->click();
    grab(&wizard, "vantrell-import-dxf-style.png");
    click(dxf, "button_next");
    grab(&wizard, "vantrell-import-dxf-review.png");
    click(dxf, "button_next");
    QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), 2, Timeout);
    QCOMPARE(verdicts.last().first().toString(), QString());
    QTRY_VERIFY(!wizard.isVisible());
    QStringList lines;
    for (const GcodeWordParser& record : Maschine::instance()->getGcodeRender()->stlPreview.getGcode())
        lines.append(record.getLine());
    QVERIFY(lines.contains(QStringLiteral("G1 Z-0.750")));
    QVERIFY(lines.contains(QStringLiteral("G1 Z-1.000")));
    QVERIFY(newJobShown(&work, before, "vantrell-import-dxf-job"));
    grab(&work, "vantrell-import-dxf-job.png");
}

VANTRELL_WINDOW_TEST_MAIN(TestImportPagesWindow)
#include "tst_ImportPagesWindow.moc"
