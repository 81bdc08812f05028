#!/usr/bin/env bash
# Draws every level of a set with the level tool, as its start screen looks,
# and lays them out on one picture, each named by its source's title line.
#
#   tools/level_montage.sh [SET [OUT.png [LEVELTOOL]]]
#
# SET is a folder under Level/ ("Profi", the default) or "" for the first set.
# Needs ImageMagick's montage (tools/install-deps.sh).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
set_dir=${1-Profi}
out=${2:-$root/docs/profi-levels.png}
tool=${3:-$root/build/bin/leveltool}
command -v montage >/dev/null || { echo "level_montage.sh: needs ImageMagick's montage" >&2; exit 1; }
[ -x "$tool" ] || { echo "level_montage.sh: no level tool at $tool; build it first" >&2; exit 1; }

levels=$root/Level/${set_dir:+$set_dir/}
sources=$root/leveldata/$(echo "$set_dir" | tr '[:upper:]' '[:lower:]')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tiles=()
for n in $(seq 1 99); do
  [ -f "$levels/Level$n.dat" ] || break
  "$tool" render "$levels/Level$n.dat" "$work/$n.png" >/dev/null
  # "# Level 3: Star" names the tile "3: Star".
  title=$(head -n1 "$sources/Level$n.txt" | sed -n 's/^# Level //p')
  tiles+=(-label "${title:-$n}" "$work/$n.png")
done
[ ${#tiles[@]} -gt 0 ] || { echo "level_montage.sh: no levels in $levels" >&2; exit 1; }
montage "${tiles[@]}" -tile 4x -geometry 384x288+6+6 -background '#202020' -fill white \
  -pointsize 16 -filter point -strip -colors 64 "PNG8:$out"
echo "$out: $(( ${#tiles[@]} / 3 )) levels"
