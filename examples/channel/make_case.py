#!/usr/bin/env python3
"""Writes the channel case: uniform inviscid flow through a straight duct.

One region of ni x nj x nk cells spans the box [0, LX] x [0, LY] x [0, LZ]
(i, j, k along x, y, z). The two ends (faces i-min and i-max) are farfield
boundaries carrying the free-stream state, the four side walls are slip walls,
and the initial solution is the free stream itself, so the exact answer is the
uniform state the run starts from.

Files written into the output directory (default: this script's directory):
  <name>.rtp          region topology
  <name>.rin          user input
  <name>.rbc          boundary conditions
  <name>.rgra         grid (text)
  <name>.rsoa_000000  initial solution (text)

Python standard library only, so that the files can be regenerated anywhere:
  python3 make_case.py [--out DIR] [--name NAME] [--cells NI NJ NK]
                       [--levels N] [--cycle C] [--maxiter N]
"""

import argparse
import math
import os

LX, LY, LZ = 2.0, 0.5, 0.5        # channel size [m]
GAMMA, CP = 1.4, 1004.5           # perfect gas
PRESS, TEMP, MACH = 1.0e5, 288.15, 0.3
DUMMY_LAYERS = 2


def real(v):
    """A real with 17 significant digits."""
    return "%.16E" % v


def free_stream():
    r = CP * (GAMMA - 1.0) / GAMMA
    rho = PRESS / (r * TEMP)
    speed = MACH * math.sqrt(GAMMA * r * TEMP)
    return rho, speed


def topology(name, ni, nj, nk, levels):
    # Patches: (type, face, r1, r2, r3, r4); in-face index pairs are (j, k) on
    # faces 1-2, (k, i) on faces 3-4 and (i, j) on faces 5-6.
    patches = [
        (80, 1, 1, nj, 1, nk),
        (80, 2, 1, nj, 1, nk),
        (60, 3, 1, nk, 1, ni),
        (60, 4, 1, nk, 1, ni),
        (60, 5, 1, ni, 1, nj),
        (60, 6, 1, ni, 1, nj),
    ]
    lines = ["# topology for: " + name, "#", "%4d%2d" % (1, levels), "%4d" % 1,
             "%3d%5d%5d%5d" % (len(patches), ni, nj, nk)]
    for t, f, a, b, c, d in patches:
        lines.append("%3d%2d%6d%6d%6d%6d" % (t, f, a, b, c, d) + "%2d" * 6 % (0, 0, 0, 0, 0, 0))
    return "\n".join(lines) + "\n"


def user_input(name, cycle, maxiter):
    rho, speed = free_stream()
    return f"""Channel case "{name}": uniform inviscid flow at Mach {MACH} between slip walls.

# REFERENCE
ABSVEL     {speed!r}
PRESS      {PRESS!r}
DENS       {rho!r}
GAMMA      {GAMMA!r}
LENGTH     {LY!r}
#
# FLOWMODEL
MODEL      0
MOVEGRID   0
#
# NUMERICS
CFL        2.0
SMOOCF     -1.0
DISCR      0
K2         0.5
#
# TIMESTEP
FLOWTYPE     0
MAXITER      {maxiter}
RESTOL       1.0e-6
WRIITER      {maxiter}
STARTITER    0
#
# MULTIGRID
START      1
CYCLE      {cycle}
#
# FORMATS
GRID       0
SOLUTION   0
CONVER     0
#
"""


def boundary_input():
    return f"""Ends: free stream; sides: slip walls.

# BC_FARF
MACH       {MACH!r}
ATTACK     0.0
SLIP       0.0
PRESS      {PRESS!r}
TEMP       {TEMP!r}
EXTERNAL   0
#
# BC_SLIPW
EXTRAPOL   0
MAXCHANGE  1.0
COMPFORCE  0
EXTERNAL   0
#
"""


def grid(ni, nj, nk):
    # Nodes i fastest, then j, then k; all x, then all y, then all z.
    nodes = [(LX * (i - 1) / ni, LY * (j - 1) / nj, LZ * (k - 1) / nk)
             for k in range(1, nk + 2) for j in range(1, nj + 2) for i in range(1, ni + 2)]
    coords = [real(n[c]) for c in range(3) for n in nodes]
    return "\n".join([" " + real(0.0), " %d %d %d %d" % (1, ni, nj, nk), " " + " ".join(coords)]) + "\n"


def solution(ni, nj, nk):
    rho, speed = free_stream()
    energy = PRESS / (GAMMA - 1.0) + 0.5 * rho * speed * speed
    nc = (ni + 2 * DUMMY_LAYERS) * (nj + 2 * DUMMY_LAYERS) * (nk + 2 * DUMMY_LAYERS)
    cv = [rho, rho * speed, 0.0, 0.0, energy]
    block = " ".join(real(v) for v in cv for _ in range(nc))
    header = " " + real(0.0) + " " + real(1.0)
    region = " %d %d %d %d %d" % (1, ni, nj, nk, DUMMY_LAYERS)
    return "\n".join([header, region, " " + block]) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=here, help="output directory")
    ap.add_argument("--name", default="channel", help="case name")
    ap.add_argument("--cells", type=int, nargs=3, default=[16, 8, 8], metavar=("NI", "NJ", "NK"))
    ap.add_argument("--levels", type=int, default=3, help="grid levels (multigrid)")
    ap.add_argument("--cycle", type=int, default=1, help="multigrid cycle: 0 none, 1 V, 2 W")
    ap.add_argument("--maxiter", type=int, default=50, help="iterations")
    a = ap.parse_args()
    ni, nj, nk = a.cells
    os.makedirs(a.out, exist_ok=True)
    files = {
        ".rtp": topology(a.name, ni, nj, nk, a.levels),
        ".rin": user_input(a.name, a.cycle, a.maxiter),
        ".rbc": boundary_input(),
        ".rgra": grid(ni, nj, nk),
        ".rsoa_000000": solution(ni, nj, nk),
    }
    for suffix, text in files.items():
        with open(os.path.join(a.out, a.name + suffix), "w", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
