"""The NACA 0012 with a sharp trailing edge, and the grid lines from its wall
to the far field that the section generators build on."""
import math

import numpy as np

# Length of the wall direction that starts each grid line's Hermite curve
# (chords): the longer, the farther the line keeps leaving the wall along it.
WALL_TANGENT = 4.0
# Points at which a grid line's Hermite curve is sampled; the line's nodes are
# placed by arc length along the polyline through them.
CURVE_SAMPLES = 4001
# Smoothing passes of the lines' wall directions along the wall on 256 cells
# around the body; other counts take passes in proportion to the square of
# the count, so that the smoothing spreads over the same length of wall.
SMOOTHING_PASSES = 20


class GridError(Exception):
    """The arguments ask for a grid that cannot be built as asked."""


def naca(x):
    """Half the thickness at x (chords): the NACA 0012 closed at a sharp
    trailing edge, as in the published inviscid benchmark (Vassberg and
    Jameson, J. Aircraft 47(4), 2010)."""
    s = np.sqrt(np.maximum(x, 0.0))
    return 0.594689181*(0.298222773*s - 0.127125232*x - 0.357907906*x*x + 0.291984971*x**3 - 0.105174606*x**4)


def stretch(n, h, length, what):
    """n + 1 distances from 0 to length, the cells growing (or shrinking)
    geometrically from a first cell of h; what names the line in the error."""
    if abs(h*n - length) < 1e-12:
        return np.linspace(0, length, n+1)
    lo, hi = 1.0+1e-9, 2.0

    def f(r):
        """The span of the cells beyond length; r**n beyond a double (from
        1024 cells at a growth of 2) spans more than any length."""
        try:
            return h*(r**n-1)/(r-1) - length
        except OverflowError:
            return math.inf
    if h*n > length:
        lo, hi = 0.5, 1-1e-9
    for _ in range(200):
        m = 0.5*(lo+hi)
        if (f(m) > 0) == (f(hi) > 0):
            hi = m
        else:
            lo = m
    r = 0.5*(lo+hi)
    with np.errstate(over="ignore", under="ignore"):
        d = h*r**np.arange(n)
    s = np.concatenate([[0], np.cumsum(d)])
    if not abs(s[-1] - length) <= 1e-9*length:
        raise GridError("%s: %d cells from a first cell of %g chords cannot span %g chords at a growth "
                        "between 0.5 and 2 a cell; give more cells" % (what, n, h, length))
    return s


def body_points(cells):
    """cells + 1 wall points from the trailing edge along the lower surface to
    the leading edge and back along the upper one; x is the mean of a cosine
    and a quarter-cosine distribution, fine at the leading edge."""
    nh = cells//2
    t = np.linspace(0, 1, nh+1)
    x = 0.25*(1 - np.cos(np.pi*t)) + 0.5*(1 - np.cos(0.5*np.pi*t))   # leading to trailing edge
    # The ordinates are taken on the ascending points and reversed for the
    # lower surface: NumPy raises a reversed view to a power by its vector
    # routine or by the C library's, whichever the place of the arrays in
    # memory allows, and the two differ in the last bit.
    y = naca(x)
    return np.concatenate([x[::-1], x[1:]]), np.concatenate([-y[::-1], y[1:]])


def smoothing_passes(cells):
    """Smoothing passes of the wall directions for cells around the body."""
    return int(SMOOTHING_PASSES*(cells/256.0)**2)


def far_field_fraction(bx, by):
    """Where each body point's line ends on the far field, as a fraction of
    its arc: half the point's arc-length fraction along the body, half
    uniform, so that the lines do not crowd at the far field as they do at
    the leading edge."""
    sb = np.concatenate([[0], np.cumsum(np.hypot(np.diff(bx), np.diff(by)))]); sb /= sb[-1]
    return 0.5*sb + 0.5*np.linspace(0, 1, len(sb))


def grid_lines(ix, iy, nx, ny, ox, oy, nj, h):
    """Line i from the wall point (ix, iy) to the far-field point (ox, oy): a
    cubic Hermite curve leaving the wall along (nx, ny), nj cells spaced
    geometrically from the wall cell h. Returns the nodes X[i, j], Y[i, j]."""
    ni = len(ix)-1
    X = np.zeros((ni+1, nj+1)); Y = np.zeros((ni+1, nj+1))
    u = np.linspace(0, 1, CURVE_SAMPLES)
    h00 = 2*u**3-3*u**2+1; h10 = u**3-2*u**2+u; h01 = -2*u**3+3*u**2; h11 = u**3-u**2
    for i in range(ni+1):
        P0 = np.array([ix[i], iy[i]]); P1 = np.array([ox[i], oy[i]])
        T0 = np.array([nx[i], ny[i]])*WALL_TANGENT
        T1 = (P1-P0)
        cx = h00*P0[0]+h10*T0[0]+h01*P1[0]+h11*T1[0]
        cy = h00*P0[1]+h10*T0[1]+h01*P1[1]+h11*T1[1]
        s = np.concatenate([[0], np.cumsum(np.hypot(np.diff(cx), np.diff(cy)))])
        d = stretch(nj, h, s[-1], "the grid line from wall node i = %d" % (i+1))
        X[i] = np.interp(d, s, cx); Y[i] = np.interp(d, s, cy)
    return X, Y


def check_cells(X, Y):
    """Every cell convex and right-handed (i, j in the plane, k towards +z):
    corners (i, j), (i+1, j), (i+1, j+1), (i, j+1) run counter-clockwise
    and every corner turns left."""
    ni, nj = X.shape[0]-1, X.shape[1]-1
    node = lambda di, dj: (X[di:di+ni, dj:dj+nj], Y[di:di+ni, dj:dj+nj])
    # Each corner with the next and the previous corner around the cell.
    for c, a, b in (((0, 0), (1, 0), (0, 1)), ((1, 0), (1, 1), (0, 0)),
                    ((1, 1), (0, 1), (1, 0)), ((0, 1), (0, 0), (1, 1))):
        (px, py), (ax, ay), (bx, by) = node(*c), node(*a), node(*b)
        turn = (ax-px)*(by-py) - (ay-py)*(bx-px)
        if not (turn > 0).all():
            i, j = np.unravel_index(np.argmin(np.where(np.isnan(turn), -np.inf, turn)), turn.shape)
            raise GridError("the grid folds: cell i,j = %d,%d (from 1) is not convex and right-handed; "
                            "a smaller wall cell, more cells or a farther far field may mend it" % (i+1, j+1))
