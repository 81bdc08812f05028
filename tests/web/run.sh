#!/usr/bin/env bash
# Builds the page and drives it in headless Chromium:
#   run.sh MAKE_GLYPH_ATLAS WEB_BUILD_DIR REPLAY_FRAMES LEVELTOOL [TEST_FILE...]
# (every tests/web/*_test.mjs unless test files are named).
# Exits 77 (skipped) when a tool is missing, except under CI=true, where that fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
missing=()
command -v emcc >/dev/null || missing+=(emcc)
command -v node >/dev/null || missing+=(node)
[ -x /usr/bin/chromium ] || missing+=(chromium)
[ -d "$here/node_modules/playwright-core" ] || missing+=("playwright-core (npm ci in tests/web)")
[ -d "$repo/tools/web/node_modules/workbox-build" ] || missing+=("workbox-build (npm ci in tools/web)")
compgen -G "${CV_THIRD_PARTY_DIR:-$repo/build-web/third_party}/zlib-*/zlib.h" >/dev/null ||
  missing+=("zlib and libpng sources (tools/install-deps.sh)")
if [ ${#missing[@]} -gt 0 ]; then
  echo "cannot run: missing ${missing[*]}"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
start=$(date +%s)
CV_WEB_TEST_HOOKS=ON bash "$repo/tools/build_web.sh" "$1" "$2"
echo "browser build: $(($(date +%s) - start)) s"
# The page as it ships is in $2/site, the tests' page with its hooks in $2/test-site.
files=("${@:5}")
[ ${#files[@]} -gt 0 ] || files=("$here/shipped_test.mjs" "$here/serve_test.mjs" "$here/browser_test.mjs"
  "$here/phone_test.mjs" "$here/progress_test.mjs" "$here/pause_test.mjs" "$here/editor_touch_test.mjs"
  "$here/page_audit_test.mjs")
SHIPPED_PAGE="$2/site" WEB_BUILD="$2/test-site" REPLAY_FRAMES="$3" LEVELTOOL="$4" node --test \
  --test-concurrency=1 "${files[@]}"
