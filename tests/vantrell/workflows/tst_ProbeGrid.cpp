// The surface probing grid: its points, steps and serpentine order, the probing messages, and
// the surface correction from probe replies fed through the probe messages themselves.
#include "vantrell/grbl/Probe.h"
#include "vantrell/workflows/ProbeGrid.h"

#include <QTest>
#include "tests/support/TestMain.h"

#include <cmath>
#include <limits>

namespace {

QStringList texts(const QList<GRBL::Message::GrblMessagePtr>& messages)
{
    QStringList lines;
    for (const GRBL::Message::GrblMessagePtr& message : messages)
        lines << QString::fromUtf8(message->getData());
    return lines;
}

// Answers every probe of the grid as the controller does, with the contact height the surface
// gives at the probed point's program X/Y.
template<typename Surface>
void probe(ProbeGrid& grid, Surface surface)
{
    const QList<GRBL::Message::GrblMessagePtr> messages = grid.buildProbeMessages(-40);
    int point = 0;
    for (const GRBL::Message::GrblMessagePtr& message : messages) {
        if (!qobject_cast<GRBL::Message::Probe*>(message.data()))
            continue;
        const QVector4D& p = grid.getPoints().at(point++);
        message->setResponse({QStringLiteral("[PRB:%1,%2,%3:1]").arg(p.x() + 100, 0, 'f', 3).arg(p.y() + 50, 0, 'f', 3)
                                  .arg(surface(p.x(), p.y()), 0, 'f', 4),
                              QStringLiteral("ok")});
    }
    QCOMPARE(point, grid.getPoints().size());
}

} // namespace

class TestProbeGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gridOfTheBox_data();
    void gridOfTheBox();
    void serpentineOrder();
    void probingMessages();
    void unknownTravelProbesTo66();
    void heightAtFirstPointIsZero();
    void exactOnAPlane_data();
    void exactOnAPlane();
    void farthestCornerDropped();
    void offTheGridStaysFinite_data();
    void offTheGridStaysFinite();
};

void TestProbeGrid::gridOfTheBox_data()
{
    QTest::addColumn<QVector4D>("box");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<float>("stepX");
    QTest::addColumn<float>("stepY");
    QTest::addColumn<float>("lastX");
    QTest::newRow("50 x 30") << QVector4D(0, 0, 50, 30) << 7 << 5 << 8.335166f << 7.50275f << 50.001f;
    QTest::newRow("10 x 10") << QVector4D(0, 0, 10, 10) << 3 << 3 << 5.0055f << 5.0055f << 10.001f;
    QTest::newRow("width 0") << QVector4D(0, 0, 0, 10) << 2 << 3 << 0.011f << 5.0055f << 0.001f;
    QTest::newRow("off the origin") << QVector4D(-20.5f, 12, 3.5f, 40) << 4 << 4 << 8.00367f << 9.33700f << 3.501f;
}

void TestProbeGrid::gridOfTheBox()
{
    QFETCH(QVector4D, box);
    const ProbeGrid grid(box.x(), box.y(), box.z(), box.w(), QVector3D());
    QTEST(grid.columnCount(), "columns");
    QTEST(grid.rowCount(), "rows");
    QFETCH(float, stepX);
    QFETCH(float, stepY);
    QVERIFY(qAbs(grid.getStepX() - stepX) < 1e-5f);
    QVERIFY(qAbs(grid.getStepY() - stepY) < 1e-5f);
    QCOMPARE(grid.getPoints().size(), grid.columnCount() * grid.rowCount());
    // Every point lies in the box grown by 0.001 at its far sides; the last column at its edge.
    QFETCH(float, lastX);
    for (const QVector4D& p : grid.getPoints()) {
        QVERIFY(p.x() >= box.x() && p.x() <= box.z() + 0.0011f);
        QVERIFY(p.y() >= box.y() && p.y() <= box.w() + 0.0011f);
        QCOMPARE(p.z(), 0.0f);
    }
    QCOMPARE(grid.getPoints().last().x(), lastX);
    QCOMPARE(grid.firstPoint(), QVector3D(box.x(), box.y(), 0));
}

void TestProbeGrid::serpentineOrder()
{
    const ProbeGrid grid(0, 0, 50, 30, QVector3D());
    const QVector<QVector4D>& p = grid.getPoints();
    // Up the first column, down the second.
    QCOMPARE(grid.pointIndex(0, 0), 0);
    QCOMPARE(grid.pointIndex(0, 4), 4);
    QCOMPARE(grid.pointIndex(1, 0), 2 * 5 - 1);
    QCOMPARE(grid.pointIndex(1, 4), 5);
    QCOMPARE(grid.pointIndex(2, 0), 10);
    QCOMPARE(p[5].toVector2D(), QVector2D(8.335166f, 30.001f));
    QCOMPARE(p[9].toVector2D(), QVector2D(8.335166f, 0));
    QCOMPARE(p[4].toVector2D(), QVector2D(0, 30.001f));
    // Indices out of the grid are clamped into it.
    QCOMPARE(grid.pointIndex(-1, -3), 0);
    QCOMPARE(grid.pointIndex(9, 9), grid.pointIndex(6, 4));
}

