#pragma once

#include <QObject>

// Placeholder of the PCB layer preview: the slots the hub connects.
class PcbRenderHelper : public QObject
{
    Q_OBJECT
public:
    explicit PcbRenderHelper(QObject* parent = nullptr);

public Q_SLOTS:
    void pcbPositionChanged(float x, float y, float z);
    void pcbSizeChanged(float x, float y, float z);
};
