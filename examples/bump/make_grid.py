#!/usr/bin/env python3
"""Writes the grid of the bump channel as a PLOT3D file (bump.x).

The channel runs along x from -0.5 to 1.5 m; its lower wall carries a smooth bump
between x = 0 and x = 1 whose height falls from 6 % of the channel height at
z = 0 to 4 % at z = 0.5, so the flow is three-dimensional. The upper wall is
at y = 1 m and the side walls at z = 0 and z = 0.5 m. One block of
32 x 16 x 8 cells (33 x 17 x 9 points); i runs along x, j along y, k along z.

The file is a formatted multi-block PLOT3D grid without blanking: the block
count, the point counts of each block, then x of all points (i fastest, then
j, then k), then y, then z.

Standard library only:  python3 make_grid.py [--out FILE] [--cells NI NJ NK]
"""

import argparse
import math
import os

X0, X1 = -0.5, 1.5       # channel ends [m]
HEIGHT, WIDTH = 1.0, 0.5  # channel height and width [m]
BUMP_START, BUMP_END = 0.0, 1.0
BUMP_HIGH, BUMP_LOW = 0.06, 0.04  # bump height at z = 0 and at z = WIDTH [m]


def lower_wall(x, z):
    if x <= BUMP_START or x >= BUMP_END:
        return 0.0
    s = math.sin(math.pi * (x - BUMP_START) / (BUMP_END - BUMP_START))
    return (BUMP_HIGH + (BUMP_LOW - BUMP_HIGH) * z / WIDTH) * s * s


def points(ni, nj, nk):
    xs, ys, zs = [], [], []
    for k in range(nk + 1):
        z = WIDTH * k / nk
        for j in range(nj + 1):
            for i in range(ni + 1):
                x = X0 + (X1 - X0) * i / ni
                y0 = lower_wall(x, z)
                xs.append(x)
                ys.append(y0 + (HEIGHT - y0) * j / nj)
                zs.append(z)
    return xs, ys, zs


def write_plot3d(path, ni, nj, nk):
    xs, ys, zs = points(ni, nj, nk)
    with open(path, "w", newline="\n") as f:
        f.write("1\n")
        f.write("%d %d %d\n" % (ni + 1, nj + 1, nk + 1))
        for values in (xs, ys, zs):
            for n in range(0, len(values), 4):
                f.write(" ".join("%.10E" % v for v in values[n:n + 4]) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "bump.x"), help="PLOT3D file to write")
    ap.add_argument("--cells", type=int, nargs=3, default=[32, 16, 8], metavar=("NI", "NJ", "NK"))
    a = ap.parse_args()
    write_plot3d(a.out, *a.cells)


if __name__ == "__main__":
    main()
