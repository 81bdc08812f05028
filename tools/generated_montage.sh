#!/usr/bin/env bash
# Draws generated levels with the level tool, as their start screens look,
# four seeds at each difficulty, a row per difficulty.
#
#   tools/generated_montage.sh [OUT.png [LEVELTOOL]]
#
# Needs ImageMagick's montage (tools/install-deps.sh).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/generated-levels.png}
tool=${2:-$root/build/bin/leveltool}
command -v montage >/dev/null || { echo "generated_montage.sh: needs ImageMagick's montage" >&2; exit 1; }
[ -x "$tool" ] || { echo "generated_montage.sh: no level tool at $tool; build it first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tiles=()
for difficulty in 1 2 3 4 5; do
  for seed in 1 2 3 4; do
    level="$work/$difficulty-$seed.dat"
    line=$("$tool" generate "$seed" "$difficulty" "$level")
    "$tool" render "$level" "$work/$difficulty-$seed.png" >/dev/null
    # "...: 54 bricks, ...; proof: cleared in 12.34 s, 47.66 s left ..." names the tile.
    bricks=$(echo "$line" | sed -n 's/.*: \([0-9]*\) bricks.*/\1/p')
    left=$(echo "$line" | sed -n 's/.*, \([0-9.]*\) s left.*/\1/p')
    tiles+=(-label "difficulty $difficulty, seed $seed: $bricks bricks, $left s left" "$work/$difficulty-$seed.png")
  done
done
montage "${tiles[@]}" -tile 4x -geometry 384x288+6+6 -background '#202020' -fill white \
  -pointsize 14 -filter point -strip -colors 64 "PNG8:$out"
echo "$out: $(( ${#tiles[@]} / 3 )) levels"
