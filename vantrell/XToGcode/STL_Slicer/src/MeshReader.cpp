#include "vantrell/XToGcode/STL_Slicer/src/MeshReader.h"

#include "vantrell/XToGcode/STL_Slicer/src/Mesh.h"
#include "vantrell/XToGcode/STL_Slicer/src/MeshLog.h"

#include <QtEndian>
#include <array>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace STLSlicerN {

namespace {

// Coordinates beyond this many millimetres cannot be held as integer micrometres by the polygon
// library; like unreadable numbers they make a facet or face unusable.
constexpr float largestCoordinate = 1e9f;

bool usableCoordinate(float value)
{
    return std::isfinite(value) && std::fabs(value) <= largestCoordinate;
}

struct StlPoint
{
    float x;
    float y;
    float z;
};

// Points closer than 1e-5 mm in each coordinate are one vertex. This tolerance order is not a
// strict weak order, so which points merge depends on the order in which they arrive.
struct StlPointLess
{
    bool operator()(const StlPoint& a, const StlPoint& b) const
    {
        constexpr double tolerance = 1e-5;
        const float dx = a.x - b.x;
        if (dx < -tolerance)
            return true;
        if (dx > tolerance)
            return false;
        const float dy = a.y - b.y;
        if (dy < -tolerance)
            return true;
        if (dy > tolerance)
            return false;
        const float dz = a.z - b.z;
        return dz < -tolerance;
    }
};

// How far the squared length of a file's normal may stray from 1 (normals written with three
// decimals still count as unit vectors).
constexpr double unitTolerance = 1e-3;

struct StlFacet
{
    std::array<int, 3> corners;
    std::array<float, 3> normal;
    // The file's normal is a unit vector and is used as it is.
    bool fileNormal;
};

// Collects the facets of an STL file with their corners merged into numbered points.
class StlFacetCollector
{
public:
    explicit StlFacetCollector(int firstId) : nextId(firstId), firstId(firstId) {}

    // numbers: the normal, then the three corners (x, y, z each). A normal that is not a unit
    // vector (many exporters write zeros) is left to be computed from the corners.
    void add(const float* numbers)
    {
        for (int i = 3; i < 12; ++i) {
            if (!usableCoordinate(numbers[i])) {
                ++skipped;
                return;
            }
        }
        StlFacet facet{};
        for (int c = 0; c < 3; ++c)
            facet.corners[c] = merge({numbers[3 + 3 * c], numbers[4 + 3 * c], numbers[5 + 3 * c]});
        const double squared = double(numbers[0]) * numbers[0] + double(numbers[1]) * numbers[1]
                               + double(numbers[2]) * numbers[2];
        facet.fileNormal = std::fabs(squared - 1) <= unitTolerance;
        facet.normal = {numbers[0], numbers[1], numbers[2]};
        facets.push_back(facet);
    }
    void skip() { ++skipped; }
    void reserve(std::size_t count) { facets.reserve(count); }

    // Vertices in the merge map's order, then one triangle per facet in file order.
    void build(Mesh& mesh)
    {
        std::vector<Vertex*> byId(std::size_t(nextId - firstId), nullptr);
        for (const auto& [point, id] : points)
            byId[std::size_t(id - firstId)] = mesh.addVertex(id, point.x, point.y, point.z);
        points.clear();
        int count = 0;
        for (const StlFacet& facet : facets) {
            Vertex* corners[3];
            for (int c = 0; c < 3; ++c)
                corners[c] = byId[std::size_t(facet.corners[c] - firstId)];
            Face* face = mesh.addFace(count, corners, 3, 3 * count);
            if (facet.fileNormal)
                Mesh::setNormal(face, facet.normal[0], facet.normal[1], facet.normal[2]);
            else
                Mesh::setNormalFromCorners(face);
            ++count;
        }
        facets.clear();
        facets.shrink_to_fit();
        mesh.linkTwins();
        if (skipped > 0)
            meshLog([&](std::ostream& out) { out << "Skipped " << skipped << " facets whose numbers cannot be read or used."; });
    }

private:
    int merge(const StlPoint& p)
    {
        const auto [it, inserted] = points.try_emplace(p, nextId);
        if (inserted)
            ++nextId;
        return it->second;
    }

    std::map<StlPoint, int, StlPointLess> points;
    std::vector<StlFacet> facets;
    int nextId;
    const int firstId;
    long long skipped = 0;
};

void printLoaded(const Mesh& mesh)
{
    meshLog([&](std::ostream& out) {
        out << "Loaded mesh: \n  " << mesh.vertices.size() << " verteces.\n  " << mesh.halfEdges.size() << " edges.";
    });
}

// Reads numbers from a line of text as the C library's scanf does in the "C" locale, whatever the
// program's locale is (the formats always write a decimal point).
class MeshTextScanner
{
public:
    MeshTextScanner(const std::string& line, std::size_t from = 0)
        : pos(line.c_str() + std::min(from, line.size())), end(line.c_str() + line.size())
    {
    }

