// The render scene: drawables drawn level by level, each once, only while visible; drawables
// that take themselves or others out while drawing, and drawables destroyed while listed. The
// kept picture of the drawing graphs: not drawn again while nothing changed, and after each kind
// of change the same pixels as a scene that draws everything anew.
#include "sketchvane/base/RenderObject.h"
#include "sketchvane/editor/RenderScene.h"
#include "tests/sketchvane/editor/ScenePictures.h"
#include "tests/sketchvane/model/DrawingFixture.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include "tests/support/TestMain.h"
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

// A drawable with a drawing stamp that logs when it draws.
class StampedProbe : public Probe
{
public:
    using Probe::Probe;
    bool drawingStamp(uint64_t& value) const override
    {
        value = stamp;
        return true;
    }
    bool drawnBounds(const QTransform&, QRectF& bounds) const override
    {
        bounds = area;
        return true;
    }
    uint64_t stamp = 1;
    QRectF area{0, 0, 2, 2};
};

const QSize PictureSize(240, 160);

QImage painted(RenderScene& scene, const QTransform& transform)
{
    return ScenePictures::painted(scene, transform, PictureSize);
}

QImage settled(RenderScene& scene, const QTransform& transform)
{
    return ScenePictures::settled(scene, transform, PictureSize);
}

// A drawn-over mark above the drawing, drawn anew every frame.
class Mark : public RenderObject
{
public:
    Mark() { zLevel = 8; }
    void render(QPainter* painter) override { painter->fillRect(QRectF(30, 20, 6, 6), QColor(200, 0, 200, 128)); }
};

enum Change {
    Nothing,
    NodeAdded,
    NodeRemoved,
    GraphHidden,
    GraphRemoved,
    GraphAdded,
    GraphDestroyed,
    WholePixelPan,
    FractionPan,
    Zoom,
    ZoomTwice,
    ZoomThenEdit,
    ZoomThenPan
};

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
    void stampedDrawableDrawnOnlyWhenChanged();
    void keptPictureAsDrawnAnew_data();
    void keptPictureAsDrawnAnew();
    void largeChangeDrawnOverFrames_data();
    void largeChangeDrawnOverFrames();
    void zoomDrawsSharpPictureInBands();
    void sharpPictureEndsThoughAPartChangesEveryFrame();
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

void TestRenderScene::stampedDrawableDrawnOnlyWhenChanged()
{
    QStringList log;
    RenderScene scene;
    StampedProbe kept(QStringLiteral("kept"), 5, &log);
    Probe overlay(QStringLiteral("overlay"), 6, &log);
    scene.addObject(&kept);
    scene.addObject(&overlay);
    QCOMPARE(drawn(scene, log), (QStringList{"kept", "overlay"}));
    QCOMPARE(drawn(scene, log), QStringList{"overlay"});
    kept.stamp = 2;
    QCOMPARE(drawn(scene, log), (QStringList{"kept", "overlay"}));
    kept.visible = false;
    QCOMPARE(drawn(scene, log), QStringList{"overlay"});
}

void TestRenderScene::keptPictureAsDrawnAnew_data()
{
    QTest::addColumn<int>("change");
    // With many graphs more, the first picture is still being drawn, a graph a frame, when the
    // change comes.
    QTest::addColumn<bool>("crowded");
    const std::vector<std::pair<const char*, Change>> changes{
        {"nothing", Nothing},
        {"node added", NodeAdded},
        {"node removed", NodeRemoved},
        {"graph hidden", GraphHidden},
        {"graph out of the scene", GraphRemoved},
        {"graph into the scene", GraphAdded},
        {"graph destroyed", GraphDestroyed},
        {"pan by whole pixels", WholePixelPan},
        {"pan by half a pixel", FractionPan},
        {"zoom", Zoom},
        {"zoom again before the picture is sharp", ZoomTwice},
        {"node added before the picture is sharp", ZoomThenEdit},
        {"whole-pixel pan before the picture is sharp", ZoomThenPan}};
    for (bool crowded : {false, true})
        for (const auto& row : changes)
            QTest::addRow("%s%s", row.first, crowded ? ", first picture still drawn" : "") << int(row.second) << crowded;
}

