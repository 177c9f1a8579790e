# The cases on which two builds of vnsolv are compared, their runs and the
# byte comparison of what the runs write. Sourced by bench/compare_builds.sh
# and scripts/compare-scalar.sh, which set before use:
#   root   the repository root;
#   work   a scratch folder (the cases go to $work/cases);
#   binA   the bin/ folder whose plt3dvorn3d, vnprep and vnsplit prepare the
#          cases;
#   pin    an array, the command prefix of every vnsolv run (may be empty).

# Topology of the bump channel of ni x nj x nk cells with the given number of
# grid levels.
bump_topology() {
  local ni=$1 nj=$2 nk=$3 levels=$4
  printf '# topology for: bump\n#\n   1 %d\n   1\n' "$levels"
  printf '  6 %4d %4d %4d\n' "$ni" "$nj" "$nk"
  printf ' 80 1     1 %5d     1 %5d 0 0 0 0 0 0\n' "$nj" "$nk"
  printf ' 80 2     1 %5d     1 %5d 0 0 0 0 0 0\n' "$nj" "$nk"
  printf ' 60 3     1 %5d     1 %5d 0 0 0 0 0 0\n' "$nk" "$ni"
  printf ' 60 4     1 %5d     1 %5d 0 0 0 0 0 0\n' "$nk" "$ni"
  printf ' 60 5     1 %5d     1 %5d 0 0 0 0 0 0\n' "$ni" "$nj"
  printf ' 60 6     1 %5d     1 %5d 0 0 0 0 0 0\n' "$ni" "$nj"
}

# set_key FILE KEY VALUE: the key line of FILE set to VALUE (added after the
# section header SECTION when missing: set_key FILE KEY VALUE SECTION).
set_key() {
  local file=$1 key=$2 value=$3 section=${4:-}
  if grep -q "^$key " "$file"; then
    sed -i "s/^$key .*/$(printf '%-10s %s' "$key" "$value")/" "$file"
  else
    sed -i "/^$section\$/a $(printf '%-10s %s' "$key" "$value")" "$file"
  fi
}

# A bump case in $work/cases/NAME of ni x nj x nk cells and the given levels,
# with the example's input; prints nothing.
make_bump() {
  local name=$1 ni=$2 nj=$3 nk=$4 levels=$5
  local d="$work/cases/$name"
  mkdir -p "$d"
  (
    cd "$d"
    python3 "$root/examples/bump/make_grid.py" --cells "$ni" "$nj" "$nk" --out bump.x > /dev/null
    bump_topology "$ni" "$nj" "$nk" "$levels" > bump.rtp
    cp "$root/examples/bump/bump.rin" "$root/examples/bump/bump.rbc" .
    printf 'bump.x\nbump.rgra\n' | "$binA/plt3dvorn3d" > /dev/null
    rm bump.x
  )
}

prep() { (cd "$1" && "$binA/vnprep" "$2" 1 > /dev/null); }

# The case name of a prepared case folder.
case_name() {
  case "$1" in
    split16) echo bump_split ;;
    plate_*) echo plate ;;
    *) echo bump ;;
  esac
}

# prepare_case CASE: the case in $work/cases/CASE, ready for vnsolv.
#   example      the bundled bump channel as it stands: V-cycles to a fall of
#                five orders
#   split16      the same channel cut into 16 regions by vnsplit, run with the
#                input of the uncut one (prepares example first if missing)
#   wcycle       48 x 16 x 8 cells, W-cycles to 1e-6
#   upwind       second-order Roe upwind, V-cycles
#   upwind1      first-order Roe upwind, W-cycles, 200 cycles
#   precond      central scheme with low-Mach preconditioning
#   dualtime     dual time stepping with V-cycles, five physical steps
#   stage        single grid, central scheme, 160 x 80 x 80 cells
prepare_case() {
  local c=$1 f
  mkdir -p "$work/cases"
  case "$c" in
    example)
      mkdir -p "$work/cases/example"
      (
        cd "$work/cases/example"
        cp "$root/examples/bump/bump.x" "$root/examples/bump/bump.rtp" "$root/examples/bump/bump.rin" \
          "$root/examples/bump/bump.rbc" .
        printf 'bump.x\nbump.rgra\n' | "$binA/plt3dvorn3d" > /dev/null
        rm bump.x
      )
      prep "$work/cases/example" bump
      ;;
    split16)
      [ -d "$work/cases/example" ] || prepare_case example
      mkdir -p "$work/cases/split16"
      (
        cd "$work/cases/split16"
        cp "$work/cases/example/bump.rgra" "$work/cases/example/bump.rtp" .
        "$binA/vnsplit" bump 16 1 1 > /dev/null
        rm bump.rgra bump.rtp
        cp "$root/examples/bump/bump.rin" bump_split.rin
        cp "$root/examples/bump/bump.rbc" bump_split.rbc
      )
      prep "$work/cases/split16" bump_split
      ;;
    wcycle)
      make_bump wcycle 48 16 8 3
      set_key "$work/cases/wcycle/bump.rin" CYCLE 2
      set_key "$work/cases/wcycle/bump.rin" RESTOL 1.0e-6
      set_key "$work/cases/wcycle/bump.rin" MAXITER 5000
      prep "$work/cases/wcycle" bump
      ;;
    upwind)
      make_bump upwind 32 16 8 3
      set_key "$work/cases/upwind/bump.rin" DISCR 1
      set_key "$work/cases/upwind/bump.rin" ORDER 2 "# NUMERICS"
      set_key "$work/cases/upwind/bump.rin" ENTROPY 0.05 "# NUMERICS"
      set_key "$work/cases/upwind/bump.rin" MAXITER 300
      prep "$work/cases/upwind" bump
      ;;
    upwind1)
      make_bump upwind1 32 16 8 3
      f="$work/cases/upwind1/bump.rin"
      set_key "$f" DISCR 1
      set_key "$f" ORDER 1 "# NUMERICS"
      set_key "$f" ENTROPY 0.05 "# NUMERICS"
      set_key "$f" CYCLE 2
      set_key "$f" RESTOL 1.0e-30
      set_key "$f" MAXITER 200
      prep "$work/cases/upwind1" bump
      ;;
    precond)
      make_bump precond 32 16 8 3
      set_key "$work/cases/precond/bump.rin" PRECONDON 1 "# TIMESTEP"
      set_key "$work/cases/precond/bump.rin" MAXITER 300
      prep "$work/cases/precond" bump
      ;;
    dualtime)
      make_bump dualtime 32 16 8 3
      f="$work/cases/dualtime/bump.rin"
      set_key "$f" FLOWTYPE 1
      set_key "$f" SOLVERTYPE 2 "# TIMESTEP"
      set_key "$f" TIMESTEP 1.0e-4 "# TIMESTEP"
      set_key "$f" MAXTIME 5.0e-4 "# TIMESTEP"
      set_key "$f" WRITIME 2.5e-4 "# TIMESTEP"
      set_key "$f" PRNTIME 1.0e-4 "# TIMESTEP"
      set_key "$f" MAXSUBITER 20 "# TIMESTEP"
      set_key "$f" TOLSUBITER 1.0e-3 "# TIMESTEP"
      prep "$work/cases/dualtime" bump
      ;;
    stage)
      make_bump stage 160 80 80 1
      f="$work/cases/stage/bump.rin"
      set_key "$f" CYCLE 0
      set_key "$f" RESTOL 1.0e-30
      set_key "$f" WRIITER 1000000
      set_key "$f" PRNITER 1000000
      set_key "$f" SOLUTION 1
      prep "$work/cases/stage" bump
      ;;
    *)
      echo "prepare_case: no case $c" >&2
      return 1
      ;;
  esac
}

