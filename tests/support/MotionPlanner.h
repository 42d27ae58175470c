#pragma once

#include "tests/support/SimAxes.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQueue>
#include <QTimer>
#include <functional>

namespace GrblSim {

// The controller's motion planner: up to 16 blocks run one after the other, each for its
// duration, and the machine position moves along the running block. Holding freezes the
// running block where it is.
class MotionPlanner : public QObject
{
    Q_OBJECT
public:
    static constexpr int Capacity = 16;

    struct Block
    {
        Axes target{};
        double durationMs = 0;
        double feed = 0;             // mm/min, for status reports
        bool jog = false;
        std::function<void()> done;  // runs when the block has finished
    };

    explicit MotionPlanner(QObject* parent = nullptr);

    bool isEmpty() const { return blocks.isEmpty(); }
    int freeSlots() const { return Capacity - blocks.size(); }
    bool headIsJog() const { return !blocks.isEmpty() && blocks.head().jog; }
    double currentFeed() const { return blocks.isEmpty() || held ? 0.0 : blocks.head().feed; }

    // A block of no duration pushed while nothing runs finishes at once, before push returns.
    void push(Block block);
    void setHeld(bool on);
    // Drops every block; the machine stays where it is now.
    void clear();
    Axes position() const;
    void setPosition(const Axes& machine); // with no block queued: homing, power-up

Q_SIGNALS:
    void blockFinished();

private:
    void startHead();
    void finishHead();
    double elapsedMs() const;

    QQueue<Block> blocks;
    Axes resting{};        // where the last finished block ended
    QTimer timer{this};
    QElapsedTimer running; // since the head block (re)started
    double doneMs = 0;     // time the head block ran before its last hold
    bool held = false;
};

} // namespace GrblSim
