// The STL page of the 3D wizard on a real database: steps and page dots, the checks before a job,
// binary files turned into ASCII text, the job's record filled from the cutter rows and the real
// mesh job run on it, one job at a time, the wizard's verdicts; and a real mesh of another project
// taken from the page through the wizard into the 3D page.
#include "ImportPageFixture.h"
#include "tests/support/PoolGate.h"
#include "tests/support/TestData.h"
#include "vantrell/app/Database.h"
#include "tests/vantrell/XToGcode/STL_Slicer/MeshFixtures.h"
#include "vantrell/workflows/STLWizard.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QToolButton>

using namespace ImportPageFixture;
using StlPageFixture::boxText;

namespace {

constexpr int SliceTimeout = 120000;

// Waits until the page shows the file chosen and holds its text.
void waitForText(STLWizard* page, const QString& name)
{
    QTRY_COMPARE(child<QLabel>(page, "Filename")->text(), name);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isConverting(), SliceTimeout);
}

} // namespace

class TestSTLWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void stepsAndDots();
    void missingInputs_data();
    void missingInputs();
    void binaryFileBecomesText();
    void asciiFileIsUsedAsRead();
    void jobRecord_data();
    void jobRecord();
    void refusedWithoutCutterRow_data();
    void refusedWithoutCutterRow();
    void oneJobAtATime();
    void meshWithoutProgramShowsWhy();
    void meshLargerThanTheTableShowsWhy();
    void closingTheWizardCancelsTheJob();
    void anotherMaterialReloadsTheDiameters();
    void languageChange();
    void meshReachesThe3DPage();

private:
    // Chooses the mesh (the block when none is given), the material and diameter; on the review
    // step.
    void prepareJob(const QString& material, const QString& diameter, const QString& thickness,
                    const QString& name = QStringLiteral("block.stl"), const QByteArray& mesh = blockStl());

    QScopedPointer<wizardstl> wizard;
    STLWizard* page = nullptr;
};

void TestSTLWizard::initTestCase()
{
    QVERIFY(!setupDatabase().isValid());
}

void TestSTLWizard::init()
{
    // Each case starts without the files a job or a conversion leaves.
    QFile::remove(QStringLiteral("Module/STL/buffer.stl"));
    QFile::remove(QStringLiteral("test.stl"));
    wizard.reset(new wizardstl);
    wizard->showStartPage();
    click(wizard.data(), "stl");
    page = wizard->stlPage();
    QCOMPARE(step(page), 0);
}

void TestSTLWizard::cleanup()
{
    PromptSeam::setAnswerer(nullptr);
    wizard.reset();
}

void TestSTLWizard::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestSTLWizard::prepareJob(const QString& material, const QString& diameter, const QString& thickness,
                               const QString& name, const QByteArray& mesh)
{
    chooseFile(page, writeFixture(name, mesh));
    waitForText(page, name);
    click(page, "button_next");
    auto* materials = child<QComboBox>(page, "comboBox_Material");
    materials->setCurrentIndex(materials->findText(material));
    child<QComboBox>(page, "material_thickness_box")->setCurrentText(thickness);
    click(page, "button_next");
    auto* diameters = child<QComboBox>(page, "comboBox_diameter");
    const int row = diameters->findText(diameter);
    QVERIFY2(row >= 0, qPrintable(diameter));
    diameters->setCurrentIndex(row);
    click(page, "button_next");
}

