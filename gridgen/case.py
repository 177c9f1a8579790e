"""The files a section generator writes: the section's grid extruded across a
slab as a PLOT3D file (for plt3dvorn3d), and the topology of its one region.

Both are written as the programs of the suite write their files: under a
temporary name of this process (the name, a dot, the process number, a dot,
16 hex digits drawn at random and ".part"), locked (flock) while written,
brought to the disk and renamed when complete, so that a failure (a full
disk) leaves the files of an earlier case of the name as they were. The
topology takes its name right after the grid; until it has, the earlier
grid is kept under a second name (the grid's name and ".old"), and put back
when the topology cannot take its name. Stale temporary files of the two
names (whose lock can be taken) and a ".old" file are removed first."""
import fcntl
import os
import re
import stat

# Cells across the slab, from z = 0 to the slab's thickness.
SLAB_CELLS = 4
# Grid levels the topology asks for; every cell count and every patch
# boundary must then be a multiple of 2**(LEVELS-1).
LEVELS = 3

# The random part of this process's temporary names.
TAG = "%d.%016x" % (os.getpid(), int.from_bytes(os.urandom(8), "little"))


class CaseError(Exception):
    """The case cannot be written under its names."""


def write_plot3d(f, X, Y, slab):
    """One region: the section's nodes X[i, j], Y[i, j] repeated at
    SLAB_CELLS + 1 planes across the slab, four numbers to a line."""
    nk = SLAB_CELLS
    ni, nj = X.shape[0]-1, X.shape[1]-1
    f.write("1\n%d %d %d\n" % (ni+1, nj+1, nk+1))
    for comp in range(3):
        vals = []
        for k in range(nk+1):
            for j in range(nj+1):
                for i in range(ni+1):
                    vals.append(X[i, j] if comp == 0 else (Y[i, j] if comp == 1 else slab*k/nk))
        for m in range(0, len(vals), 4):
            f.write(" ".join("%.16e" % v for v in vals[m:m+4]) + "\n")


def write_topology(f, name, ni, nj, patches):
    """The topology of the one region of ni x nj x SLAB_CELLS cells, its
    patches given as their lines."""
    f.write("# topology for: %s\n#\n" % name)
    f.write("   1 %d\n   1\n%3d %5d %5d %5d\n" % (LEVELS, len(patches), ni, nj, SLAB_CELLS))
    for line in patches:
        f.write(line + "\n")


def remove_quietly(path):
    try:
        os.unlink(path)
    except FileNotFoundError:
        pass


def remove_stale_temporaries(path):
    """Removes the temporary files of path that no running writer holds: a
    regular file whose lock can be taken, anything else but a directory."""
    folder, base = os.path.split(path)
    form = re.compile(re.escape(base) + r"(\.[0-9]{1,9}(\.[0-9a-f]{1,16})?)?\.part")
    for entry in os.listdir(folder or "."):
        if not form.fullmatch(entry):
            continue
        stale = os.path.join(folder, entry)
        try:
            mode = os.lstat(stale).st_mode
            if stat.S_ISDIR(mode):
                continue
            if stat.S_ISREG(mode):
                fd = os.open(stale, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_CLOEXEC)
                try:
                    fcntl.flock(fd, fcntl.LOCK_SH | fcntl.LOCK_NB)
                finally:
                    os.close(fd)
            remove_quietly(stale)
        except OSError:
            continue  # a running writer's (its lock held), or one that cannot be tested: left alone


def begin(path):
    """The temporary file of path, created anew and locked: (name, file)."""
    remove_stale_temporaries(path)
    tmp = "%s.%s.part" % (path, TAG)
    fd = os.open(tmp, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW | os.O_CLOEXEC, 0o666)
    fcntl.flock(fd, fcntl.LOCK_EX)
    return tmp, os.fdopen(fd, "w")


def write_case(out, name, X, Y, slab, patches):
    """out/name.x and out/name.rtp, written whole or not at all; out is made
    when missing. A directory under either name is a CaseError, found before
    anything is written."""
    ni, nj = X.shape[0]-1, X.shape[1]-1
    os.makedirs(out, exist_ok=True)
    grid, topology = os.path.join(out, name + ".x"), os.path.join(out, name + ".rtp")
    for path in (grid, topology):
        if os.path.lexists(path) and stat.S_ISDIR(os.lstat(path).st_mode):
            raise CaseError("%s is a directory, not a file to write" % path)
    begun = []
    try:
        for path, write in ((grid, lambda f: write_plot3d(f, X, Y, slab)),
                            (topology, lambda f: write_topology(f, name, ni, nj, patches))):
            tmp, f = begin(path)
            begun.append((tmp, f))
            write(f)
            f.flush()
            os.fsync(f.fileno())
        old = grid + ".old"
        remove_quietly(old)
        kept = os.path.isfile(grid) and not os.path.islink(grid)
        if kept:
            try:
                os.link(grid, old)
            except OSError:
                kept = False  # a file system without second names: nothing to put back
        os.replace(begun[0][0], grid)
        try:
            os.replace(begun[1][0], topology)
        except OSError:
            if kept:
                os.replace(old, grid)
            else:
                remove_quietly(grid)
            raise
        remove_quietly(old)
    finally:
        for tmp, f in begun:
            try:
                f.close()
            except OSError:
                pass  # the failure that stopped the writing is the one told
            remove_quietly(tmp)
