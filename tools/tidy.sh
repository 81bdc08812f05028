#!/usr/bin/env bash
# clang-tidy over the native build's own sources, with the checks of .clang-tidy:
#   tools/tidy.sh [build dir]      (default build-tidy; relative to the checkout)
# Exits non-zero on any finding. Only what the native compile database holds is
# checked, so the browser-only files are left out; build*/ (third-party code) never is.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-build-tidy}"
case "$build" in /*) ;; *) build="$repo/$build" ;; esac

# No generated sources are compiled natively, so configuring is enough.
if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi

root="$(printf '%s' "$repo" | sed 's/[]\\.^$*+?(){}|[]/\\&/g')"
own="^$root/(bench|core|editor|entities|fuzz|game|levels|platform|raster|tests|tools)/"
# Any finding is an error (WarningsAsErrors), which makes run-clang-tidy exit 1;
# pipefail passes that on. Its echo of each command and clang's counts of the
# warnings it hid are dropped, so only findings show.
tidy="$(command -v clang-tidy-14 || command -v clang-tidy)"
run-clang-tidy -clang-tidy-binary "$tidy" -p "$build" -j "$(nproc)" -quiet \
  -header-filter="$own" "$own" 2>&1 |
  { grep -v -F -e "$tidy " | grep -v -E '[0-9]+ warnings? generated\.$' || true; }
