#!/usr/bin/python3
"""Writes the Wavefront OBJ meshes of the 3D view's machine table into
vantrell/resources/Resources/obj (run it from anywhere; the output is committed):

  Pfeil.obj                  an axis arrow of radius 1 pointing along -z, from z = 0 to its tip at
                             z = -22 (a shaft of radius 0.4, a cone of radius 1 for the last 7)
  Opferplatte.obj            the sacrificial plate: x 0..260, y 0..2, z -160..0
  Opferplatte_schrauben.obj  its four clamping screws: a shank of radius 3 from y = -14 through
                             the plate and a knob of radius 5.7 on top up to y = 9.7, standing at
                             x 8 and 253, z -37.8 and -122.2 (so within x 2.3..258.7,
                             z -127.9..-32.1)

Scene axes as the view uses them: x along the table's X, y up, z = minus the table's Y. Every
face is a triangle wound counter-clockwise seen from outside, with its normals.
"""
import math
import os

# Round shapes have a multiple of 4 sides, so that their extremes lie exactly on the axes.
SIDES = 24


class Mesh:
    def __init__(self, title):
        self.title = title
        self.vertices = []
        self.normals = []
        self.faces = []

    def vertex(self, p):
        self.vertices.append(p)
        return len(self.vertices)

    def normal(self, n):
        length = math.sqrt(sum(c * c for c in n))
        self.normals.append(tuple(c / length for c in n))
        return len(self.normals)

    def triangle(self, a, b, c, na, nb=None, nc=None):
        self.faces.append(((a, na), (b, nb or na), (c, nc or na)))

    def quad(self, a, b, c, d, n):
        self.triangle(a, b, c, n)
        self.triangle(a, c, d, n)

    def write(self, path):
        def number(value):
            text = ('%.4f' % value).rstrip('0').rstrip('.')
            return '0' if text == '-0' else text

        with open(path, 'w', newline='\n') as out:
            out.write('# %s\n' % self.title)
            out.write('# Written by scripts/generate-table-meshes.py\n')
            for v in self.vertices:
                out.write('v %s %s %s\n' % tuple(number(c) for c in v))
            for n in self.normals:
                out.write('vn %s %s %s\n' % tuple(number(c) for c in n))
            for face in self.faces:
                out.write('f %s\n' % ' '.join('%d//%d' % corner for corner in face))


def box(mesh, lo, hi):
    """An axis-aligned box from corner lo to corner hi."""
    x0, y0, z0 = lo
    x1, y1, z1 = hi
    corner = {}
    for i, x in enumerate((x0, x1)):
        for j, y in enumerate((y0, y1)):
            for k, z in enumerate((z0, z1)):
                corner[i, j, k] = mesh.vertex((x, y, z))
    c = corner
    mesh.quad(c[1, 0, 0], c[1, 1, 0], c[1, 1, 1], c[1, 0, 1], mesh.normal((1, 0, 0)))
    mesh.quad(c[0, 0, 0], c[0, 0, 1], c[0, 1, 1], c[0, 1, 0], mesh.normal((-1, 0, 0)))
    mesh.quad(c[0, 1, 0], c[0, 1, 1], c[1, 1, 1], c[1, 1, 0], mesh.normal((0, 1, 0)))
    mesh.quad(c[0, 0, 0], c[1, 0, 0], c[1, 0, 1], c[0, 0, 1], mesh.normal((0, -1, 0)))
    mesh.quad(c[0, 0, 1], c[1, 0, 1], c[1, 1, 1], c[0, 1, 1], mesh.normal((0, 0, 1)))
    mesh.quad(c[0, 0, 0], c[0, 1, 0], c[1, 1, 0], c[1, 0, 0], mesh.normal((0, 0, -1)))


def ring(radius, place):
    """SIDES points of a circle; place(cos, sin) gives the point of an angle."""
    return [place(radius * math.cos(2 * math.pi * i / SIDES), radius * math.sin(2 * math.pi * i / SIDES))
            for i in range(SIDES)]


