#!/usr/bin/env bash
# Builds the programs and runs the bundled bump channel (examples/bump) from
# its PLOT3D grid in scratch/bump: plt3dvorn3d converts the grid, vnprep
# writes the free stream as initial solution, vnsolv iterates with multigrid
# V-cycles over the three grid levels until the density residual has fallen
# by five orders, and vnpost writes the Tecplot file of the result; the script
# prints its name last. What the build needs and is missing is installed first
# (as root); the five programs are built without the tests in build-example/. The exit
# status is that of the first step that fails, or 0. JOBS overrides the parallelism
# of the build (default: every core).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

missing=()
for pkg in cmake g++ make; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "=== Installing: ${missing[*]} ==="
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y "${missing[@]}"
fi

build="$root/build-example"
jobs="${JOBS:-$(nproc)}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORN_TESTS=OFF -DVORN_BENCH=OFF > /dev/null
# All five programs; the example uses four of them (vnsplit is not needed here).
cmake --build "$build" -j"$jobs" --target vnsolv vnprep plt3dvorn3d vnpost vnsplit
bin="$build/bin"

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

# The solution of the last iteration is the file with the highest stamp.
last="$(ls bump.rsoa_* | sort | tail -n 1)"
iter=$((10#${last#bump.rsoa_}))
step "vnpost bump 2 2 1 $iter" "$bin/vnpost" bump 2 2 1 "$iter"
plot="$(printf 'bump_%06d.tec' "$iter")"
if [ ! -f "$plot" ]; then
  echo "=== vnpost wrote no $plot ===" >&2
  exit 1
fi
echo "=== Tecplot file of the result: scratch/bump/$plot ==="
