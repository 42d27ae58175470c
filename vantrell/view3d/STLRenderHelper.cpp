#include "vantrell/view3d/STLRenderHelper.h"

STLRenderHelper::STLRenderHelper(QObject* parent) : QObject(parent) {}

void STLRenderHelper::changeTable(float, float, float, float) {}
