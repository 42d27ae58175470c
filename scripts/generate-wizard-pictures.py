#!/usr/bin/python3
"""Draws the picture of the 3D wizard's start page into vantrell/resources/Resources (run it from
anywhere; the output is committed):

  NewProject.png   a sheet with a folded corner, a relief drawn on it and a blue "+" beside it
  EngravingDXF.png a block with passes along X (the image page's "Horizontal")
  Cutting.png      a block with passes along Y (the image page's "Vertical")
  dxf_engrave.jpg  a relief of rows (the image page's review picture; PNG data, which Qt reads
                   whatever the name); on the DXF page the engraving style's review picture
  MaterialThickness.png  a block with its thickness marked (the STL page's material step)
  CuttingDepth.png a block with a cut into it and its depth marked (the DXF page's material step)
  InfillPattern.png, dxf_infill.jpg  a pocket cleared in rings (the DXF page's pocketing style)
  dxf_cut.jpg      a shape cut out along its contour (the DXF page's cutting style)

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


def passes(along_x):
    c = Canvas(160, 120)
    c.rect(10, 10, 140, 100, WOOD)
    for i in range(9):
        if along_x:
            y = 20 + i * 10
            c.line(20, y, 140, y, 3, BLUE)
        else:
            x = 22 + i * 14.5
            c.line(x, 20, x, 100, 3, BLUE)
    return c


def relief():
    c = Canvas(200, 150)
    c.rect(10, 40, 180, 100, GREY)
    for i in range(7):
        y = 50 + i * 12
        top = 30 - abs(i - 3) * 8
        c.polygon([(20, y + 10), (100, y + 10 - top), (180, y + 10), (180, y + 12), (20, y + 12)], WOOD)
    return c


def thickness_arrow(c, x, top, bottom):
    c.line(x, top, x, bottom, 3, BLUE)
    c.polygon([(x - 7, top + 10), (x + 7, top + 10), (x, top)], BLUE)
    c.polygon([(x - 7, bottom - 10), (x + 7, bottom - 10), (x, bottom)], BLUE)


def material_thickness():
    c = Canvas(240, 160)
    c.polygon([(30, 60), (150, 60), (190, 30), (70, 30)], (222, 184, 128, 255))
    c.rect(30, 60, 120, 60, WOOD)
    c.polygon([(150, 60), (190, 30), (190, 90), (150, 120)], (160, 120, 70, 255))
    thickness_arrow(c, 210, 60, 120)
    return c


def cutting_depth():
    c = Canvas(240, 160)
    c.rect(30, 50, 160, 80, WOOD)
    c.rect(90, 50, 40, 35, WHITE)
    thickness_arrow(c, 210, 50, 85)
    return c


def pocket(size):
    c = Canvas(size, size)
    m = size // 10
    c.rect(m, m, size - 2 * m, size - 2 * m, WOOD)
    c.rect(2 * m, 2 * m, size - 4 * m, size - 4 * m, WHITE)
    step = max(4, size // 20)
    inset = 2 * m + step // 2
    while inset < size // 2 - step // 2:
        side = size - 2 * inset
        for (x0, y0, x1, y1) in ((inset, inset, inset + side, inset), (inset + side, inset, inset + side, inset + side),
                                 (inset + side, inset + side, inset, inset + side), (inset, inset + side, inset, inset)):
            c.line(x0, y0, x1, y1, 2, BLUE)
        inset += step
    return c


def cut_out(size):
    c = Canvas(size, size)
    m = size // 10
    c.rect(m, m, size - 2 * m, size - 2 * m, WOOD)
    c.circle(size // 2, size // 2, size // 3, BLUE)
    c.circle(size // 2, size // 2, size // 3 - 4, WOOD)
    return c


def main():
    out = os.path.join(here, '..', 'vantrell', 'resources', 'Resources')
    new_project().save(os.path.join(out, 'NewProject.png'))
    passes(True).save(os.path.join(out, 'EngravingDXF.png'))
    passes(False).save(os.path.join(out, 'Cutting.png'))
    relief().save(os.path.join(out, 'dxf_engrave.jpg'))
    material_thickness().save(os.path.join(out, 'MaterialThickness.png'))
    cutting_depth().save(os.path.join(out, 'CuttingDepth.png'))
    pocket(160).save(os.path.join(out, 'InfillPattern.png'))
    pocket(200).save(os.path.join(out, 'dxf_infill.jpg'))
    cut_out(200).save(os.path.join(out, 'dxf_cut.jpg'))


if __name__ == '__main__':
    main()