void TestProbeGrid::probingMessages()
{
    ProbeGrid grid(0, 0, 10, 10, QVector3D(100, 50, 0));
    const QList<GRBL::Message::GrblMessagePtr> messages = grid.buildProbeMessages(-45);
    const QStringList lines = texts(messages);
    QCOMPARE(lines.size(), 4 + 3 + 8 * 4 + 1);
    QCOMPARE(lines.mid(0, 11), QStringList({"M5\n", "G21\n", "G90\n", "G92.1\n", "G0 X100.000000 Y50.000000\n",
                                           "G92 X0.000000 Y0.000000\n", "G38.2 Z-45.00 F100\n", "G92 Z0\n",
                                           "G0 Z2\n", "G0 X0.000000 Y5.005500\n", "G38.2 Z-4.0 F100\n"}));
    // The second column comes down from its top.
    QCOMPARE(lines.mid(15, 3), QStringList({"G92 Z0\n", "G0 Z2\n", "G0 X5.005500 Y10.001000\n"}));
    QCOMPARE(lines.last(), QStringLiteral("G0 Z10\n"));
    int probes = 0;
    for (const GRBL::Message::GrblMessagePtr& message : messages)
        probes += qobject_cast<GRBL::Message::Probe*>(message.data()) ? 1 : 0;
    QCOMPARE(probes, 9);
    // Built once.
    QCOMPARE(grid.buildProbeMessages(-10).size(), messages.size());
    QCOMPARE(grid.buildProbeMessages(-10).first(), messages.first());
}

void TestProbeGrid::unknownTravelProbesTo66()
{
    ProbeGrid grid(0, 0, 10, 10, QVector3D());
    const QStringList lines = texts(grid.buildProbeMessages(std::numeric_limits<float>::quiet_NaN()));
    QCOMPARE(lines.at(6), QStringLiteral("G38.2 Z-66 F100\n"));
    QCOMPARE(ProbeGrid::depthText(-45.678f), QStringLiteral("-45.68"));
}

void TestProbeGrid::heightAtFirstPointIsZero()
{
    ProbeGrid grid(3, 4, 40, 30, QVector3D());
    probe(grid, [](float x, float y) { return -12.5f + 0.01f * x - 0.02f * y + 0.001f * x * y; });
    QCOMPARE(grid.firstHeight(), -12.5f + 0.03f - 0.08f + 0.012f);
    QCOMPARE(grid.firstPoint(), QVector3D(3, 4, grid.firstHeight()));
    QCOMPARE(grid.heightAt(3, 4), 0.0f);
}

void TestProbeGrid::exactOnAPlane_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("expected");
    // Surface z = -20 + 0.004 x - 0.002 y (machine Z); first point (0, 0) at -20.
    QTest::newRow("inside a cell") << 13.3f << 7.1f << 0.0390f;
    QTest::newRow("on a grid point") << 8.335166f << 0.0f << 0.0333407f;
    QTest::newRow("far corner") << 50.0f << 30.0f << 0.14f;
    QTest::newRow("left of the grid") << -0.5f << 12.0f << -0.026f;
}

void TestProbeGrid::exactOnAPlane()
{
    ProbeGrid grid(0, 0, 50, 30, QVector3D(7, 9, 0));
    probe(grid, [](float x, float y) { return -20.0f + 0.004f * x - 0.002f * y; });
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, expected);
    QVERIFY2(qAbs(grid.heightAt(x, y) - expected) < 2e-4f, qPrintable(QString::number(grid.heightAt(x, y))));
}

void TestProbeGrid::farthestCornerDropped()
{
    // A surface that is planar nowhere: only the corner heights count. Cell (0, 0) of a 10 x 10
    // grid: A (0, 0) at 0, B (5.0055, 0) at 0, C (0, 5.0055) at 0, D (5.0055, 4.9955) at 1.
    ProbeGrid grid(0, 0, 10, 10, QVector3D());
    probe(grid, [](float x, float y) { return x > 5 && y > 4 && y < 6 ? 1.0f : 0.0f; });
    // Lower-left quarter: D is dropped, so the plane through A, B and C is flat.
    QCOMPARE(grid.heightAt(1, 1), 0.0f);
    // Upper-right quarter: A is dropped; the plane through D, B and C rises towards D.
    const float upperRight = grid.heightAt(4, 4);
    QVERIFY2(upperRight > 0.5f && upperRight < 0.7f, qPrintable(QString::number(upperRight)));
}

void TestProbeGrid::offTheGridStaysFinite_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::newRow("far left below") << -30.0f << -25.0f;
    QTest::newRow("far right above") << 80.0f << 60.0f;
    QTest::newRow("on the last column") << 50.001f << 10.0f;
    QTest::newRow("top row") << 20.0f << 30.001f;
}

void TestProbeGrid::offTheGridStaysFinite()
{
    ProbeGrid grid(0, 0, 50, 30, QVector3D());
    probe(grid, [](float x, float y) { return -20.0f + 0.004f * x - 0.002f * y; });
    QFETCH(float, x);
    QFETCH(float, y);
    const float height = grid.heightAt(x, y);
    QVERIFY(std::isfinite(height));
    // The plane goes on beyond the grid.
    QVERIFY2(qAbs(height - (0.004f * x - 0.002f * y)) < 5e-4f, qPrintable(QString::number(height)));
    // So does a grid of one line (zero width), whose columns are 0.001 mm apart.
    ProbeGrid line(0, 0, 0, 10, QVector3D());
    probe(line, [](float, float y) { return -20.0f + 0.01f * y; });
    QVERIFY(std::isfinite(line.heightAt(x, y)));
}

TEST_GUILESS_MAIN(TestProbeGrid)

#include "tst_ProbeGrid.moc"
