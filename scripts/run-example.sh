#!/usr/bin/env bash
# Builds the programs and runs the bundled bump channel (examples/bump) from
# its PLOT3D grid in scratch/bump: plt3dvorn3d converts the grid, vnprep
# writes the free stream as initial solution, vnsolv iterates until the
# density residual has fallen by five orders. The exit status is that of the
# first program that fails, or 0.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

for p in solver/vnsolv tools/prep/vnprep tools/plot3d/plt3dvorn3d; do
  if [ ! -f "$p.cpp" ]; then
    echo "=== $(basename "$p") is not part of this source tree yet; the example needs it ===" >&2
    exit 1
  fi
done
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j"$(nproc)" --target vnsolv vnprep plt3dvorn3d
bin="$root/build/bin"

work="$root/scratch/bump"
rm -rf "$work"
mkdir -p "$work"
cp examples/bump/bump.x examples/bump/bump.rtp examples/bump/bump.rin examples/bump/bump.rbc "$work/"
cd "$work"

step() {
  local name="$1"
  shift
  echo "=== $name (in scratch/bump) ==="
  local status=0
  "$@" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "=== $name stopped with exit status $status; case files in scratch/bump ===" >&2
    exit "$status"
  fi
}

# The converter asks for the two file names on standard input.
step "plt3dvorn3d bump.x -> bump.rgra" "$bin/plt3dvorn3d" <<< $'bump.x\nbump.rgra'
step "vnprep bump 1" "$bin/vnprep" bump 1
step "vnsolv bump 1" "$bin/vnsolv" bump 1
echo "=== vnsolv finished; solution and convergence history in scratch/bump ==="
