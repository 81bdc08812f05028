#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while, all at
# once, each on its own working corpus seeded from fuzz/corpus, the shipped
# levels and the PNG test suite. Kept crash inputs in fuzz/regressions/ are
# replayed first.
#   tools/fuzz.sh [seconds per target, default 60] [build dir, default build-fuzz]
# The build dir is configured with clang for fuzzing unless it already is.
# Fails when any target finds a crash, a hang, a leak or an allocation over
# the limits; the input is left in <build dir>/fuzz/artifacts/<target>/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${2:-$root/build-fuzz}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac

bash "$root/tools/install-deps.sh"
# A build already configured for fuzzing (CI's sanitizer build) is used as it is.
if ! grep -qs '^CV_FUZZ:BOOL=ON$' "$build/CMakeCache.txt"; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCV_FUZZ=ON -DCV_TESTS=OFF -DCV_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target fuzz_all -j "$(nproc)" >/dev/null

pngsuite="$root/../shared/testdata/pngsuite"
# libFuzzer reads a seed folder with its subfolders: $root/Level seeds both level sets.
limits=(-rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10)
declare -A seeds=(
  [fuzz_level]="$root/fuzz/corpus/level $root/Level"
  [fuzz_level_play]="$root/fuzz/corpus/level $root/Level"
  [fuzz_png]="$root/fuzz/corpus/png $([ -d "$pngsuite" ] && echo "$pngsuite")"
  [fuzz_progress]="$root/fuzz/corpus/progress"
  [fuzz_level_code]="$root/fuzz/corpus/level_code"
)
targets=(fuzz_level fuzz_level_play fuzz_png fuzz_progress fuzz_level_code)

status=0
for target in "${targets[@]}"; do
  regressions="$root/fuzz/regressions/$target"
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    if ! "$build/fuzz/$target" "${limits[@]}" "$regressions"/* >"$build/fuzz/$target.regressions.log" 2>&1; then
      echo "$target: a kept regression input fails again; see $build/fuzz/$target.regressions.log" >&2
      status=1
    fi
  fi
done

pids=()
for target in "${targets[@]}"; do
  work="$build/fuzz/corpus/$target"
  artifacts="$build/fuzz/artifacts/$target/"
  mkdir -p "$work" "$artifacts"
  # shellcheck disable=SC2086 # the seed folders are a word list
  "$build/fuzz/$target" -max_total_time="$seconds" "${limits[@]}" -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$work" ${seeds[$target]} >"$build/fuzz/$target.log" 2>&1 &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  target="${targets[$i]}"
  log="$build/fuzz/$target.log"
  if wait "${pids[$i]}"; then
    done_line="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n1 || true)"
    echo "$target: no findings in ${seconds}s: ${done_line:-see $log}"
  else
    echo "$target: FOUND A PROBLEM; log $log, input in $build/fuzz/artifacts/$target/" >&2
    grep -E 'ERROR|SUMMARY|runtime error' "$log" | head -n 5 >&2 || true
    status=1
  fi
done
exit $status
