// The render scene: drawables drawn level by level, each once, only while visible; drawables
// that take themselves or others out while drawing, and drawables destroyed while listed.
#include "sketchvane/base/RenderObject.h"
#include "sketchvane/editor/RenderScene.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <functional>

namespace {

// A drawable that writes its name into a shared log when drawn.
class Probe : public RenderObject
{
public:
    Probe(const QString& name, int z, QStringList* log) : name(name), log(log) { zLevel = z; }
    void render(QPainter*) override
    {
        log->append(name);
        if (whileDrawn)
            whileDrawn();
    }

    QString name;
    QStringList* log;
    std::function<void()> whileDrawn;
};

QStringList drawn(RenderScene& scene, QStringList& log)
{
    log.clear();
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    scene.render(&painter);
    QStringList sorted = log;
    return sorted;
}

} // namespace

class TestRenderScene : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void levelsDrawInAscendingOrder();
    void drawableAddedTwiceDrawsOnce();
    void invisibleDrawableStaysListed();
    void removingWhatWasNeverAdded();
    void emptiedLevelDrawsNothing();
    void drawableRemovesItselfAndAnotherWhileDrawn();
    void destroyedDrawableLeavesScene();
};

void TestRenderScene::levelsDrawInAscendingOrder()
{
    QStringList log;
    RenderScene scene;
    Probe pie(QStringLiteral("pie"), 10, &log), image(QStringLiteral("image"), -10, &log),
        axis(QStringLiteral("axis"), 0, &log), drawing(QStringLiteral("drawing"), 5, &log),
        grid(QStringLiteral("grid"), 2, &log), operation(QStringLiteral("operation"), 3, &log);
    for (Probe* probe : {&pie, &image, &axis, &drawing, &grid, &operation})
        scene.addObject(probe);
    QVERIFY(pie.inScene);
    QCOMPARE(drawn(scene, log), (QStringList{"image", "axis", "grid", "operation", "drawing", "pie"}));
}

void TestRenderScene::drawableAddedTwiceDrawsOnce()
{
    QStringList log;
    RenderScene scene;
    Probe probe(QStringLiteral("twice"), 5, &log);
    scene.addObject(&probe);
    scene.addObject(&probe);
    QCOMPARE(drawn(scene, log), QStringList{"twice"});
    scene.removeObject(&probe);
    QVERIFY(!probe.inScene);
    QCOMPARE(drawn(scene, log), QStringList());
}

void TestRenderScene::invisibleDrawableStaysListed()
{
    QStringList log;
    RenderScene scene;
    Probe probe(QStringLiteral("hidden"), 6, &log);
    probe.visible = false;
    scene.addObject(&probe);
    QCOMPARE(drawn(scene, log), QStringList());
    QVERIFY(scene.contains(&probe));
    probe.visible = true;
    QCOMPARE(drawn(scene, log), QStringList{"hidden"});
}

void TestRenderScene::removingWhatWasNeverAdded()
{
    QStringList log;
    RenderScene scene;
    Probe listed(QStringLiteral("listed"), 5, &log), stranger(QStringLiteral("stranger"), 5, &log);
    scene.addObject(&listed);
    stranger.inScene = true;
    scene.removeObject(&stranger);
    QVERIFY(!stranger.inScene);
    QCOMPARE(drawn(scene, log), QStringList{"listed"});
}

void TestRenderScene::emptiedLevelDrawsNothing()
{
    QStringList log;
    RenderScene scene;
    Probe only(QStringLiteral("only"), 7, &log), other(QStringLiteral("other"), 1, &log);
    scene.addObject(&only);
    scene.addObject(&other);
    scene.removeObject(&only);
    QCOMPARE(drawn(scene, log), QStringList{"other"});
}

void TestRenderScene::drawableRemovesItselfAndAnotherWhileDrawn()
{
    QStringList log;
    RenderScene scene;
    Probe first(QStringLiteral("first"), 5, &log), second(QStringLiteral("second"), 5, &log),
        later(QStringLiteral("later"), 6, &log);
    scene.addObject(&first);
    scene.addObject(&second);
    scene.addObject(&later);
    // Whichever of the two is drawn first takes both out; the level is drawn from its copy.
    const auto takeBothOut = [&] {
        scene.removeObject(&first);
        scene.removeObject(&second);
    };
    first.whileDrawn = takeBothOut;
    second.whileDrawn = takeBothOut;
    QStringList once = drawn(scene, log);
    once.sort();
    QCOMPARE(once, (QStringList{"first", "later", "second"}));
    QCOMPARE(drawn(scene, log), QStringList{"later"});
}

void TestRenderScene::destroyedDrawableLeavesScene()
{
    QStringList log;
    RenderScene scene;
    Probe kept(QStringLiteral("kept"), 5, &log);
    auto* gone = new Probe(QStringLiteral("gone"), 5, &log);
    scene.addObject(&kept);
    scene.addObject(gone);
    delete gone;
    QCOMPARE(drawn(scene, log), QStringList{"kept"});
}

QTEST_MAIN(TestRenderScene)
#include "tst_RenderScene.moc"