void TestRenderScene::keptPictureAsDrawnAnew()
{
    using namespace DrawingFixture;
    QFETCH(int, change);
    QFETCH(bool, crowded);
    // Three graphs of crossing lines and dots, a fourth kept out at first, and a mark above; when
    // crowded, twenty short lines across them first.
    std::vector<std::unique_ptr<StrukturGraph>> graphs;
    for (int i = 0; i < 4; ++i) {
        auto graph = std::make_unique<StrukturGraph>();
        const QColor colour = QColor::fromHsv(i * 80, 255, 200);
        StrukturPoint* a = addPoint(*graph, 5 + 20 * i, 5, colour);
        StrukturPoint* b = addPoint(*graph, 60 - 10 * i, 50 + 3 * i, colour);
        StrukturPoint* c = addPoint(*graph, 90, 10 + 15 * i, colour);
        addLine(*graph, a, b, colour);
        addLine(*graph, b, c, colour);
        graphs.push_back(std::move(graph));
    }
    std::vector<std::unique_ptr<StrukturGraph>> crowd;
    for (int i = 0; crowded && i < 20; ++i) {
        crowd.push_back(std::make_unique<StrukturGraph>());
        const QColor colour = QColor::fromHsv(i * 17, 160, 120, 160);
        addLine(*crowd.back(), addPoint(*crowd.back(), 4 * i, 60 - 2 * i, colour),
                addPoint(*crowd.back(), 30 + 3 * i, 2 * i, colour), colour);
    }
    Mark mark;
    RenderScene scene;
    // One band, or one graph, a frame, so that changes meet a picture that is still being drawn.
    scene.setPieceTime(std::chrono::milliseconds(0));
    for (const auto& graph : crowd)
        scene.addObject(graph.get());
    for (int i = 0; i < 3; ++i)
        scene.addObject(graphs[i].get());
    scene.addObject(&mark);
    QTransform transform(2, 0, 0, 2, 10.5, 12);
    painted(scene, transform);
    QCOMPARE(scene.refining(), crowded);
    const QTransform zoomed(2.6, 0, 0, 2.6, 4.5, 7.25);

    switch (Change(change)) {
    case Nothing:
        break;
    case NodeAdded:
        addPoint(*graphs[1], 30, 30, Qt::black);
        break;
    case NodeRemoved:
        graphs[0]->removeNode(graphs[0]->getNodes().begin()->first);
        break;
    case GraphHidden:
        graphs[2]->visible = false;
        break;
    case GraphRemoved:
        scene.removeObject(graphs[1].get());
        break;
    case GraphAdded:
        scene.addObject(graphs[3].get());
        break;
    case GraphDestroyed:
        graphs[2].reset();
        break;
    case WholePixelPan:
        transform = QTransform(2, 0, 0, 2, 17.5, 5);
        break;
    case FractionPan:
        transform = QTransform(2, 0, 0, 2, 11, 12);
        break;
    case Zoom:
        transform = QTransform(2.5, 0, 0, 2.5, 10.5, 12);
        break;
    case ZoomTwice:
        painted(scene, zoomed);
        QVERIFY(scene.refining());
        transform = QTransform(1.5, 0, 0, 1.5, 30, 20.5);
        break;
    case ZoomThenEdit:
        painted(scene, zoomed);
        addPoint(*graphs[1], 30, 30, Qt::black);
        graphs[0]->removeNode(graphs[0]->getNodes().begin()->first);
        transform = zoomed;
        break;
    case ZoomThenPan:
        painted(scene, zoomed);
        transform = QTransform(2.6, 0, 0, 2.6, 9.5, 3.25);
        break;
    }

    const QImage kept = settled(scene, transform);
    QVERIFY(!scene.refining());
    RenderScene anew;
    for (const auto& graph : crowd)
        anew.addObject(graph.get());
    for (const auto& graph : graphs)
        if (graph && scene.contains(graph.get()))
            anew.addObject(graph.get());
    anew.addObject(&mark);
    const QImage expected = settled(anew, transform);
    QVERIFY(expected != QImage(240, 160, QImage::Format_ARGB32_Premultiplied));
    QCOMPARE(kept, expected);
}

void TestRenderScene::largeChangeDrawnOverFrames_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstFrame"); // how many of them the first frame draws
    // A frame without time for drawing draws an edit of a few parts whole, and of a larger change
    // one part.
    QTest::newRow("16 parts") << 16 << 16;
    QTest::newRow("17 parts") << 17 << 1;
}

