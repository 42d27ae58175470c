// The DXF page of the 3D wizard on a real database, converting drawings made by ezdxf with the
// real dxf2gcode: the exclusive style boxes and the job they give, the record filled from the
// cutter rows, the checks before a conversion, one conversion at a time, the file kept for the
// next job; a pocketed square taken from the page through the wizard into the 3D page; and the
// job of every style run on the simulated controller.
#include "ImportPageFixture.h"
#include "tests/support/ProgramStream.h"
#include "vantrell/app/Database.h"
#include "vantrell/workflows/DXFWizard.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QToolButton>

// The spies record the page's result with its record.
Q_DECLARE_METATYPE(DXFSlicerSettings*)

using namespace ImportPageFixture;
using StlPageFixture::boxText;

namespace {

// Milliseconds, so two minutes at most for one conversion or one streamed program. The QTRY waits
// return as soon as their condition holds, so only a failing test spends the full time.
constexpr int Timeout = 120000;

QCheckBox* styleBox(const QWidget* page, const char* name)
{
    return child<QCheckBox>(page, name);
}

// Compares the decoded pixels, so it holds only while the label shows the resource at its own
// size; a scaled copy would not be equal.
bool showsPicture(const QWidget* page, const QString& resource)
{
    return child<QLabel>(page, "type_image")->pixmap(Qt::ReturnByValue).toImage() == QPixmap(resource).toImage();
}

} // namespace

class TestDXFWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void styles_data();
    void styles();
    void jobRecord();
    void missingInputs_data();
    void missingInputs();
    void oneConversionAtATime();
    void anotherVisitKeepsFileAndMaterial();
    void refusedDrawingShowsWhy();
    void pocketReachesThe3DPage();
    void everyStyleRunsOnTheController_data();
    void everyStyleRunsOnTheController();

private:
    // Chooses the square, the material, depth and diameter; on the review step.
    void prepareJob(DXFWizard* dxf, const QString& material, const QString& diameter, const QString& depth);
    // From the wizard's start through the DXF page with the style box clicked (none: engraving)
    // to the job on the 3D page, calculated without a refusal.
    void calculateOnThe3DPage(StlPageFixture::StlPage& p, const QString& style);

    // Owns the page as well: after cleanup's reset the page pointer dangles until init fetches the
    // next one.
    QScopedPointer<wizardstl> wizard;
    DXFWizard* page = nullptr;
};

void TestDXFWizard::initTestCase()
{
    // QSignalSpy can store an argument only when its type is registered, and dxfGcode carries the
    // record pointer as its second argument.
    qRegisterMetaType<DXFSlicerSettings*>();
    QVERIFY(!setupDatabase().isValid());
}

// Runs before each data row too, so no row sees the boxes, file or running conversion of another;
// the database is the one thing they share.
void TestDXFWizard::init()
{
    wizard.reset(new wizardstl);
    wizard->showStartPage();
    click(wizard.data(), "dxf");
    page = wizard->dxfPage();
    QCOMPARE(step(page), 0);
}

void TestDXFWizard::cleanup()
{
    // The answerer is global, so it is removed here even when a test stopped early at a failed
    // check.
    PromptSeam::setAnswerer(nullptr);
    wizard.reset();
}

void TestDXFWizard::cleanupTestCase()
{
    // Comes after the last cleanup, so no wizard is alive any more when the shared state goes
    // down.
    Maschine::shutdown();
}

// Needs the page at step 0 and leaves it at step 2. One more Next shows the review at step 3, and
// the Next after that calculates, which is why the callers click twice.
void TestDXFWizard::prepareJob(DXFWizard* dxf, const QString& material, const QString& diameter, const QString& depth)
{
    chooseFile(dxf, squareDrawing(20));
    click(dxf, "button_next");
    auto* materials = child<QComboBox>(dxf, "comboBox_Material");
    materials->setCurrentIndex(materials->findText(material));
    // The text goes in as typed, not as a row of the list; jobRecord uses this to enter a depth
    // that is no number.
    child<QComboBox>(dxf, "material_thickness_box")->setCurrentText(depth);
    click(dxf, "button_next");
    auto* diameters = child<QComboBox>(dxf, "comboBox_diameter");
    // findText gives -1 for a diameter the chosen material does not list. Selecting -1 would
    // merely clear the box and surface later as a missing input, so the row is checked here.
    const int row = diameters->findText(diameter);
    QVERIFY2(row >= 0, qPrintable(diameter));
    diameters->setCurrentIndex(row);
}

