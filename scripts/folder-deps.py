#!/usr/bin/env python3
"""Dependency graph of the source folders, and the pairs of folders that
depend on each other both ways.

    scripts/folder-deps.py SOURCE_DIR [BUILD_DIR]

From the #include lines of SOURCE_DIR (headers are included by bare names;
a header belongs to the folder that holds it) and, given a build folder,
from the object files' symbols (a folder uses another when one of its
objects leaves undefined a function that an object of the other defines;
an object of a batch of files, see VORN_UNITY, belongs to the folder of its
files).
Prints the edges of each graph and exits with status 1 when a pair of
folders depends on each other both ways.
"""
import os
import re
import subprocess
import sys

TREES = ("common", "solver", "tools", "post")


def folder_of(path, root):
    rel = os.path.relpath(os.path.dirname(path), root)
    return rel


def source_files(root, suffixes):
    for tree in TREES:
        for d, _, files in os.walk(os.path.join(root, tree)):
            for f in files:
                if f.endswith(suffixes):
                    yield os.path.join(d, f)


def include_graph(root):
    header_folder = {}
    for h in source_files(root, (".h",)):
        header_folder[os.path.basename(h)] = folder_of(h, root)
    edges = set()
    pattern = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
    for f in source_files(root, (".h", ".cpp")):
        here = folder_of(f, root)
        with open(f, encoding="utf-8") as src:
            for line in src:
                m = pattern.match(line)
                if not m:
                    continue
                there = header_folder.get(os.path.basename(m.group(1)))
                if there and there != here:
                    edges.add((here, there))
    return edges


def unity_folder(root, obj):
    """The folder of the source files a batch object (CMake's unity build)
    compiles, None for a batch of files outside the source folders (the
    tests'). A batch of files of several folders cannot be told apart and
    stops the script."""
    source = obj[:-len(".o")]
    folders = set()
    if not os.path.exists(source):
        return None  # left behind by an earlier configuration
    with open(source, encoding="utf-8") as src:
        for line in src:
            m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
            if not m:
                continue
            rel = os.path.relpath(m.group(1), root)
            if rel.split(os.sep)[0] in TREES:
                folders.add(os.path.dirname(rel))
    if len(folders) > 1:
        sys.exit(f"{obj}: one object of the files of several folders ({', '.join(sorted(folders))})")
    return folders.pop() if folders else None


def symbol_graph(root, build):
    folder_of_obj = {}
    for d, _, files in os.walk(os.path.join(build, "CMakeFiles")):
        for f in files:
            obj = os.path.join(d, f)
            if re.search(r"/Unity/unity_\w+_cxx\.cxx\.o$", obj):
                folder = unity_folder(root, obj)
                if folder is not None:
                    folder_of_obj[obj] = folder
                continue
            if not f.endswith(".cpp.o"):
                continue
            m = re.search(r"\.dir/((?:common|solver|tools|post)/.*)\.o$", obj)
            if not m:
                continue
            if not os.path.exists(os.path.join(root, m.group(1))):
                continue  # left behind by a source file that has moved
            folder_of_obj[obj] = os.path.dirname(m.group(1))
    defined = {}
    undefined = []
    # One nm for many objects: starting a process per object costs most of
    # the time. -A puts the object's name before each symbol.
    objs = sorted(folder_of_obj)
    for start in range(0, len(objs), 200):
        batch = objs[start:start + 200]
        out = subprocess.run(["nm", "-P", "-A"] + batch, capture_output=True, text=True, check=True).stdout
        for line in out.splitlines():
            parts = line.split()
            if len(parts) < 3 or not parts[0].endswith(":"):
                continue
            folder = folder_of_obj.get(parts[0][:-1])
            if folder is None:
                continue
            name, kind = parts[1], parts[2]
            if kind == "T":
                defined[name] = folder
            elif kind == "U":
                undefined.append((folder, name))
    edges = set()
    for folder, name in undefined:
        there = defined.get(name)
        if there and there != folder:
            edges.add((folder, there))
    return edges


def both_ways(edges):
    return sorted({tuple(sorted(e)) for e in edges if (e[1], e[0]) in edges})


def report(title, edges):
    print(f"{title}:")
    for a, b in sorted(edges):
        print(f"  {a} -> {b}")
    cycles = both_ways(edges)
    for a, b in cycles:
        print(f"  both ways: {a} <-> {b}")
    return cycles


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    cycles = report("includes", include_graph(root))
    if len(sys.argv) > 2:
        cycles += report("symbols", symbol_graph(root, sys.argv[2]))
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main())
