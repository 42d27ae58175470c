#!/usr/bin/python3
"""Draws the picture of the 3D wizard's start page into vantrell/resources/Resources (run it from
anywhere; the output is committed):

  NewProject.png   a sheet with a folded corner, a relief drawn on it and a blue "+" beside it

It uses the drawing canvas of generate-pcb-pictures.py; the picture holds no text.
"""
import importlib.util
import os

here = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location('pcb_pictures', os.path.join(here, 'generate-pcb-pictures.py'))
pictures = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pictures)
Canvas, BLUE, GREY, WHITE = pictures.Canvas, pictures.BLUE, pictures.GREY, pictures.WHITE
WOOD = (196, 152, 96, 255)


def new_project():
    c = Canvas(240, 160)
    # The sheet: outline, white inside, the folded corner.
    sheet = [(70, 16), (140, 16), (162, 38), (162, 146), (70, 146)]
    c.polygon(sheet, GREY)
    c.polygon([(73, 19), (138, 19), (159, 40), (159, 143), (73, 143)], WHITE)
    c.polygon([(138, 16), (162, 38), (138, 38)], GREY)
    # A relief cut into a block on the sheet.
    c.polygon([(84, 118), (148, 118), (148, 132), (84, 132)], WOOD)
    c.polygon([(84, 118), (96, 92), (106, 104), (118, 70), (132, 100), (148, 86), (148, 118)], WOOD)
    # The plus in a blue circle at the lower right.
    c.circle(178, 118, 26, BLUE)
    c.line(178, 104, 178, 132, 6, WHITE)
    c.line(164, 118, 192, 118, 6, WHITE)
    return c


def main():
    out = os.path.join(here, '..', 'vantrell', 'resources', 'Resources')
    new_project().save(os.path.join(out, 'NewProject.png'))


if __name__ == '__main__':
    main()
