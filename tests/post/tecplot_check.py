"""Loads a Tecplot ASCII file with VTK's reader and checks what it found.

Usage: tecplot_check.py FILE POINTS ZONES ARRAYS
Prints the counts it found and exits 0 when they are the expected ones, 1 when
they differ and 2 when the file cannot be loaded (VTK missing included).
"""
import sys


def main() -> int:
    name, points, zones, arrays = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    try:
        import vtk
    except ImportError as exc:
        print(f"cannot import vtk: {exc}")
        return 2
    reader = vtk.vtkTecplotReader()
    reader.SetFileName(name)
    reader.Update()
    data = reader.GetOutput()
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
