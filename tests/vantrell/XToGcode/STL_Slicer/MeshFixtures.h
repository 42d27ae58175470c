#pragma once

// Meshes written by the tests themselves, the STL texts and bytes that hold them, and the
// literal reading of the slice-height assignment that the mesh's own one must agree with.
#include "vantrell/XToGcode/STL_Slicer/STLSlicerSettings.h"
#include "vantrell/XToGcode/STL_Slicer/src/Mesh.h"
#include "vantrell/XToGcode/STL_Slicer/src/MeshReader.h"
#include "vantrell/XToGcode/STL_Slicer/src/SliceSettings.h"
#include "vantrell/XToGcode/XToGcodeLog.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace MeshFixtures {

struct Point
{
    float x;
    float y;
    float z;
};

struct Triangle
{
    std::array<float, 3> normal;
    std::array<Point, 3> corners;
};

using Triangles = std::vector<Triangle>;

// The unit normal of a, b, c (counter-clockwise seen from outside); axis-aligned faces get
// exact axis vectors.
inline std::array<float, 3> normalOf(const Point& a, const Point& b, const Point& c)
{
    const float u[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const float v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    std::array<float, 3> n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length > 0) {
        for (float& c : n)
            c /= length;
    }
    return n;
}

inline void addTriangle(Triangles& out, const Point& a, const Point& b, const Point& c)
{
    out.push_back({normalOf(a, b, c), {a, b, c}});
}

// Two triangles a b c and a c d.
inline void addQuad(Triangles& out, const Point& a, const Point& b, const Point& c, const Point& d)
{
    addTriangle(out, a, b, c);
    addTriangle(out, a, c, d);
}

// An axis-aligned box from (x, y, z) to (x + w, y + d, z + h): 12 facets.
inline Triangles box(float x, float y, float z, float w, float d, float h)
{
    const float X = x + w;
    const float Y = y + d;
    const float Z = z + h;
    Triangles t;
    addQuad(t, {x, y, Z}, {X, y, Z}, {X, Y, Z}, {x, Y, Z}); // top
    addQuad(t, {x, y, z}, {x, Y, z}, {X, Y, z}, {X, y, z}); // bottom
    addQuad(t, {x, y, z}, {X, y, z}, {X, y, Z}, {x, y, Z}); // front (-y)
    addQuad(t, {X, y, z}, {X, Y, z}, {X, Y, Z}, {X, y, Z}); // right (+x)
    addQuad(t, {X, Y, z}, {x, Y, z}, {x, Y, Z}, {X, Y, Z}); // back (+y)
    addQuad(t, {x, Y, z}, {x, y, z}, {x, y, Z}, {x, Y, Z}); // left (-x)
    return t;
}

inline Triangles cube(float size = 10)
{
    return box(0, 0, 0, size, size, size);
}

// One upright triangle, 10 mm wide and high: an open surface whose slices are lines without area.
inline Triangles wall()
{
    Triangles t;
    addTriangle(t, {0, 0, 0}, {10, 0, 0}, {0, 0, 10});
    return t;
}

// A square pyramid standing on its base, centred on the origin: with height == halfWidth its four
// sides lie at 45 degrees.
inline Triangles pyramid(float halfWidth, float height)
{
    const float w = halfWidth;
    const Point apex{0, 0, height};
    const Point a{-w, -w, 0}, b{w, -w, 0}, c{w, w, 0}, d{-w, w, 0};
    Triangles t;
    addTriangle(t, a, b, apex);
    addTriangle(t, b, c, apex);
    addTriangle(t, c, d, apex);
    addTriangle(t, d, a, apex);
    addQuad(t, a, d, c, b);
    return t;
}

// A closed relief over a square of `width` mm: `cells` × `cells` grid cells of two triangles on
// top (z from 2 to 8 mm, waves in x and y), walls down to z = 0 and a bottom fanned from its
// centre: 2 × cells² + 12 × cells triangles.
inline Triangles heightField(int cells, float width = 100)
{
    const float step = width / float(cells);
    auto height = [](float x, float y) {
        return float(5 + 3 * std::sin(2 * M_PI * x / 40) * std::cos(2 * M_PI * y / 50));
    };
    auto top = [&](int i, int j) {
        const float x = float(i) * step;
        const float y = float(j) * step;
        return Point{x, y, height(x, y)};
    };
    auto floor = [&](int i, int j) { return Point{float(i) * step, float(j) * step, 0}; };
    Triangles t;
    t.reserve(std::size_t(2 * cells * cells + 12 * cells));
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i)
            addQuad(t, top(i, j), top(i + 1, j), top(i + 1, j + 1), top(i, j + 1));
    }
    // The perimeter counter-clockwise seen from above, as grid indices.
    std::vector<std::pair<int, int>> rim;
    for (int i = 0; i < cells; ++i)
        rim.push_back({i, 0});
    for (int j = 0; j < cells; ++j)
        rim.push_back({cells, j});
    for (int i = cells; i > 0; --i)
        rim.push_back({i, cells});
    for (int j = cells; j > 0; --j)
        rim.push_back({0, j});
    const Point centre{width / 2, width / 2, 0};
    for (std::size_t k = 0; k < rim.size(); ++k) {
        const auto [i0, j0] = rim[k];
        const auto [i1, j1] = rim[(k + 1) % rim.size()];
        addQuad(t, floor(i0, j0), floor(i1, j1), top(i1, j1), top(i0, j0));
        addTriangle(t, centre, floor(i1, j1), floor(i0, j0));
    }
    return t;
}

