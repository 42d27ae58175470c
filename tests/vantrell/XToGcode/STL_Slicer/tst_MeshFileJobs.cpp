// Real meshes of other projects (printer beds and parts of a 3D-printing program, broken files of
// a CAD program's test suite, format test models) through the whole mesh job with coarse cutters:
// each gives a program or a named refusal, within the job's time limit.
#include "MeshJobFixture.h"
#include "tests/support/TestData.h"

#include <QFileInfo>
#include <QTest>
#include "tests/support/TestMain.h"

using namespace STLSlicerN;

class TestMeshFileJobs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void programOrRefusal_data();
    void programOrRefusal();
};

void TestMeshFileJobs::programOrRefusal_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<float>("depthPerPass");
    // Empty: a program is expected.
    QTest::addColumn<QString>("refusal");
    const QString beds = "usr/share/cura/resources/meshes/";
    const QString broken = "usr/share/openscad/testdata/";
    const QString models = "usr/share/assimp/models/";
    const QString noMesh = "The file holds no mesh: no facet or face could be read.";
    // Its contours once ran round the same loop of faces thousands of times, and the polygon
    // library never finished joining them.
    QTest::newRow("printer bed, 10,164 facets") << beds + "kingroon_kp3.stl" << 6.0f << 3.0f << QString();
    // 91 of its facets have zero normals.
    QTest::newRow("printer base, zero normals") << beds + "mingda_d2_base.stl" << 10.0f << 10.0f << QString();
    QTest::newRow("nozzle, 4,204 facets") << "usr/lib/cura/plugins/SimulationView/resources/nozzle.stl" << 3.0f << 3.0f
                                          << QString();
    QTest::newRow("broken STL: tardis") << broken + "scad/misc/bad-stl-tardis.stl" << 6.0f << 3.0f << QString();
    QTest::newRow("broken STL: vice bar") << broken + "scad/misc/bad-stl-pcbvicebar.stl" << 6.0f << 3.0f << QString();
    QTest::newRow("zero-area triangle") << broken + "scad/bugs/issue1580-zero-area-triangle.stl" << 3.0f << 1.0f
                                        << QString();
    QTest::newRow("empty file") << broken + "stl/empty.stl" << 3.0f << 1.0f << noMesh;
    QTest::newRow("unparseable") << broken + "stl/unparseable.stl" << 3.0f << 1.0f << noMesh;
    QTest::newRow("lines only (OBJ)") << models + "OBJ/testline.obj" << 3.0f << 1.0f << noMesh;
    QTest::newRow("two flat solids") << models + "STL/triangle_with_two_solids.stl" << 3.0f << 1.0f
                                     << "The mesh is flat: it has no height to cut.";
    // Three faces of a flat plate and its edge: no closed cross-section.
    QTest::newRow("open plate (OBJ)") << beds + "moai.obj" << 3.0f << 1.0f
                                      << "The mesh gives no outline to cut around: its faces form no closed cross-section.";
}

void TestMeshFileJobs::programOrRefusal()
{
    QFETCH(QString, file);
    QFETCH(float, diameter);
    QFETCH(float, depthPerPass);
    QFETCH(QString, refusal);
    const QString path = testDataFile(file);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    STLSlicerSettings s = MeshFixtures::jobSettings(path.toStdString());
    s.diameter = diameter;
    s.depthPerPass = depthPerPass;
    QString failure;
    const QString program = MeshJobFixture::runJob(s, 0, nullptr, &failure);
    QCOMPARE(failure, refusal);
    if (!refusal.isEmpty()) {
        QCOMPARE(program, QString());
        return;
    }
    const QStringList lines = program.split('\n');
    QCOMPARE(lines.mid(0, 4), (QStringList{"G0 Z5", "F800.00", "S12000.00", "M3"}));
    QCOMPARE(lines.mid(lines.size() - 3), (QStringList{"G92.1", "G0 Z0", "M5"}));
    QVERIFY2(lines.size() > 100, qPrintable(QString::number(lines.size())));
}

TEST_GUILESS_MAIN(TestMeshFileJobs)
#include "tst_MeshFileJobs.moc"
