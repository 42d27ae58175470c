/*
 * Checks what RenderObject, SaveableObject and DistanceObject do for a class that overrides none
 * of their methods, and which numbers the constants of Struktur stand for. Each interface test
 * makes its own object of an empty class derived from all three, so no state passes between tests.
 * Inputs are chosen to differ from the defaults, so that a base method which did act would show.
 */
#include "sketchvane/base/DistanceObject.h"
#include "sketchvane/base/RenderObject.h"
#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/base/Struktur.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// Takes all three interfaces and overrides none of them.
class Plain : public RenderObject, public SaveableObject, public DistanceObject
{
};

} // namespace

class TestBaseInterfaces : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newDrawableDefaults();
    void baseRenderSetsThePenAndDrawsNothing();
    void defaultPersistenceWritesAndReadsNothing();
    void defaultPickingHitsNothing();
    void kindRecord();
};

void TestBaseInterfaces::newDrawableDefaults()
{
    Plain plain;
    QVERIFY(plain.visible);
    QCOMPARE(plain.zLevel, 5);
    QVERIFY(!plain.inScene);
    QCOMPARE(plain.pen, QPen());
    QVERIFY(plain.parent() == nullptr);
    QCOMPARE(plain.snapPoint, QPointF(0, 0));
}

void TestBaseInterfaces::baseRenderSetsThePenAndDrawsNothing()
{
    Plain plain;
    // The pen differs from a default one, so the comparison below holds only if render hands it to
    // the painter.
    plain.pen = QPen(QColor(200, 10, 10), 4);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plain.render(&painter);
    QCOMPARE(painter.pen(), plain.pen);
    painter.end();
    QImage blank(20, 20, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    QCOMPARE(image, blank);
}

void TestBaseInterfaces::defaultPersistenceWritesAndReadsNothing()
{
    Plain plain;
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    plain.getXML(root, document);
    QVERIFY(root.firstChild().isNull());

    QDomElement element = document.createElement(QStringLiteral("Plain"));
    // The value differs from the default level of 5, so a base class that read it would be
    // noticed.
    element.setAttribute(QStringLiteral("z_lvl"), 9);
    root.appendChild(element);
    QVERIFY(!plain.loadFromXML(element));
    QCOMPARE(plain.zLevel, 5);
    QVERIFY(plain.visible);
}

void TestBaseInterfaces::defaultPickingHitsNothing()
{
    Plain plain;
    // Starts non-null, so the null pointer afterwards shows that getDistance clears it. A distance
    // from (3, 4) to snapPoint (0, 0) would be 5, while 0.0 is expected.
    std::shared_ptr<DistanceObject> nearest = std::make_shared<Plain>();
    QCOMPARE(plain.getDistance(QPointF(3, 4), nearest), 0.0);
    QVERIFY(!nearest);
    QVERIFY(!plain.inRect(QRectF(-100, -100, 200, 200)));
    QCOMPARE(plain.snapPoint, QPointF(0, 0));
}

void TestBaseInterfaces::kindRecord()
{
    const Struktur node(Struktur::KindNode, Struktur::SubtypePoint);
    // Compared with plain numbers, so renumbering a constant fails here.
    QCOMPARE(node.kind, 1);
    QCOMPARE(node.subtype, 4);
    const Struktur arc(Struktur::KindConnection, Struktur::SubtypeArc);
    QCOMPARE(arc.kind, 2);
    QCOMPARE(arc.subtype, 5);
    QCOMPARE(int(Struktur::SubtypeLine), 3);
}

TEST_GUILESS_MAIN(TestBaseInterfaces)
#include "tst_BaseInterfaces.moc"
