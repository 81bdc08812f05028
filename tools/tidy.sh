#!/usr/bin/env bash
# clang-tidy over the native build's own sources, with the checks of .clang-tidy:
#   tools/tidy.sh [build dir]      (default build-tidy; relative to the checkout)
# Exits non-zero on any finding. Only what the native compile database holds is
# checked, so the browser-only files are left out; build*/ (third-party code) never is.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-build-tidy}"
case "$build" in /*) ;; *) build="$repo/$build" ;; esac

tidy="$(command -v clang-tidy-14 || command -v clang-tidy)"
version="$("$tidy" --version | sed -n 's/.*version \([0-9]*\).*/\1/p')"
clang="$(command -v "clang-$version" || command -v clang)"
clangxx="$(command -v "clang++-$version" || command -v clang++)"

# No generated sources are compiled natively, so configuring is enough, but for
# the tests' precompiled header: GoogleTest's and GoogleMock's headers, read once
# instead of in every test file, which takes two fifths off each. It is clang's
# (of clang-tidy's own version, which alone can read it), made by its rule in
# CMake's makefile of the header's target, as the rest of that target needs a
# build of the game.
if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DCMAKE_C_COMPILER="$clang" -DCMAKE_CXX_COMPILER="$clangxx" >/dev/null
fi
pch=tests/CMakeFiles/test_pch.dir/cmake_pch.hxx.pch
make -s -C "$build" -f tests/CMakeFiles/test_pch.dir/build.make "$pch" >/dev/null

root="$(printf '%s' "$repo" | sed 's/[]\\.^$*+?(){}|[]/\\&/g')"
own="^$root/(bench|core|editor|entities|fuzz|game|levels|platform|raster|tests|tools)/"
# The plugin that keeps the checks to our own code, built against this
# clang-tidy's own headers (libclang-N-dev).
plugin="$build/own_code_only.so"
if [ ! "$plugin" -nt "$repo/tools/tidy/own_code_only.cpp" ]; then
  "$clangxx" -shared -fPIC -std=c++17 -fno-rtti \
    -I"/usr/lib/llvm-$version/include" "$repo/tools/tidy/own_code_only.cpp" -o "$plugin"
fi
# run-clang-tidy cannot pass --load on, so it runs clang-tidy through a wrapper, which also
# skips a file whose preprocessed text passed before (tools/tidy/cached_tidy.py).
wrapper="$build/clang-tidy-own-code"
"$tidy" --version >"$build/clang-tidy-version"
printf '#!/bin/sh\nexec python3 "%s" "%s" "%s" "%s" "%s" "$@"\n' "$repo/tools/tidy/cached_tidy.py" \
  "$tidy" "$build/clang-tidy-version" "$plugin" "$repo" >"$wrapper"
chmod +x "$wrapper"
# Any finding is an error (WarningsAsErrors), which makes run-clang-tidy exit 1;
# pipefail passes that on. Its echo of each command and clang's counts of the
# warnings it hid are dropped, so only findings show.
run-clang-tidy -clang-tidy-binary "$wrapper" -p "$build" -j "$(nproc)" -quiet \
  -header-filter="$own" "$own" 2>&1 |
  { grep -v -F -e "$wrapper " | grep -v -E '[0-9]+ warnings? generated\.$' || true; }
