"""Flattens a DXF drawing into polylines for Sketchvane's DXF import.

Usage: main.py -i DRAWING

Writes "paths.txt" into the working directory: one polyline per line, its points as
x1;y1;x2;y2;... (y pointing up, as in the drawing). LINE, ARC, CIRCLE, LWPOLYLINE (with bulges),
2D/3D POLYLINE, ELLIPSE and SPLINE become polylines; block references (INSERT) are taken apart
into their entities, every copy of an array of block copies (MINSERT) included; everything else
is skipped. Curves are divided so that no chord leaves the
curve by more than 0.01 drawing units. The file appears whole or not at all. An unreadable
drawing ends the run with a message on stderr and exit code 2. A drawing that cannot be imported
for a reason the user can act on ends with exit code 4 and that reason on stderr, in plain words:
nothing to import (with the kinds of entity that were skipped), a coordinate beyond any
machine's reach (with the entity named), a block that inserts itself (with its name), or block
references that unfold into more than MAX_ENTITIES entities (block_unfolding.py, installed
beside this script).

While it works it tells how far it is, a few times a second, one line each on stdout: "reading
BYTES SIZE" (the drawing's bytes read so far, of its size), "loading" (the drawing's entities
being built), "converting ENTITIES TOTAL" (entities of the model space flattened so far, of
their number).
"""

import argparse
import math
import os
import sys
import threading
import time

import ezdxf
from ezdxf.math import OCS, Vec3

from block_unfolding import Refused, unfolded_count

CURVES = {"LINE", "ARC", "CIRCLE", "LWPOLYLINE", "POLYLINE", "ELLIPSE", "SPLINE"}
# Deviation of a chord from its curve.
FLATTENING = 0.01
# Block references inside block references, at most this deep.
MAX_NESTING = 32
RESULT = "paths.txt"
# No machine reaches 100 m from its origin, in millimetres or inches alike.
MAX_REACH = 100000.0
REFUSED = 4
# Seconds between two reports of how far the run is.
PROGRESS_INTERVAL = 0.25


class OutOfReach(Exception):
    """A coordinate of an entity that no machine reaches."""


def number(value):
    return repr(float(value))


def flattened(entity):
    """The points of one LINE, ARC, CIRCLE, ELLIPSE or SPLINE in the world's coordinates."""
    if entity.dxftype() == "LINE":
        return [entity.dxf.start, entity.dxf.end]
    # Points on the curve itself (an arc's chords never leave it by more than FLATTENING).
    return list(entity.flattening(FLATTENING))


def joined(start, pieces):
    """The pieces of a polyline (lines and arcs in order) as one run of points from its first
    vertex `start`. A piece that runs backwards (the arc of a clockwise bulge is stored
    counter-clockwise) is turned round."""
    points = []
    last = start
    for piece in pieces:
        if not piece:
            continue
        if piece[-1].isclose(last) and not piece[0].isclose(last):
            piece = piece[::-1]
        if points and piece[0].isclose(points[-1]):
            piece = piece[1:]
        points.extend(piece)
        last = points[-1]
    return points


def straight_vertices(entity):
    """The points of a polyline of straight segments only (a 3D POLYLINE, a LWPOLYLINE or 2D
    POLYLINE without bulges) in the world's coordinates, the first again at the end of a closed
    one: what its segments joined give, without making an entity of each segment. None when a
    segment is an arc (a bulge)."""
    if entity.dxftype() == "POLYLINE" and entity.is_3d_polyline:
        points = [vertex.dxf.location for vertex in entity.vertices]
        if len(points) < 2:
            return None
        return points + points[:1] if entity.is_closed else points
    if entity.dxftype() == "LWPOLYLINE":
        points = entity.get_points("xyb")
        closed = entity.closed
        elevation = entity.dxf.elevation
    else:
        points = [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in entity.vertices]
        closed = entity.is_closed
        elevation = Vec3(entity.dxf.get("elevation", (0, 0, 0))).z
    if len(points) < 2 or any(bulge != 0 for _x, _y, bulge in points):
        return None
    if closed:
        points.append(points[0])
    extrusion = entity.dxf.get("extrusion", None)
    ocs = OCS(extrusion) if extrusion else OCS()
    return [ocs.to_wcs(Vec3(x, y, elevation)) for x, y, _bulge in points]


def first_vertex(entity):
    if entity.dxftype() == "LWPOLYLINE":
        return next(iter(entity.vertices_in_wcs()))
    # A 2D POLYLINE keeps its vertices in its own plane; a 3D one's plane is the world's.
    return entity.ocs().to_wcs(next(iter(entity.points())))


def entity_name(entity):
    handle = entity.dxf.get("handle")
    return "%s (handle %s)" % (entity.dxftype(), handle) if handle else entity.dxftype()


def check_reach(entity):
    """Raises OutOfReach for a point or size of the entity beyond MAX_REACH, before it is
    flattened (a circle of 1e9 would be divided into billions of chords)."""
    values = []
    for name, value in entity.dxfattribs().items():
        if hasattr(value, "x"):
            values += [(name, value.x), (name, value.y), (name, value.z)]
        elif isinstance(value, float):
            values.append((name, value))
    if entity.dxftype() == "LWPOLYLINE":
        values += [("vertex", n) for point in entity.get_points("xy") for n in point]
    elif entity.dxftype() == "SPLINE":
        values += [("control point", n) for point in entity.control_points for n in point]
    for name, number in values:
        if not (math.isfinite(number) and abs(number) <= MAX_REACH):
            raise OutOfReach("%s lies beyond any machine's reach (%s %g)" % (entity_name(entity), name, number))


