#!/usr/bin/env bash
# Two builds of vnsolv side by side: every solution and history file of a set
# of cases compared byte for byte, and the cost of the solver timed.
#
#   bench/compare_builds.sh BIN_A BIN_B [REPEATS] [CORE]
#
# BIN_A and BIN_B are the bin/ folders of two builds (A the reference). The
# script builds nothing. Cases are prepared with BIN_A's plt3dvorn3d, vnprep
# and vnsplit; the turbulent flat plate needs vorn_bench_cases, taken from
# BIN_B or else BIN_A (skipped when neither has it). Every run is pinned to
# CORE (default 2) with taskset; the timed runs alternate A, B, A, B, ... and
# each build's fastest of REPEATS (default 3) is reported, in CPU time.
#
# Compared (every file the run writes except the console listing, which
# holds the elapsed time; the listing is compared without that line):
#   example      the bundled bump channel, V-cycles to a fall of 5 orders
#   split16      the same channel cut into 16 regions by vnsplit
#   wcycle       48 x 16 x 8 cells, W-cycles to 1e-6 (also timed per cycle)
#   upwind       second-order Roe upwind, V-cycles
#   upwind1      first-order Roe upwind, W-cycles (also timed per cycle)
#   precond      central scheme with low-Mach preconditioning
#   dualtime     dual time stepping with V-cycles, five physical steps
#   plate_upwind, plate_central   turbulent flat plate, 200 iterations (upwind
#                preconditioned, central plain)
# Timed:
#   central stage   single grid, central scheme, 160 x 80 x 80 cells: the
#                   time of extra iterations per cell and stage
#   W-cycle         the wcycle case per cycle
#   upwind W-cycle  the upwind1 case: extra cycles, per cycle
#   upwind residual vorn_bench's second-order upwind Euler residual per cell
#   turbulent plate 136 x 96 x 2 cells, upwind: extra iterations per cell
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binA="$(cd "$1" && pwd)"
binB="$(cd "$2" && pwd)"
repeats="${3:-3}"
core="${4:-2}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pin=(taskset -c "$core")

# ---- case preparation ----------------------------------------------------------

source "$root/scripts/compare-cases.sh"

for c in example split16 wcycle upwind upwind1 precond dualtime stage; do prepare_case "$c"; done

cases_bin=""
for b in "$binB" "$binA"; do
  if [ -x "$b/vorn_bench_cases" ]; then
    cases_bin="$b"
    break
  fi
done
plates=()
if [ -n "$cases_bin" ]; then
  prepare_plates "$cases_bin"
  plates=(plate_upwind plate_central)
  set_key "$work/cases/plate_fine/plate.rin" PRNITER 1000000
  set_key "$work/cases/plate_fine/plate.rin" RESTOL 1.0e-30
else
  echo "no vorn_bench_cases in either folder: the turbulent flat plate is skipped"
fi

# ---- runs ------------------------------------------------------------------------

min() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc)" = 1 ]; then echo "$2"; else echo "$1"; fi; }

printf 'A: %s\nB: %s\nCPU: %s; runs pinned to core %s, fastest of %s\n\n' "$binA" "$binB" \
  "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')" "$core" "$repeats"

echo "Byte comparison:"
for c in example split16 upwind upwind1 precond dualtime "${plates[@]}"; do
  name=$(case_name "$c")
  run "$binA" "$work/cases/$c" "$name" "$work/run_a_$c" > /dev/null
  run "$binB" "$work/cases/$c" "$name" "$work/run_b_$c" > /dev/null
  compare "$c" "$work/run_a_$c" "$work/run_b_$c"
done

# W-cycle: alternated, compared, per cycle.
wa="" wb=""
for r in $(seq 1 "$repeats"); do
  wa=$(min "$wa" "$(run "$binA" "$work/cases/wcycle" bump "$work/run_a_wcycle")")
  wb=$(min "$wb" "$(run "$binB" "$work/cases/wcycle" bump "$work/run_b_wcycle")")
