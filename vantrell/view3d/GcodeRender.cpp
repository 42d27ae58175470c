#include "vantrell/view3d/GcodeRender.h"

#include "vantrell/grbl/Maschine.h"

GcodeRender::GcodeRender(QObject* parent) : QObject(parent)
{
    Maschine::instance()->setGcodeRender(this);
}

// There is no camera yet, and without one the camera settings are ignored.
void GcodeRender::setCameraSettings(float, float, float, float) {}
