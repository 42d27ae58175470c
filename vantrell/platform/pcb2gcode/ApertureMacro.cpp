#include "vantrell/platform/pcb2gcode/ApertureMacro.h"

#include "vantrell/platform/pcb2gcode/ReaderText.h"
#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace PcbStandin {

namespace {

// Deepest nesting of brackets and signs an expression may have.
const int kDeepestExpression = 64;
// Highest variable number a macro may set.
const int kHighestVariable = 1000;
// Most corners of an outline primitive.
const int kMostOutlineCorners = 100000;
// Most rings of a moiré primitive.
const int kMostRings = 1000;

// One arithmetic expression of a macro statement, read by recursive descent.
class MacroExpression
{
public:
    MacroExpression(const QByteArray& text, const std::map<int, double>& variables)
        : text(text), variables(variables) {}

    bool value(double& result)
    {
        result = sum(0);
        return ok && pos == text.size() && std::isfinite(result);
    }

private:
    char peek() const { return pos < text.size() ? text.at(pos) : '\0'; }

    double sum(int depth)
    {
        double v = product(depth);
        while (ok && (peek() == '+' || peek() == '-')) {
            const char op = text.at(pos++);
            const double rhs = product(depth);
            v = op == '+' ? v + rhs : v - rhs;
        }
        return v;
    }

    double product(int depth)
    {
        double v = factor(depth);
        while (ok && (peek() == 'x' || peek() == 'X' || peek() == '/')) {
            const char op = text.at(pos++);
            const double rhs = factor(depth);
            v = op == '/' ? v / rhs : v * rhs;
        }
        return v;
    }

    double factor(int depth)
    {
        if (depth > kDeepestExpression) {
            ok = false;
            return 0;
        }
        const char c = peek();
        if (c == '+' || c == '-') {
            ++pos;
            const double v = factor(depth + 1);
            return c == '-' ? -v : v;
        }
        if (c == '(') {
            ++pos;
            const double v = sum(depth + 1);
            if (peek() != ')')
                ok = false;
            ++pos;
            return v;
        }
        if (c == '$') {
            ++pos;
            const int start = pos;
            while (std::isdigit(static_cast<unsigned char>(peek())))
                ++pos;
            const auto found = variables.find(text.mid(start, pos - start).toInt());
            ok = ok && pos > start;
            // A variable nobody set is 0.
            return found == variables.end() ? 0 : found->second;
        }
        const int start = pos;
        while (std::isdigit(static_cast<unsigned char>(peek())) || peek() == '.')
            ++pos;
        bool number = false;
        const double v = text.mid(start, pos - start).toDouble(&number);
        ok = ok && number;
        return v;
    }

    const QByteArray& text;
    const std::map<int, double>& variables;
    int pos = 0;
    bool ok = true;
};

struct MacroPoint
{
    double x;
    double y;
};

// Corners in file units, rotated about the origin and turned into a positive Clipper contour.
ClipperLib::Path macroContour(const std::vector<MacroPoint>& corners, double rotationDegrees, double scale)
{
    const double a = rotationDegrees * M_PI / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    ClipperLib::Path path;
    path.reserve(corners.size());
    for (const MacroPoint& p : corners)
        path.push_back(ClipperLib::IntPoint(ClipperLib::cInt(std::llround((p.x * c - p.y * s) * scale)),
                                            ClipperLib::cInt(std::llround((p.x * s + p.y * c) * scale))));
    if (!ClipperLib::Orientation(path))
        ClipperLib::ReversePath(path);
    return path;
}

std::vector<MacroPoint> macroRectangle(double cx, double cy, double width, double height)
{
    return {{cx - width / 2, cy - height / 2}, {cx + width / 2, cy - height / 2},
            {cx + width / 2, cy + height / 2}, {cx - width / 2, cy + height / 2}};
}

std::vector<MacroPoint> macroCircle(double cx, double cy, double diameter, double scale)
{
    std::vector<MacroPoint> corners;
    for (int i = 0, n = circleSegments(diameter / 2 * scale / kUnitsPerMm); i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        corners.push_back({cx + diameter / 2 * std::cos(a), cy + diameter / 2 * std::sin(a)});
    }
    return corners;
}

// One primitive's shape: contours added to it or taken away from what is added before, in order.
struct PrimitiveShape
{
    struct Step
    {
        bool add;
        std::vector<MacroPoint> corners;
    };
    std::vector<Step> steps;
    double rotation = 0;

