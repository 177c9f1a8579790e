#!/usr/bin/env python3
"""An algebraic C-grid around the NACA 0012 with a sharp trailing edge, written
independently of the tests' marched body grids, for measuring settings on a
grid family of the kind users bring.

The body points cluster at the leading edge (x the mean of a cosine and a
quarter-cosine distribution: 0.2 % of the chord at the leading edge and 0.6 %
at the trailing edge on 384 x 128), the wake cut stretches geometrically from the trailing-edge spacing to the far
field, and each grid line runs from the wall to the far-field C along a cubic
Hermite curve that leaves the wall along its (smoothed) normal; the points of
a line are spaced geometrically from the wall-cell height. The grid is
extruded over 4 cells across a slab (three multigrid levels).

usage: naca_cgrid.py NB NW NJ HWALL R OUTDIR NAME [SLAB] [WALLTYPE]
  NB cells along the body, NW along each side of the wake cut, NJ outward,
  HWALL wall-cell height and R far-field distance in chords, SLAB the slab's
  thickness (default 1 chord), WALLTYPE the body's patch type (60 slip wall,
  default; 70 no-slip wall). Writes OUTDIR/NAME.x (PLOT3D, for plt3dvorn3d)
  and OUTDIR/NAME.rtp (wake cut a connection of the region with itself,
  slip-wall body, far field, symmetry planes).
  The family of three sizes: 128 32 64 2e-3, 256 64 128 1e-3, 512 128 256 5e-4.
"""
import sys, os, math
import numpy as np

def naca(x):
    s = np.sqrt(np.maximum(x, 0.0))
    return 0.594689181*(0.298222773*s - 0.127125232*x - 0.357907906*x*x + 0.291984971*x**3 - 0.105174606*x**4)

def stretch(n, h, L):
    # n cells, first h, total L, geometric
    if abs(h*n - L) < 1e-12: return np.linspace(0, L, n+1)
    lo, hi = 1.0+1e-9, 2.0
    f = lambda r: h*(r**n-1)/(r-1) - L
    if h*n > L: lo, hi = 0.5, 1-1e-9
    for _ in range(200):
        m = 0.5*(lo+hi)
        if (f(m) > 0) == (f(hi) > 0): hi = m
        else: lo = m
    r = 0.5*(lo+hi)
    d = h*r**np.arange(n)
    return np.concatenate([[0], np.cumsum(d)])

TMAG = 4.0
SPREAD = True
NPASS = 20
def body_points(NB):
    """NB + 1 wall points from the trailing edge along the lower surface to
    the leading edge and back along the upper one."""
    nh = NB//2
    t = np.linspace(0, 1, nh+1)
    x = 0.25*(1 - np.cos(np.pi*t)) + 0.5*(1 - np.cos(0.5*np.pi*t))   # LE..TE: fine at the leading edge
    xl = x[::-1]; yl = -naca(xl)           # lower: TE -> LE
    xu = x[1:]; yu = naca(xu)              # upper: LE -> TE
    return np.concatenate([xl, xu]), np.concatenate([yl, yu])

def grid(NB, NW, NJ, H, R):
    nh = NB//2
    bx, by = body_points(NB)
    dte = bx[0]-bx[1]
    wx = 1 + stretch(NW, dte, R)[1:]       # wake nodes beyond TE
    ix = np.concatenate([wx[::-1], bx, wx]); iy = np.concatenate([0*wx, by, 0*wx])
    ni = len(ix)-1
    assert ni == NB + 2*NW
    # normals (outward from body into the fluid); grid i runs lower wake -> lower -> upper -> upper wake
    tx = np.gradient(ix); ty = np.gradient(iy)
    nx = ty; ny = -tx       # right-hand: fluid to the right of direction? check sign below
    nrm = np.hypot(nx, ny); nx /= nrm; ny /= nrm
    # fluid side: at LE the normal must point to -x
    ile = NW + nh
    if nx[ile] > 0: nx, ny = -nx, -ny
    nx[:NW] = 0; ny[:NW] = -1; nx[-NW:] = 0; ny[-NW:] = 1
    # TE nodes: bisector of surface and wake normals
    for i0, wy in ((NW, -1.0), (NW+NB, 1.0)):
        a = np.array([nx[i0], ny[i0]]); b = np.array([0, wy]); c = a+b; c /= np.hypot(*c)
        nx[i0], ny[i0] = c
    # smooth the directions along i so that neighbouring lines do not cross at the trailing edge
    npass = int(NPASS*(NB/256.0)**2)
    for _ in range(npass):
        nx[1:-1] = 0.25*nx[:-2] + 0.5*nx[1:-1] + 0.25*nx[2:]
        ny[1:-1] = 0.25*ny[:-2] + 0.5*ny[1:-1] + 0.25*ny[2:]
        nrm = np.hypot(nx, ny); nx /= nrm; ny /= nrm
    # outer boundary
    ox = np.empty_like(ix); oy = np.empty_like(iy)
    ox[:NW] = wx[::-1]; oy[:NW] = -R; ox[-NW:] = wx; oy[-NW:] = R
    # body part: angle from -pi/2 through -pi to -3pi/2, following arc-length fraction of body
    sb = np.concatenate([[0], np.cumsum(np.hypot(np.diff(bx), np.diff(by)))]); sb /= sb[-1]
    # blend arc fraction with uniform angle to avoid extreme clustering at the outer boundary
    frac = 0.5*sb + 0.5*np.linspace(0, 1, len(sb))
    th = -0.5*np.pi - np.pi*frac
    ox[NW:NW+NB+1] = 1 + R*np.cos(th); oy[NW:NW+NB+1] = R*np.sin(th)
    if SPREAD:
        # wake lines reach the far field spread out: half by the wake's own spacing, half uniform
        fw = 0.5*(wx - 1)/R + 0.5*np.arange(1, NW+1)/NW
        ox[:NW] = (1 + R*fw)[::-1]; ox[-NW:] = 1 + R*fw
    return grid_lines(ix, iy, nx, ny, ox, oy, NJ, H)

