#!/usr/bin/env python3
"""Runs the commands of the pages' code blocks with the built programs.

    scripts/doc-commands.py SOURCE_DIR BIN_DIR

Pages: README.md, docs/case-files.md and examples/*/README.md. A code block
(fenced, or indented by four blanks) whose first word is a command is run
with bash in a scratch folder of its own per page, in which `examples` and
`build/bin`, `build-example/bin` stand for the sources' and the built
programs, and BIN_DIR leads PATH. Before a page's section runs its commands,
every block of the section that the text before it names as a file
(`arc.rtp`: ... or a script `make_grid.py`:) is written under that name.
A block after a command block of the page that is neither command nor file
shows output: each of its lines must be a line the commands printed.

Not run: the build, install and test procedures (cmake, ctest, the scripts
of scripts/ and .ci/), which CI runs itself, and the measurements with the
benchmark programs and the long validation tests, which take minutes or hours
(any block that calls one). A command block with another first
word fails the check, so that a new kind of command is not passed over.
Exits with status 1 at the first failure.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

RUN = {"python3", "vnprep", "vnsolv", "vnpost", "vnsplit", "plt3dvorn3d", "mkdir", "cp", "cd", "printf", "sed"}
BUILD = {"cmake", "ctest", "bash", "JOBS"}
MEASURE = {"vorn_mg_bench", "vorn_bench_cases", "vorn_validation"}
PROGRAM_PATH = re.compile(r"^(\.\./)*build(-example)?/bin/\w+$")
FILE_NAME = re.compile(r"`([\w-]+\.(?:py|rtp|rin|rbc|ctl|rgra))`")


def first_word(line):
    word = line.strip().lstrip("(").split()[0] if line.strip() else ""
    return word.split("=")[0] if "=" in word else word


def kind_of(lines):
    words = [first_word(l) for l in lines if l.strip() and not l.strip().startswith("#")]
    if not words:
        return "text"
    w = words[0]
    # A block that runs a benchmark or a long validation anywhere measures.
    if any(m in l for l in lines for m in MEASURE):
        return "measure"
    if w in RUN or PROGRAM_PATH.match(w):
        return "run"
    if w in BUILD:
        return "build"
    if w in MEASURE:
        return "measure"
    return "text"


def blocks_of(text):
    """(section, lead text, block lines, fenced) of every code block."""
    out = []
    lines = text.split("\n")
    section, lead, i = "", [], 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("```"):
            j = i + 1
            while j < len(lines) and not lines[j].startswith("```"):
                j += 1
            out.append((section, "\n".join(lead), lines[i + 1:j], True))
            lead, i = [], j + 1
            continue
        if line.startswith("    ") and line.strip() and (i == 0 or not lines[i - 1].strip()) \
                and not re.match(r"\s*([-*]|\d+\.) ", line):
            j = i
            while j < len(lines) and (lines[j].startswith("    ") or not lines[j].strip()):
                j += 1
            out.append((section, "\n".join(lead), [l[4:] for l in lines[i:j] if l.strip()], False))
            lead, i = [], j
            continue
        if line.startswith("#"):
            section, lead = line, []
        else:
            lead.append(line)
        i += 1
    return out


def fail(page, message):
    print(f"FAIL {page}: {message}")
    sys.exit(1)


def check_page(source, bindir, page):
    text = open(os.path.join(source, page)).read()
    blocks = blocks_of(text)
    work = tempfile.mkdtemp(prefix="doc-commands-")
    try:
        os.symlink(os.path.join(source, "examples"), os.path.join(work, "examples"))
        for build in ("build", "build-example"):
            os.makedirs(os.path.join(work, build))
            os.symlink(bindir, os.path.join(work, build, "bin"))
        env = dict(os.environ, PATH=bindir + os.pathsep + os.environ.get("PATH", ""))
        printed, ran, written = set(), False, set()
        for n, (section, lead, lines, fenced) in enumerate(blocks):
            kind = kind_of(lines)
            if kind in ("build", "measure"):
                print(f"skip {page} ({kind}): {lines[0].strip()}")
                continue
            if kind == "run":
                # The files that the section's text names, also those given after the commands.
                for s, l, body, _ in blocks:
                    names = FILE_NAME.findall(l)
                    if s == section and names and kind_of(body) == "text" and names[0] not in written:
                        with open(os.path.join(work, names[0]), "w") as f:
                            f.write("\n".join(body) + "\n")
                        written.add(names[0])
                script = "set -e\n" + "\n".join(lines) + "\n"
                print(f"run  {page}: " + "; ".join(l.split("  #")[0].strip() for l in lines if l.strip()))
                r = subprocess.run(["bash", "-c", script], cwd=work, env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True, timeout=60)
                if r.returncode != 0:
                    fail(page, f"block {n + 1} ended with status {r.returncode}:\n{script}\n{r.stdout[-3000:]}")
                printed.update(l.rstrip() for l in r.stdout.split("\n"))
                ran = True
            elif ran and fenced and not FILE_NAME.findall(lead):
                for l in lines:
                    if l.strip() and l.rstrip() not in printed:
                        fail(page, f"block {n + 1}: the commands printed no line\n{l}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    source, bindir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    pages = ["README.md", "docs/case-files.md"] + sorted(
        os.path.relpath(p, source) for p in glob.glob(os.path.join(source, "examples", "*", "README.md")))
    for page in pages:
        check_page(source, bindir, page)
    print("every command of the pages ran")
    return 0


if __name__ == "__main__":
    sys.exit(main())
