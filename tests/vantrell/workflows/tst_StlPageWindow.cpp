// The 3D page in a real window on an X display (an X server of its own), drawn with the 3D view by
// Mesa's software renderer: a relief job lying on the plate after its result came in, and the 3D
// wizard over the work page with its image page and the filter preview. The pictures go to the
// temporary folder ("vantrell-stl-*.png").
#include "tests/support/Qt3dEngineLeaks.h"
#include "WindowGrabs.h"
#include "tests/support/WindowTestMain.h"
#include "vantrell/app/Database.h"
#include "vantrell/app/Interface.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/workflows/ImageWizard.h"
#include "vantrell/workflows/Mode_STL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <cmath>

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

} // namespace

class TestStlPageWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void jobOnThePlateAndTheWizard();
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

VANTRELL_WINDOW_TEST_MAIN(TestStlPageWindow)
#include "tst_StlPageWindow.moc"
