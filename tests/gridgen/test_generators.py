#!/usr/bin/env python3
"""The grid generators of gridgen/: what their grids promise, read back from
the PLOT3D files they write (right-handed cells, the wall cell asked for, the
far field, the C-grid's wake cut and the O-grid's seam meeting node for
node), and their command line's errors. Run with the source folder on
PYTHONPATH (CTest: GridGenerators)."""
import contextlib
import importlib
import io
import os
import resource
import signal
import subprocess
import sys
import tempfile
import unittest

import numpy as np

import gridgen

# Small grids of both kinds; the C-grid's wake takes 16 cells at least to
# reach a far field of 20 chords from the spacing of 32 body cells.
CGRIDS = [dict(counts=(32, 16, 16), wall=4e-3, far=20.0), dict(counts=(64, 16, 32), wall=2e-3, far=100.0)]
# The last O-grid has 1024 cells along each grid line from the wall, more
# than a growth of 2 a cell can be raised to as a double.
OGRIDS = [dict(counts=(32, 16), wall=4e-3, far=20.0), dict(counts=(96, 32), wall=1e-3, far=100.0),
          dict(counts=(16, 1024), wall=1e-3, far=100.0)]


def generate(module, args, cwd=None):
    return subprocess.run([sys.executable, "-m", "gridgen." + module] + [str(a) for a in args], cwd=cwd,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def read_plot3d(path):
    """The one block of a formatted PLOT3D file as x, y, z [i, j, k]."""
    with open(path) as f:
        assert f.readline().split() == ["1"]
        ni, nj, nk = (int(v) for v in f.readline().split())
        v = np.array(f.read().split(), dtype=float).reshape(3, nk, nj, ni)
    return [c.transpose(2, 1, 0) for c in v]


def written(module, member, slab=1.0):
    """The nodes of the member's grid as the generator writes them."""
    with tempfile.TemporaryDirectory() as out:
        r = generate(module, list(member["counts"]) + ["--wall-cell", member["wall"], "--far-field", member["far"],
                                                       "--slab", slab, "--out", out, "--case", "g"])
        if r.returncode != 0:
            raise AssertionError(r.stderr)
        return read_plot3d(os.path.join(out, "g.x"))


def case_files(out):
    """The bytes of the grid and the topology of the case g in out."""
    files = {}
    for name in ("g.x", "g.rtp"):
        if os.path.isfile(os.path.join(out, name)):
            with open(os.path.join(out, name), "rb") as f:
                files[name] = f.read()
    return files


class Grids(unittest.TestCase):
    def check_right_handed(self, x, y, z):
        """At each corner of every cell its three edges into the cell, along
        i, j and k in that order, span a positive volume."""
        p = np.stack([x, y, z], axis=-1)
        ni, nj, nk = (n - 1 for n in x.shape)
        for ci in (0, 1):
            for cj in (0, 1):
                for ck in (0, 1):
                    corner = p[ci:ci + ni, cj:cj + nj, ck:ck + nk]
                    # The neighbour of the corner along each index, inside the cell.
                    ei = p[1 - ci:1 - ci + ni, cj:cj + nj, ck:ck + nk] - corner
                    ej = p[ci:ci + ni, 1 - cj:1 - cj + nj, ck:ck + nk] - corner
                    ek = p[ci:ci + ni, cj:cj + nj, 1 - ck:1 - ck + nk] - corner
                    # Edges that point against their index turn the sign once each.
                    sign = (-1) ** (ci + cj + ck)
                    vol = sign * np.einsum("...i,...i", np.cross(ei, ej), ek)
                    self.assertGreater(vol.min(), 0.0, "corner %d%d%d" % (ci, cj, ck))

    def check_wall_cell(self, x, y, wall):
        """The first cell of every grid line is as long as the wall cell asked
        for (the lines bend a little within it)."""
        h = np.hypot(x[:, 1, :] - x[:, 0, :], y[:, 1, :] - y[:, 0, :])
        np.testing.assert_allclose(h, wall, rtol=1e-3)

    def test_cgrid(self):
        for m in CGRIDS:
            with self.subTest(**m):
                body, wake, outward = m["counts"]
                x, y, z = written("naca_cgrid", m, slab=0.25)
                self.assertEqual(x.shape, (body + 2 * wake + 1, outward + 1, 5))
                np.testing.assert_allclose(z[0, 0, :], np.linspace(0, 0.25, 5), rtol=0, atol=1e-15)
                self.check_right_handed(x, y, z)
                self.check_wall_cell(x, y, m["wall"])
                # The wake cut: node i of the lower side on node ni - i of the upper.
                ni = body + 2 * wake
                for i in range(wake + 1):
                    for c in (x, y, z):
                        np.testing.assert_allclose(c[i, 0, :], c[ni - i, 0, :], rtol=0, atol=1e-12)
                # The far field: the wake's lines end at y = -R and R, the
                # body's on the half circle of radius R about the trailing edge.
                r = m["far"]
                np.testing.assert_allclose(y[:wake, -1, 0], -r, rtol=1e-12)
                np.testing.assert_allclose(y[ni - wake + 1:, -1, 0], r, rtol=1e-12)
                np.testing.assert_allclose(np.hypot(x[wake:ni - wake + 1, -1, 0] - 1, y[wake:ni - wake + 1, -1, 0]),
                                           r, rtol=1e-9)

    def test_ogrid(self):
        for m in OGRIDS:
            with self.subTest(**m):
                around, outward = m["counts"]
                x, y, z = written("naca_ogrid", m)
                self.assertEqual(x.shape, (around + 1, outward + 1, 5))
                self.check_right_handed(x, y, z)
                self.check_wall_cell(x, y, m["wall"])
                # Closed: i = 0 and i = around are the same nodes, to the bit.
                for c in (x, y, z):
                    np.testing.assert_array_equal(c[0], c[around])
                np.testing.assert_allclose(np.hypot(x[:, -1, 0] - 0.5, y[:, -1, 0]), m["far"], rtol=1e-9)


class CommandLine(unittest.TestCase):
    def test_errors(self):
        """A bad argument ends with status 2 and the argument's message, a grid
        that cannot be built with status 1; never an exception, never a file."""
        cases = [
            ("naca_cgrid", [], 2, "the following arguments are required: body, wake, outward, --wall-cell"),
            ("naca_cgrid", [128, 32], 2, "the following arguments are required: outward, --wall-cell"),
            ("naca_cgrid", [129, 32, 64, "--wall-cell", 1e-3], 2,
             "argument body: 129 is not a positive multiple of 4"),
            ("naca_ogrid", [130, 64, "--wall-cell", 1e-3], 2, "argument around: 130 is not a positive multiple of 4"),
            ("naca_ogrid", [0, 64, "--wall-cell", 1e-3], 2, "argument around: 0 is not a positive multiple of 4"),
            ("naca_cgrid", ["12x", 32, 64, "--wall-cell", 1e-3], 2, "argument body: not a whole number: '12x'"),
            ("naca_ogrid", [128, 64, "--wall-cell", "-1"], 2, "argument --wall-cell: -1 is not a length above zero"),
            ("naca_ogrid", [128, 64, "--wall-cell", "0"], 2, "argument --wall-cell: 0 is not a length above zero"),
            ("naca_ogrid", [128, 64, "--wall-cell", "x"], 2, "argument --wall-cell: not a number: 'x'"),
            ("naca_cgrid", [128, 32, 64, "--wall-cell", 1e-3, "--far-field", 1], 2,
             "argument --far-field: 1 does not enclose the section"),
            ("naca_ogrid", [128, 64, "--wall-cell", 1e-3, "--wall-type", 65], 2,
             "argument --wall-type: invalid choice: 65"),
            ("naca_ogrid", [128, 64, "--wall-cell", 1e-3, "--case", "a/b"], 2,
             "argument --case: 'a/b' is no file name"),
            ("naca_ogrid", [32, 16, "--wall-cell", 4e-3, "--far-field", 20, "--slab", "5e-324"], 2,
             "argument --slab: 5e-324 chords across 4 cells gives cells of no thickness or nodes beyond the largest "
             "double: the slab must be from 8.9e-308 to 4.49e+307 chords"),
            ("naca_ogrid", [32, 16, "--wall-cell", 4e-3, "--far-field", 20, "--slab", "1e308"], 2,
             "argument --slab: 1e308 chords across 4 cells"),
            ("naca_cgrid", [128, 4, 64, "--wall-cell", 1e-3], 1, "error: the wake cut (from the body's spacing"),
            ("naca_ogrid", [64, 8, "--wall-cell", 1e-7], 1, "error: the grid line from wall node i = 1: 8 cells"),
            ("naca_ogrid", [128, 64, "--wall-cell", 1e-3, "--far-field", 1], 1, "error: the grid folds: cell i,j ="),
        ]
        for module, args, status, message in cases:
            with self.subTest(module=module, args=args), tempfile.TemporaryDirectory() as out:
                main = importlib.import_module("gridgen." + module).main
                err = io.StringIO()
                with contextlib.redirect_stderr(err), self.assertRaises(SystemExit) as e:
                    main([str(a) for a in args] + ["--out", os.path.join(out, "new")])
                self.assertEqual(e.exception.code, status, err.getvalue())
                self.assertIn(message, err.getvalue())
                self.assertFalse(os.path.exists(os.path.join(out, "new")))

    def test_files_written_whole_or_not_at_all(self):
        """Over an earlier case of the name with other counts: on a full disk
        (the limit of a file's size) or with a directory under the
        topology's name the run ends with status 1 and the reason, the
        earlier grid and topology as they were; otherwise both are replaced.
        No temporary file is left, and a stale one (of a writer killed
        before) and a ".old" grid left by one are removed."""
        member = ["32", "16", "--wall-cell", "4e-3", "--far-field", "20", "--case", "g"]

        def limit_file_size(size):
            def set_limit():
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
            return set_limit

        cases = [("a good run", None, 0, ""),
                 ("a full disk", "full", 1, "cannot write the case: [Errno 27] File too large"),
                 ("a directory under the topology's name", "directory", 1,
                  "g.rtp is a directory, not a file to write")]
        for what, obstacle, status, message in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as out:
                r = generate("naca_ogrid", ["64", "16", "--wall-cell", "4e-3", "--far-field", "20", "--case", "g",
                                            "--out", out])
                self.assertEqual(r.returncode, 0, r.stderr)
                planted = ["g.rtp.%d.0123456789abcdef.part" % os.getpid(), "g.x.1.part", "g.x.old"]
                for stale in planted:
                    with open(os.path.join(out, stale), "w") as f:
                        f.write("stale\n")
                if obstacle == "directory":
                    os.unlink(os.path.join(out, "g.rtp"))
                    os.mkdir(os.path.join(out, "g.rtp"))
                before = case_files(out)
                r = subprocess.run([sys.executable, "-m", "gridgen.naca_ogrid"] + member + ["--out", out],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   preexec_fn=limit_file_size(8192) if obstacle == "full" else None)
                self.assertEqual(r.returncode, status, r.stderr)
                self.assertIn(message, r.stderr)
                self.assertNotIn("Traceback", r.stderr)
                after = case_files(out)
                if status == 0:
                    self.assertEqual(read_plot3d(os.path.join(out, "g.x"))[0].shape, (33, 17, 5))
                    self.assertIn(b"\n  6    32    16     4\n", after["g.rtp"])
                else:
                    self.assertEqual(after, before)
                # None of the run's own; the stale ones of a file it began are gone.
                left = sorted(n for n in os.listdir(out) if n.endswith(".part") or n.endswith(".old"))
                self.assertEqual(left, [] if status == 0 else [n for n in planted if n in left])

    def test_run_as_a_file(self):
        """Run as a file, not as a module, a generator says how to run it."""
        path = os.path.join(os.path.dirname(os.path.abspath(gridgen.__file__)), "naca_cgrid.py")
        r = subprocess.run([sys.executable, path, "--help"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           text=True)
        self.assertEqual(r.returncode, 1)
        self.assertIn("python3 -m gridgen.naca_cgrid --help", r.stderr)


if __name__ == "__main__":
    unittest.main()