// A prism: the profile (points (x, z), counter-clockwise, star-shaped from its first point)
// extruded along y from 0 to `depth`.
inline Triangles prism(const std::vector<std::pair<float, float>>& profile, float depth)
{
    Triangles t;
    auto at = [&profile](std::size_t i, float y) { return Point{profile[i].first, y, profile[i].second}; };
    const std::size_t n = profile.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        addQuad(t, at(i, 0), at(i, depth), at(j, depth), at(j, 0));
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        addTriangle(t, at(0, 0), at(i, 0), at(i + 1, 0));
        addTriangle(t, at(0, depth), at(i + 1, depth), at(i, depth));
    }
    return t;
}

// An elliptical gear as parts come from CAD programs: `teeth` trapezoid teeth of
// `pointsPerTooth` outline points each, `width` × `depth` × `height` mm, standing on z = 0 with
// its corner at the origin, the top edge chamfered at 45 degrees by `chamfer` mm. Bottom and top
// are fans from the centre: 6 × teeth × pointsPerTooth facets (59 × 36: 12,744).
inline Triangles gear(int teeth, int pointsPerTooth, float width, float depth, float height, float chamfer)
{
    const int n = teeth * pointsPerTooth;
    // Tooth height as a share of the tip radius, and the rise, tip and fall of one tooth as
    // shares of its period.
    constexpr double toothShare = 0.08;
    constexpr double rise = 0.15;
    constexpr double tipEnd = 0.45;
    constexpr double fall = 0.6;
    const float cx = width / 2;
    const float cy = depth / 2;
    std::vector<Point> bottom, middle, top;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * i / n;
        const double phase = std::fmod(double(i) / pointsPerTooth, 1.0);
        double tooth = 0;
        if (phase < rise)
            tooth = phase / rise;
        else if (phase < tipEnd)
            tooth = 1;
        else if (phase < fall)
            tooth = (fall - phase) / (fall - tipEnd);
        const double r = 1 - toothShare * (1 - tooth);
        const float x = float(cx * r * std::cos(angle));
        const float y = float(cy * r * std::sin(angle));
        const float length = std::sqrt(x * x + y * y);
        const float inward = (length - chamfer) / length;
        bottom.push_back({cx + x, cy + y, 0});
        middle.push_back({cx + x, cy + y, height - chamfer});
        top.push_back({cx + x * inward, cy + y * inward, height});
    }
    Triangles t;
    t.reserve(std::size_t(6 * n));
    const Point down{cx, cy, 0};
    const Point up{cx, cy, height};
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        addTriangle(t, down, bottom[j], bottom[i]);
        addQuad(t, bottom[i], bottom[j], middle[j], middle[i]);
        addQuad(t, middle[i], middle[j], top[j], top[i]);
        addTriangle(t, up, top[i], top[j]);
    }
    return t;
}

inline std::string asciiStl(const Triangles& triangles, bool upperCase = false)
{
    std::ostringstream out;
    out.precision(9);
    auto word = [upperCase](std::string text) {
        if (upperCase) {
            for (char& c : text)
                c = char(std::toupper(static_cast<unsigned char>(c)));
        }
        return text;
    };
    out << word("solid fixture") << "\n";
    for (const Triangle& t : triangles) {
        out << "  " << word("facet normal") << ' ' << t.normal[0] << ' ' << t.normal[1] << ' ' << t.normal[2] << "\n";
        out << "    " << word("outer loop") << "\n";
        for (const Point& p : t.corners)
            out << "      " << word("vertex") << ' ' << p.x << ' ' << p.y << ' ' << p.z << "\n";
        out << "    " << word("endloop") << "\n  " << word("endfacet") << "\n";
    }
    out << word("endsolid fixture") << "\n";
    return out.str();
}

