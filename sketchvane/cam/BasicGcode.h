#pragma once

#include "sketchvane/base/RenderObject.h"
#include "sketchvane/base/SaveableObject.h"

// One CAM operation (cut, pocket or engraving) of a layer: drawn above the grid and below the
// drawing, and saved with its layer.
class BasicGcode : public RenderObject, public SaveableObject
{
public:
    BasicGcode();
};
