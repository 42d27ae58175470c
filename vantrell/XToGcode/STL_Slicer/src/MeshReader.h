#pragma once

#include <istream>
#include <string>

namespace STLSlicerN {

class Mesh;

// Readers of mesh files into a Mesh. Each reads from an open byte stream (no newline
// translation), fills an empty mesh, links the twins and logs what it loaded. Faces or facets
// with numbers that cannot be read or used are left out, each noted in the log. An STL facet's
// normal is computed from its corners where the file's is not a unit vector; an ASCII STL may
// hold several solids; a negative OBJ vertex number counts back from the last vertex read.

// Chooses the reader by the text after the last "." of `path`: exactly "stl" or "obj". Anything
// else prints "Unknown file type " and returns false with the mesh empty.
bool loadMesh(const std::string& path, std::istream& stream, Mesh& mesh);
// A stream is binary STL when its size is exactly 84 bytes plus 50 per facet of the count at byte
// 80, and ASCII STL otherwise. Leaves the stream at its start.
bool isAsciiStl(std::istream& stream);
bool readAsciiStl(std::istream& stream, Mesh& mesh);
bool readBinaryStl(std::istream& stream, Mesh& mesh);
bool readObj(std::istream& stream, Mesh& mesh);

} // namespace STLSlicerN