inline std::string binaryStl(const Triangles& triangles, const std::string& header = "fixture")
{
    std::string bytes(80, '\0');
    std::memcpy(&bytes[0], header.data(), std::min<std::size_t>(header.size(), 80));
    auto put = [&bytes](quint32 value) {
        char le[4];
        qToLittleEndian(value, le);
        bytes.append(le, 4);
    };
    auto putFloat = [&put](float value) {
        quint32 bits;
        std::memcpy(&bits, &value, 4);
        put(bits);
    };
    put(quint32(triangles.size()));
    for (const Triangle& t : triangles) {
        for (float n : t.normal)
            putFloat(n);
        for (const Point& p : t.corners) {
            putFloat(p.x);
            putFloat(p.y);
            putFloat(p.z);
        }
        bytes.append(2, '\0');
    }
    return bytes;
}

// Runs `work` with the converters' debug log on and returns what it logged, a line per message.
inline QString captureLog(const std::function<void()>& work)
{
    static QMutex mutex;
    static QString* captured = nullptr;
    QString text;
    {
        QMutexLocker lock(&mutex);
        captured = &text;
    }
    // The category object is the converters' own, declared const by its accessor.
    auto& category = const_cast<QLoggingCategory&>(lcXToGcode());
    const bool wasOn = category.isDebugEnabled();
    category.setEnabled(QtDebugMsg, true);
    const QtMessageHandler old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
        QMutexLocker lock(&mutex);
        if (captured && qstrcmp(context.category, lcXToGcode().categoryName()) == 0)
            *captured += message + QLatin1Char('\n');
    });
    work();
    qInstallMessageHandler(old);
    category.setEnabled(QtDebugMsg, wasOn);
    QMutexLocker lock(&mutex);
    captured = nullptr;
    return text;
}

// Loads `content` as a file named `path` (its extension chooses the reader).
inline bool load(const std::string& content, const std::string& path, STLSlicerN::Mesh& mesh)
{
    std::istringstream stream(content, std::ios::binary);
    return STLSlicerN::loadMesh(path, stream, mesh);
}

// The assignment read literally: every half-edge against every height, a height raised by 0.0001
// mm where it lies on a horizontal edge, and the whole pass repeated after any raise.
inline std::vector<std::vector<STLSlicerN::HalfEdge*>> referenceAssignment(const STLSlicerN::Mesh& mesh,
                                                                          std::vector<float>& heights)
{
    std::vector<std::vector<STLSlicerN::HalfEdge*>> lists;
    for (bool nudged = true; nudged;) {
        nudged = false;
        lists.assign(heights.size(), {});
        for (STLSlicerN::HalfEdge* h : mesh.halfEdges) {
            const float a = h->origin->z;
            const float b = h->otherEnd()->z;
            const float hi = std::max(a, b);
            const float lo = std::min(a, b);
            for (std::size_t k = 0; k < heights.size(); ++k) {
                if (heights[k] == hi && heights[k] == lo) {
                    heights[k] = float(heights[k] + 1e-4);
                    nudged = true;
                }
                if (hi >= heights[k] && heights[k] >= lo)
                    lists[k].push_back(h);
            }
        }
    }
    return lists;
}

// Heights as text with nine significant digits, for comparisons that show the values.
inline QString heightsText(const std::vector<float>& heights)
{
    QStringList parts;
    for (float h : heights)
        parts << QString::number(double(h), 'g', 9);
    return parts.join(QLatin1Char(' '));
}

} // namespace MeshFixtures

namespace MeshFixtures {

// A 3 mm cutter, 1 mm per pass, finishing step 0.1, 800 mm/min at 12000 rpm, cutting the whole
// mesh out of a block as high as the mesh.
inline STLSlicerN::STLSlicerSettings jobSettings(const std::string& path)
{
    STLSlicerN::STLSlicerSettings s;
    s.diameter = 3;
    s.depthPerPass = 1;
    s.speed = 12000;
    s.feedrate = 800;
    s.thickness = -1;
    s.cutHeight = -1;
    s.finishStep = 0.1f;
    s.inputPath = path;
    return s;
}

// Planner settings for a loaded mesh whose slice heights are chosen already: a cutter of
// `diameter`, finishing step `finishStep`, roughing step `depthStep`, cutting `maxDepth` deep.
inline STLSlicerN::SliceSettings settingsFor(const STLSlicerN::Mesh& mesh, float diameter, float finishStep,
                                             float depthStep, float maxDepth)
{
    STLSlicerN::SliceSettings s;
    s.meshHeight = mesh.bounds.maxZ - mesh.bounds.minZ;
    s.finishStep = finishStep;
    s.depthStep = depthStep;
    s.maxDepth = maxDepth;
    s.cutter.diameter = diameter;
    s.sliceHeights = mesh.sliceHeights;
    s.bounds = mesh.bounds;
    return s;
}

} // namespace MeshFixtures