def grid_lines(ix, iy, nx, ny, ox, oy, NJ, H):
    """Line i from the wall point (ix, iy) to the far-field point (ox, oy): a
    cubic Hermite curve leaving the wall along (nx, ny), NJ cells spaced
    geometrically from the wall-cell height H."""
    ni = len(ix)-1
    X = np.zeros((ni+1, NJ+1)); Y = np.zeros((ni+1, NJ+1))
    u = np.linspace(0, 1, 4001)
    h00 = 2*u**3-3*u**2+1; h10 = u**3-2*u**2+u; h01 = -2*u**3+3*u**2; h11 = u**3-u**2
    for i in range(ni+1):
        P0 = np.array([ix[i], iy[i]]); P1 = np.array([ox[i], oy[i]])
        T0 = np.array([nx[i], ny[i]])*TMAG
        T1 = (P1-P0)
        cx = h00*P0[0]+h10*T0[0]+h01*P1[0]+h11*T1[0]
        cy = h00*P0[1]+h10*T0[1]+h01*P1[1]+h11*T1[1]
        s = np.concatenate([[0], np.cumsum(np.hypot(np.diff(cx), np.diff(cy)))])
        d = stretch(NJ, H, s[-1])
        X[i] = np.interp(d, s, cx); Y[i] = np.interp(d, s, cy)
    return X, Y

def write_plot3d(path, X, Y, nk, slab):
    """One region, the section extruded over nk cells across the slab."""
    ax = X[1,0]-X[0,0]; ay = Y[1,0]-Y[0,0]; bx_ = X[0,1]-X[0,0]; by_ = Y[0,1]-Y[0,0]
    if ax*by_-ay*bx_ < 0: sys.exit("left-handed grid")
    ni, nj = X.shape[0]-1, X.shape[1]-1
    with open(path, "w") as f:
        f.write("1\n%d %d %d\n" % (ni+1, nj+1, nk+1))
        for comp in range(3):
            vals = []
            for k in range(nk+1):
                for j in range(nj+1):
                    for i in range(ni+1):
                        vals.append(X[i,j] if comp == 0 else (Y[i,j] if comp == 1 else slab*k/nk))
            for m in range(0, len(vals), 4):
                f.write(" ".join("%.16e" % v for v in vals[m:m+4]) + "\n")

def main():
    a = sys.argv[1:]
    NB, NW, NJ = int(a[0]), int(a[1]), int(a[2]); H = float(a[3]); R = float(a[4]); out = a[5]; name = a[6]
    slab = float(a[7]) if len(a) > 7 else 1.0
    wall = int(a[8]) if len(a) > 8 else 60
    X, Y = grid(NB, NW, NJ, H, R)
    ni, nj = X.shape[0]-1, X.shape[1]-1; nk = 4
    os.makedirs(out, exist_ok=True)
    write_plot3d(os.path.join(out, name+".x"), X, Y, nk, slab)
    w = NW
    with open(os.path.join(out, name+".rtp"), "w") as f:
        f.write("# topology for: %s\n#\n   1 3\n   1\n  8 %5d %5d %5d\n" % (name, ni, nj, nk))
        f.write(" 80 1     1 %5d     1 %5d 0 0 0 0 0 0\n" % (nj, nk))
        f.write(" 80 2     1 %5d     1 %5d 0 0 0 0 0 0\n" % (nj, nk))
        f.write(" 30 3    -1 %5d     1 %5d 1 3 -1 %5d %5d %5d\n" % (-nk, w, -nk, ni, ni-w+1))
        f.write("%3d 3     1 %5d %5d %5d 0 0 0 0 0 0\n" % (wall, nk, w+1, ni-w))
        f.write(" 30 3    -1 %5d %5d %5d 1 3 -1 %5d %5d %5d\n" % (-nk, ni-w+1, ni, -nk, w, 1))
        f.write(" 80 4     1 %5d     1 %5d 0 0 0 0 0 0\n" % (nk, ni))
        f.write("100 5     1 %5d     1 %5d 0 0 0 0 0 0\n" % (ni, nj))
        f.write("100 6     1 %5d     1 %5d 0 0 0 0 0 0\n" % (ni, nj))

if __name__ == "__main__":
    main()