void TestSTLWizard::stepsAndDots()
{
    const char* dots[] = {"radioButton_center", "radioButton_lower_left", "radioButton_lower_right", "radioButton_upper_right"};
    auto dotShown = [&] {
        QList<int> checked;
        for (int i = 0; i < 4; ++i)
            if (child<QRadioButton>(page, dots[i])->isChecked())
                checked.append(i);
        return checked;
    };
    QCOMPARE(dotShown(), QList<int>{0});
    click(page, "button_next", 2);
    QCOMPARE(step(page), 2);
    QCOMPARE(nextText(page), QStringLiteral("Next"));
    QCOMPARE(dotShown(), QList<int>{2});
    click(page, "button_next");
    QCOMPARE(step(page), 3);
    QCOMPARE(nextText(page), QStringLiteral("Calculate"));
    QCOMPARE(dotShown(), QList<int>{3});
    click(page, "button_previous");
    QCOMPARE(step(page), 2);
    QCOMPARE(nextText(page), QStringLiteral("Next"));
    click(page, "button_previous", 2);
    QCOMPARE(dotShown(), QList<int>{0});
    // Back on the first step: the wizard's start page; the page keeps its step.
    click(page, "button_previous");
    QCOMPARE(child<QStackedWidget>(wizard.data(), "stackedWidget")->currentIndex(), 0);
    QCOMPARE(step(page), 0);
}

void TestSTLWizard::missingInputs_data()
{
    QTest::addColumn<bool>("file");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("error");

    QTest::newRow("every input missing") << false << "" << "" << ""
                                         << "File is needed\nMaterialthickness is needed\nMaterial is needed\n"
                                            "Drill Diameter is needed";
    QTest::newRow("no file") << false << "10" << "Hartholz" << "0.2" << "File is needed\n";
    QTest::newRow("no thickness") << true << "" << "Hartholz" << "0.2" << "Materialthickness is needed\n";
    QTest::newRow("no material, no diameter") << true << "10" << "" << "" << "Material is needed\nDrill Diameter is needed";
}

void TestSTLWizard::missingInputs()
{
    QFETCH(bool, file);
    QFETCH(QString, thickness);
    QFETCH(QString, material);
    QFETCH(QString, diameter);
    QFETCH(QString, error);
    if (file)
        chooseFile(page, writeFixture(QStringLiteral("block.stl"), blockStl()));
    toReview(page);
    setReview(page, thickness, material, diameter);
    QSignalSpy results(page, &STLWizard::setGcode);
    QString why;
    QVERIFY2(refusedWith(page, error, &why), qPrintable(why));
    QVERIFY(!QFile::exists(QStringLiteral("Module/STL/buffer.stl")));
    QVERIFY(results.isEmpty());
}

void TestSTLWizard::binaryFileBecomesText()
{
    const QString path = writeFixture(QStringLiteral("block.stl"), blockStl());
    chooseFile(page, path);
    waitForText(page, QStringLiteral("block.stl"));
    const QString text = page->fileReader().getFileText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 1 + 12 * 7 + 1 + 2);
    QCOMPARE(lines.mid(0, 8), (QStringList{"solid name", "facet normal  0 0 -1", "outer loop", "vertex 0 0 0",
                                           "vertex 0 20 0", "vertex 20 20 0", "endloop", "endfacet"}));
    QCOMPARE(lines.mid(lines.size() - 3), (QStringList{"endsolid name", "", ""}));
    // The bytes stay the file's; "test.stl" holds the text without the reader's extra line feed.
    QCOMPARE(page->fileReader().getFileData(), blockStl());
    QCOMPARE(QString::fromUtf8(readFixture(QStringLiteral("test.stl"))), text.chopped(1));
}

