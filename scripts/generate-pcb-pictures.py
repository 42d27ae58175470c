#!/usr/bin/python3
"""Draws the pictures of the PCB page and the PCB settings page into vantrell/resources/Resources
(run it from anywhere; the output is committed):

  PCBSize.png            a board seen from above with its two size arrows, and its edge with the
                         thickness arrow
  PCBPosition.png        the corner of the table, the board on it and the two arrows from the
                         table's origin to the board's lower-left corner
  ProbePosition.png      the table with the board and the tool-length sensor, with the two arrows
                         from the origin to the sensor
  Engraving Bit.png      a V-shaped engraving bit from the side: tip width, angle and mill depth
  ToolDiameter.png       an end mill from the side with its diameter arrow
  error_white_48dp.png   the white "!" in a circle of the layer rows
  settings - active.png  the gear of the PCB settings button, in the active blue
  engraving.png          the change-cutter prompt of the engraving bit: a V bit over a copper track
  outline.png            the prompt of the outline cutter: an end mill beside the board's edge
  drill.png              the prompt of a drill: a twist drill over a board with holes

The pictures hold no text (they serve every interface language). Shapes are filled with the
even-odd rule on a canvas four times finer than the picture, then averaged down.
"""
import math
import os
import struct
import zlib

FINE = 4
BLUE = (2, 119, 189, 255)
BOARD = (31, 122, 66, 255)
COPPER = (214, 150, 72, 255)
TABLE = (196, 200, 204, 255)
TABLE_EDGE = (120, 126, 132, 255)
STEEL = (150, 156, 164, 255)
STEEL_DARK = (96, 102, 110, 255)
RED = (239, 71, 52, 255)
WHITE = (255, 255, 255, 255)
GREY = (117, 117, 117, 255)


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.fw = width * FINE
        self.fh = height * FINE
        self.pixels = [[(0, 0, 0, 0)] * self.fw for _ in range(self.fh)]

    def polygon(self, points, colour):
        """Fills the polygon (picture coordinates, several rings allowed) with the even-odd rule."""
        rings = points if isinstance(points[0][0], (list, tuple)) else [points]
        edges = []
        for ring in rings:
            fine = [(x * FINE, y * FINE) for x, y in ring]
            for i, (x0, y0) in enumerate(fine):
                x1, y1 = fine[(i + 1) % len(fine)]
                if y0 != y1:
                    edges.append((x0, y0, x1, y1))
        top = max(0, int(min(min(e[1], e[3]) for e in edges)))
        bottom = min(self.fh - 1, int(max(max(e[1], e[3]) for e in edges)) + 1)
        for row in range(top, bottom + 1):
            y = row + 0.5
            crossings = sorted(x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                               for x0, y0, x1, y1 in edges if min(y0, y1) <= y < max(y0, y1))
            line = self.pixels[row]
            for a, b in zip(crossings[0::2], crossings[1::2]):
                for col in range(max(0, int(math.ceil(a - 0.5))), min(self.fw, int(math.floor(b - 0.5)) + 1)):
                    line[col] = colour

    def rect(self, x, y, w, h, colour):
        self.polygon([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], colour)

    def circle(self, cx, cy, r, colour, hole=0):
        rings = [ring_points(cx, cy, r)]
        if hole:
            rings.append(ring_points(cx, cy, hole))
        self.polygon(rings, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)

    def arrow(self, x0, y0, x1, y1, colour, both=False, width=2.0, head=7.0):
        """A line with a filled head at (x1, y1), and one at (x0, y0) too when both is set."""
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        ux, uy = dx / length, dy / length
        start = (x0 + ux * head, y0 + uy * head) if both else (x0, y0)
        self.line(start[0], start[1], x1 - ux * head, y1 - uy * head, width, colour)
        self.head(x1, y1, ux, uy, head, colour)
        if both:
            self.head(x0, y0, -ux, -uy, head, colour)

    def head(self, x, y, ux, uy, size, colour):
        bx, by = x - ux * size, y - uy * size
        px, py = -uy * size * 0.5, ux * size * 0.5
        self.polygon([(x, y), (bx + px, by + py), (bx - px, by - py)], colour)

    def save(self, path):
        rows = []
        for y in range(self.height):
            row = bytearray([0])
            for x in range(self.width):
                total = [0, 0, 0, 0]
                for fy in range(y * FINE, (y + 1) * FINE):
                    line = self.pixels[fy]
                    for fx in range(x * FINE, (x + 1) * FINE):
                        r, g, b, a = line[fx]
                        total[0] += r * a
                        total[1] += g * a
                        total[2] += b * a
                        total[3] += a
                alpha = total[3]
                if alpha:
                    row += bytes([total[0] // alpha, total[1] // alpha, total[2] // alpha, alpha // (FINE * FINE)])
                else:
                    row += bytes(4)
            rows.append(bytes(row))

        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, 'wb') as out:
            out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
                      + chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b''))


