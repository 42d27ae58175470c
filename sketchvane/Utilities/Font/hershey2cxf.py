#!/usr/bin/python3
"""Converts a Hershey stroke font (.jhf) into a CXF stroke font.

Usage: hershey2cxf.py INPUT.jhf OUTPUT.cxf [NAME]

A .jhf file holds one glyph per record: a five-column number, a three-column count of
coordinate pairs, then the pairs as letters, each coordinate the letter's distance from "R".
The first pair gives the left and right edge; " R" lifts the pen. A record may run on over
several lines. The records stand for the characters from the space onwards, one after the
other. Hershey's y axis points down with the baseline at 9 and capitals 21 units high; the
CXF output has its baseline at y = 0, y pointing up and capitals 9 units high.
"""
import sys

BASELINE = 9.0
SCALE = 9.0 / 21.0
FIRST_CHARACTER = 0x20

ACKNOWLEDGEMENT = [
    "The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the",
    "U. S. National Bureau of Standards.",
    "The format of the Font data in this distribution was originally created by",
    "James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821",
    "(mit-eddie!ci-dandelion!hurt)",
]


def records(text):
    """The coordinate letters of every record, in file order."""
    lines = [line.rstrip("\r\n") for line in text.splitlines()]
    index = 0
    while index < len(lines):
        line = lines[index]
        index += 1
        if len(line) < 8 or not line[:8].strip():
            continue
        try:
            count = int(line[5:8])
        except ValueError:
            raise ValueError("record without a pair count: %r" % line[:8])
        data = line[8:]
        while len(data) < 2 * count and index < len(lines):
            data += lines[index]
            index += 1
        if len(data) < 2 * count:
            raise ValueError("record cut short at the end of the file")
        yield data[: 2 * count]


def strokes(data):
    """The left edge and the strokes (lists of points) of one record."""
    left = ord(data[0]) - ord("R")
    result = [[]]
    for k in range(2, len(data), 2):
        pair = data[k : k + 2]
        if pair == " R":
            result.append([])
            continue
        x = ord(pair[0]) - ord("R")
        y = ord(pair[1]) - ord("R")
        result[-1].append(((x - left) * SCALE, (BASELINE - y) * SCALE))
    return [stroke for stroke in result if len(stroke) > 1]


def number(value):
    text = "%.4f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def element(stroke):
    if len(stroke) == 2:
        (x1, y1), (x2, y2) = stroke
        return "L " + ",".join(number(v) for v in (x1, y1, x2, y2))
    return "PL " + ",".join("%s,%s,0" % (number(x), number(y)) for x, y in stroke)


def convert(text, name, source):
    out = ["# Format:            CXF stroke font",
           "# Converted from the Hershey font %s" % source]
    out += ["# " + line for line in ACKNOWLEDGEMENT]
    out += ["# Name:              %s" % name,
            "# Encoding:          ISO8859-1",
            "# LetterSpacing:     3",
            "# WordSpacing:       6.75",
            "# LineSpacingFactor: 1",
            ""]
    for offset, data in enumerate(records(text)):
        code = FIRST_CHARACTER + offset
        glyph = strokes(data)
        if not glyph or code > 0xFFFF:
            continue
        out.append("[%04X] %s" % (code, chr(code)))
        out += [element(stroke) for stroke in glyph]
        out.append("")
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) < 3:
        sys.stderr.write("usage: hershey2cxf.py INPUT.jhf OUTPUT.cxf [NAME]\n")
        return 2
    source = argv[1]
    name = argv[3] if len(argv) > 3 else source.rsplit("/", 1)[-1].rsplit(".", 1)[0]
    try:
        with open(source, encoding="latin-1") as f:
            text = f.read()
        result = convert(text, name, source.rsplit("/", 1)[-1])
    except (OSError, ValueError) as error:
        sys.stderr.write("hershey2cxf: %s: %s\n" % (source, error))
        return 1
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(result)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
