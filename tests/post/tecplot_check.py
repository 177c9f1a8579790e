"""Loads a Tecplot ASCII file with VTK's reader and checks what it found.

Usage: tecplot_check.py FILE POINTS ZONES ARRAYS [--lines]
Prints the counts it found and exits 0 when they are the expected ones, 1 when
they differ and 2 when the file cannot be loaded (VTK missing included).

VTK's reader builds nothing from a one-dimensional ordered zone (only I given,
or J and K of 1). With --lines every zone line "..., I=n, F=POINT" is loaded
as "..., I=1, J=n, F=POINT": the same points in the same order, so the file's
variables, zones and data lines are all read.
"""
import os
import re
import sys
import tempfile


def load(name):
    import vtk

    reader = vtk.vtkTecplotReader()
    reader.SetFileName(name)
    reader.Update()
    return reader.GetOutput()


def as_j_lines(name):
    with open(name) as f:
        text = f.read()
    text = re.sub(r"^(ZONE .*), I=( *\d+), F=POINT$", r"\1, I=1, J=\2, F=POINT", text, flags=re.M)
    fd, copy = tempfile.mkstemp(suffix=".tec")
    with os.fdopen(fd, "w") as f:
        f.write(text)
    return copy


def main() -> int:
    name, points, zones, arrays = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    lines = "--lines" in sys.argv[5:]
    try:
        import vtk  # noqa: F401
    except ImportError as exc:
        print(f"cannot import vtk: {exc}")
        return 2
    path = as_j_lines(name) if lines else name
    try:
        data = load(path)
    finally:
        if lines:
            os.remove(path)
    if data is None or data.GetNumberOfBlocks() == 0:
        print("the reader found no zone")
        return 2
    found_zones = data.GetNumberOfBlocks()
    found_points = 0
    found_arrays = set()
    for b in range(found_zones):
        block = data.GetBlock(b)
        if block is None:
            print(f"zone {b + 1} is empty")
            return 2
        found_points += block.GetNumberOfPoints()
        found_arrays.add(block.GetPointData().GetNumberOfArrays())
    print(f"points {found_points} zones {found_zones} arrays {sorted(found_arrays)}")
    return 0 if (found_points, found_zones, found_arrays) == (points, zones, {arrays}) else 1


if __name__ == "__main__":
    sys.exit(main())