def ring_points(cx, cy, r, sides=96):
    return [(cx + r * math.cos(2 * math.pi * i / sides), cy + r * math.sin(2 * math.pi * i / sides))
            for i in range(sides)]


def traces(c, x, y, w, h):
    """A few copper tracks and pads on a board whose top-left corner is (x, y)."""
    for px, py in ((0.2, 0.3), (0.5, 0.3), (0.8, 0.3), (0.2, 0.7), (0.65, 0.7)):
        c.circle(x + px * w, y + py * h, min(w, h) * 0.07, COPPER, hole=min(w, h) * 0.03)
    width = min(w, h) * 0.05
    c.line(x + 0.2 * w, y + 0.3 * h, x + 0.5 * w, y + 0.3 * h, width, COPPER)
    c.line(x + 0.5 * w, y + 0.3 * h, x + 0.65 * w, y + 0.7 * h, width, COPPER)
    c.line(x + 0.2 * w, y + 0.7 * h, x + 0.2 * w, y + 0.3 * h, width, COPPER)
    c.line(x + 0.8 * w, y + 0.3 * h, x + 0.8 * w, y + 0.55 * h, width, COPPER)


def pcb_size():
    c = Canvas(240, 160)
    c.rect(20, 20, 150, 100, BOARD)
    traces(c, 20, 20, 150, 100)
    c.arrow(20, 140, 170, 140, BLUE, both=True)
    c.arrow(190, 20, 190, 120, BLUE, both=True)
    # The board's edge beside it, drawn thick, with the thickness arrow.
    c.rect(205, 20, 10, 100, BOARD)
    c.arrow(225, 20, 225, 6, BLUE, head=5)
    c.arrow(225, 120, 225, 134, BLUE, head=5)
    return c


def table_with_board(c):
    c.rect(10, 10, 220, 140, TABLE)
    c.line(10, 150, 230, 150, 3, TABLE_EDGE)
    c.line(10, 10, 10, 150, 3, TABLE_EDGE)
    c.rect(110, 30, 100, 70, BOARD)
    traces(c, 110, 30, 100, 70)


def pcb_position():
    c = Canvas(240, 160)
    table_with_board(c)
    c.circle(10, 150, 5, RED)
    c.circle(110, 100, 5, RED)
    c.arrow(10, 128, 110, 128, BLUE)
    c.arrow(88, 150, 88, 100, BLUE)
    return c


def probe_position():
    c = Canvas(240, 160)
    table_with_board(c)
    # The tool-length sensor: a round plate with a crosshair.
    c.circle(60, 60, 14, STEEL_DARK)
    c.circle(60, 60, 10, STEEL)
    c.line(42, 60, 78, 60, 1.5, RED)
    c.line(60, 42, 60, 78, 1.5, RED)
    c.circle(10, 150, 5, RED)
    c.arrow(10, 128, 60, 128, BLUE)
    c.arrow(30, 150, 30, 60, BLUE)
    c.line(30, 60, 46, 60, 1, BLUE)
    c.line(60, 128, 60, 74, 1, BLUE)
    return c


def engraving_bit():
    c = Canvas(200, 200)
    # Shank, then the cone down to a flat tip.
    c.rect(80, 10, 40, 90, STEEL)
    c.rect(80, 10, 8, 90, STEEL_DARK)
    c.polygon([(80, 100), (120, 100), (103, 160), (97, 160)], STEEL)
    # The board surface and the depth the bit goes into it.
    c.rect(10, 150, 180, 30, BOARD)
    c.rect(10, 150, 180, 4, COPPER)
    c.arrow(160, 150, 160, 162, BLUE, both=True, head=4)
    c.line(150, 160, 172, 160, 1, BLUE)
    # The angle between the two flanks.
    c.line(100, 160, 70, 55, 1, BLUE)
    c.line(100, 160, 130, 55, 1, BLUE)
    arc = [(100 + 40 * math.cos(math.radians(a)), 160 - 40 * math.sin(math.radians(a))) for a in range(74, 107, 4)]
    for (x0, y0), (x1, y1) in zip(arc, arc[1:]):
        c.line(x0, y0, x1, y1, 2, BLUE)
    # The tip width.
    c.arrow(82, 172, 97, 172, BLUE, head=5)
    c.arrow(118, 172, 103, 172, BLUE, head=5)
    return c


