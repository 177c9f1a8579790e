"""Grid generators: Python programs (with NumPy) that write the PLOT3D grid and
the topology of a case, for the validation tests and the reference's tables.

Each generator is a module with a command line, run from the repository root:

    python3 -m gridgen.naca_cgrid --help   # C-grid around the NACA 0012
    python3 -m gridgen.naca_ogrid --help   # O-grid around the NACA 0012

The other modules hold what the generators share: `section` the section and
the grid lines from its wall to the far field, `case` the files written (the
section extruded across a slab), `cli` the common options and their checks.
"""
