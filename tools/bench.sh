#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them on a private Xvfb:
#   tools/bench.sh [build-dir] [repetitions]     (defaults: build-bench, 10)
# Prints the medians of the frame benchmarks, then start-up, peak memory and
# CPU use of the real program with sound and without, then sound latency.
# Extra arguments for Google Benchmark can be given in BENCH_ARGS, e.g.
# BENCH_ARGS=--benchmark_filter=BrickPass.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
reps="${2:-10}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac

bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCV_TESTS=OFF -DCV_BENCH=ON >/dev/null
cmake --build "$build" --target bench program_probe sound_latency chromavolley chromavolley-editor \
  -j 2 >/dev/null

fb="$(mktemp -d)"
fdfile="$fb/display"
Xvfb -screen 0 1920x1080x24 -br -nolisten tcp -fbdir "$fb" -displayfd 3 3>"$fdfile" 2>/dev/null &
xvfb=$!
wm=
trap 'kill $wm $xvfb 2>/dev/null; wait $wm $xvfb 2>/dev/null; rm -rf "$fb"' EXIT
for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.05; done
[ -s "$fdfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$fdfile")"
export CV_PROBE_XSERVER_PID=$xvfb

# Sound through SDL's disk driver into /dev/null: mixed and handed over at a
# device's pace, heard by nobody.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

echo "== frame benchmarks ($reps repetitions, medians; DISPLAY=$DISPLAY)"
"$build/bin/bench" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
  --benchmark_display_aggregates_only=true --benchmark_filter=-Fullscreen ${BENCH_ARGS:-} | grep -E '^(Benchmark|-|BM_.*_median)'

echo "== the real program, sound on"
"$build/bin/program_probe" "$build/bin/chromavolley" "$fb/Xvfb_screen0" 5 10
echo "== the real program, no audio device"
SDL_AUDIODRIVER=none "$build/bin/program_probe" "$build/bin/chromavolley" "$fb/Xvfb_screen0" 1 10

echo "== a volley's pace over 2 s: unloaded, then on a core shared with two busy loops (nice 13)"
"$build/bin/program_probe" "$build/bin/chromavolley" "$fb/Xvfb_screen0" 0 0 rise
printf '#!/bin/sh\nexec nice -n 13 taskset -c 1 "%s"\n' "$build/bin/chromavolley" >"$fb/loaded.sh"
chmod +x "$fb/loaded.sh"
busy=()
for _ in 1 2; do
  taskset -c 1 sh -c 'while :; do :; done' &
  busy+=($!)
done
taskset -c 0 "$build/bin/program_probe" "$fb/loaded.sh" "$fb/Xvfb_screen0" 0 0 rise
kill "${busy[@]}"

echo "== the level editor, idle on level 1 (its start-up, and its CPU against the start screen's above)"
XDG_DATA_HOME="$fb/data" "$build/bin/program_probe" "$build/bin/chromavolley-editor" "$fb/Xvfb_screen0" 5 10 idle

echo "== sound latency"
"$build/bin/sound_latency" 50

# Fullscreen needs a window manager; the windowed figures above are taken
# without one, as before.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
echo "== fullscreen frame benchmarks ($reps repetitions, medians)"
"$build/bin/bench" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
  --benchmark_display_aggregates_only=true --benchmark_filter=Fullscreen | grep -E '^(Benchmark|-|BM_.*_median)'
echo "== the real program in fullscreen"
"$build/bin/program_probe" "$build/bin/chromavolley" "$fb/Xvfb_screen0" 0 10 fullscreen