def tool_diameter():
    c = Canvas(200, 200)
    c.rect(85, 10, 30, 80, STEEL)
    c.rect(85, 10, 6, 80, STEEL_DARK)
    c.rect(80, 90, 40, 80, STEEL)
    # The flutes.
    for y in range(96, 165, 16):
        c.polygon([(80, y), (120, y + 8), (120, y + 14), (80, y + 6)], STEEL_DARK)
    c.arrow(80, 185, 120, 185, BLUE, both=True, head=6)
    c.line(80, 172, 80, 192, 1, BLUE)
    c.line(120, 172, 120, 192, 1, BLUE)
    return c


def engraving_prompt():
    c = Canvas(250, 250)
    c.rect(20, 180, 210, 50, BOARD)
    c.rect(20, 180, 210, 6, COPPER)
    # The isolation groove the bit has cut so far, left of it.
    c.rect(20, 180, 100, 6, BOARD)
    c.rect(105, 20, 40, 100, STEEL)
    c.rect(105, 20, 8, 100, STEEL_DARK)
    c.polygon([(105, 120), (145, 120), (127, 184), (123, 184)], STEEL)
    c.arrow(190, 60, 190, 150, BLUE, width=3, head=12)
    return c


def outline_prompt():
    c = Canvas(250, 250)
    c.rect(20, 170, 130, 50, BOARD)
    c.rect(20, 170, 130, 6, COPPER)
    c.rect(190, 170, 40, 50, BOARD)
    c.rect(190, 170, 40, 6, COPPER)
    # An end mill in the slot between the board and the rest of the blank.
    c.rect(158, 20, 24, 90, STEEL)
    c.rect(158, 20, 6, 90, STEEL_DARK)
    c.rect(155, 110, 30, 100, STEEL)
    for y in range(116, 200, 16):
        c.polygon([(155, y), (185, y + 8), (185, y + 14), (155, y + 6)], STEEL_DARK)
    c.arrow(60, 150, 20, 150, BLUE, width=3, head=12)
    return c


def drill_prompt():
    c = Canvas(250, 250)
    c.rect(20, 180, 210, 50, BOARD)
    c.rect(20, 180, 210, 6, COPPER)
    for x in (50, 80, 170, 200):
        c.circle(x, 183, 8, COPPER)
        c.rect(x - 3, 180, 6, 50, STEEL_DARK)
    # A twist drill over the next hole.
    c.rect(113, 20, 24, 70, STEEL)
    c.rect(113, 20, 6, 70, STEEL_DARK)
    c.rect(115, 90, 20, 70, STEEL)
    for y in range(94, 154, 12):
        c.polygon([(115, y), (135, y + 6), (135, y + 11), (115, y + 5)], STEEL_DARK)
    c.polygon([(115, 160), (135, 160), (125, 172)], STEEL)
    return c


def error_icon():
    c = Canvas(48, 48)
    c.polygon([ring_points(24, 24, 20), [(22, 12), (26, 12), (26, 28), (22, 28)],
               [(22, 32), (26, 32), (26, 36), (22, 36)]], WHITE)
    return c


def gear():
    c = Canvas(64, 64)
    outline = []
    teeth = 8
    for i in range(teeth * 4):
        angle = 2 * math.pi * (i - 0.5) / (teeth * 4)
        r = 27 if i % 4 in (0, 1) else 21
        outline.append((32 + r * math.cos(angle), 32 + r * math.sin(angle)))
    c.polygon([outline, ring_points(32, 32, 9)], BLUE)
    return c


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'vantrell', 'resources', 'Resources')
    pictures = {
        'PCBSize.png': pcb_size,
        'PCBPosition.png': pcb_position,
        'ProbePosition.png': probe_position,
        'Engraving Bit.png': engraving_bit,
        'ToolDiameter.png': tool_diameter,
        'error_white_48dp.png': error_icon,
        'settings - active.png': gear,
        'engraving.png': engraving_prompt,
        'outline.png': outline_prompt,
        'drill.png': drill_prompt,
    }
    for name, draw in pictures.items():
        draw().save(os.path.join(folder, name))


if __name__ == '__main__':
    main()
