#pragma once

#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <clipper.hpp>

#include <QString>

#include <vector>

namespace PcbStandin {

// The paths of the cutter's centre round a board, so that the cutter keeps out of the board
// everywhere: each at half the cutter's diameter from the board, outside a piece of board or
// inside a cut-out. Pieces of board that touch (as the boards of a panel) are cut round as one
// piece. Each path comes after the paths inside it: a piece inside a cut-out, then the
// cut-out, then the piece around it, so that every piece is cut free last; paths side by side
// nearest first from the origin.
class BoardCuts
{
public:
    struct Cut
    {
        // Clipper units, positive orientation.
        ClipperLib::Path path;
        // Round a piece of board (with tabs) rather than inside a cut-out.
        bool aroundBoard = true;
        // The box of the edge it follows.
        Box edge;
    };

    // The cuts of the board (edges that do not cross, as BoardEdge gives them). False with the
    // reason, naming the place, when the cutter does not fit in a cut-out, between two pieces of
    // board that do not touch, or into a narrow gap between two sides of the board that face each
    // other (a notch, a slot between two arms, a narrow end of a cut-out). One rule for them all:
    // a gap as wide as the cutter takes it, the path going into it; a narrower one is refused. An
    // inside corner is cut as far as the cutter reaches, the sliver its roundness leaves left.
    static bool plan(const ClipperLib::Paths& board, double cutterDiameter, std::vector<Cut>& cuts, QString& error);
};

} // namespace PcbStandin
