#pragma once

#include "vantrell/view3d/MillingTable.h"
#include "vantrell/view3d/PcbRenderHelper.h"
#include "vantrell/view3d/STLRenderHelper.h"

#include <QObject>

// Placeholder of the 3D view host: holds the table and the two previews the hub wires, and
// registers itself in the hub. It opens no window.
class GcodeRender : public QObject
{
    Q_OBJECT
public:
    explicit GcodeRender(QObject* parent = nullptr);

    MillingTable* getMillingTable() { return &millingTable; }
    STLRenderHelper* getSTLRenderHelper() { return &stlRenderHelper; }
    PcbRenderHelper* getPcbRenderHelper() { return &pcbRenderHelper; }

public Q_SLOTS:
    void setCameraSettings(float table_x, float table_y, float gridx, float gridy);

private:
    PcbRenderHelper pcbRenderHelper;
    STLRenderHelper stlRenderHelper;
    MillingTable millingTable;
};
