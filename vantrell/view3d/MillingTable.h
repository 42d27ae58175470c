#pragma once

#include <QObject>

// Placeholder of the 3D view's machine table: the slots the hub connects, without a scene.
class MillingTable : public QObject
{
    Q_OBJECT
public:
    explicit MillingTable(QObject* parent = nullptr);

    // Flips the redraw marker and returns its new state; only makes the view draw a new frame.
    bool toggleRedrawMarker();

public Q_SLOTS:
    void changeTable(float x, float y, float grid_x, float grid_y);
    void changePCBSize(float x, float y, float z);
    void changeProbePosition(float x, float y, float z);
    void changePCBPosition(float x, float y, float z);

private:
    bool redrawMarker = false;
};
