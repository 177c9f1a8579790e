"""The files a section generator writes: the section's grid extruded across a
slab as a PLOT3D file (for plt3dvorn3d), and the topology of its one region."""
import os

# Cells across the slab, from z = 0 to the slab's thickness.
SLAB_CELLS = 4
# Grid levels the topology asks for; every cell count and every patch
# boundary must then be a multiple of 2**(LEVELS-1).
LEVELS = 3


def write_plot3d(path, X, Y, slab):
    """One region: the section's nodes X[i, j], Y[i, j] repeated at
    SLAB_CELLS + 1 planes across the slab, four numbers to a line."""
    nk = SLAB_CELLS
    ni, nj = X.shape[0]-1, X.shape[1]-1
    with open(path, "w") as f:
        f.write("1\n%d %d %d\n" % (ni+1, nj+1, nk+1))
        for comp in range(3):
            vals = []
            for k in range(nk+1):
                for j in range(nj+1):
                    for i in range(ni+1):
                        vals.append(X[i, j] if comp == 0 else (Y[i, j] if comp == 1 else slab*k/nk))
            for m in range(0, len(vals), 4):
                f.write(" ".join("%.16e" % v for v in vals[m:m+4]) + "\n")


def write_topology(path, name, ni, nj, patches):
    """The topology of the one region of ni x nj x SLAB_CELLS cells, its
    patches given as their lines."""
    with open(path, "w") as f:
        f.write("# topology for: %s\n#\n" % name)
        f.write("   1 %d\n   1\n%3d %5d %5d %5d\n" % (LEVELS, len(patches), ni, nj, SLAB_CELLS))
        for line in patches:
            f.write(line + "\n")


def write_case(out, name, X, Y, slab, patches):
    """out/name.x and out/name.rtp; out is made when missing."""
    ni, nj = X.shape[0]-1, X.shape[1]-1
    os.makedirs(out, exist_ok=True)
    write_plot3d(os.path.join(out, name + ".x"), X, Y, slab)
    write_topology(os.path.join(out, name + ".rtp"), name, ni, nj, patches)