def polylines_of(entity, depth, skipped):
    kind = entity.dxftype()
    if kind == "INSERT":
        if depth >= MAX_NESTING:
            skipped[kind] = skipped.get(kind, 0) + 1
            return
        try:
            # An array of block copies (MINSERT): each copy in turn.
            copies = list(entity.multi_insert()) if entity.mcount > 1 else [entity]
            parts = [part for copy in copies for part in copy.virtual_entities()]
        except Exception:  # a reference to a missing or broken block
            skipped[kind] = skipped.get(kind, 0) + 1
            return
        for part in parts:
            yield from polylines_of(part, depth + 1, skipped)
        return
    if kind not in CURVES:
        skipped[kind] = skipped.get(kind, 0) + 1
        return
    if kind == "POLYLINE" and not (entity.is_2d_polyline or entity.is_3d_polyline):
        skipped["POLYLINE mesh"] = skipped.get("POLYLINE mesh", 0) + 1
        return
    check_reach(entity)
    if kind == "POLYLINE":
        for vertex in entity.vertices:
            check_reach(vertex)
    try:
        if kind in ("LWPOLYLINE", "POLYLINE"):
            points = straight_vertices(entity)
            if points is None:
                # Its straight segments and bulge arcs, in order.
                points = joined(first_vertex(entity), [flattened(part) for part in entity.virtual_entities()])
        else:
            points = flattened(entity)
    except Exception:
        skipped[kind] = skipped.get(kind, 0) + 1
        return
    points = [(p.x, p.y) for p in points if math.isfinite(p.x) and math.isfinite(p.y)]
    if len(points) >= 2:
        yield points


def recovered(path):
    """The drawing read by ezdxf's recovering reader, or None when it holds no entity."""
    try:
        from ezdxf import recover
        document, _auditor = recover.readfile(path)
    except Exception:
        return None
    return document if len(document.modelspace()) else None


def position_in(path):
    """How far this program has read the file `path`: the position of its open file, or None."""
    for fd in os.listdir("/proc/self/fd"):
        try:
            if os.readlink("/proc/self/fd/" + fd) != path:
                continue
            with open("/proc/self/fdinfo/" + fd) as info:
                return int(info.readline().split()[1])  # "pos:    <bytes>"
        except (OSError, IndexError, ValueError):  # closed meanwhile
            continue
    return None


class Progress:
    """Reports how far the run is on stdout, from a thread of its own, while the main thread reads
    the drawing (ezdxf reads the file itself, so its position is read from the open file) and
    flattens its entities."""

    def __init__(self, path):
        self.path = os.path.realpath(path)
        self.size = os.path.getsize(self.path)
        # The furthest position seen: ezdxf opens the drawing a few times to look at its start.
        self.read = 0
        self.line = ""
        self.entities = None  # the number of entities once converting, else None
        self.converted = 0
        threading.Thread(target=self.run, daemon=True).start()

    def loaded(self, entities):
        self.entities = entities

    def now(self):
        if self.entities is not None:
            return "converting %d %d\n" % (self.converted, self.entities)
        position = position_in(self.path)
        if position is not None:
            self.read = max(self.read, position)
        # Read to its end, the drawing's entities are built.
        if self.size and self.read >= self.size:
            return "loading\n"
        return "reading %d %d\n" % (self.read, self.size)

    def run(self):
        while True:
            line = self.now()
            if line != self.line:
                os.write(1, line.encode())
                self.line = line
            time.sleep(PROGRESS_INTERVAL)


def main(argv):
    parser = argparse.ArgumentParser(description="DXF drawing to polylines")
    parser.add_argument("-i", dest="input", required=True, help="the DXF drawing")
    args = parser.parse_args(argv)

    try:
        progress = Progress(args.input)
    except OSError as error:
        print("cannot read %s: %s" % (args.input, error), file=sys.stderr)
        return 2
    try:
        document = ezdxf.readfile(args.input)
    except IOError as error:
        print("cannot read %s: %s" % (args.input, error), file=sys.stderr)
        return 2
    except ezdxf.DXFStructureError as error:
        # Some writers leave the section structure slightly off (a header variable after its
        # ENDSEC); ezdxf's recovering reader takes such drawings when they still hold entities.
        document = recovered(args.input)
        if document is None:
            print("not a readable DXF drawing: %s" % error, file=sys.stderr)
            return 2
    except ezdxf.DXFError as error:
        print("not a readable DXF drawing: %s" % error, file=sys.stderr)
        return 2

    try:
        unfolded_count(document)
    except Refused as error:
        print("%s: the drawing is not imported." % error, file=sys.stderr)
        return REFUSED
    skipped = {}
    partial = RESULT + ".part"
    count = 0
    modelspace = document.modelspace()
    progress.loaded(len(modelspace))
    try:
        with open(partial, "w", encoding="utf-8", newline="\n") as out:
            for entity in modelspace:
                progress.converted += 1
                for points in polylines_of(entity, 0, skipped):
                    out.write("".join("%s;%s;" % (number(x), number(y)) for x, y in points))
                    out.write("\n")
                    count += 1
    except OutOfReach as error:
        os.remove(partial)
        print("%s: the drawing is not imported." % error, file=sys.stderr)
        return REFUSED
    if count == 0:
        os.remove(partial)
        kinds = ", ".join("%d %s" % (skipped[kind], kind) for kind in sorted(skipped))
        print("nothing to import in this drawing" + (" (skipped: %s)" % kinds if kinds else ""), file=sys.stderr)
        return REFUSED
    os.replace(partial, RESULT)
    print("%d polylines" % count)
    for kind in sorted(skipped):
        print("skipped %d %s" % (skipped[kind], kind))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except Exception as error:  # whatever else breaks on a damaged drawing
        print("conversion failed: %s: %s" % (type(error).__name__, error), file=sys.stderr)
        sys.exit(3)
