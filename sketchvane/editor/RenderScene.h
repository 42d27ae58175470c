#pragma once

#include "sketchvane/editor/SceneLayer.h"

#include <QObject>
#include <QElapsedTimer>
#include <chrono>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QPainter;
class RenderObject;

// What the 2D view shows: drawables filed by z level, drawn level by level in ascending order.
// The scene owns none of them: whoever adds a drawable keeps it alive and changes its z level
// only while it is out of the scene. A drawable destroyed while in the scene leaves it.
class RenderScene : public QObject
{
    Q_OBJECT
public:
    explicit RenderScene(QObject* parent = nullptr);

    // Files the drawable under its z level and marks it in the scene; a second add changes
    // nothing else.
    void addObject(RenderObject* object);
    // Clears the mark and takes the drawable out of its z level's set, when it is there.
    void removeObject(RenderObject* object);
    // Whether the drawable is listed under its present z level.
    bool contains(RenderObject* object) const;
    // Draws every visible drawable, lower levels first; in a level, backdrops first, then those
    // with a drawing stamp, then the others. Each level is drawn from a copy, so a drawable may add or remove
    // drawables (itself too) while it draws. Drawables with a stamp in consecutive levels, with
    // nothing else drawn between them, share a kept picture (a SceneLayer): a frame in which they
    // did not change costs a copy of it, and one in which a few changed draws only where those
    // are. After a zoom a kept picture is shown scaled at once and drawn sharp in pieces, as many
    // as fit in the frame's piece time.
    void render(QPainter* painter);
    // Whether a kept picture is still being drawn sharp: the view then asks for another frame.
    bool refining() const;
    // Whether a drawable is not shown yet, or only in part: a large change (a project just
    // opened) is still being filled in.
    bool incomplete() const;
    // How long a frame may go on drawing pieces of a kept picture, after the first piece, while
    // frames come quickly; when they come slowly (a display that takes long to show one), as much
    // longer as they are slower, so that what is left to draw is done in about as many frames.
    void setPieceTime(std::chrono::milliseconds time) { pieceTime = time; }

private:
    // Takes a destroyed drawable off every level; it can no longer say which is its own.
    void forget(QObject* destroyed);

    // A level stays once made, also when it empties.
    std::map<int, std::unordered_set<RenderObject*>> levels;
    // The listed drawables by their QObject part, which is all that a destroyed one still has.
    std::unordered_map<const QObject*, RenderObject*> listed;
    // The pictures of the runs of drawables with a stamp, in drawing order.
    std::vector<std::unique_ptr<SceneLayer>> layers;
    // Keeps a frame well within what feels immediate, with room for the rest of the frame.
    std::chrono::milliseconds pieceTime{20};
    // Since the last frame began, and whether it left something to draw.
    QElapsedTimer sinceFrame;
    bool leftToDraw = false;
};
