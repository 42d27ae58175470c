// Real meshes of other projects through the whole mesh job, and the programs it writes run on the
// simulated controller.
#include "MeshJobFixture.h"
#include "tests/support/TestData.h"
#include "tests/vantrell/grbl/TransportFixture.h"

#include <QFileInfo>
#include <QTest>

using namespace STLSlicerN;

namespace {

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
    QVERIFY2(lines.size() > 100, qPrintable(QString::number(lines.size())));
    QCOMPARE(lines.mid(0, 4), (QStringList{"G0 Z5", "F800.00", "S12000.00", "M3"}));
    QCOMPARE(lines.mid(lines.size() - 3), (QStringList{"G92.1", "G0 Z0", "M5"}));
    qInfo("%s: %d lines", qPrintable(file), int(lines.size()));
    if (!stream)
        return;

    // Streamed under character counting; the controller (motion instant) answers every line "ok".
    TransportFixture f(Endpoint::Pty);
    QVERIFY(f.open());
    QList<QSharedPointer<GRBL::Message::GrblMessage>> messages;
    for (const QString& line : QStringList{"$X"} + lines) {
        auto message = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(GRBL::Message::GrblMessage::Queued);
        message->setData(line.toLatin1());
        messages.append(message);
    }
    f.sender->writeMessages(messages);
    QVERIFY(waitUntil([&] { return f.completions.size() == messages.size(); }, MeshJobFixture::JobTimeout));
    for (int i = 0; i < f.completions.size(); ++i)
        QVERIFY2(f.completions[i].error == 0, qPrintable(f.completions[i].data + f.completions[i].response.join(' ')));
    QList<QByteArray> expected{"$X"};
    for (const QString& line : lines)
        expected.append(line.toLatin1());
    QVERIFY(f.sim.receivedLines() == expected);
    QVERIFY(!f.sim.overflowed());
    QCOMPARE(f.sim.state(), QString("Idle"));
}

QTEST_GUILESS_MAIN(TestMeshJob)
#include "tst_MeshJob.moc"
