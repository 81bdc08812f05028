#!/usr/bin/env bash
# Takes docs/screenshot.png again: plays the built game on a private Xvfb
# with xdotool, clearing the levels before the one to show, then captures
# that level mid-volley with a second drag held.
#
#   tools/take_screenshot.sh [GAME [OUT.png]]
#
# SHOT_LEVEL=n shows level n instead of 4; the levels before it must each
# have columns of a single colour, which is all the player here can clear.
#
# Needs Xvfb, xdotool and ImageMagick's import (tools/install-deps.sh).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/bin/chromavolley}
out=${2:-$root/docs/screenshot.png}
shot_level=${SHOT_LEVEL:-4}
level_dir=$(dirname "$game")/Level

for tool in Xvfb xdotool import od awk timeout; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 1; }
done
[ -x "$game" ] || { echo "$0: $game is not built" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
die() {
  echo "$0: $*" >&2
  if [ -s "$tmp/game.err" ]; then cat "$tmp/game.err" >&2; fi
  exit 1
}

# A display nobody uses; the server names it on -displayfd once it is ready.
for n in $(seq 100 160); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  : >"$tmp/displayfd"
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -displayfd 3 3>"$tmp/displayfd" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$tmp/displayfd" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ "$(cat "$tmp/displayfd")" = "$n" ]; then
    export DISPLAY=":$n"
    break
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done
[ -n "$xvfb_pid" ] || die "no free X display in :100..:160"

SDL_VIDEODRIVER=x11 "$game" 2>"$tmp/game.err" &
game_pid=$!
win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Chroma Volley$' | head -n 1) || true
[ -n "$win" ] || die "the game's window did not appear"
# No window manager: keys go to the focus.
xdotool mousemove --window "$win" 512 600 windowfocus "$win"

# --- looking at the window ---------------------------------------------------
shot="$tmp/shot.ppm"
header=0
capture() {
  import -window "$win" -depth 8 "ppm:$shot" 2>/dev/null || return 1
  header=$(head -n 3 "$shot" | wc -c)
}
# "r g b" of one pixel of the last capture.
pixel() {
  od -An -tu1 -v -j $((header + ($2 * 1024 + $1) * 3)) -N 3 "$shot" | xargs
}
# How many pixels of white, antialiased text lie in the box x0 y0 x1 y1.
text_pixels() {
  local y count=0
  for ((y = $2; y < $4; y++)); do
    count=$((count + $(od -An -tu1 -v -j $((header + (y * 1024 + $1) * 3)) -N $((($3 - $1) * 3)) "$shot" |
      awk '{ for (i = 1; i <= NF; i++) v[n++] = $i }
           END { c = 0
                 for (i = 0; i + 2 < n; i += 3) {
                   lo = v[i]; hi = v[i]
                   for (k = 1; k < 3; k++) { if (v[i+k] < lo) lo = v[i+k]; if (v[i+k] > hi) hi = v[i+k] }
                   if (lo >= 110 && hi - lo <= 40) c++
                 }
                 print c }')))
  done
  echo "$count"
}
start_screen() { [ "$(text_pixels 512 384 720 400)" -ge 40 ] && [ "$(text_pixels 100 70 200 86)" -lt 5 ]; }
playing() { [ "$(text_pixels 100 70 200 86)" -ge 20 ]; }
# The top segment of the energy bar is lit only at full energy.
energy_full() { read -r r g b <<<"$(pixel 50 180)"; [ $((r + g + b)) -gt 150 ]; }
# The disc's middle shows the chosen button's colour: channel 0, 1 or 2 leads.
disc_shown() {
  local c
  read -r -a c <<<"$(pixel $(($1 + 5)) $(($2 + 5)))"
  local own=${c[$3]} a=${c[$((($3 + 1) % 3))]} b=${c[$((($3 + 2) % 3))]}
  [ "$own" -gt 150 ] && [ "$own" -gt $((2 * a)) ] && [ "$own" -gt $((2 * b)) ]
}

# Captures until the check holds, for up to 40 s (generous for slow builds).
wait_for() {
  local what=$1 end=$((SECONDS + 40))
  shift
  until capture && "$@"; do
    kill -0 "$game_pid" 2>/dev/null || die "the game ended while waiting for $what"
    ((SECONDS < end)) || die "timed out waiting for $what"
    sleep 0.05
  done
}

# --- playing -----------------------------------------------------------------
# A plan of volleys that clears a level file: "V key" starts a volley of the
# button with that key, "D x y" is one of its discs. Every column of bricks
# takes a stack of discs of its colour above the field, 40 pixels apart; the
# uppermost disc's brick rises first and meets the lowest brick.
plan_level() {
  od -An -v -tu1 "$1" | awk '
    { for (i = 1; i <= NF; i++) b[n++] = $i }
    function i32(p,  v) { v = b[p] + 256 * b[p+1] + 65536 * b[p+2] + 16777216 * b[p+3]
                          return v >= 2147483648 ? v - 4294967296 : v }
    function str(p, len,  s, i) { s = ""; for (i = 0; i < len; i++) s = s sprintf("%c", b[p+i]); return s }
    function fail(msg) { print "E " msg; exit 1 }
    END {
      p = 0
      while (p < n) {
        len = i32(p); tag = str(p + 4, len); p += 4 + len
        x = i32(p); y = i32(p + 4); sum = i32(p + 8) + i32(p + 12) + i32(p + 16); p += 20
        len = i32(p); faction = str(p + 4, len); p += 4 + len
        if (tag != "New" || faction != "Enemy") continue
        key = sum == 344 ? 1 : sum == 341 ? 2 : sum == 347 ? 3 : 0
        if (!key) fail("a brick at " x "," y " that no button destroys")
        if ((x in colkey) && colkey[x] != key) fail("column " x " mixes colours")
        colkey[x] = key; count[x]++
        if (y - 9 < top || top == "") top = y - 9
      }
      for (key = 1; key <= 3; key++) {
        m = 0
        for (x in colkey) if (colkey[x] == key) xs[m++] = x + 0
        for (i = 1; i < m; i++) for (j = i; j > 0 && xs[j-1] > xs[j]; j--) { t = xs[j]; xs[j] = xs[j-1]; xs[j-1] = t }
        discs = 0
        for (i = 0; i < m; i++) {
          if (i > 0 && xs[i] - xs[i-1] < 38) fail("columns " xs[i-1] " and " xs[i] " lie too close for discs")
          for (k = 0; k < count[xs[i]]; k++) {
            y = 20 + 40 * k
            if (y + 10 > top) fail("no room for " count[xs[i]] " discs above the bricks")
            if (discs % 13 == 0) print "V " key
            print "D " xs[i] " " y; discs++
          }
        }
      }
    }'
}

# Whether every point ("x y") has its disc in the colour of button key.
discs_shown() {
  local key=$1 p
  shift
  for p in "$@"; do disc_shown "${p% *}" "${p#* }" $((key - 1)) || return 1; done
}
discs_gone() {
  local key=$1 p
  shift
  for p in "$@"; do disc_shown "${p% *}" "${p#* }" $((key - 1)) && return 1; done
  return 0
}

# Lays a disc at every point ("x y") with the button held, and checks them;
# then releases unless told to hold.
drag() {
  local key=$1 release=$2 p round
  shift 2
  xdotool key "$key" mousemove --window "$win" "${1% *}" "${1#* }" mousedown 1
  for ((round = 0; ; round++)); do
    ((round < 5)) || die "the discs of a drag did not all show"
    for p in "$@"; do xdotool mousemove --window "$win" "${p% *}" "${p#* }" sleep 0.05; done
    capture && discs_shown "$key" "$@" && break
  done
  [ "$release" = release ] || return 0
  xdotool mouseup 1
  # The volley takes the colour chosen in the frame that sees the release;
  # no key may come before it.
  wait_for "the volley to be fired" discs_gone "$key" "$@"
}

# Runs a plan's volleys, each once the energy of the one before has come back.
play_plan() {
  local line key="" points=()
  while read -r -a line <&4; do
    case ${line[0]} in
      V)
        if [ -n "$key" ]; then
          wait_for "full energy" energy_full
          drag "$key" release "${points[@]}"
        fi
        key=${line[1]}
        points=()
        ;;
      D) points+=("${line[1]} ${line[2]}") ;;
      E) die "cannot play $level_file: ${line[*]:1}" ;;
    esac
  done 4<"$1"
  wait_for "full energy" energy_full
  drag "$key" release "${points[@]}"
}

for ((level = 1; level < shot_level; level++)); do
  level_file="$level_dir/Level$level.dat"
  [ -f "$level_file" ] || die "no $level_file"
  wait_for "the start screen of level $level" start_screen
  xdotool key Return
  wait_for "level $level to start" playing
  plan_level "$level_file" >"$tmp/plan" || true
  play_plan "$tmp/plan"
  echo "level $level cleared" >&2
done

# --- the moment to show ------------------------------------------------------
wait_for "the start screen of level $shot_level" start_screen
xdotool key Return
wait_for "level $shot_level to start" playing
sleep 2  # a countdown a little under way
plan_level "$level_dir/Level$shot_level.dat" >"$tmp/plan" || true
grep -q '^E' "$tmp/plan" && die "cannot play level $shot_level: $(grep '^E' "$tmp/plan")"
# The lowest bricks of the first colour get a volley; while it rises, discs
# of the next colour are laid below its columns and held.
first_key=$(awk '/^V/ { print $2; exit }' "$tmp/plan")
second_key=$((first_key % 3 + 1))
mapfile -t first < <(awk -v k="$first_key" '/^V/ { v = $2 } v == k && /^D/ && $3 <= 60 { print $2, $3 }' "$tmp/plan")
mapfile -t second < <(awk -v k="$second_key" '/^V/ { v = $2 } v == k && /^D/ && $3 == 20 { print $2, $3 + 580 }' "$tmp/plan")
drag "$first_key" release "${first[@]}"
drag "$second_key" hold "${second[@]}"
# Capture when the volley's lead is about halfway up.
volley_x=${first[0]% *}
volley_high() {
  local y r g b
  for ((y = 440; y < 500; y += 3)); do
    read -r r g b <<<"$(pixel "$volley_x" "$y")"
    [ $((r + g + b)) -gt 250 ] && return 0
  done
  return 1
}
wait_for "the volley to rise" volley_high
mkdir -p "$(dirname "$out")"
import -window "$win" -strip "png:$out"
xdotool mouseup 1 key Escape
wait "$game_pid" || die "the game did not exit cleanly"
game_pid=
echo "wrote $out" >&2
