"""How far a DXF drawing's block references unfold, read before a converter takes the drawing
apart: a block that inserts itself, directly or through others, would be followed without end,
and nested arrays of block copies multiply into more entities than any converter finishes.

Used by Vantrell's dxf2gcode launcher and by Sketchvane's DXF converter; the build installs this
file beside each of them.
"""

# Entities the model space may unfold into, its block references taken apart: far more than a
# drawing either converter finishes within its time limit holds, far fewer than a few nested
# arrays of blocks make.
MAX_ENTITIES = 1000000


class Refused(Exception):
    """A drawing whose block references cannot be unfolded: a block inserts itself, or they make
    too many entities."""


def unfolded_count(document):
    """The number of entities the model space unfolds into, every copy of every (nested) block
    reference counted; raises Refused for a block that inserts itself, directly or through
    others, or for more than MAX_ENTITIES entities. A reference to a missing block counts
    nothing."""
    counts = {}  # block name (upper case) -> its entities, unfolded

    def references(entities):
        return [(e.dxf.name, e.mcount) for e in entities if e.dxftype() == "INSERT"]

    def unfolded(entities):
        total = 0
        for entity in entities:
            if entity.dxftype() == "INSERT":
                total += entity.mcount * counts.get(entity.dxf.name.upper(), 0)
            else:
                total += 1
        return min(total, MAX_ENTITIES + 1)

    # Depth first, without recursion: a chain of blocks may be deeper than Python's stack.
    for name, _copies in references(document.modelspace()):
        stack = [(name, None)]
        while stack:
            name, pending = stack[-1]
            key = name.upper()
            if pending is None:
                if key in counts:
                    stack.pop()
                    continue
                block = document.blocks.get(name)
                pending = [] if block is None else [n for n, _c in references(block)]
                stack[-1] = (name, pending)
            if pending:
                inner = pending.pop()
                path = [n.upper() for n, _p in stack]
                if inner.upper() in path:
                    cycle = [n for n, _p in stack[path.index(inner.upper()):]]
                    through = "" if len(cycle) == 1 else " through %s" % ", ".join('"%s"' % n for n in cycle[1:])
                    raise Refused('the block "%s" inserts itself%s' % (cycle[0], through))
                stack.append((inner, None))
                continue
            block = document.blocks.get(name)
            counts[key] = 0 if block is None else unfolded(block)
            stack.pop()
    total = unfolded(document.modelspace())
    if total > MAX_ENTITIES:
        raise Refused("the drawing's block references unfold into more than %d entities" % MAX_ENTITIES)
    return total