// The two flags are what the record must hold after the clicks. Cutting has no flag of its own
// here: engrave and infill both false mean cutting, whether its box is checked or no box is.
void TestDXFWizard::styles_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("checked"); // engrave, cut, infill
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("engrave");
    QTest::addColumn<bool>("infill");

    const QString engraving = QStringLiteral(":/Images/Resources/dxf_engrave.jpg");
    const QString cutting = QStringLiteral(":/Images/Resources/dxf_cut.jpg");
    const QString pocketing = QStringLiteral(":/Images/Resources/dxf_infill.jpg");
    QTest::newRow("fresh page engraves") << QStringList() << "100" << engraving << true << false;
    QTest::newRow("pocketing") << QStringList{"checkBox_infill"} << "001" << pocketing << false << true;
    QTest::newRow("cutting") << QStringList{"checkBox_cut"} << "010" << cutting << false << false;
    // The second click takes the mark away again, 010 to 000. The picture stays with cutting, and
    // so does the job.
    QTest::newRow("cutting unchecked again") << QStringList{"checkBox_cut", "checkBox_cut"} << "000" << cutting << false << false;
    // Clearing the default box checks no other one and leaves the engraving picture, yet the
    // record now asks for a cut. Picture and job differ in this row on purpose.
    QTest::newRow("engraving unchecked: cutting") << QStringList{"checkBox_engrave"} << "000" << engraving << false << false;
    // The marks go 100, 001, 100: each click moves the single mark, which shows the boxes exclude
    // one another.
    QTest::newRow("pocketing, then engraving") << QStringList{"checkBox_infill", "checkBox_engrave"} << "100" << engraving
                                               << true << false;
}

void TestDXFWizard::styles()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, checked);
    QFETCH(QString, picture);
    QFETCH(bool, engrave);
    QFETCH(bool, infill);
    prepareJob(page, QStringLiteral("Hartholz"), QStringLiteral("1"), QStringLiteral("2"));
    for (const QString& box : clicks)
        styleBox(page, qPrintable(box))->click();
    // One digit per box in the order of the column, so a checked cutting box alone reads 010.
    QString shown;
    for (const char* box : {"checkBox_engrave", "checkBox_cut", "checkBox_infill"})
        shown += styleBox(page, box)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(shown, checked);
    QVERIFY(showsPicture(page, picture));
    QSignalSpy results(page, &DXFWizard::dxfGcode);
    // The first click reaches the review step, the second starts the conversion. A refusal shows
    // at once in the error text; the program arrives later through the event loop.
    click(page, "button_next", 2);
    QCOMPARE(page->errorText(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, Timeout);
    QCOMPARE(page->jobRecord().engrave, engrave);
    QCOMPARE(page->jobRecord().infill, infill);
    // dxf2gcode follows the square's four sides.
    const QString gcode = results.first().first().toString();
    // The origin is left out; each of the other corners must stand in the program as an X and Y
    // pair on one line.
    for (const char* corner : {"X20.000 Y0.000", "X20.000 Y20.000", "X0.000 Y20.000"})
        QVERIFY2(gcode.contains(QLatin1String(corner)), corner);
}

