#!/usr/bin/env bash
# Builds the programs and runs vnsolv on a fresh copy of the bundled channel
# case (examples/channel) in scratch/channel. The exit status is vnsolv's.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

targets=()
for p in solver/vnsolv tools/prep/vnprep tools/split/vnsplit tools/plot3d/plt3dvorn3d post/vnpost; do
  [ -f "$p.cpp" ] && targets+=("$(basename "$p")")
done
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j"$(nproc)" --target "${targets[@]}"

work="$root/scratch/channel"
rm -rf "$work"
mkdir -p "$work"
cp examples/channel/channel.* "$work/"

echo "=== vnsolv channel 1 (in scratch/channel) ==="
cd "$work"
status=0
"$root/build/bin/vnsolv" channel 1 || status=$?
if [ "$status" -eq 0 ]; then
  echo "=== vnsolv finished; results in scratch/channel ==="
else
  echo "=== vnsolv stopped with exit status $status (message above); case files in scratch/channel ===" >&2
fi
exit "$status"