void TestSTLWizard::asciiFileIsUsedAsRead()
{
    const QByteArray ascii = "solid t\r\n\r\nfacet normal 0 0 1\r\nouter loop\r\nvertex 0 0 0\r\nvertex 1 0 0\r\n"
                             "vertex 0 1 0\r\nendloop\r\nendfacet\r\n\r\nendsolid t\r\n";
    chooseFile(page, writeFixture(QStringLiteral("tri.stl"), ascii));
    waitForText(page, QStringLiteral("tri.stl"));
    QVERIFY(!page->isConverting());
    QCOMPARE(page->fileReader().getFileText(),
             QStringLiteral("solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                            "endloop\nendfacet\nendsolid t\n"));
    QVERIFY(!QFile::exists(QStringLiteral("test.stl")));
}

void TestSTLWizard::jobRecord_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<QList<float>>("cutter"); // diameter, speed, feedrate, depth per pass
    QTest::addColumn<float>("block");

    QTest::newRow("Hartholz 2") << "Hartholz" << "2" << "10" << QList<float>{2, 12000, 300, 0.75f} << 10.0f;
    QTest::newRow("CFK 1.5, 12.5 mm") << "CFK" << "1.5" << "12.5" << QList<float>{1.5f, 12000, 300, 1.5f} << 12.5f;
    QTest::newRow("POM 3.175, no number") << "POM" << "3.175" << "thick" << QList<float>{3.175f, 12000, 750, 1} << 0.0f;
}

void TestSTLWizard::jobRecord()
{
    QFETCH(QString, material);
    QFETCH(QString, diameter);
    QFETCH(QString, thickness);
    QFETCH(QList<float>, cutter);
    QFETCH(float, block);
    prepareJob(material, diameter, thickness);
    // The tool step's height box is not used.
    child<QComboBox>(page, "cuttingheight_1")->setCurrentText(QStringLiteral("1.6"));
    QCOMPARE(boxText(page, "comboBox_diameter_2"), diameter);
    QSignalSpy programs(page, &STLWizard::setGcode);
    click(page, "button_next");
    QCOMPARE(page->errorText(), QString());
    QVERIFY(child<QLabel>(page, "calculating")->isVisible());
    // The buffer is written before the job starts.
    QCOMPARE(QString::fromUtf8(readFixture(QStringLiteral("Module/STL/buffer.stl"))), page->fileReader().getFileText());
    // A block without thickness has nothing to cut: the job says so instead of giving a program.
    if (block == 0)
        QTRY_COMPARE_WITH_TIMEOUT(page->errorText(), QStringLiteral("Nothing to cut: the cut height is 0 mm."), SliceTimeout);
    else
        QTRY_COMPARE_WITH_TIMEOUT(programs.size(), 1, SliceTimeout);
    const STLSlicerN::STLSlicerSettings job = page->getSettings();
    QCOMPARE((QList<float>{job.diameter, job.speed, job.feedrate, job.depthPerPass}), cutter);
    QCOMPARE(job.thickness, block);
    QCOMPARE(job.cutHeight, block);
    QCOMPARE(job.finishStep, 0.1f);
    QVERIFY(!job.reservedFlag1 && !job.reservedFlag2);
    QCOMPARE(job.inputPath, std::string("Module/STL/buffer.stl"));
    QCOMPARE(job.reservedText, std::string());
    QCOMPARE(QString::fromStdString(job.materialName), material);
    // The job milled the block, unless it has no thickness to cut.
    QCOMPARE(programs.size(), block > 0 ? 1 : 0);
    if (block > 0)
        QVERIFY(programs.first().first().toString().startsWith(QStringLiteral("G0 Z5\nF%1\n").arg(double(cutter[2]), 0, 'f', 2)));
}

void TestSTLWizard::refusedWithoutCutterRow_data()
{
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<bool>("tableGone");
    QTest::addColumn<QString>("error");

    QTest::newRow("no row of that diameter") << "0.7" << false << "No cutter data for this material and diameter";
    QTest::newRow("not a number") << "wide" << false << "No cutter data for this material and diameter";
    QTest::newRow("cutter table unreadable") << "0.2" << true << "Tool database error";
}

void TestSTLWizard::refusedWithoutCutterRow()
{
    QFETCH(QString, diameter);
    QFETCH(bool, tableGone);
    QFETCH(QString, error);
    prepareJob(QStringLiteral("Hartholz"), QStringLiteral("0.2"), QStringLiteral("10"));
    child<QComboBox>(page, "comboBox_diameter_2")->setCurrentText(diameter);
    QSqlQuery query;
    if (tableGone)
        QVERIFY(query.exec(QStringLiteral("ALTER TABLE cutter RENAME TO cutter_away")));
    QSignalSpy programs(page, &STLWizard::setGcode);
    QString why;
    const bool refused = refusedWith(page, error, &why);
    if (tableGone)
        QVERIFY(query.exec(QStringLiteral("ALTER TABLE cutter_away RENAME TO cutter")));
    QVERIFY2(refused, qPrintable(why));
    QVERIFY(!QFile::exists(QStringLiteral("Module/STL/buffer.stl")));
    QVERIFY(programs.isEmpty());
}

void TestSTLWizard::oneJobAtATime()
{
    prepareJob(QStringLiteral("Balsaholz"), QStringLiteral("2"), QStringLiteral("10"));
    QSignalSpy programs(page, &STLWizard::setGcode);
    {
        // The block's job takes milliseconds: held in the pool's queue, it cannot have ended
        // before the wizard closes, however the threads are scheduled.
        PoolGate gate;
        click(page, "button_next");
        QVERIFY(child<QLabel>(page, "calculating")->isVisible());
        // Busy: Back and Next wait.
        click(page, "button_previous");
        QCOMPARE(step(page), 3);
        // The wizard closed and the page opened anew while the job still waits: not busy, but the
        // job keeps the record and the buffer until its end, so Calculate starts nothing. Closing
        // the wizard cancelled the job before its thread began it.
        child<QToolButton>(wizard.data(), "button_exitwizard")->click();
        wizard->showStartPage();
        click(wizard.data(), "stl");
        QCOMPARE(step(page), 0);
        click(page, "button_next", 2);
        auto* diameters = child<QComboBox>(page, "comboBox_diameter");
        diameters->setCurrentIndex(diameters->findText(QStringLiteral("2")));
        click(page, "button_next", 2);
        QVERIFY(child<QLabel>(page, "calculating")->isHidden());
    }
    QTRY_COMPARE_WITH_TIMEOUT(page->errorText(), QStringLiteral("The mesh job was cancelled."), SliceTimeout);
    QCOMPARE(programs.size(), 0);

    // The 3D page's error: shown, idle; Calculate runs the job again without going back.
    wizard->calcErrorE(QStringLiteral("Busy"));
    QCOMPARE(page->errorText(), QStringLiteral("Busy"));
    QVERIFY(child<QLabel>(page, "calculating")->isHidden());
    click(page, "button_next");
    QCOMPARE(page->errorText(), QString());
    QVERIFY(child<QLabel>(page, "calculating")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(programs.size(), 1, SliceTimeout);
    QVERIFY(!programs.first().first().toString().isEmpty());
    // Its progress text is gone with its end.
    QCOMPARE(page->errorText(), QString());
}

void TestSTLWizard::meshWithoutProgramShowsWhy()
{
    MeshFixtures::Triangles flat;
    MeshFixtures::addTriangle(flat, {0, 0, 2}, {5, 0, 2}, {0, 5, 2});
    prepareJob(QStringLiteral("Balsaholz"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("flat.stl"),
               QByteArray::fromStdString(MeshFixtures::binaryStl(flat)));
    QSignalSpy programs(page, &STLWizard::setGcode);
    click(page, "button_next");
    // The reason comes back through the wizard; the page is idle and can calculate again.
    QTRY_COMPARE_WITH_TIMEOUT(page->errorText(), QStringLiteral("The mesh is flat: it has no height to cut."), SliceTimeout);
    QVERIFY(child<QLabel>(page, "calculating")->isHidden());
    QCOMPARE(programs.size(), 0);
    click(page, "button_previous");
    QCOMPARE(step(page), 2);
}

void TestSTLWizard::meshLargerThanTheTableShowsWhy()
{
    // The seeded machine's table is 300 × 480 mm; the bar is 400 mm long.
    const QByteArray bar = QByteArray::fromStdString(MeshFixtures::binaryStl(MeshFixtures::box(0, 0, 0, 400, 20, 2)));
    prepareJob(QStringLiteral("Balsaholz"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("bar.stl"), bar);
    QSignalSpy programs(page, &STLWizard::setGcode);
    click(page, "button_next");
    QTRY_COMPARE_WITH_TIMEOUT(page->errorText(),
                              QStringLiteral("The mesh measures 400 × 20 × 2 mm; with the paths of the 2 mm cutter "
                                             "around it the program would measure 402.28 × 22.28 mm, larger than the "
                                             "machine's table of 300 × 480 mm."),
                              SliceTimeout);
    QCOMPARE(programs.size(), 0);
    // With the table made longer the same job runs: each job reads the table of the machine in use.
    QSqlQuery widen;
    QVERIFY(widen.exec(QStringLiteral("UPDATE maschine_settings SET table_size_x = 500 WHERE machine_name = 'current'")));
    click(page, "button_next");
    QTRY_COMPARE_WITH_TIMEOUT(programs.size(), 1, SliceTimeout);
    QVERIFY(!programs.first().first().toString().isEmpty());
    QSqlQuery restore;
    QVERIFY(restore.exec(QStringLiteral("UPDATE maschine_settings SET table_size_x = 300 WHERE machine_name = 'current'")));
}

void TestSTLWizard::closingTheWizardCancelsTheJob()
{
    // A relief of 180,000 facets: its job runs for seconds.
    prepareJob(QStringLiteral("Balsaholz"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("relief.stl"),
               QByteArray::fromStdString(MeshFixtures::binaryStl(MeshFixtures::heightField(300, 100))));
    wizard->show();
    QSignalSpy programs(page, &STLWizard::setGcode);
    click(page, "button_next");
    // The review step counts the job's progress.
    QTRY_VERIFY_WITH_TIMEOUT(page->errorText().startsWith(QStringLiteral("Calculating the tool paths: ")), SliceTimeout);
    child<QToolButton>(wizard.data(), "button_exitwizard")->click();
    QTRY_COMPARE_WITH_TIMEOUT(page->errorText(), QStringLiteral("The mesh job was cancelled."), SliceTimeout);
    QCOMPARE(programs.size(), 0);
}

void TestSTLWizard::anotherMaterialReloadsTheDiameters()
{
    click(page, "button_next");
    auto* materials = child<QComboBox>(page, "comboBox_Material");
    QVERIFY(materials->lineEdit()->isReadOnly());
    auto* diameters = child<QComboBox>(page, "comboBox_diameter");
    QVERIFY(!diameters->isEditable());
    auto items = [diameters] {
        QStringList texts;
        for (int i = 0; i < diameters->count(); ++i)
            texts.append(diameters->itemText(i));
        return texts;
    };
    materials->setCurrentIndex(materials->findText(QStringLiteral("CFK")));
    QCOMPARE(items(), (QStringList{"1", "1.5", "2"}));
    QCOMPARE(boxText(page, "comboBox_Material_2"), QStringLiteral("CFK"));
    QCOMPARE(boxText(page, "comboBox_diameter_2"), QStringLiteral("1"));
    diameters->setCurrentIndex(2);
    QCOMPARE(boxText(page, "comboBox_diameter_2"), QStringLiteral("2"));
    materials->setCurrentIndex(materials->findText(QStringLiteral("POM")));
    QCOMPARE(items(), (QStringList{"0.2", "0.3", "1", "1.5", "2", "3.175", "4", "6"}));
    QCOMPARE(boxText(page, "comboBox_diameter_2"), QStringLiteral("0.2"));
    QCOMPARE(page->getSettings().materialName, std::string("POM"));
    // Opened anew: the material stays, the diameter is the material's first again.
    diameters->setCurrentIndex(5);
    wizard->showStartPage();
    click(wizard.data(), "stl");
    QCOMPARE(boxText(page, "comboBox_Material"), QStringLiteral("POM"));
    QCOMPARE(boxText(page, "comboBox_Material_2"), QStringLiteral("POM"));
    QCOMPARE(boxText(page, "comboBox_diameter_2"), QStringLiteral("0.2"));
}

void TestSTLWizard::languageChange()
{
    click(page, "button_next");
    auto* materials = child<QComboBox>(page, "comboBox_Material");
    materials->setCurrentIndex(materials->findText(QStringLiteral("POM")));
    child<QComboBox>(page, "material_thickness_box")->setCurrentText(QStringLiteral("12"));
    click(page, "button_next");
    auto* diameters = child<QComboBox>(page, "comboBox_diameter");
    diameters->setCurrentIndex(diameters->findText(QStringLiteral("3.175")));
    click(page, "button_next");
    QCOMPARE(nextText(page), QStringLiteral("Calculate"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(page, &change);
    // The page stays on its review step, where the button calculates and says so.
    QCOMPARE(nextText(page), QStringLiteral("Calculate"));
    // The form's fixed diameters do not replace the material's, and the review keeps the choice.
    QCOMPARE(diameters->count(), 8);
    QCOMPARE(diameters->itemText(1), QStringLiteral("0.3"));
    QCOMPARE(boxText(page, "comboBox_diameter_2"), QStringLiteral("3.175"));
    QCOMPARE(boxText(page, "comboBox_Material_2"), QStringLiteral("POM"));
    QCOMPARE(boxText(page, "material_thickness_box_2"), QStringLiteral("12"));
    QCOMPARE(child<QLabel>(page, "label_5")->text(), QStringLiteral("Specify the Cutter Diameter         "));
}

void TestSTLWizard::meshReachesThe3DPage()
{
    const QString cone = testDataFile(QStringLiteral("usr/share/PrusaSlicer/shapes/cone.stl"));
    QVERIFY2(QFile::exists(cone), qPrintable(cone));
    StlPageFixture::StlPage p;
    wizardstl& shell = p.page.importWizard();
    shell.showStartPage();
    click(&shell, "stl");
    STLWizard* stl = shell.stlPage();
    chooseFile(stl, cone);
    waitForText(stl, QStringLiteral("cone.stl"));
    QVERIFY(stl->fileReader().getFileText().startsWith(QStringLiteral("solid name\nfacet normal  ")));
    click(stl, "button_next");
    auto* materials = child<QComboBox>(stl, "comboBox_Material");
    materials->setCurrentIndex(materials->findText(QStringLiteral("Balsaholz")));
    click(stl, "button_next");
    child<QComboBox>(stl, "comboBox_diameter")->setCurrentIndex(child<QComboBox>(stl, "comboBox_diameter")->findText("3.175"));
    click(stl, "button_next");
    QSignalSpy verdicts(&p.page, &Mode_STL::calculateionFinished);
    click(stl, "button_next");
    QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), 1, SliceTimeout);
    QCOMPARE(verdicts.first().first().toString(), QString());
    QVERIFY(!shell.isVisible());
    // The job's settings on the 3D page, the program on the plate.
    QCOMPARE(boxText(&p.page, "comboBox_diameter"), QStringLiteral("3.175"));
    QCOMPARE(boxText(&p.page, "comboBox_Material"), QStringLiteral("Balsaholz"));
    QCOMPARE(boxText(&p.page, "comboBox_cutting_depth"), QStringLiteral("10"));
    const QStringList lines = p.jobLines();
    QVERIFY2(lines.size() > 100, qPrintable(QString::number(lines.size())));
    QCOMPARE(lines.mid(0, 4), (QStringList{"G0 Z5", "F500.00", "S12000.00", "M3"}));
    QCOMPARE(p.strip(), StlPageFixture::Green);
}

TEST_MAIN(TestSTLWizard)
#include "tst_STLWizard.moc"
