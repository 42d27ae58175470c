// Feeds arbitrary text to the OBJ reader, then runs the slicing stages on the mesh it built
// (faces of any corner count, vertex numbers of any value).
#include "MeshFuzzStages.h"
#include "vantrell/XToGcode/STL_Slicer/src/MeshReader.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    STLSlicerN::Mesh mesh;
    STLSlicerN::loadMesh("fuzz.obj", stream, mesh);
    runMeshStages(mesh);
    return 0;
}