    void add(std::vector<MacroPoint> corners) { steps.push_back({true, std::move(corners)}); }
    void remove(std::vector<MacroPoint> corners) { steps.push_back({false, std::move(corners)}); }
};

// The shape of a primitive from its values after the exposure (moiré and thermal have none);
// false when they do not fit.
bool primitiveShape(int code, const std::vector<double>& v, double scale, PrimitiveShape& shape)
{
    const auto needs = [&v](size_t count) { return v.size() == count || v.size() == count - 1; };
    std::vector<MacroPoint> corners;
    switch (code) {
    case 1: // diameter, centre x, y [, rotation]
        if (!needs(4) || v[0] < 0)
            return false;
        corners = macroCircle(v[1], v[2], v[0], scale);
        shape.rotation = v.size() == 4 ? v[3] : 0;
        break;
    case 2:
    case 20: { // width, start x, y, end x, y, rotation
        if (v.size() != 6)
            return false;
        const double dx = v[3] - v[1];
        const double dy = v[4] - v[2];
        const double length = std::hypot(dx, dy);
        if (length == 0)
            return true;
        const double nx = -dy / length * v[0] / 2;
        const double ny = dx / length * v[0] / 2;
        corners = {{v[1] + nx, v[2] + ny}, {v[1] - nx, v[2] - ny}, {v[3] - nx, v[4] - ny}, {v[3] + nx, v[4] + ny}};
        shape.rotation = v[5];
        break;
    }
    case 21: // width, height, centre x, y, rotation
        if (v.size() != 5)
            return false;
        corners = macroRectangle(v[2], v[3], v[0], v[1]);
        shape.rotation = v[4];
        break;
    case 22: // width, height, lower-left x, y, rotation
        if (v.size() != 5)
            return false;
        corners = macroRectangle(v[2] + v[0] / 2, v[3] + v[1] / 2, v[0], v[1]);
        shape.rotation = v[4];
        break;
    case 4: { // corners n, then n + 1 points (the last repeats the first), rotation
        if (v.empty() || v[0] < 1 || v[0] > kMostOutlineCorners || v[0] != std::floor(v[0]))
            return false;
        const size_t n = size_t(v[0]);
        if (v.size() != 2 * (n + 1) + 2)
            return false;
        for (size_t i = 0; i < n; ++i)
            corners.push_back({v[1 + 2 * i], v[2 + 2 * i]});
        shape.rotation = v.back();
        break;
    }
    case 5: { // vertices, centre x, y, diameter, rotation
        if (v.size() != 5 || v[0] < 3 || v[0] > 12 || v[0] != std::floor(v[0]) || v[3] < 0)
            return false;
        const int n = int(v[0]);
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * i / n;
            corners.push_back({v[1] + v[3] / 2 * std::cos(a), v[2] + v[3] / 2 * std::sin(a)});
        }
        shape.rotation = v[4];
        break;
    }
    case 6: { // centre x, y, outer diameter, ring thickness, gap, most rings, crosshair thickness and length, rotation
        if (v.size() != 9 || v[2] <= 0 || v[3] < 0 || v[4] < 0 || v[5] < 0 || v[5] > kMostRings || v[5] != std::floor(v[5])
            || v[6] < 0 || v[7] < 0)
            return false;
        // Each ring lies a thickness and a gap inside the one before; the last may close to a disc.
        // Outermost first, so that a ring's hole takes away nothing drawn inside it.
        double outer = v[2];
        for (int ring = 0; ring < int(v[5]) && outer > 0; ++ring) {
            shape.add(macroCircle(v[0], v[1], outer, scale));
            const double inner = outer - 2 * v[3];
            if (inner > 0)
                shape.remove(macroCircle(v[0], v[1], inner, scale));
            outer = inner - 2 * v[4];
        }
        shape.add(macroRectangle(v[0], v[1], v[7], v[6]));
        shape.add(macroRectangle(v[0], v[1], v[6], v[7]));
        shape.rotation = v[8];
        return true;
    }
    case 7: // centre x, y, outer diameter, inner diameter, gap thickness, rotation
        // The ring less a cross of the gap's thickness through its centre.
        if (v.size() != 6 || v[2] <= 0 || v[3] < 0 || v[3] >= v[2] || v[4] < 0 || v[4] >= v[2] / std::sqrt(2.0))
            return false;
        shape.add(macroCircle(v[0], v[1], v[2], scale));
        if (v[3] > 0)
            shape.remove(macroCircle(v[0], v[1], v[3], scale));
        shape.remove(macroRectangle(v[0], v[1], v[2] + v[4], v[4]));
        shape.remove(macroRectangle(v[0], v[1], v[4], v[2] + v[4]));
        shape.rotation = v[5];
        return true;
    default:
        return false;
    }
    if (corners.size() >= 3)
        shape.add(std::move(corners));
    return true;
}