    // Skips blanks and one word; false when there is none.
    bool skipWord()
    {
        skipBlanks();
        if (pos == end)
            return false;
        while (pos != end && !std::isspace(static_cast<unsigned char>(*pos)))
            ++pos;
        return true;
    }
    bool readFloats(float* values, int count)
    {
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        for (int i = 0; i < count; ++i) {
            char* stop = nullptr;
            values[i] = strtof_l(pos, &stop, cLocale);
            if (stop == pos)
                return false;
            pos = stop;
        }
        return true;
    }
    // Skips blanks and reads the integer at the start of the next word into `value` (unchanged
    // when the word does not begin with one); false at the end of the line.
    bool readWordInt(long long& value)
    {
        skipBlanks();
        if (pos == end)
            return false;
        char* stop = nullptr;
        const long long number = std::strtoll(pos, &stop, 10);
        if (stop != pos)
            value = number;
        while (pos != end && !std::isspace(static_cast<unsigned char>(*pos)))
            ++pos;
        return true;
    }

private:
    void skipBlanks()
    {
        while (pos != end && std::isspace(static_cast<unsigned char>(*pos)))
            ++pos;
    }

    const char* pos;
    const char* end;
};

bool containsNoCase(const std::string& text, const char* word)
{
    const std::size_t length = std::strlen(word);
    if (text.size() < length)
        return false;
    for (std::size_t i = 0; i + length <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < length && std::tolower(static_cast<unsigned char>(text[i + k])) == word[k])
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

// Bytes left between the stream's position and its end, or -1 when it cannot tell.
long long remainingBytes(std::istream& stream)
{
    const std::streampos here = stream.tellg();
    if (here < 0)
        return -1;
    stream.seekg(0, std::ios::end);
    const std::streampos end = stream.tellg();
    stream.seekg(here);
    return end < 0 ? -1 : static_cast<long long>(end - here);
}

} // namespace

bool loadMesh(const std::string& path, std::istream& stream, Mesh& mesh)
{
    const std::size_t dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? path : path.substr(dot + 1);
    if (extension == "stl") {
        if (isAsciiStl(stream))
            return readAsciiStl(stream, mesh);
        return readBinaryStl(stream, mesh);
    }
    if (extension == "obj")
        return readObj(stream, mesh);
    meshLog([&](std::ostream& out) { out << "Unknown file type " << extension; });
    return false;
}

bool isAsciiStl(std::istream& stream)
{
    constexpr long long headerBytes = 84;
    constexpr long long facetBytes = 50;
    stream.clear();
    stream.seekg(0);
    const long long size = remainingBytes(stream);
    char header[headerBytes];
    stream.read(header, headerBytes);
    bool binary = false;
    if (size >= 0 && stream.gcount() == headerBytes) {
        const long long count = qFromLittleEndian<quint32>(header + 80);
        binary = size == headerBytes + facetBytes * count;
    }
    stream.clear();
    stream.seekg(0);
    return !binary;
}

bool readBinaryStl(std::istream& stream, Mesh& mesh)
{
    constexpr std::size_t facetBytes = 50;
    stream.ignore(80);
    unsigned char countBytes[4];
    stream.read(reinterpret_cast<char*>(countBytes), 4);
    const quint32 count = stream.gcount() == 4 ? qFromLittleEndian<quint32>(countBytes) : 0;

    StlFacetCollector collector(1);
    const long long available = remainingBytes(stream);
    if (available >= 0)
        collector.reserve(std::min<std::size_t>(count, std::size_t(available) / facetBytes));
    // Facets are read in blocks while data remains; one cut short by the end is not added.
    constexpr std::size_t block = 4096;
    std::vector<char> buffer(block * facetBytes);
    float numbers[12];
    for (std::size_t done = 0; done < count;) {
        const std::size_t wanted = std::min<std::size_t>(block, count - done);
        stream.read(buffer.data(), std::streamsize(wanted * facetBytes));
        const std::size_t got = std::size_t(stream.gcount()) / facetBytes;
        for (std::size_t f = 0; f < got; ++f) {
            const char* record = buffer.data() + f * facetBytes;
            for (int i = 0; i < 12; ++i) {
                const quint32 bits = qFromLittleEndian<quint32>(record + 4 * i);
                std::memcpy(&numbers[i], &bits, sizeof bits);
            }
            collector.add(numbers);
        }
        done += got;
        if (got < wanted)
            break;
    }
    collector.build(mesh);
    printLoaded(mesh);
    return true;
}

bool readAsciiStl(std::istream& stream, Mesh& mesh)
{
    if (!stream.good()) {
        meshLog([](std::ostream& out) { out << "Could not read file."; });
        return false;
    }
    std::string line;
    while (std::getline(stream, line)) {
        if (line.size() >= 5 && containsNoCase(line, "solid")) {
            meshLog([](std::ostream& out) { out << "Found solid "; });
            break;
        }
    }
    StlFacetCollector collector(0);
    while (std::getline(stream, line)) {
        if (containsNoCase(line, "facet ")) {
            // The facet line holds the normal after two words; of the six lines that follow,
            // the second to fourth hold the corners after one word each.
            float numbers[12];
            MeshTextScanner facetLine(line);
            bool readable = facetLine.skipWord() && facetLine.skipWord() && facetLine.readFloats(numbers, 3);
            for (int k = 0; k < 6; ++k) {
                if (!std::getline(stream, line)) {
                    readable = false;
                    break;
                }
                if (k >= 1 && k <= 3) {
                    MeshTextScanner vertexLine(line);
                    readable = readable && vertexLine.skipWord() && vertexLine.readFloats(numbers + 3 * k, 3);
                }
            }
            if (readable)
                collector.add(numbers);
            else
                collector.skip();
        }
        // Lines between facets ("endsolid", the next "solid", blanks) add nothing: a file may hold
        // several solids, and every one of them is read.
    }
    collector.build(mesh);
    printLoaded(mesh);
    meshLog([&](std::ostream& out) { out << "  " << mesh.faces.size() << " faces."; });
    return true;
}

bool readObj(std::istream& stream, Mesh& mesh)
{
    if (!stream.good()) {
        meshLog([](std::ostream& out) { out << "Could not read file."; });
        return false;
    }
    // Vertex numbers of each face line, 1-based as in the file; a face ends at its offset.
    std::vector<long long> corners;
    std::vector<std::size_t> faceEnds;
    // Vertices by their number; those without usable coordinates are numbered but not kept.
    std::vector<Vertex*> numbered;
    std::string line;
    while (std::getline(stream, line)) {
        if (line.size() < 2 || line[1] != ' ')
            continue;
        if (line[0] == 'v') {
            float xyz[3] = {0, 0, 0};
            MeshTextScanner numbers(line, 2);
            const bool usable = numbers.readFloats(xyz, 3) && usableCoordinate(xyz[0]) && usableCoordinate(xyz[1])
                                && usableCoordinate(xyz[2]);
            const int id = int(numbered.size()) + 1;
            numbered.push_back(usable ? mesh.addVertex(id, xyz[0], xyz[1], xyz[2]) : nullptr);
        } else if (line[0] == 'f') {
            // "7/1/3" names vertex 7; a word that does not begin with a number repeats the
            // previous number of the line (0 at its start).
            // A negative number counts back from the last vertex read so far (-1: that one).
            MeshTextScanner words(line, 2);
            long long number = 0;
            const std::size_t before = corners.size();
            while (words.readWordInt(number))
                corners.push_back(number < 0 ? static_cast<long long>(numbered.size()) + 1 + number : number);
            if (corners.size() > before)
                faceEnds.push_back(corners.size());
        }
    }

    const long long vertexCount = static_cast<long long>(numbered.size());
    std::vector<Vertex*> ring;
    std::size_t from = 0;
    for (std::size_t f = 0; f < faceEnds.size(); from = faceEnds[f], ++f) {
        ring.clear();
        for (std::size_t k = from; k < faceEnds[f]; ++k) {
            const long long n = corners[k];
            if (n < 1 || n > vertexCount || !numbered[std::size_t(n - 1)]) {
                meshLog([&](std::ostream& out) {
                    out << "Skipped face " << f + 1 << ": vertex number " << n
                        << (n < 1 || n > vertexCount ? " out of range" : " without usable coordinates");
                });
                ring.clear();
                break;
            }
            ring.push_back(numbered[std::size_t(n - 1)]);
        }
        if (ring.empty())
            continue;
        Face* face = mesh.addFace(int(mesh.faces.size()) + 1, ring.data(), int(ring.size()),
                                  int(mesh.halfEdges.size()) + 1);
        Mesh::setNormalFromCorners(face);
    }
    mesh.linkTwins();
    printLoaded(mesh);
    meshLog([&](std::ostream& out) { out << "  " << mesh.faces.size() << " faces in OBJ file."; });
    return true;
}

} // namespace STLSlicerN
