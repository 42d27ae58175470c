// The image page of the 3D wizard on a real database: pictures written as files and chosen
// through the file dialog's seam, the size boxes locked to the picture's aspect, the brightness
// and black/white filters on every grey value, the steps with their checks, and a picture turned
// into a relief program by the real converter that the 3D page takes in as its job. A picture with
// clear parts is read as it looks on white: its relief is that of the same picture laid on white.
#include "StlPageFixture.h"
#include "tests/support/TestData.h"
#include "vantrell/app/Database.h"
#include "vantrell/workflows/ImageWizard.h"

#include <QCheckBox>
#include <QDir>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QToolButton>


using namespace StlPageFixture;

namespace {

QComboBox* box(ImageWizard* page, const char* name)
{
    return child<QComboBox>(page, name);
}

int step(ImageWizard* page)
{
    return child<QStackedWidget>(page, "stackedWidget")->currentIndex();
}

void next(ImageWizard* page, int times = 1)
{
    for (int i = 0; i < times; ++i)
        child<QPushButton>(page, "button_next")->click();
}

// Opens the file the dialog answers and waits while the picture is read in the background.
void openPicture(ImageWizard* page)
{
    child<QPushButton>(page, "openFile")->click();
    QVERIFY(QTest::qWaitFor([page] { return !page->readingPicture(); }, PageTimeout));
}

// 40 × 20 pixels: a block of dark blue with a hole at (14..17, 6..9), and in row 16 black at alpha
// 0, 64, 128, 191 and 255 and grey 100 at alpha 128; elsewhere clear pixels stored black, as many
// logos are. `onWhite` writes the same picture as it looks on white, without alpha.
QString writeLogo(const QString& name, bool onWhite)
{
    const QRgb clear = onWhite ? qRgb(255, 255, 255) : qRgba(0, 0, 0, 0);
    QImage image(40, 20, onWhite ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(clear);
    for (int y = 3; y <= 12; ++y)
        for (int x = 8; x <= 31; ++x) {
            const bool hole = x >= 14 && x <= 17 && y >= 6 && y <= 9;
            image.setPixel(x, y, hole ? clear : qRgb(30, 60, 120));
        }
    const QList<int> alphas{0, 64, 128, 191, 255};
    for (int x = 0; x < alphas.size(); ++x) {
        const int grey = 255 - alphas.at(x);
        image.setPixel(x, 16, onWhite ? qRgb(grey, grey, grey) : qRgba(0, 0, 0, alphas.at(x)));
    }
    image.setPixel(5, 16, onWhite ? qRgb(177, 177, 177) : qRgba(100, 100, 100, 128));
    const QString path = QDir::current().filePath(name);
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The picture opened on a page of a new wizard, without the brightness filter: the preview's
// picture, and the program calculated from it (40 × 20 mm, passes 1 mm apart, the first material's
// first cutter).
struct Relief
{
    QImage preview;
    QString program;
};

Relief reliefOf(const QString& path)
{
    wizardstl wizard;
    wizard.showStartPage();
    child<QPushButton>(&wizard, "image")->click();
    ImageWizard* page = wizard.imagePage();
    answerFileDialogs(path);
    openPicture(page);
    PromptSeam::setAnswerer(nullptr);
    child<QCheckBox>(page, "checkBox_2")->setChecked(false);
    box(page, "image_width")->setEditText(QStringLiteral("40"));
    box(page, "comboBox_scan_distance")->setEditText(QStringLiteral("1.0"));
    QSignalSpy programs(page, &ImageWizard::setGcode);
    next(page, 5);
    if (!QTest::qWaitFor([&programs] { return programs.size() == 1; }, PageTimeout))
        return {page->filtered(), QString()};
    return {page->filtered(), programs.first().first().toString()};
}

QList<int> previewRow(const QImage& preview, int y, int count)
{
    QList<int> greys;
    for (int x = 0; x < count; ++x)
        greys << qGray(preview.pixel(x, y));
    return greys;
}

} // namespace

class TestImageWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void sizeFollowsTheAspect();
    void filters_data();
    void filters();
    void brightnessLabel();
    void stepsAndChecks();
    void refusedJobs_data();
    void refusedJobs();
    void refusedResultFreesThePage();
    void pictureBecomesTheJob();
    void pictureRefusedOrScaledWithItsReason();
    void secondVisitKeepsTheMaterial();
    void clearPartsAreCutAsOnWhite();
    void realLogoReadsAsOnWhite();

private:
    QScopedPointer<wizardstl> wizard;
    ImageWizard* page = nullptr;
};

void TestImageWizard::initTestCase()
{
    QVERIFY(!setupDatabase().isValid());
}

void TestImageWizard::init()
{
    wizard.reset(new wizardstl);
    wizard->showStartPage();
    child<QPushButton>(wizard.data(), "image")->click();
    page = wizard->imagePage();
    QCOMPARE(step(page), 0);
}

void TestImageWizard::cleanup()
{
    PromptSeam::setAnswerer(nullptr);
    wizard.reset();
}

void TestImageWizard::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestImageWizard::sizeFollowsTheAspect()
{
    // Before a picture the boxes do not follow each other.
    box(page, "image_heigth")->setEditText(QStringLiteral("40"));
    QCOMPARE(box(page, "image_width")->currentText(), QStringLiteral("150"));
    answerFileDialogs(writePicture(QStringLiteral("wide.png"), QSize(300, 200), [](int, int) { return 128; }));
    openPicture(page);
    QCOMPARE(box(page, "image_heigth")->currentText(), QStringLiteral("50.00"));
    QCOMPARE(box(page, "image_width")->currentText(), QStringLiteral("75.00"));
    box(page, "image_heigth")->setEditText(QStringLiteral("40"));
    QCOMPARE(box(page, "image_width")->currentText(), QStringLiteral("60.00"));
    box(page, "image_width")->setEditText(QStringLiteral("150"));
    QCOMPARE(box(page, "image_heigth")->currentText(), QStringLiteral("100.00"));
    box(page, "image_width")->setEditText(QStringLiteral("wide"));
    QCOMPARE(box(page, "image_heigth")->currentText(), QStringLiteral("0.00"));
    // A cancelled dialog keeps the picture.
    answerFileDialogs(QString());
    openPicture(page);
    QCOMPARE(page->filtered().size(), QSize(300, 200));
}

void TestImageWizard::filters_data()
{
    QTest::addColumn<bool>("brighten");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<bool>("blackWhite");
    QTest::addColumn<QList<int>>("in");
    QTest::addColumn<QList<int>>("out");

    const QList<int> greys{0, 1, 64, 125, 126, 127, 128, 200, 255};
    QTest::newRow("neither") << false << 200 << false << greys << greys;
    QTest::newRow("brightness 0") << true << 0 << false << greys << greys;
    QTest::newRow("brightness 254") << true << 254 << false << greys
                                    << QList<int>{0, 255, 255, 255, 255, 255, 255, 255, 255};
    QTest::newRow("brightness 127") << true << 127 << false << greys
                                    << QList<int>{0, 1, 127, 249, 251, 253, 255, 255, 255};
    QTest::newRow("black and white") << false << 0 << true << greys << QList<int>{0, 0, 0, 0, 255, 255, 255, 255, 255};
    // The threshold applies to the brightened value: 64 becomes 127.
    QTest::newRow("both") << true << 127 << true << greys << QList<int>{0, 0, 255, 255, 255, 255, 255, 255, 255};
}

void TestImageWizard::filters()
{
    QFETCH(bool, brighten);
    QFETCH(int, brightness);
    QFETCH(bool, blackWhite);
    QFETCH(QList<int>, in);
    QFETCH(QList<int>, out);
    answerFileDialogs(writePicture(QStringLiteral("greys.png"), QSize(in.size(), 2), [&in](int x, int) { return in.at(x); }));
    openPicture(page);
    child<QCheckBox>(page, "checkBox_2")->setChecked(brighten);
    child<QCheckBox>(page, "checkBox")->setChecked(blackWhite);
    Q_EMIT child<QSlider>(page, "horizontalSlider_2")->sliderMoved(brightness);
    const QImage& filtered = page->filtered();
    QCOMPARE(filtered.format(), QImage::Format_Grayscale8);
    QList<int> got;
    for (int x = 0; x < filtered.width(); ++x)
        got.append(qGray(filtered.pixel(x, 1)));
    QCOMPARE(got, out);
}

void TestImageWizard::brightnessLabel()
{
    auto* label = child<QLabel>(page, "label_value");
    auto* slider = child<QSlider>(page, "horizontalSlider_2");
    QCOMPARE(label->text(), QStringLiteral("Schwarz"));
    QCOMPARE(slider->maximum(), 254);
    const QList<QPair<int, QString>> positions{{127, "50%"}, {254, "100%"}, {1, "0%"}};
    for (const auto& position : positions) {
        Q_EMIT slider->sliderMoved(position.first);
        QCOMPARE(label->text(), position.second);
    }
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(page, &change);
    QCOMPARE(label->text(), QStringLiteral("Schwarz"));
    QCOMPARE(box(page, "comboBox_scan_distance")->count(), 15);
    QCOMPARE(box(page, "comboBox_scan_distance")->findText(QStringLiteral("0.7")), -1);
}

void TestImageWizard::stepsAndChecks()
{
    auto* nextButton = child<QPushButton>(page, "button_next");
    next(page, 3);
    QCOMPARE(step(page), 3);
    QVERIFY(child<QRadioButton>(page, "radioButton_upper_right")->isChecked());
    // One dot at a time.
    for (const char* dot : {"radioButton_center", "radioButton_lower_left", "radioButton_lower_right", "radioButton_last"})
        QVERIFY2(!child<QRadioButton>(page, dot)->isChecked(), dot);
    next(page);
    QCOMPARE(step(page), 4);
    QCOMPARE(nextButton->text(), QStringLiteral("Calculate"));
    QVERIFY(child<QRadioButton>(page, "radioButton_last")->isChecked());
    // Without a picture nothing starts.
    next(page);
    QCOMPARE(child<QLabel>(page, "ErrorText")->text(), QStringLiteral("File is needed\n"));
    QVERIFY(child<QLabel>(page, "calculating")->isHidden());
    child<QPushButton>(page, "button_previous")->click();
    QCOMPARE(nextButton->text(), QStringLiteral("Next"));
    QCOMPARE(step(page), 3);
    for (int i = 0; i < 3; ++i)
        child<QPushButton>(page, "button_previous")->click();
    QCOMPARE(step(page), 0);
    // Back on the first step: the wizard's start page.
    child<QPushButton>(page, "button_previous")->click();
    QCOMPARE(child<QStackedWidget>(wizard.data(), "stackedWidget")->currentIndex(), 0);

    // A file that is no picture counts as none.
    QFile broken(QDir::current().filePath(QStringLiteral("broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    answerFileDialogs(broken.fileName());
    child<QPushButton>(wizard.data(), "image")->click();
    openPicture(page);
    next(page, 5);
    QCOMPARE(child<QLabel>(page, "ErrorText")->text(), QStringLiteral("File is needed\n"));
}

// A picture file cut short is refused with its reason under the file's name, and Calculate asks
// for a picture.
void TestImageWizard::pictureRefusedOrScaledWithItsReason()
{
    const QString whole = writePicture(QStringLiteral("whole.png"), QSize(40, 20), [](int x, int) { return x * 6; });
    QFile file(whole);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    QFile cut(QDir::current().filePath(QStringLiteral("cut.png")));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() - 20));
    cut.close();
    answerFileDialogs(cut.fileName());
    openPicture(page);
    QCOMPARE(child<QLabel>(page, "Filename_2")->text(),
             QStringLiteral("cut.png\nThe picture file ends before its picture does (it was cut short); it is not read."));
    QVERIFY(child<QLabel>(page, "label_image_preview")->pixmap(Qt::ReturnByValue).isNull());
    next(page, 5);
    QCOMPARE(child<QLabel>(page, "ErrorText")->text(), QStringLiteral("File is needed\n"));

    // The whole picture is taken: only its name shows.
    answerFileDialogs(whole);
    child<QPushButton>(page, "button_previous")->click();
    child<QPushButton>(page, "button_previous")->click();
    child<QPushButton>(page, "button_previous")->click();
    child<QPushButton>(page, "button_previous")->click();
    openPicture(page);
    QCOMPARE(child<QLabel>(page, "Filename_2")->text(), QStringLiteral("whole.png"));
    QCOMPARE(page->filtered().size(), QSize(40, 20));
}

void TestImageWizard::refusedJobs_data()
{
    QTest::addColumn<QString>("scan");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("error");

    QTest::newRow("scan distance 0") << "0" << "40" << "" << "Scan distance is needed";
    QTest::newRow("negative scan distance") << "-1" << "40" << "" << "Scan distance is needed";
    QTest::newRow("width 0") << "0.5" << "0" << "" << "Width, height and cutting depth are needed";
    QTest::newRow("no such cutter") << "0.5" << "40" << "0.7" << "No cutter data for this material and diameter";
}

void TestImageWizard::refusedJobs()
{
    QFETCH(QString, scan);
    QFETCH(QString, width);
    QFETCH(QString, diameter);
    QFETCH(QString, error);
    answerFileDialogs(writePicture(QStringLiteral("small.png"), QSize(20, 10), [](int x, int) { return x * 12; }));
    openPicture(page);
    box(page, "image_width")->setEditText(width);
    box(page, "comboBox_scan_distance")->setEditText(scan);
    if (!diameter.isEmpty())
        box(page, "comboBox_diameter")->setEditText(diameter);
    QSignalSpy programs(page, &ImageWizard::setGcode);
    next(page, 5);
    QCOMPARE(child<QLabel>(page, "ErrorText")->text(), error);
    QVERIFY(child<QLabel>(page, "calculating")->isHidden());
    // Not busy: Back still works.
    child<QPushButton>(page, "button_previous")->click();
    QCOMPARE(step(page), 3);
    QVERIFY(programs.isEmpty());
}

// The 3D page refuses the program through the wizard: its text shows on the review step, the
// animation stops, and the page can go back or calculate again.
void TestImageWizard::refusedResultFreesThePage()
{
    answerFileDialogs(writePicture(QStringLiteral("small.png"), QSize(20, 10), [](int x, int) { return x * 12; }));
    openPicture(page);
    box(page, "comboBox_scan_distance")->setEditText(QStringLiteral("1.0"));
    QSignalSpy programs(page, &ImageWizard::setGcode);
    next(page, 5);
    QVERIFY(child<QLabel>(page, "calculating")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(programs.size(), 1, PageTimeout);
    const QString refusal = QStringLiteral("Can\u00b4t calculate this File.");
    wizard->calcErrorE(refusal);
    QVERIFY(wizard->isVisible());
    QCOMPARE(child<QLabel>(page, "ErrorText")->text(), refusal);
    QVERIFY(child<QLabel>(page, "calculating")->isHidden());
    QCOMPARE(child<QLabel>(page, "calculating")->movie()->state(), QMovie::NotRunning);

    // Calculate again, without going back: the same program.
    next(page);
    QCOMPARE(child<QLabel>(page, "ErrorText")->text(), QString());
    QVERIFY(child<QLabel>(page, "calculating")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(programs.size(), 2, PageTimeout);
    QCOMPARE(programs.last().first().toString(), programs.first().first().toString());

    // Refused again: Back works.
    wizard->calcErrorE(refusal);
    child<QPushButton>(page, "button_previous")->click();
    QCOMPARE(step(page), 3);
    QCOMPARE(child<QPushButton>(page, "button_next")->text(), QStringLiteral("Next"));
}

void TestImageWizard::pictureBecomesTheJob()
{
    // The wizard of the 3D page, whose verdict closes it.
    StlPage p;
    wizardstl& shell = p.page.importWizard();
    shell.showStartPage();
    child<QPushButton>(&shell, "image")->click();
    ImageWizard* image = shell.imagePage();
    // A ramp 100 × 80 px: black at the left, white at the right; 50 × 40 mm.
    answerFileDialogs(writePicture(QStringLiteral("ramp.png"), QSize(100, 80), [](int x, int) { return x * 255 / 99; }));
    openPicture(image);
    box(image, "image_heigth")->setEditText(QStringLiteral("40"));
    QCOMPARE(box(image, "image_width")->currentText(), QStringLiteral("50.00"));
    child<QCheckBox>(image, "checkBox_2")->setChecked(false);
    box(image, "comboBox_scan_distance")->setEditText(QStringLiteral("1.0"));
    next(image, 3);
    auto* materials = box(image, "comboBox_material");
    materials->setCurrentIndex(materials->findText(QStringLiteral("Hartholz")));
    QCOMPARE(box(image, "comboBox_Material_2")->currentText(), QStringLiteral("Hartholz"));
    QCOMPARE(box(image, "comboBox_diameter")->currentText(), QStringLiteral("0.2"));
    QSignalSpy verdicts(&p.page, &Mode_STL::calculateionFinished);
    next(image, 2);
    QCOMPARE(child<QLabel>(image, "ErrorText")->text(), QString());
    QVERIFY(child<QLabel>(image, "calculating")->isVisible());
    // Busy: Back and Next wait.
    child<QPushButton>(image, "button_previous")->click();
    QCOMPARE(step(image), 4);
    QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), 1, PageTimeout);
    QCOMPARE(verdicts.first().first().toString(), QString());
    QVERIFY(!shell.isVisible());
    QCOMPARE(child<QProgressBar>(image, "progressBar_pixel")->value(), 100);

    // The record: pixels [x][y], the cutter's row, the sizes.
    const ImageStats& job = image->jobRecord();
    QCOMPARE(job.pixels.size(), size_t(100));
    QCOMPARE(job.pixels[99].size(), size_t(80));
    QCOMPARE(int(job.pixels[0][79]), 0);
    QCOMPARE(int(job.pixels[99][0]), 255);
    QCOMPARE(job.diameter, 0.2f);
    QCOMPARE(job.speed, 12000.0f);
    QCOMPARE(job.feedrate, 250.0f);
    QCOMPARE(job.sizeMM, QVector2D(50, 40));
    QCOMPARE(job.sizePx, QPoint(100, 80));
    QCOMPARE(job.reliefDepth, 3.0f);
    QVERIFY(job.linesX && !job.linesY && !job.invert);
    QCOMPARE(job.lineStep, 1.0f);

    // The program lies on the plate as the 3D page's job: 41 passes along X, white cut 3 mm deep.
    const QStringList lines = p.jobLines();
    QCOMPARE(lines.first(), QStringLiteral("G0 Z5"));
    QCOMPARE(lines.last(), QStringLiteral("G53 G0 Z0"));
    QVERIFY(lines.contains(QStringLiteral("M3")));
    double deepest = 0;
    for (const QString& line : lines) {
        const int z = line.indexOf(QLatin1String(" Z"));
        if (line.startsWith(QLatin1String("G1")) && z > 0)
            deepest = std::min(deepest, line.mid(z + 2).section(QLatin1Char(' '), 0, 0).toDouble());
    }
    QCOMPARE(deepest, -3.0);
    QCOMPARE(p.strip(), Green);

    // Opened again: free to go back, the material kept.
    shell.showStartPage();
    child<QPushButton>(&shell, "image")->click();
    QCOMPARE(step(image), 0);
    next(image);
    QCOMPARE(step(image), 1);
}

void TestImageWizard::secondVisitKeepsTheMaterial()
{
    auto* materials = box(page, "comboBox_material");
    QVERIFY(materials->lineEdit()->isReadOnly());
    QVERIFY(materials->count() >= 6);
    materials->setCurrentIndex(materials->findText(QStringLiteral("POM")));
    const QString firstDiameter = box(page, "comboBox_diameter")->itemText(0);
    box(page, "comboBox_diameter")->setCurrentIndex(box(page, "comboBox_diameter")->count() - 1);
    child<QToolButton>(wizard.data(), "button_exitwizard")->click();
    wizard->showStartPage();
    child<QPushButton>(wizard.data(), "image")->click();
    QCOMPARE(materials->currentText(), QStringLiteral("POM"));
    QCOMPARE(box(page, "comboBox_Material_2")->currentText(), QStringLiteral("POM"));
    QCOMPARE(box(page, "comboBox_diameter")->currentText(), firstDiameter);
}

// A logo with a clear background and a hole gives the relief of the same logo laid on white: the
// clear parts are white (cut deepest), not black (left standing); partly clear pixels are their
// colour over white, in the preview and in the program.
void TestImageWizard::clearPartsAreCutAsOnWhite()
{
    const Relief clear = reliefOf(writeLogo(QStringLiteral("logo-clear.png"), false));
    const Relief white = reliefOf(writeLogo(QStringLiteral("logo-white.png"), true));
    QCOMPARE(qGray(clear.preview.pixel(0, 0)), 255);
    QCOMPARE(qGray(clear.preview.pixel(15, 7)), 255);
    QCOMPARE(previewRow(clear.preview, 16, 7), (QList<int>{255, 191, 127, 64, 0, 177, 255}));
    QCOMPARE(clear.preview, white.preview);
    QVERIFY(!clear.program.isEmpty());
    QCOMPARE(clear.program, white.program);
    // White is cut deepest: the background lies at the relief's full depth of 3 mm.
    QVERIFY(clear.program.contains(QLatin1String(" Z-3.00")));
}

// A real logo (a palette picture whose background is clear): every clear pixel reads white, every
// opaque one as the same colour does in a picture without alpha, partly clear ones in between.
void TestImageWizard::realLogoReadsAsOnWhite()
{
    const QString path = testDataFile(QStringLiteral("usr/share/icons/hicolor/64x64/emblems/emblem-debian.png"));
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    const QImage logo = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(logo.size(), QSize(64, 64));
    answerFileDialogs(path);
    openPicture(page);
    child<QCheckBox>(page, "checkBox_2")->setChecked(false);
    const QImage& preview = page->filtered();
    QCOMPARE(preview.size(), logo.size());
    int clear = 0;
    int opaque = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            const QRgb pixel = logo.pixel(x, y);
            QImage alone(1, 1, QImage::Format_RGB32);
            alone.setPixel(0, 0, qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
            const int colourGrey = qGray(alone.convertToFormat(QImage::Format_Grayscale8).pixel(0, 0));
            const int read = qGray(preview.pixel(x, y));
            const QByteArray where = QByteArray::number(x) + ", " + QByteArray::number(y);
            if (qAlpha(pixel) == 0) {
                ++clear;
                QVERIFY2(read == 255, where.constData());
            } else if (qAlpha(pixel) == 255) {
                ++opaque;
                QVERIFY2(read == colourGrey, where.constData());
            } else {
                QVERIFY2(read >= colourGrey && read <= 255, where.constData());
            }
        }
    // Mostly background (3374 pixels), the swirl's 272 opaque red pixels, the rest its soft edge.
    QCOMPARE(clear, 3374);
    QCOMPARE(opaque, 272);
}

TEST_MAIN(TestImageWizard)
#include "tst_ImageWizard.moc"