void TestRenderScene::largeChangeDrawnOverFrames()
{
    QFETCH(int, count);
    QFETCH(int, firstFrame);
    QStringList log;
    RenderScene scene;
    scene.setPieceTime(std::chrono::milliseconds(0));
    std::vector<std::unique_ptr<StampedProbe>> probes;
    for (int i = 0; i < count; ++i) {
        probes.push_back(std::make_unique<StampedProbe>(QStringLiteral("part %1").arg(i), 5, &log));
        probes.back()->area = QRectF(i % 8, i / 8, 1, 1);
        scene.addObject(probes.back().get());
    }
    Probe overlay(QStringLiteral("overlay"), 6, &log);
    scene.addObject(&overlay);
    const auto frame = [&] {
        log.clear();
        painted(scene, QTransform());
        log.removeAll(QStringLiteral("overlay"));
        return log;
    };
    const auto name = [](int i) { return QStringLiteral("part %1").arg(i); };
    QStringList all = frame();
    QCOMPARE(all.size(), firstFrame);
    // An edit that comes while the rest is still being drawn is drawn at once.
    const int edited = count - 1;
    const bool editedBefore = all.contains(name(edited));
    probes[size_t(edited)]->stamp = 2;
    const QStringList withEdit = frame();
    QVERIFY(withEdit.contains(name(edited)));
    all += withEdit;
    for (int frames = 0; frames < 1000 && scene.refining(); ++frames)
        all += frame();
    QVERIFY(!scene.refining());
    // Each part drawn once, the edited one again when it had been drawn before the edit.
    for (int i = 0; i < count; ++i)
        QCOMPARE(all.count(name(i)), i == edited && editedBefore ? 2 : 1);
    QCOMPARE(frame(), QStringList());
}

void TestRenderScene::zoomDrawsSharpPictureInBands()
{
    QStringList log;
    RenderScene scene;
    scene.setPieceTime(std::chrono::milliseconds(0));
    StampedProbe top(QStringLiteral("top"), 5, &log), bottom(QStringLiteral("bottom"), 5, &log);
    bottom.area = QRectF(50, 100, 2, 2);
    Probe overlay(QStringLiteral("overlay"), 6, &log);
    for (Probe* probe : std::initializer_list<Probe*>{&top, &bottom, &overlay})
        scene.addObject(probe);
    const auto frame = [&](const QTransform& transform) {
        log.clear();
        painted(scene, transform);
        log.sort();
        return log;
    };
    QCOMPARE(frame(QTransform()), (QStringList{"bottom", "overlay", "top"}));
    QVERIFY(!scene.refining());
    // The first frame of the zoom draws the top band of the sharp picture only.
    const QTransform zoomed = QTransform::fromScale(1.3, 1.3);
    QCOMPARE(frame(zoomed), (QStringList{"overlay", "top"}));
    QVERIFY(scene.refining());
    QStringList later;
    while (scene.refining())
        later += frame(zoomed);
    QCOMPARE(later.count(QStringLiteral("bottom")), 1);
    QCOMPARE(later.count(QStringLiteral("top")), 0);
    // Sharp and unchanged: a frame draws the overlay only.
    QCOMPARE(frame(zoomed), QStringList{"overlay"});
}

void TestRenderScene::sharpPictureEndsThoughAPartChangesEveryFrame()
{
    QStringList log;
    RenderScene scene;
    scene.setPieceTime(std::chrono::milliseconds(0));
    StampedProbe blinking(QStringLiteral("blinking"), 5, &log), still(QStringLiteral("still"), 5, &log);
    still.area = QRectF(150, 120, 2, 2);
    scene.addObject(&blinking);
    scene.addObject(&still);
    painted(scene, QTransform());
    QVERIFY(!scene.refining());
    // A zoom, then a part that changes at every frame (a highlight that pulses): each frame draws
    // the change and still a piece of the sharp picture, which is whole after the frames its
    // pieces take (a few dozen at this size).
    const QTransform zoomed = QTransform::fromScale(1.3, 1.3);
    int frames = 0;
    do {
        ++blinking.stamp;
        painted(scene, zoomed);
    } while (scene.refining() && ++frames < 1000);
    QVERIFY2(!scene.refining(), "the sharp picture is never finished");
    // Sharp, and the part left as it is: nothing is drawn again.
    log.clear();
    painted(scene, zoomed);
    QCOMPARE(log, QStringList());
}

TEST_MAIN(TestRenderScene)
#include "tst_RenderScene.moc"