def cylinder_y(mesh, cx, cz, radius, y0, y1):
    """A closed cylinder standing upright (along y) on (cx, cz) from height y0 to y1."""
    low = [mesh.vertex(p) for p in ring(radius, lambda c, s: (cx + c, y0, cz - s))]
    high = [mesh.vertex(p) for p in ring(radius, lambda c, s: (cx + c, y1, cz - s))]
    sides = [mesh.normal((math.cos(2 * math.pi * i / SIDES), 0, -math.sin(2 * math.pi * i / SIDES)))
             for i in range(SIDES)]
    top = mesh.normal((0, 1, 0))
    bottom = mesh.normal((0, -1, 0))
    centre_low = mesh.vertex((cx, y0, cz))
    centre_high = mesh.vertex((cx, y1, cz))
    for i in range(SIDES):
        j = (i + 1) % SIDES
        mesh.triangle(low[i], low[j], high[j], sides[i], sides[j], sides[j])
        mesh.triangle(low[i], high[j], high[i], sides[i], sides[j], sides[i])
        mesh.triangle(centre_high, high[i], high[j], top)
        mesh.triangle(centre_low, low[j], low[i], bottom)


def arrow():
    mesh = Mesh('Axis arrow: radius 1, from z = 0 along -z to the tip at z = -22')
    shaft, head, head_start, tip = 0.4, 1.0, -15.0, -22.0
    angle = lambda i: 2 * math.pi * i / SIDES
    back = [mesh.vertex((shaft * math.cos(angle(i)), shaft * math.sin(angle(i)), 0)) for i in range(SIDES)]
    neck = [mesh.vertex((shaft * math.cos(angle(i)), shaft * math.sin(angle(i)), head_start)) for i in range(SIDES)]
    rim = [mesh.vertex((head * math.cos(angle(i)), head * math.sin(angle(i)), head_start)) for i in range(SIDES)]
    point = mesh.vertex((0, 0, tip))
    centre = mesh.vertex((0, 0, 0))
    radial = [mesh.normal((math.cos(angle(i)), math.sin(angle(i)), 0)) for i in range(SIDES)]
    # The cone's side leans towards the tip: radial part the cone's length, axial part its radius.
    cone = [mesh.normal((7 * math.cos(angle(i)), 7 * math.sin(angle(i)), -head)) for i in range(SIDES)]
    tip_normal = mesh.normal((0, 0, -1))
    backwards = mesh.normal((0, 0, 1))
    for i in range(SIDES):
        j = (i + 1) % SIDES
        mesh.triangle(back[i], neck[i], neck[j], radial[i], radial[i], radial[j])
        mesh.triangle(back[i], neck[j], back[j], radial[i], radial[j], radial[j])
        mesh.triangle(centre, back[i], back[j], backwards)
        # The cone's underside, a ring around the shaft facing back.
        mesh.triangle(neck[i], rim[j], neck[j], backwards)
        mesh.triangle(neck[i], rim[i], rim[j], backwards)
        mesh.triangle(rim[i], point, rim[j], cone[i], tip_normal, cone[j])
    return mesh


def plate():
    mesh = Mesh('Sacrificial plate: 260 x 160, 2 high, corner on the table origin')
    box(mesh, (0, 0, -160), (260, 2, 0))
    return mesh


def screws():
    mesh = Mesh('Clamping screws of the sacrificial plate')
    for cx in (8.0, 253.0):
        for cz in (-37.8, -122.2):
            cylinder_y(mesh, cx, cz, 3.0, -14.0, 2.0)
            cylinder_y(mesh, cx, cz, 5.7, 2.0, 9.7)
    return mesh


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(top, 'vantrell', 'resources', 'Resources', 'obj')
    os.makedirs(folder, exist_ok=True)
    arrow().write(os.path.join(folder, 'Pfeil.obj'))
    plate().write(os.path.join(folder, 'Opferplatte.obj'))
    screws().write(os.path.join(folder, 'Opferplatte_schrauben.obj'))


if __name__ == '__main__':
    main()
