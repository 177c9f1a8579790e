#!/usr/bin/env bash
# The kernels' lane code (AVX2, four doubles per instruction) and their
# scalar code (any x86-64, and every other processor) must give the same
# results bit for bit. This runs vnsolv of two builds on the same cases and
# compares every file each run writes byte for byte, and the console
# listings but for the elapsed time:
#
#   scripts/compare-scalar.sh BIN_LANES BIN_SCALAR
#
# BIN_LANES and BIN_SCALAR are the bin/ folders of a build with AVX2 and of
# one with -DVORN_AVX2=OFF (scripts/run-tests.sh passes the optimised build
# and the sanitizer build); BIN_LANES must hold vorn_bench_cases (a build
# with the benchmarks), whose turbulent flat plate is one of the cases. The
# script builds nothing and prepares the cases with BIN_LANES' tools. Which
# code each vnsolv carries is read from its machine code: the lane code uses
# the 256-bit registers, the scalar build none. The script stops with status
# 1 when the scalar build uses them, or when this machine has AVX2 and the
# lane build does not; on a machine without AVX2 both builds are scalar and
# the comparison still shows that their optimisations agree.
#
# Cases (all runs at once, one process each):
#   example        the bundled bump channel, V-cycles to a fall of 5 orders
#   split16        the same channel cut into 16 regions by vnsplit
#   upwind         second-order Roe upwind, V-cycles, 300 cycles
#   upwind1        first-order Roe upwind, W-cycles, 200 cycles
#   precond        central scheme with low-Mach preconditioning, 300 cycles
#   dualtime       dual time stepping with V-cycles, five physical steps
#   plate_central  turbulent flat plate, 68 x 48 x 2 cells, central scheme
#   plate_upwind   the same, upwind with preconditioning; 200 iterations each
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: scripts/compare-scalar.sh BIN_LANES BIN_SCALAR" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binA="$(cd "$1" && pwd)"
binB="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pin=()

source "$root/scripts/compare-cases.sh"

# The number of instructions of vnsolv in BIN that use a 256-bit register.
wide_instructions() {
  objdump -d --no-show-raw-insn "$1/vnsolv" | grep -c '%ymm' || true
}
lanes_a=$(wide_instructions "$binA")
lanes_b=$(wide_instructions "$binB")
path() { if [ "$1" -gt 0 ]; then echo "lanes (AVX2, $1 instructions on 256-bit registers)"; else echo "scalar (no 256-bit register)"; fi; }
printf 'Lanes against scalar code, byte for byte:\n  A: %s: %s\n  B: %s: %s\n' \
  "$binA" "$(path "$lanes_a")" "$binB" "$(path "$lanes_b")"
if [ "$lanes_b" -gt 0 ]; then
  echo "B is not a scalar build (configure it with -DVORN_AVX2=OFF)" >&2
  exit 1
fi
if [ "$lanes_a" = 0 ]; then
  if grep -qw avx2 /proc/cpuinfo; then
    echo "A is not a lane build although this machine has AVX2" >&2
    exit 1
  fi
  echo "  (this machine has no AVX2: both builds are scalar)"
fi
if [ ! -x "$binA/vorn_bench_cases" ]; then
  echo "no vorn_bench_cases in $binA (the turbulent plate needs a build with the benchmarks)" >&2
  exit 1
fi

cases=(example split16 upwind upwind1 precond dualtime plate_central plate_upwind)
# Prepared side by side (split16 cuts the example's grid).
(prepare_case example && prepare_case split16) &
for c in upwind upwind1 precond dualtime; do prepare_case "$c" & done
prepare_plates "$binA" &
wait

for c in "${cases[@]}"; do
  name=$(case_name "$c")
  run "$binA" "$work/cases/$c" "$name" "$work/run_a_$c" > /dev/null &
  run "$binB" "$work/cases/$c" "$name" "$work/run_b_$c" > /dev/null &
done
wait

for c in "${cases[@]}"; do compare "$c" "$work/run_a_$c" "$work/run_b_$c"; done
if [ "$same" = 1 ]; then
  echo "lanes and scalar code: all compared files identical"
else
  echo "lanes and scalar code: SOME FILES DIFFER" >&2
  exit 1
fi
