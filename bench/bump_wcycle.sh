#!/usr/bin/env bash
# Wall time of vnsolv on the bump channel of 48 x 16 x 8 cells, converged with
# W-cycles over three grid levels to a density residual of 1e-6, for two
# builds side by side: the runs alternate, each build's fastest of REPEATS is
# reported, and every file the runs write except the console listing (which
# holds the elapsed time) is compared byte for byte.
#
#   bench/bump_wcycle.sh BIN_A BIN_B [REPEATS]
#
# BIN_A and BIN_B are the bin/ folders of two builds; the case is prepared
# with BIN_A's plt3dvorn3d and vnprep.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binA="$(cd "$1" && pwd)"
binB="$(cd "$2" && pwd)"
repeats="${3:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

case_dir="$work/case"
mkdir -p "$case_dir"
cd "$case_dir"
python3 "$root/examples/bump/make_grid.py" --cells 48 16 8 --out bump.x > /dev/null
cp "$root/examples/bump/bump.rbc" .
sed -e 's/  32   16    8/  48   16    8/' -e 's/^\( 60 [3-6] .*\)    32 /\1    48 /' \
  "$root/examples/bump/bump.rtp" > bump.rtp
sed -e 's/^CYCLE .*/CYCLE      2/' -e 's/^RESTOL .*/RESTOL     1.0e-6/' -e 's/^MAXITER .*/MAXITER    5000/' \
  "$root/examples/bump/bump.rin" > bump.rin
printf 'bump.x\nbump.rgra\n' | "$binA/plt3dvorn3d" > /dev/null
"$binA/vnprep" bump 1 > /dev/null

best_a=""
best_b=""
for r in $(seq 1 "$repeats"); do
  for side in a b; do
    bin="$binA"
    [ "$side" = b ] && bin="$binB"
    run="$work/run_$side"
    rm -rf "$run"
    mkdir -p "$run"
    cp bump.rgra bump.rin bump.rbc bump.rtp bump.rsoa_000000 "$run/"
    start=$(date +%s.%N)
    (cd "$run" && "$bin/vnsolv" bump 1 > console.txt)
    t=$(echo "$(date +%s.%N) - $start" | bc)
    if [ "$side" = a ]; then
      if [ -z "$best_a" ] || [ "$(echo "$t < $best_a" | bc)" = 1 ]; then best_a=$t; fi
    else
      if [ -z "$best_b" ] || [ "$(echo "$t < $best_b" | bc)" = 1 ]; then best_b=$t; fi
    fi
  done
done

cycles=$(ls "$work/run_a" | sed -n 's/^bump\.rsoa_0*\([1-9][0-9]*\)$/\1/p' | sort -n | tail -n 1)
printf 'A: %s\nB: %s\n' "$binA" "$binB"
printf '%d cycles; fastest of %d: A %.3f s, B %.3f s, B/A %.1f %%\n' "$cycles" "$repeats" "$best_a" "$best_b" \
  "$(echo "100 * $best_b / $best_a" | bc -l)"
same=1
for f in $(cd "$work/run_a" && ls); do
  [ "$f" = console.txt ] && continue
  if cmp -s "$work/run_a/$f" "$work/run_b/$f"; then
    echo "identical: $f"
  else
    echo "DIFFERENT: $f"
    same=0
  fi
done
if ! diff <(grep -v 'Elapsed time' "$work/run_a/console.txt") \
  <(grep -v 'Elapsed time' "$work/run_b/console.txt") > /dev/null; then
  echo "DIFFERENT: console listing (elapsed time aside)"
  same=0
fi
[ "$same" = 1 ]
