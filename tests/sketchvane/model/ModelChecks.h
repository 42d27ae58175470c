#pragma once

// What the drawing-model tests compare: points to within a tolerance, and the numbers of a
// graph's nodes or connections in the graph's order.
#include <QMetaType>
#include <QPointF>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ModelChecks {

inline bool near(QPointF a, QPointF b, double tolerance = 1e-9)
{
    return std::abs(a.x() - b.x()) < tolerance && std::abs(a.y() - b.y()) < tolerance;
}

using Numbers = std::vector<uint32_t>;

// The keys of a map of nodes or connections, in the map's order.
template<typename Map>
Numbers keys(const Map& map)
{
    Numbers numbers;
    for (const auto& entry : map)
        numbers.push_back(entry.first);
    return numbers;
}

} // namespace ModelChecks

Q_DECLARE_METATYPE(ModelChecks::Numbers)
