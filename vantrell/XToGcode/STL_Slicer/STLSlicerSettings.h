#pragma once

#include <string>

namespace STLSlicerN {

// One mesh job as the STL page fills it. Millimetres, mm/min and rpm. The caller keeps it alive
// and unchanged until the job's gcodeGenerated().
struct STLSlicerSettings
{
    // Cutter diameter.
    float diameter = 0;
    float depthPerPass = 0;
    // Spindle speed.
    float speed = 0;
    float feedrate = 0;
    // The block's thickness; negative: as high as the mesh.
    float thickness = 0;
    // How deep below the block's top the job may cut; negative: no limit.
    float cutHeight = 0;
    // The largest finishing step.
    float finishStep = 0;
    bool reservedFlag1 = false;
    bool reservedFlag2 = false;
    // The mesh file; its extension ("stl" or "obj") chooses the reader.
    std::string inputPath;
    std::string reservedText;
    std::string materialName;
};

} // namespace STLSlicerN
