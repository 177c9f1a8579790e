#!/usr/bin/env python3
"""An algebraic O-grid around the NACA 0012 with a sharp trailing edge, the
companion of naca_cgrid.py (same body points, same line construction), for
measuring settings on O-grids of the sizes users run.

The grid runs around the body in i from the trailing edge along the lower
surface to the leading edge and back along the upper surface; i-min and i-max
meet on the line that leaves the trailing edge downstream (a connection of the
region with itself). Each line runs from the wall to a far-field circle about
the mid-chord point along a cubic Hermite curve that leaves the wall along its
(smoothed) normal, the one at the trailing edge along the chord line; the
points of a line are spaced geometrically from the wall-cell height. 4 cells
across a slab (three multigrid levels).

usage: naca_ogrid.py NI NJ HWALL R OUTDIR NAME [SLAB] [WALLTYPE]
  NI cells around the body, NJ outward, HWALL wall-cell height and R
  far-field radius in chords, SLAB the slab's thickness (default 1 chord),
  WALLTYPE the body's patch type (60 slip wall, default; 70 no-slip wall).
  Writes OUTDIR/NAME.x (PLOT3D, for plt3dvorn3d) and OUTDIR/NAME.rtp.
  The family of three sizes: 192 64 2e-3, 384 128 1e-3, 768 256 5e-4.
"""
import sys, os
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from naca_cgrid import body_points, grid_lines, write_plot3d

NPASS = 20

def grid(NI, NJ, H, R):
    nh = NI//2
    bx, by = body_points(NI)
    n = len(bx)-1
    assert n == NI
    # outward normals from the neighbouring points of the closed curve
    tx = np.roll(bx[:-1], -1) - np.roll(bx[:-1], 1); ty = np.roll(by[:-1], -1) - np.roll(by[:-1], 1)
    nx = ty.copy(); ny = -tx.copy()
    nrm = np.hypot(nx, ny); nx /= nrm; ny /= nrm
    if nx[nh] > 0: nx, ny = -nx, -ny       # at the leading edge the normal points to -x
    nx[0], ny[0] = 1.0, 0.0                # trailing edge: along the chord line
    npass = int(NPASS*(NI/256.0)**2)
    for _ in range(npass):
        sx = 0.25*np.roll(nx, 1) + 0.5*nx + 0.25*np.roll(nx, -1)
        sy = 0.25*np.roll(ny, 1) + 0.5*ny + 0.25*np.roll(ny, -1)
        nrm = np.hypot(sx, sy); nx = sx/nrm; ny = sy/nrm
        nx[0], ny[0] = 1.0, 0.0
    nx = np.append(nx, nx[0]); ny = np.append(ny, ny[0])
    # far-field circle: the angle follows half the body's arc fraction, half uniform
    sb = np.concatenate([[0], np.cumsum(np.hypot(np.diff(bx), np.diff(by)))]); sb /= sb[-1]
    frac = 0.5*sb + 0.5*np.linspace(0, 1, len(sb))
    th = -2.0*np.pi*frac
    ox = 0.5 + R*np.cos(th); oy = R*np.sin(th)
    ox[-1], oy[-1] = ox[0], 0.0; oy[0] = 0.0
    X, Y = grid_lines(bx, by, nx, ny, ox, oy, NJ, H)
    X[NI] = X[0]; Y[NI] = Y[0]             # the two sides of the cut coincide exactly
    return X, Y

def main():
    a = sys.argv[1:]
    NI, NJ = int(a[0]), int(a[1]); H = float(a[2]); R = float(a[3]); out = a[4]; name = a[5]
    slab = float(a[6]) if len(a) > 6 else 1.0
    wall = int(a[7]) if len(a) > 7 else 60
    X, Y = grid(NI, NJ, H, R)
    nk = 4
    os.makedirs(out, exist_ok=True)
    write_plot3d(os.path.join(out, name+".x"), X, Y, nk, slab)
    ni, nj = NI, NJ
    with open(os.path.join(out, name+".rtp"), "w") as f:
        f.write("# topology for: %s\n#\n   1 3\n   1\n  6 %5d %5d %5d\n" % (name, ni, nj, nk))
        f.write(" 30 1    -1 %5d     1 %5d 1 2 -1 %5d     1 %5d\n" % (-nj, nk, -nj, nk))
        f.write(" 30 2    -1 %5d     1 %5d 1 1 -1 %5d     1 %5d\n" % (-nj, nk, -nj, nk))
        f.write("%3d 3     1 %5d     1 %5d 0 0 0 0 0 0\n" % (wall, nk, ni))
        f.write(" 80 4     1 %5d     1 %5d 0 0 0 0 0 0\n" % (nk, ni))
        f.write("100 5     1 %5d     1 %5d 0 0 0 0 0 0\n" % (ni, nj))
        f.write("100 6     1 %5d     1 %5d 0 0 0 0 0 0\n" % (ni, nj))

if __name__ == "__main__":
    main()
