// Feeds arbitrary bytes to both STL readers and the kind test, then runs the slicing stages on
// the mesh the chosen reader built.
#include "MeshFuzzStages.h"
#include "vantrell/XToGcode/STL_Slicer/src/MeshReader.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream stream(bytes, std::ios::binary);
        STLSlicerN::Mesh ascii;
        STLSlicerN::readAsciiStl(stream, ascii);
    }
    {
        std::istringstream stream(bytes, std::ios::binary);
        STLSlicerN::Mesh binary;
        STLSlicerN::readBinaryStl(stream, binary);
    }
    std::istringstream stream(bytes, std::ios::binary);
    STLSlicerN::Mesh mesh;
    STLSlicerN::loadMesh("fuzz.stl", stream, mesh);
    runMeshStages(mesh);
    return 0;
}
