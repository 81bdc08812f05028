#!/usr/bin/env bash
# Builds the browser page with Debian's emscripten: tools/build_web.sh MAKE_GLYPH_ATLAS OUT_DIR.
# libpng and zlib come from Debian's sources in build-web/third_party (see install-deps.sh).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
atlas_tool="$1"
out="$(mkdir -p "$2" && cd "$2" && pwd)"
third_party="${CV_THIRD_PARTY_DIR:-$repo/build-web/third_party}"
# Debian's emcc runs its JavaScript parts with the system node and its modules.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$out/fonts"
"$atlas_tool" "$out/fonts/DejaVuSansMono-13.atlas.new"
# Unchanged bytes keep the page from relinking.
if cmp -s "$out/fonts/DejaVuSansMono-13.atlas.new" "$out/fonts/DejaVuSansMono-13.atlas"; then
  rm "$out/fonts/DejaVuSansMono-13.atlas.new"
else
  mv "$out/fonts/DejaVuSansMono-13.atlas.new" "$out/fonts/DejaVuSansMono-13.atlas"
fi
emcmake cmake -S "$repo" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCV_WERROR="${CV_WERROR:-OFF}" -DCV_WEB_TEST_HOOKS="${CV_WEB_TEST_HOOKS:-OFF}" \
  -DCV_THIRD_PARTY_DIR="$third_party" -DCV_GLYPH_ATLAS="$out/fonts/DejaVuSansMono-13.atlas" >/dev/null
cmake --build "$out" -j "${JOBS:-2}"
