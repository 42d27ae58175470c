#pragma once

#include <QObject>
#include <map>
#include <unordered_map>
#include <unordered_set>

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
    // Draws every visible drawable, lower levels first. Each level is drawn from a copy, so a
    // drawable may add or remove drawables (itself too) while it draws.
    void render(QPainter* painter);

private:
    // Takes a destroyed drawable off every level; it can no longer say which is its own.
    void forget(QObject* destroyed);

    // A level stays once made, also when it empties.
    std::map<int, std::unordered_set<RenderObject*>> levels;
    // The listed drawables by their QObject part, which is all that a destroyed one still has.
    std::unordered_map<const QObject*, RenderObject*> listed;
};
