"""The command line the section generators share: cell counts, wall cell, far
field, slab, the body's patch type and where the files go, each value checked
so that a bad one ends the program with a message, not a traceback."""
import argparse
import math
import sys

from .case import LEVELS, SLAB_CELLS, CaseError, write_case
from .section import GridError, check_cells

# Cell counts halve on every coarser grid level.
COUNT_FACTOR = 2**(LEVELS-1)
# The body's patch types: slip wall (inviscid) and no-slip wall (viscous).
WALL_TYPES = (60, 70)


def cell_count(text):
    """A cell count: a whole number, a multiple of COUNT_FACTOR."""
    try:
        n = int(text)
    except ValueError:
        raise argparse.ArgumentTypeError("not a whole number: %r" % text)
    if n <= 0 or n % COUNT_FACTOR:
        raise argparse.ArgumentTypeError("%d is not a positive multiple of %d (the cells halve on each of "
                                         "the topology's %d grid levels)" % (n, COUNT_FACTOR, LEVELS))
    return n


def length(text):
    """A length in chords: a finite number above zero."""
    try:
        x = float(text)
    except ValueError:
        raise argparse.ArgumentTypeError("not a number: %r" % text)
    if not math.isfinite(x) or x <= 0:
        raise argparse.ArgumentTypeError("%s is not a length above zero" % text)
    return x


def slab_thickness(text):
    """The slab's thickness: a length whose SLAB_CELLS cells have a thickness
    of a (normal) double and whose nodes across it are finite."""
    x = length(text)
    if x/SLAB_CELLS < sys.float_info.min or not math.isfinite(x*SLAB_CELLS):
        raise argparse.ArgumentTypeError(
            "%s chords across %d cells gives cells of no thickness or nodes beyond the largest double: the slab "
            "must be from %.3g to %.3g chords" % (text, SLAB_CELLS, SLAB_CELLS*sys.float_info.min,
                                                 sys.float_info.max/SLAB_CELLS))
    return x


def case_name(text):
    """A case name: the files' name without folder or suffix."""
    if not text or "/" in text:
        raise argparse.ArgumentTypeError("%r is no file name (--out gives the folder)" % text)
    return text


def parser(prog, description, counts, default_case, far_field_help):
    """The generator's parser: the positional cell counts (name, help) and the
    options every section generator takes."""
    p = argparse.ArgumentParser(
        prog=prog, description=description,
        epilog="Writes OUT/CASE.x (PLOT3D, for plt3dvorn3d) and OUT/CASE.rtp: one region, %d grid levels, "
               "%d cells across the slab, whose faces are symmetry planes. Exit status 2 for a bad argument, "
               "1 for a grid that cannot be built or written." % (LEVELS, SLAB_CELLS))
    for name, text in counts:
        p.add_argument(name, type=cell_count, help=text + " (a multiple of %d)" % COUNT_FACTOR)
    p.add_argument("--wall-cell", type=length, required=True, metavar="H",
                   help="height of the wall cells in chords: the length of the first cell of every grid line")
    p.add_argument("--far-field", type=length, default=100.0, metavar="R",
                   help=far_field_help + " (default 100)")
    p.add_argument("--slab", type=slab_thickness, default=1.0, metavar="S",
                   help="thickness of the slab in chords (default 1)")
    p.add_argument("--wall-type", type=int, choices=WALL_TYPES, default=60,
                   help="patch type of the body: 60 slip wall (default), 70 no-slip wall")
    p.add_argument("--out", default=".", metavar="DIR",
                   help="folder of the files, made when missing (default .)")
    p.add_argument("--case", type=case_name, default=default_case, metavar="CASE",
                   help="case name, the files' name (default %s)" % default_case)
    return p


def fail(p, message):
    """Ends the program with status 1 and the message."""
    p.exit(1, "%s: error: %s\n" % (p.prog, message))


def run(p, argv, far_field_min, far_field_text, build):
    """Parses argv and writes the case with build(args): the grid's
    (X, Y, patch lines). Status 2 for a bad argument, 1 for a grid that
    cannot be built or written."""
    args = p.parse_args(argv)
    if args.far_field <= far_field_min:
        p.error("argument --far-field: %g does not enclose the section: it must be more than %s (%g)"
                % (args.far_field, far_field_text, far_field_min))
    try:
        X, Y, patches = build(args)
        check_cells(X, Y)
        write_case(args.out, args.case, X, Y, args.slab, patches)
    except (GridError, CaseError) as e:
        fail(p, str(e))
    except OSError as e:
        fail(p, "cannot write the case: %s" % e)
    return 0
