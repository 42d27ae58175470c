/*
 * Draws the scene's drawables level by level and keeps the bookkeeping that lets a destroyed one
 * drop out by itself. A drawable is held in its level's set and in a lookup by QObject address,
 * and adding, removing and destruction change both together. While drawing, stamped drawables
 * gather into a run that is handed to a kept layer as soon as something without a stamp has to go
 * on top.
 */
#include "sketchvane/editor/RenderScene.h"

#include "sketchvane/base/RenderObject.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <vector>

namespace {

// Frames further apart than this come from a display that is slow to show them.
const std::chrono::milliseconds SlowFrame(100);

} // namespace

RenderScene::RenderScene(QObject* parent) : QObject(parent)
{
}

void RenderScene::addObject(RenderObject* object)
{
    // The connection is made only when both inserts are new, so adding twice never makes forget
    // run twice for one drawable.
    if (levels[object->zLevel].insert(object).second && listed.emplace(object, object).second)
        connect(object, &QObject::destroyed, this, &RenderScene::forget);
    object->inScene = true;
}

void RenderScene::removeObject(RenderObject* object)
{
    object->inScene = false;
    const auto level = levels.find(object->zLevel);
    if (level != levels.end() && level->second.erase(object) && listed.erase(object))
        disconnect(object, &QObject::destroyed, this, &RenderScene::forget);
}

bool RenderScene::contains(RenderObject* object) const
{
    const auto level = levels.find(object->zLevel);
    return level != levels.end() && level->second.count(object);
}

void RenderScene::forget(QObject* destroyed)
{
    const auto member = listed.find(destroyed);
    if (member == listed.end())
        return;
    // The stored pointer serves only as a key here; the drawable's own part is already destroyed.
    for (auto& level : levels)
        level.second.erase(member->second);
    listed.erase(member);
}

bool RenderScene::refining() const
{
    return std::any_of(layers.begin(), layers.end(), [](const auto& layer) { return layer->refining(); });
}

bool RenderScene::incomplete() const
{
    return std::any_of(layers.begin(), layers.end(), [](const auto& layer) { return layer->incomplete(); });
}

void RenderScene::render(QPainter* painter)
{
    // A frame that goes on with what the last one left to draw takes the piece time when frames
    // come quickly, and as many times longer as they come slower than a tenth of a second apart,
    // up to five times; any other frame the piece time.
    const qint64 period = sinceFrame.isValid() ? sinceFrame.restart() : 0;
    if (!sinceFrame.isValid())
        sinceFrame.start();
    // With a piece time of 20 ms and work left over, a gap of 250 ms gives 2.5 times as much, 50
    // ms; a gap of 800 ms stops at 5 times, 100 ms.
    const double slower = leftToDraw ? std::clamp(double(period) / double(SlowFrame.count()), 1.0, 5.0) : 1.0;
    const QDeadlineTimer piecesUntil(std::chrono::milliseconds(qint64(slower * double(pieceTime.count()))),
                                     Qt::PreciseTimer);
    std::vector<RenderObject*> drawn;
    std::vector<RenderObject*> backdrops;
    std::vector<RenderObject*> levelKept;
    std::vector<RenderObject*> others;
    std::vector<RenderObject*> kept;
    size_t used = 0;
    const auto drawKept = [&] {
        if (kept.empty())
            return;
        if (layers.size() == used)
            layers.push_back(std::make_unique<SceneLayer>());
        // Layers are matched to runs by position, so the nth run of a frame meets the picture of
        // the nth run before it.
        layers[used++]->draw(painter, kept, piecesUntil);
        kept.clear();
    };
    for (const auto& level : levels) {
        drawn.assign(level.second.begin(), level.second.end());
        backdrops.clear();
        levelKept.clear();
        others.clear();
        for (RenderObject* object : drawn)
            if (object->visible)
                (object->backdrop() ? backdrops : object->hasDrawingStamp() ? levelKept : others).push_back(object);
        if (!backdrops.empty()) {
            drawKept();
            for (RenderObject* object : backdrops)
                object->render(painter);
        }
        kept.insert(kept.end(), levelKept.begin(), levelKept.end());
        // The run stays open here, so stamped drawables of the next level can join the same
        // picture.
        if (others.empty())
            continue;
        drawKept();
        for (RenderObject* object : others)
            object->render(painter);
    }
    drawKept();
    // Frees the pictures of runs that no longer occur.
    layers.resize(used);
    leftToDraw = refining();
}
