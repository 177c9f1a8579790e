"""An algebraic O-grid around the NACA 0012 with a sharp trailing edge, the
companion of naca_cgrid (the same body points and line construction): the
O-grids of the validation test OGridFamily and of the reference's tables of
sections on O-grids.

i runs around the body from the trailing edge along the lower surface to the
leading edge and back along the upper surface; i-min and i-max meet on the
line that leaves the trailing edge downstream (a connection of the region
with itself), j outward. Each line runs from the wall to a far-field circle
about the mid-chord point along a cubic Hermite curve that leaves the wall
along its (smoothed) normal, the one at the trailing edge along the chord
line; the nodes of a line are spaced geometrically from the wall cell.

    python3 -m gridgen.naca_ogrid 384 128 --wall-cell 1e-3 --out grids --case o384
"""
import sys

if not __package__:
    sys.exit("naca_ogrid is a module of the package gridgen: run it from the repository root as\n"
             "  python3 -m gridgen.naca_ogrid --help")

import numpy as np

from . import cli, section
from .case import SLAB_CELLS

FAMILY = "The family of the validation: 192 64 --wall-cell 2e-3, 384 128 --wall-cell 1e-3, " \
         "768 256 --wall-cell 5e-4."


def grid(around, outward, wall_cell, far_field):
    """The section's nodes X[i, j], Y[i, j]: (around + 1) x (outward + 1), the
    nodes of i = around those of i = 0."""
    bx, by = section.body_points(around)
    # Wall directions from the neighbouring points of the closed curve: i runs
    # clockwise around the body, so the tangent turned a quarter
    # counter-clockwise points into the fluid.
    tx = np.roll(bx[:-1], -1) - np.roll(bx[:-1], 1); ty = np.roll(by[:-1], -1) - np.roll(by[:-1], 1)
    nrm = np.hypot(ty, tx)
    nx = -ty/nrm; ny = tx/nrm
    nx[0], ny[0] = 1.0, 0.0                # trailing edge: along the chord line
    for _ in range(section.smoothing_passes(around)):
        sx = 0.25*np.roll(nx, 1) + 0.5*nx + 0.25*np.roll(nx, -1)
        sy = 0.25*np.roll(ny, 1) + 0.5*ny + 0.25*np.roll(ny, -1)
        nrm = np.hypot(sx, sy); nx = sx/nrm; ny = sy/nrm
        nx[0], ny[0] = 1.0, 0.0
    nx = np.append(nx, nx[0]); ny = np.append(ny, ny[0])
    # Far field: the circle of radius R about the mid-chord point, clockwise
    # from the downstream point.
    th = -2.0*np.pi*section.far_field_fraction(bx, by)
    ox = 0.5 + far_field*np.cos(th); oy = far_field*np.sin(th)
    ox[-1], oy[-1] = ox[0], 0.0; oy[0] = 0.0
    X, Y = section.grid_lines(bx, by, nx, ny, ox, oy, outward, wall_cell)
    X[around] = X[0]; Y[around] = Y[0]     # the two sides of the cut coincide exactly
    return X, Y


def patches(around, outward, wall_type):
    """The patch lines of the region: i-min and i-max each the other's
    partner, the body, the far field and the symmetry planes."""
    ni, nj, nk = around, outward, SLAB_CELLS
    return [" 30 1    -1 %5d     1 %5d 1 2 -1 %5d     1 %5d" % (-nj, nk, -nj, nk),
            " 30 2    -1 %5d     1 %5d 1 1 -1 %5d     1 %5d" % (-nj, nk, -nj, nk),
            "%3d 3     1 %5d     1 %5d 0 0 0 0 0 0" % (wall_type, nk, ni),
            " 80 4     1 %5d     1 %5d 0 0 0 0 0 0" % (nk, ni),
            "100 5     1 %5d     1 %5d 0 0 0 0 0 0" % (ni, nj),
            "100 6     1 %5d     1 %5d 0 0 0 0 0 0" % (ni, nj)]


def build(args):
    X, Y = grid(args.around, args.outward, args.wall_cell, args.far_field)
    return X, Y, patches(args.around, args.outward, args.wall_type)


def main(argv=None):
    p = cli.parser("python3 -m gridgen.naca_ogrid",
                   "An algebraic O-grid around the NACA 0012 with a sharp trailing edge, i-min and i-max "
                   "meeting on the line behind the trailing edge. " + FAMILY,
                   [("around", "cells around the body, half on each surface"),
                    ("outward", "cells from the wall to the far field")],
                   "naca_ogrid", "radius of the far-field circle about the mid-chord point in chords")
    return cli.run(p, argv, 0.5, "half the chord", build)


if __name__ == "__main__":
    sys.exit(main())
