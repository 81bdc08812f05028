#!/usr/bin/env bash
# The generated levels of the browser build are those of the desktop's:
#   generated_levels.sh NATIVE_HASH_PROGRAM DATA_DIR WORK_DIR [COUNT]
# Builds tests/web/generated_levels_hash.cpp with emcc for node, from the
# game's sources as the page's build compiles them (-O2, SIMD), and compares
# its hashes over COUNT seeds (default 1000) at each difficulty with the
# native program's. Exits 77 (skipped) without emcc or node, except under
# CI=true, where that fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
native="$1" data="$2" work="$3" count="${4:-1000}"
missing=()
command -v emcc >/dev/null || missing+=(emcc)
command -v node >/dev/null || missing+=(node)
if [ ${#missing[@]} -gt 0 ]; then
  echo "cannot run: missing ${missing[*]}"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
export NODE_PATH=/usr/share/nodejs
mkdir -p "$work"
"$native" --dump-images "$data" "$work/images.raw"

# The game's sources but the programs, the back-ends, the PNG codec and the
# level codes: the proof never reaches zlib or libpng, whose calls stay
# unresolved here (ERROR_ON_UNDEFINED_SYMBOLS=0). One file (SINGLE_FILE): a newer node than
# this emscripten knows would fetch the .wasm by a URL it cannot parse.
sources=()
for folder in core raster platform platform/offscreen entities levels game proof; do
  for f in "$repo/$folder"/*.cpp; do
    case "$(basename "$f")" in
      main.cpp | web_*.cpp | image_set.cpp | level_code.cpp | command_line.cpp) continue ;;
    esac
    sources+=("$f")
  done
done
includes=()
for folder in core raster raster/png platform platform/offscreen entities levels game proof; do
  includes+=(-I "$repo/$folder")
done
start=$(date +%s)
# A file each, on every core: one em++ over them all took three minutes. Through ccache when
# there is one, keyed as the game's own builds are (CMakeLists.txt).
mkdir -p "$work/objects"
export work
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$repo" CCACHE_NOHASHDIR=1 compile="ccache em++"
else
  export compile=em++
fi
printf '%s\n' "${sources[@]}" "$here/generated_levels_hash.cpp" |
  xargs -P "$(nproc)" -I{} bash -c 'f="{}"; o="$work/objects/$(printf %s "$f" | tr / _).o";
    $compile -std=c++20 -O2 -msimd128 '"${includes[*]}"' -c "$f" -o "$o"'
em++ -O2 -msimd128 "$work"/objects/*.o \
  -sNODERAWFS=1 -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1 -sERROR_ON_UNDEFINED_SYMBOLS=0 \
  -o "$work/generated_levels_hash.js" 2> >(grep -v "undefined symbol" >&2)
echo "emcc: $(($(date +%s) - start)) s"

start=$(date +%s)
"$native" "$work/images.raw" "$count" >"$work/native.txt"
echo "native: $(($(date +%s) - start)) s"
start=$(date +%s)
node "$work/generated_levels_hash.js" "$work/images.raw" "$count" >"$work/web.txt"
echo "node: $(($(date +%s) - start)) s"
cat "$work/native.txt"
if ! diff "$work/native.txt" "$work/web.txt"; then
  echo "the browser build's generated levels differ from the desktop's"
  exit 1
fi
echo "the same levels in both builds"