done
compare wcycle "$work/run_a_wcycle" "$work/run_b_wcycle"
cycles=$(ls "$work/run_a_wcycle" | sed -n 's/^bump\.rsoa_0*\([1-9][0-9]*\)$/\1/p' | sort -n | tail -n 1)

# Cost of extra iterations: runs of n1 and n2 iterations, alternated; the
# difference of the fastest of each, per cell and iteration.
extra() {
  local bin=$1 src=$2 name=$3 n1=$4 n2=$5 out=$6
  local t1 t2
  t1=$(run "$bin" "$src" "$name" "$out" "$n1")
  t2=$(run "$bin" "$src" "$name" "$out" "$n2")
  echo "$t1 $t2"
}
declare -A best
timed() {  # timed KEY CASE NAME N1 N2
  local key=$1 c=$2 name=$3 n1=$4 n2=$5 r side bin t
  for r in $(seq 1 "$repeats"); do
    for side in A B; do
      bin=$binA
      [ "$side" = B ] && bin=$binB
      read -r t1 t2 <<< "$(extra "$bin" "$work/cases/$c" "$name" "$n1" "$n2" "$work/time_$side")"
      best[$key$side.1]=$(min "${best[$key$side.1]:-}" "$t1")
      best[$key$side.2]=$(min "${best[$key$side.2]:-}" "$t2")
    done
  done
}
stage_cells=$((160 * 80 * 80))
timed stage stage bump 1 6
timed upwind1 upwind1 bump 20 120
if [ ${#plates[@]} -gt 0 ]; then
  plate_cells=$((136 * 96 * 2))
  timed plate plate_fine plate 20 220
fi

# Residual of the second-order upwind scheme (in-process bench of each build).
ua="" ub=""
for r in $(seq 1 "$repeats"); do
  for side in A B; do
    bin=$binA
    [ "$side" = B ] && bin=$binB
    t=$("${pin[@]}" "$bin/vorn_bench" "upwind second-order Euler" 5 | sed -n 's/^upwind second-order Euler: \([0-9.]*\) us.*/\1/p')
    if [ "$side" = A ]; then ua=$(min "$ua" "$t"); else ub=$(min "$ub" "$t"); fi
  done
done

per() { echo "scale=6; ($2 - $1) * 1000000 / ($3)" | bc -l; }
row() { printf '%-44s %12.4f %12.4f %8.3f\n' "$1" "$2" "$3" "$(echo "$3 / $2" | bc -l)"; }
echo
printf '%-44s %12s %12s %8s\n' "cost" "A" "B" "B/A"
row "central stage, us per cell and stage" "$(per "${best[stageA.1]}" "${best[stageA.2]}" "5 * 5 * $stage_cells")" \
  "$(per "${best[stageB.1]}" "${best[stageB.2]}" "5 * 5 * $stage_cells")"
row "bump W-cycle, ms per cycle ($cycles cycles)" "$(echo "1000 * $wa / $cycles" | bc -l)" \
  "$(echo "1000 * $wb / $cycles" | bc -l)"
row "upwind 1st-order W-cycle, ms per cycle" "$(per "${best[upwind1A.1]}" "${best[upwind1A.2]}" "100 * 1000")" \
  "$(per "${best[upwind1B.1]}" "${best[upwind1B.2]}" "100 * 1000")"
row "upwind 2nd-order residual, us per cell" "$ua" "$ub"
if [ ${#plates[@]} -gt 0 ]; then
  row "turbulent plate, us per cell and iteration" "$(per "${best[plateA.1]}" "${best[plateA.2]}" "200 * $plate_cells")" \
    "$(per "${best[plateB.1]}" "${best[plateB.2]}" "200 * $plate_cells")"
fi
echo
if [ "$same" = 1 ]; then echo "all compared files identical"; else echo "SOME FILES DIFFER"; fi
[ "$same" = 1 ]
