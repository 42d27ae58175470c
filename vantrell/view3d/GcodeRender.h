#pragma once

#include "vantrell/view3d/Gcoderenderhelper.h"
#include "vantrell/view3d/MillingTable.h"
#include "vantrell/view3d/PcbRenderHelper.h"
#include "vantrell/view3d/STLRenderHelper.h"

#include <QObject>
#include <QStringList>

namespace Qt3DCore {
class QEntity;
}

// The 3D view host: the scene root with the G-code page's program preview, the table and the two
// previews the hub wires, registered in the hub. It opens no window yet.
class GcodeRender : public QObject
{
    Q_OBJECT
public:
    // What setGcode shows a program as.
    enum RenderKind {
        KindGcode = 0,
        KindMeshJob = 1,
        KindPcbOutline = 2,
        KindPcbDrill = 3,
        KindPcbTop = 4,
        KindPcbSecondSide = 5,
    };

    explicit GcodeRender(QObject* parent = nullptr);
    ~GcodeRender() override;

    // Shows a program: kind 0 replaces the G-code page's program and places it at height 50 above
    // the origin. The other kinds change nothing yet.
    void setGcode(const QStringList& lines, int kind);

    // The root of the scene; exists from construction.
    Qt3DCore::QEntity* getRootEntity() const { return root; }
    MillingTable* getMillingTable() { return &millingTable; }
    STLRenderHelper* getSTLRenderHelper() { return &stlRenderHelper; }
    PcbRenderHelper* getPcbRenderHelper() { return &pcbRenderHelper; }

    // The program of the G-code page.
    Gcoderenderhelper gcodePreview;

public Q_SLOTS:
    void setCameraSettings(float table_x, float table_y, float gridx, float gridy);

private:
    Qt3DCore::QEntity* const root;
    PcbRenderHelper pcbRenderHelper;
    STLRenderHelper stlRenderHelper;
    MillingTable millingTable;
};
