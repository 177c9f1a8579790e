"""An algebraic C-grid around the NACA 0012 with a sharp trailing edge, written
apart from the tests' marched body grids: the grid family of the validation
test CGridFamily and of the reference's tables of sections on C-grids.

The body points cluster at the leading edge (0.2 % of the chord there and
0.6 % at the trailing edge with 256 cells along the body), the wake cut
stretches geometrically from the trailing-edge spacing to the far field, and
each grid line runs from the wall to the far-field C along a cubic Hermite
curve that leaves the wall along its (smoothed) normal; the nodes of a line
are spaced geometrically from the wall cell. i runs from the far field below
the wake along the wake's lower side, the lower surface, the upper surface
and the wake's upper side; j outward. The wake cut is a connection of the
region with itself; the body a slip or no-slip wall, the outer C and the
outflow faces far field, the faces across the slab symmetry planes.

    python3 -m gridgen.naca_cgrid 256 64 128 --wall-cell 1e-3 --out grids --case c384
"""
import sys

if not __package__:
    sys.exit("naca_cgrid is a module of the package gridgen: run it from the repository root as\n"
             "  python3 -m gridgen.naca_cgrid --help")

import numpy as np

from . import cli, section
from .case import SLAB_CELLS

# Whether the wake's grid lines end on the far field spread out (half at the
# spacing of the wake's own nodes, half uniformly) rather than straight
# across from their wake nodes, where the far field would take the wake's
# clustering at the trailing edge.
SPREAD = True

FAMILY = "The family of the validation: 128 32 64 --wall-cell 2e-3, 256 64 128 --wall-cell 1e-3, " \
         "512 128 256 --wall-cell 5e-4 (192 x 64, 384 x 128 and 768 x 256 cells)."


def grid(body, wake, outward, wall_cell, far_field):
    """The section's nodes X[i, j], Y[i, j]: (body + 2 wake + 1) x (outward + 1)."""
    bx, by = section.body_points(body)
    dte = bx[0]-bx[1]
    # The wake's nodes beyond the trailing edge.
    wx = 1 + section.stretch(wake, dte, far_field, "the wake cut (from the body's spacing at the trailing edge)")[1:]
    ix = np.concatenate([wx[::-1], bx, wx]); iy = np.concatenate([0*wx, by, 0*wx])
    # Wall directions: i runs clockwise around the body, so the tangent turned
    # a quarter counter-clockwise points into the fluid (to -x at the leading
    # edge, down from the wake's lower side, up from its upper side).
    tx = np.gradient(ix); ty = np.gradient(iy)
    nrm = np.hypot(ty, tx)
    nx = -ty/nrm; ny = tx/nrm
    nx[:wake] = 0; ny[:wake] = -1; nx[-wake:] = 0; ny[-wake:] = 1
    # Trailing-edge nodes: the bisector of the surface's and the wake's directions.
    for i0, wy in ((wake, -1.0), (wake+body, 1.0)):
        a = np.array([nx[i0], ny[i0]]); b = np.array([0, wy]); c = a+b; c /= np.hypot(*c)
        nx[i0], ny[i0] = c
    # Smoothed along i, so that neighbouring lines do not cross at the trailing edge.
    for _ in range(section.smoothing_passes(body)):
        nx[1:-1] = 0.25*nx[:-2] + 0.5*nx[1:-1] + 0.25*nx[2:]
        ny[1:-1] = 0.25*ny[:-2] + 0.5*ny[1:-1] + 0.25*ny[2:]
        nrm = np.hypot(nx, ny); nx /= nrm; ny /= nrm
    # Far field: the wake's lines end on the lines y = -R and y = R, the
    # body's on the half circle of radius R about the trailing edge, the angle
    # from -pi/2 through -pi to -3pi/2.
    ox = np.empty_like(ix); oy = np.empty_like(iy)
    ox[:wake] = wx[::-1]; oy[:wake] = -far_field; ox[-wake:] = wx; oy[-wake:] = far_field
    th = -0.5*np.pi - np.pi*section.far_field_fraction(bx, by)
    ox[wake:wake+body+1] = 1 + far_field*np.cos(th); oy[wake:wake+body+1] = far_field*np.sin(th)
    if SPREAD:
        fw = 0.5*(wx - 1)/far_field + 0.5*np.arange(1, wake+1)/wake
        ox[:wake] = (1 + far_field*fw)[::-1]; ox[-wake:] = 1 + far_field*fw
    return section.grid_lines(ix, iy, nx, ny, ox, oy, outward, wall_cell)


def patches(body, wake, outward, wall_type):
    """The patch lines of the region (ni = body + 2 wake, nk the slab's cells):
    the outflow faces, the two halves of the wake cut (each the other's
    partner, i reversed), the body, the outer C and the symmetry planes."""
    ni, nj, nk, w = body + 2*wake, outward, SLAB_CELLS, wake
    return [" 80 1     1 %5d     1 %5d 0 0 0 0 0 0" % (nj, nk),
            " 80 2     1 %5d     1 %5d 0 0 0 0 0 0" % (nj, nk),
            " 30 3    -1 %5d     1 %5d 1 3 -1 %5d %5d %5d" % (-nk, w, -nk, ni, ni-w+1),
            "%3d 3     1 %5d %5d %5d 0 0 0 0 0 0" % (wall_type, nk, w+1, ni-w),
            " 30 3    -1 %5d %5d %5d 1 3 -1 %5d %5d %5d" % (-nk, ni-w+1, ni, -nk, w, 1),
            " 80 4     1 %5d     1 %5d 0 0 0 0 0 0" % (nk, ni),
            "100 5     1 %5d     1 %5d 0 0 0 0 0 0" % (ni, nj),
            "100 6     1 %5d     1 %5d 0 0 0 0 0 0" % (ni, nj)]


def build(args):
    X, Y = grid(args.body, args.wake, args.outward, args.wall_cell, args.far_field)
    return X, Y, patches(args.body, args.wake, args.outward, args.wall_type)


def main(argv=None):
    p = cli.parser("python3 -m gridgen.naca_cgrid",
                   "An algebraic C-grid around the NACA 0012 with a sharp trailing edge, the wake cut a "
                   "connection of the region with itself. " + FAMILY,
                   [("body", "cells along the body, half on each surface"),
                    ("wake", "cells along each side of the wake cut"),
                    ("outward", "cells from the wall to the far field")],
                   "naca_cgrid", "far-field distance from the trailing edge in chords")
    return cli.run(p, argv, 1.0, "the chord", build)


if __name__ == "__main__":
    sys.exit(main())
