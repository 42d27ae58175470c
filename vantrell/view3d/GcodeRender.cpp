#include "vantrell/view3d/GcodeRender.h"

#include "vantrell/grbl/Maschine.h"

#include <QVector3D>
#include <Qt3DCore/QEntity>

namespace {

// Where the G-code page's program floats above the table's origin.
const QVector3D GcodeProgramPlace(0, 50, 0);

} // namespace

GcodeRender::GcodeRender(QObject* parent) : QObject(parent), root(new Qt3DCore::QEntity)
{
    gcodePreview.setParentEntity(root);
    Maschine::instance()->setGcodeRender(this);
}

GcodeRender::~GcodeRender()
{
    // Without a window nothing else holds the scene: it goes with the host.
    delete root;
}

void GcodeRender::setGcode(const QStringList& lines, int kind)
{
    switch (kind) {
    case KindGcode:
        gcodePreview.setGcode(lines);
        gcodePreview.setTranslation(GcodeProgramPlace);
        break;
    default:
        break;
    }
}

// There is no camera yet, and without one the camera settings are ignored.
void GcodeRender::setCameraSettings(float, float, float, float) {}
