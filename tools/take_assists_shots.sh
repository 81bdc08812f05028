#!/usr/bin/env bash
# Takes the README's assists shots again: level 8 (look-alike colours) with
# the assists on and a green volley on its way, played headless by the
# game's own code, and the same picture as seen with deuteranopia.
#
#   tools/take_assists_shots.sh [BUILD_DIR [OUT_DIR]]
#
# Needs the build's tests/replay_frames and tools/cvd_simulate, and
# ImageMagick's convert (tools/install-deps.sh).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$root/docs/shots}
for program in "$build/tests/replay_frames" "$build/tools/cvd_simulate"; do
  [ -x "$program" ] || { echo "$0: $program is not built" >&2; exit 1; }
done
command -v convert >/dev/null || { echo "$0: convert is not installed" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat >"$tmp/shot.replay" <<'REPLAY'
frame key h
frame key enter
frame key 2
frame mouse 688 205 down
frame mouse 732 205
frame mouse 776 205
frame mouse 820 205
frame mouse 864 205
frame mouse 908 205
frame up
frame x100
REPLAY
frame=110
"$build/tests/replay_frames" --level1 "$root/Level/Level8.dat" "$tmp/shot.replay" "$tmp" "$frame" >/dev/null
mkdir -p "$out"
convert -size 1024x768 -depth 8 "rgba:$tmp/frame-$frame.rgba" -alpha off -strip "$out/assists-level8.png"
"$build/tools/cvd_simulate" "$out/assists-level8.png" "$out/assists-level8-deuteranopia.png"
echo "wrote $out/assists-level8.png and $out/assists-level8-deuteranopia.png"