void TestDXFWizard::jobRecord()
{
    // "deep" is not empty, so the check for a missing thickness lets it pass, and as a number it
    // becomes 0 in the record.
    prepareJob(page, QStringLiteral("Aluminium"), QStringLiteral("1.5"), QStringLiteral("deep"));
    click(page, "button_next");
    QCOMPARE(nextText(page), QStringLiteral("Calculate"));
    QCOMPARE(child<QLabel>(page, "Filename_2")->text(), QStringLiteral("square20.dxf"));
    // Keeps the pointers themselves, so that the address can be compared with the page's own
    // record below.
    QList<const DXFSlicerSettings*> records;
    connect(page, &DXFWizard::dxfGcode, this, [&records](QString, DXFSlicerSettings* record) { records.append(record); });
    click(page, "button_next");
    // Checked before the event loop runs again, while the conversion cannot have reported its
    // result yet.
    QVERIFY(child<QLabel>(page, "calculating")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(records.size(), 1, Timeout);
    // The page's own record travels with the result.
    QCOMPARE(records.first(), &page->jobRecord());
    const DXFSlicerSettings& job = page->jobRecord();
    // Only the 1.5 was chosen on the page; speed 12000, feed 150 and 0.3 mm per pass come from the
    // cutter row for Aluminium with that diameter.
    QCOMPARE((QList<float>{job.diameter, job.speed, job.feedrate, job.depthPerPass}), (QList<float>{1.5f, 12000, 150, 0.3f}));
    QCOMPARE(job.thickness, 0.0f);
    QCOMPARE(job.materialName, QStringLiteral("Aluminium"));
    QCOMPARE(job.fileName, QStringLiteral("square20.dxf"));
    // The bytes are the file as it lies on disk, while the text is the reader's version without
    // empty lines; the record carries both.
    QCOMPARE(job.fileBytes, readFixture(squareDrawing(20)));
    QCOMPARE(job.fileText, page->fileReader().getFileText());
    QVERIFY(!job.fileText.contains(QLatin1String("\n\n")));
}

// The messages come in a fixed order: file, thickness, material, diameter. The first three end
// with a line feed and the diameter's does not, so a missing file alone still reads "File is
// needed\n".
void TestDXFWizard::missingInputs_data()
{
    QTest::addColumn<bool>("file");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("error");

    QTest::newRow("every input missing") << false << "" << "" << ""
                                         << "File is needed\nMaterialthickness is needed\nMaterial is needed\n"
                                            "Drill Diameter is needed";
    QTest::newRow("no file") << false << "2" << "POM" << "1" << "File is needed\n";
    QTest::newRow("no diameter") << true << "2" << "POM" << "" << "Drill Diameter is needed";
    // Every input is filled in, so this refusal comes from the search for the cutter and not from
    // the checks for empty boxes.
    QTest::newRow("no cutter row") << true << "2" << "CFK" << "0.2" << "No cutter data for this material and diameter";
}

void TestDXFWizard::missingInputs()
{
    QFETCH(bool, file);
    QFETCH(QString, depth);
    QFETCH(QString, material);
    QFETCH(QString, diameter);
    QFETCH(QString, error);
    if (file)
        chooseFile(page, squareDrawing(20));
    // The steps can be walked without a file; what is missing is reported only at Calculate.
    toReview(page);
    setReview(page, depth, material, diameter);
    QSignalSpy results(page, &DXFWizard::dxfGcode);
    QString why;
    QVERIFY2(refusedWith(page, error, &why), qPrintable(why));
    QVERIFY(results.isEmpty());
}

void TestDXFWizard::oneConversionAtATime()
{
    prepareJob(page, QStringLiteral("POM"), QStringLiteral("2"), QStringLiteral("3"));
    click(page, "button_next", 2);
    // Attached after the conversion has started, yet nothing is lost: the result is delivered by
    // the event loop, which has not run since the click.
    QSignalSpy results(page, &DXFWizard::dxfGcode);
    // Busy: Back waits; the page opened anew is free, but Calculate waits for the conversion.
    click(page, "button_previous");
    QCOMPARE(step(page), 3);
    wizard->showStartPage();
    click(wizard.data(), "dxf");
    click(page, "button_next", 2);
    auto* diameters = child<QComboBox>(page, "comboBox_diameter");
    // Opening the page again sets the diameter back to the first one, so 2 mm has to be chosen
    // anew for both runs to give the same program.
    diameters->setCurrentIndex(diameters->findText(QStringLiteral("2")));
    // The second of these clicks is the Calculate that must start nothing; the hidden animation
    // below shows that it did not.
    click(page, "button_next", 2);
    QVERIFY(child<QLabel>(page, "calculating")->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, Timeout);
    // The 3D page's error: shown; Calculate converts again without going back.
    wizard->calcErrorE(QStringLiteral("Can\u00b4t calculate this File."));
    QCOMPARE(page->errorText(), QStringLiteral("Can\u00b4t calculate this File."));
    // One click is enough because the error left the page on the review step.
    click(page, "button_next");
    QCOMPARE(page->errorText(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, Timeout);
    // The same program; only dxf2gcode's comments (its run's time) differ.
    auto program = [&results](int run) {
        // Splits the program into lines and drops those starting with a parenthesis, which are
        // comments in G-code.
        QStringList lines = results.at(run).first().toString().split(QLatin1Char('\n'));
        lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString& line) { return line.startsWith('('); }),
                    lines.end());
        return lines;
    };
    QCOMPARE(program(1), program(0));
}

// File and material survive leaving the wizard, but the diameter does not: 3.175 falls back to
// 0.2, on the choosing step and on the review alike.
void TestDXFWizard::anotherVisitKeepsFileAndMaterial()
{
    prepareJob(page, QStringLiteral("POM"), QStringLiteral("3.175"), QStringLiteral("3"));
    QCOMPARE(boxText(page, "comboBox_diameter_2"), QStringLiteral("3.175"));
    child<QToolButton>(wizard.data(), "button_exitwizard")->click();
    wizard->showStartPage();
    click(wizard.data(), "dxf");
    QCOMPARE(step(page), 0);
    QCOMPARE(child<QLabel>(page, "Filename_2")->text(), QStringLiteral("square20.dxf"));
    QCOMPARE(boxText(page, "comboBox_Material"), QStringLiteral("POM"));
    QCOMPARE(boxText(page, "comboBox_Material_2"), QStringLiteral("POM"));
    QCOMPARE(boxText(page, "comboBox_diameter"), QStringLiteral("0.2"));
    QCOMPARE(boxText(page, "comboBox_diameter_2"), QStringLiteral("0.2"));
    // The file of the last visit converts without choosing it again.
    toReview(page);
    QSignalSpy results(page, &DXFWizard::dxfGcode);
    click(page, "button_next");
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, Timeout);
    QCOMPARE(page->jobRecord().fileName, QStringLiteral("square20.dxf"));
    QVERIFY(!results.first().first().toString().isEmpty());
}