// Whether a primitive reads an exposure as its first value.
bool hasExposure(int code)
{
    return code != 6 && code != 7;
}

} // namespace

ApertureMacro::ApertureMacro(QList<QByteArray> statements) : statements(std::move(statements))
{
}

bool ApertureMacro::evaluate(const QVector<double>& parameters, double unitsPerFileUnit, ClipperLib::Paths& shape,
                             QString& error) const
{
    std::map<int, double> variables;
    for (int i = 0; i < parameters.size(); ++i)
        variables[i + 1] = parameters.at(i);
    shape.clear();
    for (const QByteArray& statement : statements) {
        const char first = statement.at(0);
        // "0 text" is a comment.
        if (first == '0' && (statement.size() == 1 || !(std::isdigit(static_cast<unsigned char>(statement.at(1))) || statement.at(1) == '.')))
            continue;
        if (first == '$') {
            const int equals = statement.indexOf('=');
            bool numbered = false;
            const int variable = statement.mid(1, equals - 1).toInt(&numbered);
            double value = 0;
            if (equals < 0 || !numbered || variable < 1 || variable > kHighestVariable
                || !MacroExpression(statement.mid(equals + 1), variables).value(value)) {
                error = QStringLiteral("broken macro variable: ") + inputExcerpt(statement);
                return false;
            }
            variables[variable] = value;
            continue;
        }
        const QList<QByteArray> fields = statement.split(',');
        bool numbered = false;
        const int code = fields.at(0).toInt(&numbered);
        if (!numbered || !(code == 1 || code == 2 || code == 20 || code == 21 || code == 22 || code == 4 || code == 5
                           || code == 6 || code == 7)) {
            error = QStringLiteral("macro primitive ") + inputExcerpt(fields.at(0)) + QStringLiteral(" is not supported");
            return false;
        }
        std::vector<double> values;
        for (int i = 1; i < fields.size(); ++i) {
            double value = 0;
            if (!MacroExpression(fields.at(i), variables).value(value)) {
                error = QStringLiteral("broken macro value: ") + inputExcerpt(fields.at(i));
                return false;
            }
            values.push_back(value);
        }
        const bool exposed = hasExposure(code);
        PrimitiveShape primitive;
        if ((exposed && (values.empty() || !(values[0] == 0 || values[0] == 1)))
            || !primitiveShape(code, std::vector<double>(values.begin() + (exposed ? 1 : 0), values.end()), unitsPerFileUnit,
                               primitive)) {
            error = QStringLiteral("broken macro primitive: ") + inputExcerpt(statement);
            return false;
        }
        // Only the corners are lengths: rotations, counts and exposures are plain numbers. The
        // rotation about the origin keeps each corner's distance from it.
        for (const PrimitiveShape::Step& step : primitive.steps)
            for (const MacroPoint& p : step.corners)
                if (!(std::hypot(p.x, p.y) * unitsPerFileUnit <= kLargestMm * kUnitsPerMm)) {
                    error = QStringLiteral("macro primitive reaches beyond ±1000 mm: ") + inputExcerpt(statement);
                    return false;
                }
        ClipperLib::Paths drawn;
        for (const PrimitiveShape::Step& step : primitive.steps) {
            ClipperLib::Clipper clipper;
            clipper.AddPaths(drawn, ClipperLib::ptSubject, true);
            clipper.AddPath(macroContour(step.corners, primitive.rotation, unitsPerFileUnit), ClipperLib::ptClip, true);
            clipper.Execute(step.add ? ClipperLib::ctUnion : ClipperLib::ctDifference, drawn, ClipperLib::pftNonZero,
                            ClipperLib::pftNonZero);
        }
        if (drawn.empty())
            continue;
        ClipperLib::Clipper clipper;
        clipper.AddPaths(shape, ClipperLib::ptSubject, true);
        clipper.AddPaths(drawn, ClipperLib::ptClip, true);
        clipper.Execute(!exposed || values[0] == 1 ? ClipperLib::ctUnion : ClipperLib::ctDifference, shape,
                        ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    }
    return true;
}

} // namespace PcbStandin
