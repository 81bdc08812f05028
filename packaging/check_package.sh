#!/usr/bin/env bash
# The package's checks, one per CTest test:
#   check_package.sh build BUILD OUT       cpack BUILD into OUT, unpack it in OUT/root
#   check_package.sh lintian OUT ALLOWED   lintian: no error, no warning but those ALLOWED lists
#   check_package.sh metadata SRC VERSION MERGED  desktop entries and AppStream data (as msgfmt
#                                          merged the translations into them in MERGED) valid,
#                                          releases at VERSION
#   check_package.sh languages OUT         the catalogue, the entries and metadata (English,
#                                          German translated), and the English manual pages
#                                          are in the package
#   check_package.sh layout BUILD OUT      cmake --install lays out what the package holds
#   check_package.sh leveltool OUT         the unpacked level tool finds the shipped levels
#   check_package.sh levels OUT SRC        both level sets ship as committed in SRC, each checked clean
# A missing tool skips (exit 77), except under CI=true where it fails.
set -euo pipefail

need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null && continue
    echo "cannot run: $tool is not installed"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  done
}

fail() {
  echo "FAIL: $*"
  exit 1
}

the_deb() {
  local debs=("$1"/*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $1, found: ${debs[*]}"
  echo "${debs[0]}"
}

# The programs a check starts see a scratch home, never the tester's.
use_scratch_home() {
  export HOME=$1 XDG_DATA_HOME=$1/data
  unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME
}

# Type, path and link target of everything under a folder, one a line.
listing() {
  (cd "$1" && find . -mindepth 1 -printf '%y %p %l\n' | sort)
}

build() {
  local build=$1 out=$2
  need cpack dpkg-deb dpkg-shlibdeps file
  rm -rf "$out"
  mkdir -p "$out"
  (cd "$build" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    fail "cpack failed"
  }
  local deb
  deb=$(the_deb "$out")
  dpkg-deb -x "$deb" "$out/root"
  dpkg-deb -c "$deb"
  dpkg-deb -f "$deb"
}

run_lintian() {
  local out=$1 allowed=$2
  need lintian
  local deb report
  deb=$(the_deb "$out")
  report=$(lintian --display-info --pedantic "$deb" 2>&1) || true
  echo "$report"
  # A line that names a tag: "X: package[ type]: tag ...".
  local bad
  bad=$(echo "$report" | grep -E '^[EW]: ' | awk '{print $3}' | sort -u |
    grep -vxF -f <(grep -vE '^(#|$)' "$allowed" | awk '{print $1}') || true)
  [ -z "$bad" ] || fail "lintian errors or warnings: $bad"
}

metadata() {
  local src=$1 version=$2 merged=$3
  need desktop-file-validate appstreamcli
  local desktop metainfo said entry
  # The game's entry is the one the metadata launches; the editor has its own.
  desktop="$merged/org.chromavolley.ChromaVolley.desktop"
  metainfo=$(echo "$merged"/*.metainfo.xml)
  for entry in "$merged"/*.desktop; do
    said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $said"
    [ -z "$said" ] || fail "desktop-file-validate $(basename "$entry"): $said"
  done
  said=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $said"
  # Offline the validator cannot tell an address that does not exist: none at a reserved name.
  ! grep -nE 'https?://([^/<"]*\.)?(example|invalid|test|localhost)([/:<"]|$)|https?://([^/<"]*\.)?example\.(com|net|org)' \
    "$metainfo" || fail "the metadata names an address that does not exist"
  echo "$said"
  ! echo "$said" | grep -qE '^[EW]: ' || fail "appstreamcli warns"
  # The release the metadata and the changelog name first is the project's.
  grep -m1 -o '<release version="[^"]*"' "$metainfo" | grep -qxF "<release version=\"$version\"" ||
    fail "the first AppStream release is not $version"
  head -n1 "$src/packaging/changelog" | grep -qF "chromavolley ($version) " ||
    fail "the changelog's first entry is not $version"
  # The desktop entry the metadata launches is the one installed.
  grep -qF "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "the AppStream launchable is not $(basename "$desktop")"
}

layout() {
  local build=$1 out=$2
  [ -d "$out/root/usr" ] || fail "no unpacked package in $out/root"
  rm -rf "$out/prefix"
  cmake --install "$build" --prefix "$out/prefix" >/dev/null
  diff <(listing "$out/root/usr") <(listing "$out/prefix") ||
    fail "cmake --install (right) lays out other files than the package (left)"
  echo "same $(listing "$out/prefix" | wc -l) entries"
}

leveltool() {
  local out=$1
  local tool=$out/root/usr/games/chromavolley-leveltool elsewhere
  [ -x "$tool" ] || fail "no $tool"
  elsewhere=$(mktemp -d)
  trap "rm -rf '$elsewhere'" EXIT
  cd "$elsewhere"
  use_scratch_home "$elsewhere"
  # A level number is read beside the program, whatever the working folder.
  "$tool" dump 12 >dump12.txt || fail "dump 12 failed"
  "$tool" dump "$out/root/usr/lib/games/chromavolley/Level/Level12.dat" >file12.txt
  [ -s dump12.txt ] && cmp -s dump12.txt file12.txt || fail "dump 12 is not the shipped Level12.dat"
  "$tool" check 1 || fail "check 1 warned or failed"
  "$tool" render 1 level1.png || fail "render 1 failed"
  [ "$(head -c 8 level1.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "render 1 wrote no PNG"
  local status=0
  "$tool" dump 13 2>/dev/null || status=$?
  [ $status -eq 2 ] || fail "dump 13 (no such level) gave exit status $status, not 2"
  # A level travels as a code and comes back byte for byte; a refused code writes nothing.
  "$tool" decode "$("$tool" code 12 | tail -n1)" back12.dat || fail "decode of code 12 failed"
  cmp -s back12.dat "$out/root/usr/lib/games/chromavolley/Level/Level12.dat" ||
    fail "decode of code 12 is not the shipped Level12.dat"
  [ "$("$tool" link 12 https://example.org/cv/)" = "https://example.org/cv/#level=$("$tool" code 12 | tail -n1)" ] ||
    fail "link 12 is not the base, #level= and the code"
  # A generated level is the same file twice, passes the checks, and its proof is told.
  "$tool" generate 2026 5 gen1.dat >gen.txt || fail "generate 2026 5 failed"
  "$tool" generate 2026 5 gen2.dat >/dev/null && cmp -s gen1.dat gen2.dat || fail "generate 2026 5 differs the second time"
  grep -q "proof: cleared in" gen.txt || fail "generate printed no proof: $(cat gen.txt)"
  "$tool" check gen1.dat || fail "the generated level does not pass check"
  status=0
  "$tool" generate 1 6 gen3.dat 2>/dev/null || status=$?
  [ $status -eq 2 ] && [ ! -e gen3.dat ] || fail "generate at difficulty 6 gave exit status $status or wrote a file"
  status=0
  "$tool" decode "$("$tool" code 12 | tail -n1)x" refused.dat 2>/dev/null || status=$?
  [ $status -eq 2 ] && [ ! -e refused.dat ] || fail "a damaged code gave $status or wrote a file"
  # Only a playable level has a code.
  status=0
  "$tool" code /etc/passwd >/dev/null 2>&1 || status=$?
  [ $status -eq 2 ] || fail "code of /etc/passwd gave exit status $status, not 2"
}

languages() {
  local out=$1
  local root=$out/root/usr/share entry key said
  [ -d "$root" ] || fail "no unpacked package in $out/root"
  [ "$(head -c 4 "$root/locale/en/LC_MESSAGES/chromavolley.mo" | od -An -tx1 | tr -d ' \n')" = de120495 ] ||
    fail "no compiled English catalogue at /usr/share/locale/en/LC_MESSAGES/chromavolley.mo"
  # English where no language of the desktop's matches, German as a translation.
  for entry in "$root"/applications/*.desktop; do
    for key in Name GenericName Comment Keywords; do
      grep -q "^$key\[de\]=" "$entry" || fail "$(basename "$entry") has no $key[de]"
    done
    ! grep -q '^[A-Za-z]*\[en\]=' "$entry" || fail "$(basename "$entry") has English as a translation"
  done
  grep -qx 'Comment=Fire volleys of coloured bricks at enemy bricks of the same colour' \
    "$root/applications/org.chromavolley.ChromaVolley.desktop" || fail "the game's entry is not English"
  grep -q '<summary xml:lang="de">' "$root"/metainfo/*.metainfo.xml || fail "no German AppStream summary"
  grep -q '<summary>Fire volleys' "$root"/metainfo/*.metainfo.xml || fail "the AppStream summary is not English"
  ! grep -q 'xml:lang="en"' "$root"/metainfo/*.metainfo.xml || fail "English is a translation in the AppStream data"
  # The manual pages are English: the game's names its English texts and L.
  local page
  page=$(zcat "$root/man/man6/chromavolley.6.gz")
  # ... and what the game does now: its keys, best times, damaged files moved aside.
  for said in "Switch between German and English" LANGUAGE LC_MESSAGES/chromavolley F1 F11 Alt+Enter \
    "fewest" unreadable --version; do
    echo "$page" | grep -qF -- "$said" || fail "the manual page does not say \"$said\""
  done
  ! echo "$page" | grep -qF "seconds left when" || fail "the manual page calls the best result seconds left"
  echo "the English catalogue, entries, metadata and manual pages are in the package"
}

levels() {
  local out=$1 src=$2
  local data=$out/root/usr/lib/games/chromavolley tool=$out/root/usr/games/chromavolley-leveltool home
  [ -x "$tool" ] || fail "no $tool"
  home=$(mktemp -d)
  trap "rm -rf '$home'" EXIT
  use_scratch_home "$home"
  diff <(listing "$src/Level") <(listing "$data/Level") ||
    fail "the package's Level/ (right) holds other files than the committed one (left)"
  local n file
  for n in $(seq 1 12); do
    [ -f "$data/Level/Profi/Level$n.dat" ] || fail "no Profi level $n in the package"
  done
  for file in $(cd "$src" && find Level -type f | sort); do
    cmp -s "$src/$file" "$data/$file" || fail "the package's $file is not the committed one"
    "$tool" check "$data/$file" >/dev/null || fail "check $file warned or failed"
  done
  echo "$(listing "$data/Level" | grep -c '^f') level files, as committed"
}

case "${1:-}" in
  build) build "$2" "$3" ;;
  lintian) run_lintian "$2" "$3" ;;
  metadata) metadata "$2" "$3" "$4" ;;
  languages) languages "$2" ;;
  layout) layout "$2" "$3" ;;
  leveltool) leveltool "$2" ;;
  levels) levels "$2" "$3" ;;
  *) fail "usage: check_package.sh build|lintian|metadata|languages|layout|leveltool|levels ARGS" ;;
esac