void TestDXFWizard::refusedDrawingShowsWhy()
{
    // A line to 1e300: no conversion, the reason on the review step, the page free again.
    const QString far = QDir::current().filePath(QStringLiteral("far.dxf"));
    QFile file(far);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n2F\n8\n0\n10\n0\n20\n0\n11\n1e300\n21\n0\n0\nENDSEC\n0\nEOF\n");
    file.close();
    prepareJob(page, QStringLiteral("Hartholz"), QStringLiteral("1"), QStringLiteral("2"));
    // Back from step 2 to step 0, where the far drawing replaces the square; material, depth and
    // diameter stay as chosen.
    click(page, "button_previous", 2);
    chooseFile(page, far);
    QSignalSpy results(page, &DXFWizard::dxfGcode);
    // Three clicks lead from step 0 to the review, the fourth calculates.
    click(page, "button_next", 4);
    QTRY_COMPARE_WITH_TIMEOUT(page->errorText(),
                              QStringLiteral("LINE (handle 2F) at line 5 lies beyond any machine's reach (1e+300): "
                                             "the drawing is not converted."),
                              Timeout);
    QVERIFY(results.isEmpty());
    // Not busy: Back works.
    click(page, "button_previous");
    QCOMPARE(step(page), 2);
}

void TestDXFWizard::calculateOnThe3DPage(StlPageFixture::StlPage& p, const QString& style)
{
    // Uses the 3D page's own wizard and not the test's member, because only that one is connected
    // to the page that judges the program and closes it.
    wizardstl& shell = p.page.importWizard();
    shell.showStartPage();
    click(&shell, "dxf");
    DXFWizard* dxf = shell.dxfPage();
    prepareJob(dxf, QStringLiteral("Hartholz"), QStringLiteral("2"), QStringLiteral("1"));
    if (!style.isEmpty())
        styleBox(dxf, qPrintable(style))->click();
    click(dxf, "button_next", 2);
    QSignalSpy verdicts(&p.page, &Mode_STL::calculateionFinished);
    QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), 1, Timeout);
    // The verdict is the refusal's text, so an empty string means the job was accepted.
    QCOMPARE(verdicts.first().first().toString(), QString());
    QVERIFY(!shell.isVisible());
}

void TestDXFWizard::pocketReachesThe3DPage()
{
    StlPageFixture::StlPage p;
    calculateOnThe3DPage(p, QStringLiteral("checkBox_infill"));
    // A failed check inside the helper returns from the helper only. Without this test the lines
    // below would examine a page that has no job.
    if (QTest::currentTestFailed())
        return;
    // Pocket passes of Hartholz's 2 mm cutter (feed 300, 0.75 mm per pass) down to 1 mm.
    const QStringList lines = p.jobLines();
    QVERIFY(lines.contains(QStringLiteral("F300")));
    QVERIFY(lines.contains(QStringLiteral("S12000")));
    QStringList plunges;
    // Collects each plunge depth once, in order of first use, since a pocket may go down to the
    // same depth several times.
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("G1 Z")) && !plunges.contains(line))
            plunges.append(line);
    // The first pass goes to 0.75 mm; a second full one would reach 1.5 mm, so it stops at the 1
    // mm thickness.
    QCOMPARE(plunges, (QStringList{"G1 Z-0.750", "G1 Z-1.000"}));
    QCOMPARE(p.strip(), StlPageFixture::Green);
}

void TestDXFWizard::everyStyleRunsOnTheController_data()
{
    QTest::addColumn<QString>("style"); // the style box clicked; none: the page's engraving
    // An empty style clicks no box, because clicking the engraving box, already checked, would
    // clear it and turn the job into a cut.
    QTest::newRow("engraving") << QString();
    QTest::newRow("contour cut") << "checkBox_cut";
    QTest::newRow("pocket") << "checkBox_infill";
}

void TestDXFWizard::everyStyleRunsOnTheController()
{
    QFETCH(QString, style);
    StlPageFixture::StlPage p;
    calculateOnThe3DPage(p, style);
    if (QTest::currentTestFailed())
        return;
    // The job the 3D page shows, as the controller gets it: every line answered "ok".
    const GrblSim::ProgramRun run = GrblSim::streamProgram(p.jobLines(), Timeout);
    QCOMPARE(run.verdict(), QString());
    // Guards against an empty or nearly empty job, which would get through without a single error.
    QVERIFY(run.replies.size() > 10);
}

TEST_MAIN(TestDXFWizard)
#include "tst_DXFWizard.moc"
