#!/usr/bin/env python3
"""Runs the commands of the pages' code blocks with the built programs.

    scripts/doc-commands.py SOURCE_DIR BIN_DIR [PAGE ...]

Pages: README.md, every page under docs/ and examples/*/README.md, or the
PAGEs given (relative to SOURCE_DIR or absolute). Every code block (fenced,
or indented by four blanks outside a list) must be one of these, else the
check fails:

  command  its first word is a command the check knows (COMMANDS, or a path
           build/bin/PROGRAM); every command line must start with one. It is
           run with bash in a scratch folder of its own per page, in which
           `examples` and `build/bin`, `build-example/bin` stand for the
           sources' and the built programs, and BIN_DIR leads PATH. Its cmake
           lines are left out: the programs are built already.
  file     the last paragraph of the text before it names a file
           (`arc.rtp`: ..., a script `make_grid.py`:). Before a section runs
           its commands, its file blocks are written under their names.
  output   it follows a command block (or another output block of it): its
           lines must be lines that this command block printed, in order.
  skipped  one of SKIPPED, each with its reason.

Exits with status 1 at the first failure.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

COMMANDS = {"python3", "vnprep", "vnsolv", "vnpost", "vnsplit", "plt3dvorn3d", "mkdir", "cp", "cd", "printf", "sed"}
PROGRAM_PATH = re.compile(r"^(\.\./)*build(-example)?/bin/\w+$")
FILE_NAME = re.compile(r"`([\w-]+\.(?:py|rtp|rin|rbc|ctl|rgra))`")
BENCHMARKS = ("vorn_mg_bench", "vorn_bench_cases", "vorn_validation")
BUILD_LINE = re.compile(r"^(cmake |\(cd build[\w-]* && ctest |(JOBS=\d+ )?bash (\.ci/run|scripts/run-(tests|example)\.sh)\b)")

SKIP_USED = set()

# The blocks that are not run, each with its reason: (test of the block's
# lines, of the page, reason).
SKIPPED = [
    (lambda lines, page: commands_of(lines) and all(BUILD_LINE.match(l) for l in commands_of(lines)),
     "build: CI builds the programs and runs the tests itself"),
    (lambda lines, page: any(b in l for l in lines for b in BENCHMARKS),
     "measure: calls a benchmark or a long validation, which take minutes or hours"),
    (lambda lines, page: any(" <- " in l for l in lines),
     "layout: a file's layout with notes (<-) that are no part of the file"),
    (lambda lines, page: page == "docs/case-files.md" and lines[0].startswith(" 30 2    -1   -16"),
     "one patch line of a topology, shown in its text"),
    (lambda lines, page: page == "docs/case-files.md" and len(lines) == 1
     and lines[0].split()[:2] == ["iter", "res-dens"],
     "the header of the console lines; the run of the examples' pages prints and compares it"),
]


def commands_of(lines):
    """The command lines of a block: no comments, no continuation lines."""
    out, continued = [], False
    for line in lines:
        s = line.strip()
        if s and not s.startswith("#") and not continued:
            out.append(s)
        continued = line.rstrip().endswith("\\")
    return out


def first_word(line):
    word = line.lstrip("(").split()[0]
    return word.split("=")[0] if "=" in word else word


def is_command(word):
    return word in COMMANDS or bool(PROGRAM_PATH.match(word))


def blocks_of(text):
    """(line number, section, lead paragraph, block lines) of every code block."""
    out = []
    lines = text.split("\n")
    section, lead, i, in_list, ended = "", [], 0, False, False
    fence = re.compile(r"^( {0,3})(```|~~~)")
    while i < len(lines):
        line = lines[i]
        m = fence.match(line)
        if m:
            indent, mark = len(m.group(1)), m.group(2)
            j = i + 1
            while j < len(lines) and not lines[j].lstrip().startswith(mark):
                j += 1
            body = [l[indent:] if l[:indent].strip() == "" else l.lstrip() for l in lines[i + 1:j]]
            out.append((i + 1, section, "\n".join(lead), body))
            lead, i = [], j + 1
            continue
        if line.startswith("    ") and line.strip() and (i == 0 or not lines[i - 1].strip()) and not in_list:
            j = i
            while j < len(lines) and (lines[j].startswith("    ") or not lines[j].strip()):
                j += 1
            out.append((i + 1, section, "\n".join(lead), [l[4:] for l in lines[i:j] if l.strip()]))
            lead, i = [], j
            continue
        if re.match(r"\s*([-*+]|\d+\.) ", line):
            in_list = True
        elif line.strip() and not line[0].isspace():
            in_list = False
        if line.startswith("#"):
            section, lead = line, []
        elif not line.strip():
            ended = True
        else:
            if ended:  # the lead is the last paragraph before a block
                lead, ended = [], False
            lead.append(line)
        i += 1
    return out


def fail(page, message):
    print(f"FAIL {page}: {message}")
    sys.exit(1)


def classify(page, blocks):
    """The kind of every block: ("command",), ("file", name), ("output", n of
    its command block), ("skipped", reason); fails on any other block."""
    kinds, last = [], None  # last: the index of the command block that output may follow
    for n, (line_no, section, lead, lines) in enumerate(blocks):
        where = f"block {n + 1} (line {line_no})"
        if not any(l.strip() for l in lines):
            fail(page, f"{where} is empty")
        reason = next((r for test, r in SKIPPED if test(lines, page)), None)
        if reason:
            SKIP_USED.add(reason)
        names = FILE_NAME.findall(lead)
        cmds = commands_of(lines)
        if reason:
            kind = ("skipped", reason)
        elif cmds and is_command(first_word(cmds[0])):
            for c in cmds:
                if not is_command(first_word(c)) and not c.startswith("cmake "):
                    fail(page, f"{where}: `{first_word(c)}` is no command this check knows:\n{c}")
            kind = ("command",)
        elif names:
            kind = ("file", names[0])
        elif last is not None:
            kind = ("output", last)
        else:
            word = first_word(cmds[0]) if cmds else lines[0].strip()
            fail(page, f"{where}: `{word}` is no command this check knows, and the block is no file (no name "
                       f"before it), no output (no command block before it) and none of the skipped blocks:\n"
                       + "\n".join(lines[:5]))
        if kind[0] == "command":
            last = n
        elif kind[0] != "output":
            last = None
        kinds.append(kind)
    # A section names each of its files once.
    seen = set()
    for (_, section, _, _), kind in zip(blocks, kinds):
        if kind[0] == "file":
            if (section, kind[1]) in seen:
                fail(page, f"`{kind[1]}` is given twice in section {section}")
            seen.add((section, kind[1]))
    return kinds


def printed_in_order(expected, printed):
    """The first line of `expected` that is not among `printed` after the
    lines before it, or None."""
    pos = 0
    for line in expected:
        try:
            pos = printed.index(line, pos) + 1
        except ValueError:
            return line
    return None


def check_page(source, bindir, page, path):
    blocks = blocks_of(open(path).read())
    kinds = classify(page, blocks)
    work = tempfile.mkdtemp(prefix="doc-commands-")
    try:
        os.symlink(os.path.join(source, "examples"), os.path.join(work, "examples"))
        for build in ("build", "build-example"):
            os.makedirs(os.path.join(work, build))
            os.symlink(bindir, os.path.join(work, build, "bin"))
        env = dict(os.environ, PATH=bindir + os.pathsep + os.environ.get("PATH", ""))
        printed, written = {}, set()
        for n, ((line_no, section, lead, lines), kind) in enumerate(zip(blocks, kinds)):
            where = f"block {n + 1} (line {line_no})"
            if kind[0] == "skipped":
                print(f"skip {page} {where}: {kind[1]}")
            elif kind[0] == "command":
                # The files of the section, also those given after the commands.
                if section not in written:
                    for (_, s, _, body), k in zip(blocks, kinds):
                        if s == section and k[0] == "file":
                            with open(os.path.join(work, k[1]), "w") as f:
                                f.write("\n".join(body) + "\n")
                    written.add(section)
                run = [l for l in lines if not l.strip().startswith("cmake ")]
                script = "set -e\n" + "\n".join(run) + "\n"
                print(f"run  {page} {where}: " + "; ".join(re.sub(r"\s+#\s.*", "", l) for l in commands_of(run)))
                r = subprocess.run(["bash", "-c", script], cwd=work, env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True, timeout=60)
                if r.returncode != 0:
                    fail(page, f"{where} ended with status {r.returncode}:\n{script}\n{r.stdout[-3000:]}")
                printed[n] = [l.rstrip() for l in r.stdout.split("\n")]
            elif kind[0] == "output":
                missing = printed_in_order([l.rstrip() for l in lines if l.strip()], printed[kind[1]])
                if missing is not None:
                    fail(page, f"{where}: block {kind[1] + 1} printed no such line (after the lines above it):\n"
                               f"{missing}")
                print(f"cmp  {page} {where}: printed by block {kind[1] + 1}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    source, bindir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    pages = sys.argv[3:] or ["README.md"] + sorted(
        os.path.relpath(p, source) for p in glob.glob(os.path.join(source, "docs", "**", "*.md"), recursive=True)
        + glob.glob(os.path.join(source, "examples", "*", "README.md")))
    for page in pages:
        check_page(source, bindir, page, os.path.join(source, page))
    if not sys.argv[3:]:
        for _, reason in SKIPPED:
            if reason not in SKIP_USED:
                fail("the pages", f"no block is skipped as \"{reason}\": an entry of SKIPPED to remove")
    print("every block of the pages is run, compared or skipped for its reason")
    return 0


if __name__ == "__main__":
    sys.exit(main())
