#pragma once

// The kind record that every drawing-graph node and connection carries, so that code holding
// only this record (a pick, a path search) can tell a point node from a line or an arc without
// run-time type information. Both values are fixed at construction.
class Struktur
{
public:
    enum Kind { KindNode = 1, KindConnection = 2 };
    // Tab lines and tab points keep the subtype of the line and the point.
    enum Subtype { SubtypeLine = 3, SubtypePoint = 4, SubtypeArc = 5 };

    Struktur(int kind, int subtype) : kind(kind), subtype(subtype) {}

    const int kind;
    const int subtype;
};
