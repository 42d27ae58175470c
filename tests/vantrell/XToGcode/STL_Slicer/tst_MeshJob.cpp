// Real meshes of other projects through the whole mesh job, and the programs it writes run on the
// simulated controller.
#include "MeshJobFixture.h"
#include "tests/support/TestData.h"
#include "tests/vantrell/XToGcode/ControllerStream.h"

#include <QFileInfo>
#include <QTest>
#include "tests/support/TestMain.h"

using namespace STLSlicerN;

namespace {

// Two calls for one file differ in nothing but the thread count, so a difference between their
// programs can only come from the threads.
QString runJob(const QString& path, int threads)
{
    STLSlicerSettings s = MeshFixtures::jobSettings(path.toStdString());
    return MeshJobFixture::runJob(s, threads);
}

} // namespace

class TestMeshJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void realMeshes_data();
    void realMeshes();
};

void TestMeshJob::realMeshes_data()
{
    QTest::addColumn<QString>("file");
    // Whether the program is also run on the simulated controller; two of the five rows do so.
    QTest::addColumn<bool>("stream");
    const QString shapes = "usr/share/PrusaSlicer/shapes/";
    QTest::newRow("cone") << shapes + "cone.stl" << true;
    QTest::newRow("torus") << shapes + "torus.stl" << true;
    QTest::newRow("sphere") << shapes + "sphere.stl" << false;
    QTest::newRow("M3x10 screw") << shapes + "M3x10_screw.stl" << false;
    QTest::newRow("sphere with a hole (open)") << "usr/share/assimp/models/STL/sphereWithHole.stl" << false;
}

void TestMeshJob::realMeshes()
{
    QFETCH(QString, file);
    QFETCH(bool, stream);
    const QString path = testDataFile(file);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    // The cutter's pool with one thread and with several writes the same program.
    const QString program = runJob(path, 1);
    QCOMPARE(runJob(path, 3), program);
    const QStringList lines = program.split('\n');
    // A refused job gives an empty text, which splits into one empty line, so it fails here before
    // the header is compared.
    QVERIFY2(lines.size() > 100, qPrintable(QString::number(lines.size())));
    // Four lines of header and three of trailer frame the program, whatever the mesh.
    QCOMPARE(lines.mid(0, 4), (QStringList{"G0 Z5", "F800.00", "S12000.00", "M3"}));
    QCOMPARE(lines.mid(lines.size() - 3), (QStringList{"G92.1", "G0 Z0", "M5"}));
    qInfo("%s: %d lines", qPrintable(file), int(lines.size()));
    // For the other rows the test ends here, with the text checked but not run.
    if (!stream)
        return;

    // The lines just checked are the ones sent, and an empty answer is the expected one.
    QCOMPARE(streamToController(lines, MeshJobFixture::JobTimeout), QString());
}

TEST_GUILESS_MAIN(TestMeshJob)
#include "tst_MeshJob.moc"
