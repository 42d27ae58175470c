#!/usr/bin/python3
"""Draws the dimension drawing of the machine settings' worktable tab into
vantrell/resources/Resources (run it from anywhere; the output is committed):

  Masse Vantrell Kit.png  the kit machine seen from above: the frame with its two side walls and
                          the gantry, the sacrificial plate with its screws and grid, the table
                          size arrows X and Y beside it and one grid spacing between two grid
                          lines

The picture holds no words, only the axis letters (drawn as strokes), so it serves every interface
language. It uses the drawing canvas of generate-pcb-pictures.py.
"""
import importlib.util
import os

here = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location('pictures', os.path.join(here, 'generate-pcb-pictures.py'))
pictures = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pictures)
Canvas = pictures.Canvas

SIZE = 360
FRAME = (84, 90, 98, 255)
PLATE = (222, 204, 168, 255)
PLATE_EDGE = (170, 146, 104, 255)
GRID = (190, 168, 128, 255)
SCREW = (110, 116, 124, 255)
BLUE = pictures.BLUE
RED = pictures.RED


def letter_x(c, cx, cy, h, colour):
    c.line(cx - h * 0.3, cy - h / 2, cx + h * 0.3, cy + h / 2, 3, colour)
    c.line(cx + h * 0.3, cy - h / 2, cx - h * 0.3, cy + h / 2, 3, colour)


def letter_y(c, cx, cy, h, colour):
    c.line(cx - h * 0.3, cy - h / 2, cx, cy, 3, colour)
    c.line(cx + h * 0.3, cy - h / 2, cx, cy, 3, colour)
    c.line(cx, cy, cx, cy + h / 2, 3, colour)


def worktable():
    c = Canvas(SIZE, SIZE)
    # The plate: 300 x 480 mm of the kit, drawn 180 x 260 (x to the right, y up the picture).
    left, top, width, height = 90, 30, 180, 260
    # Side walls of the frame and the gantry across it.
    c.rect(left - 26, top - 14, 16, height + 28, FRAME)
    c.rect(left + width + 10, top - 14, 16, height + 28, FRAME)
    c.rect(left - 26, top + 92, width + 52, 22, FRAME)
    c.rect(left, top, width, height, PLATE_EDGE)
    c.rect(left + 3, top + 3, width - 6, height - 6, PLATE)
    # The grid, every 30 picture pixels, and the screws that hold the plate.
    for x in range(left + 30, left + width, 30):
        c.line(x, top + 3, x, top + height - 3, 1.2, GRID)
    for y in range(top + height - 30, top, -30):
        c.line(left + 3, y, left + width - 3, y, 1.2, GRID)
    for sx in (left + 14, left + width - 14):
        for sy in (top + 14, top + height / 2, top + height - 14):
            c.circle(sx, sy, 4.5, SCREW, hole=1.8)
    # The gantry again above the plate, as it crosses it.
    c.rect(left - 26, top + 92, width + 52, 22, FRAME)
    c.rect(left + 70, top + 86, 40, 34, (60, 64, 70, 255))
    # Table size arrows: X below the plate, Y at its left.
    c.line(left, top + height + 6, left, top + height + 38, 1.5, BLUE)
    c.line(left + width, top + height + 6, left + width, top + height + 38, 1.5, BLUE)
    c.arrow(left, top + height + 30, left + width, top + height + 30, BLUE, both=True)
    letter_x(c, left + width / 2, top + height + 50, 14, BLUE)
    c.line(left - 32, top, left - 62, top, 1.5, BLUE)
    c.line(left - 32, top + height, left - 62, top + height, 1.5, BLUE)
    c.arrow(left - 54, top, left - 54, top + height, BLUE, both=True)
    letter_y(c, left - 74, top + height / 2, 14, BLUE)
    # One grid spacing, between the first two grid lines at the bottom right.
    gx = left + width - 60
    c.arrow(gx, top + height - 44, gx + 30, top + height - 44, RED, both=True, width=1.6, head=6)
    return c


def main():
    folder = os.path.join(here, '..', 'vantrell', 'resources', 'Resources')
    worktable().save(os.path.join(folder, 'Masse Vantrell Kit.png'))


if __name__ == '__main__':
    main()