# prepare_plates BIN: the turbulent flat plates plate_upwind (68 x 48 x 2
# cells, second-order upwind with preconditioning), plate_central (the same
# grid, central scheme), each 200 iterations, and plate_fine (136 x 96 x 2
# cells, upwind), written by BIN's vorn_bench_cases.
prepare_plates() {
  local p
  mkdir -p "$work/cases"
  "$1/vorn_bench_cases" "$work/cases" > /dev/null
  for p in plate_upwind plate_central plate_fine; do prep "$work/cases/$p" plate; done
}

# run BIN CASE-DIR NAME OUT-DIR [MAXITER]: a copy of the case run in OUT-DIR,
# its console listing in OUT-DIR/console.txt and vnsolv's exit status in
# OUT-DIR.status; prints the run's CPU time in seconds (user and system, from
# vnsolv's elapsed-time line), which other processes on the core change less
# than the wall time.
run() {
  local bin=$1 src=$2 name=$3 out=$4 maxiter=${5:-} status=0
  rm -rf "$out"
  cp -r "$src" "$out"
  [ -n "$maxiter" ] && set_key "$out/$name.rin" MAXITER "$maxiter"
  (cd "$out" && "${pin[@]}" "$bin/vnsolv" "$name" 1 > console.txt) || status=$?
  echo "$status" > "$out.status"
  [ "$status" = 0 ] || echo "vnsolv failed in $out (exit status $status)" >&2
  sed -n 's/^Elapsed time for this run: *\([0-9.E+-]*\) sec.*/\1/p' "$out/console.txt" | awk '{printf "%.6f\n", $1}'
}

# compare LABEL DIR-A DIR-B: the runs in DIR-A and DIR-B (made by run) wrote
# the same files, byte for byte, and the same console listing but for the
# elapsed time, and both ended with status 0; prints one line, and sets same=0
# when they differ.
same=1
compare() {
  local label=$1 a=$2 b=$3 f n=0 bad=0
  for f in $(cd "$a" && ls); do
    [ "$f" = console.txt ] && continue
    n=$((n + 1))
    if ! cmp -s "$a/$f" "$b/$f"; then
      echo "  DIFFERENT: $label/$f"
      bad=1
    fi
  done
  [ "$(cd "$a" && ls | sort)" = "$(cd "$b" && ls | sort)" ] || { echo "  DIFFERENT: $label file lists"; bad=1; }
  if ! diff <(grep -v 'Elapsed time' "$a/console.txt") <(grep -v 'Elapsed time' "$b/console.txt") > /dev/null; then
    echo "  DIFFERENT: $label console listing (elapsed time aside)"
    bad=1
  fi
  local s
  for s in "$a.status" "$b.status"; do
    if [ "$(cat "$s" 2> /dev/null)" != 0 ]; then
      echo "  FAILED: $label run in ${s%.status} (exit status $(cat "$s" 2> /dev/null || echo unknown))"
      bad=1
    fi
  done
  if [ "$bad" = 0 ]; then
    printf '  identical: %-14s %3d files (%s)\n' "$label" "$n" "$(cd "$a" && ls | grep -v console.txt | tr '\n' ' ')"
  else
    same=0
  fi
}
