#include "vantrell/view3d/PcbRenderHelper.h"

PcbRenderHelper::PcbRenderHelper(QObject* parent) : QObject(parent) {}

void PcbRenderHelper::pcbPositionChanged(float, float, float) {}

void PcbRenderHelper::pcbSizeChanged(float, float, float) {}
