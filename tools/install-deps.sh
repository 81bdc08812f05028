#!/usr/bin/env bash
# Installs the Debian packages a make command needs, only those missing:
#   tools/install-deps.sh GROUP...      (no group: every one)
#   play     the compiler, cmake, SDL2 and its libraries, libpng, the font and gettext (msgfmt)
#   test     the tests', fuzzers' and benchmarks' tools, ccache, Chromium and the browser tests' npm packages
#   web      emscripten, Debian's libpng and zlib sources it compiles, and Workbox (npm) for the page's worker
#   package  the packaging tools
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(play test web package)

packages=()
want_sources=false
npm_dirs=()
for group in "${groups[@]}"; do
  case "$group" in
    play) packages+=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev zlib1g-dev
      fonts-dejavu-core gettext) ;;
    test)
      packages+=(libgtest-dev libgmock-dev libbenchmark-dev ccache clang libclang-rt-dev clang-format clang-tidy libclang-dev xvfb xdotool
        imagemagick x11-utils openbox valgrind chromium nodejs python3)
      npm_dirs+=(tests/web)
      ;;
    web)
      packages+=(emscripten nodejs)
      want_sources=true
      npm_dirs+=(tools/web)
      ;;
    package) packages+=(dpkg-dev file scdoc lintian desktop-file-utils appstream) ;;
    *)
      echo "install-deps.sh: unknown group '$group' (play, test, web, package)" >&2
      exit 2
      ;;
  esac
done

if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  run=(false)
fi
export DEBIAN_FRONTEND=noninteractive
updated=false
apt_update() {
  $updated || "${run[@]}" apt-get update -qq
  updated=true
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  if [ "${run[0]:-}" = false ]; then
    echo "error: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
    exit 1
  fi
  apt_update
  "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Emscripten's ports need the network, so the browser build compiles libpng and zlib from
# the sources Debian ships; they are kept outside git, in build-web/third_party.
third_party="$repo/build-web/third_party"
if $want_sources && { ! compgen -G "$third_party/zlib-*/zlib.h" >/dev/null ||
  ! compgen -G "$third_party/libpng1.6-*/png.h" >/dev/null; }; then
  if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "The browser build compiles Debian's libpng and zlib sources: adding deb-src lines to apt's sources"
    # The same Debian archives the binary packages come from, as source lines.
    tmp="$(mktemp)"
    for f in /etc/apt/sources.list.d/*.sources; do
      grep -qs debian-archive-keyring "$f" && sed 's/^Types: deb$/Types: deb-src/' "$f" >>"$tmp" && echo >>"$tmp"
    done
    [ -s "$tmp" ] && "${run[@]}" cp "$tmp" /etc/apt/sources.list.d/chromavolley-deb-src.sources
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$tmp"
      [ -s "$tmp" ] && "${run[@]}" cp "$tmp" /etc/apt/sources.list.d/chromavolley-deb-src.list
    fi
    "${run[@]}" chmod 644 /etc/apt/sources.list.d/chromavolley-deb-src.* 2>/dev/null || true
    rm -f "$tmp"
    updated=false
  fi
  apt_update
  mkdir -p "$third_party"
  # The release's own version when a newer one's files are not on the mirror.
  release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  for p in libpng1.6 zlib; do
    (cd "$third_party" && { apt-get source -qq "$p" || apt-get source -qq "$p/$release"; })
  done
fi

# npm packages, each folder's pinned by its package-lock.json: the browser tests drive Chromium
# with playwright-core (tests/web), the page's build makes its worker with Workbox (tools/web).
for dir in "${npm_dirs[@]}"; do
  dir="$repo/$dir"
  cmp -s "$dir/package-lock.json" "$dir/node_modules/.cv-installed-lock" && continue
  if ! command -v npm >/dev/null 2>&1; then
    echo "error: npm is missing; it comes with the nodejs package" >&2
    exit 1
  fi
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$dir/package-lock.json" "$dir/node_modules/.cv-installed-lock"
done
