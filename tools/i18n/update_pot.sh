#!/usr/bin/env bash
# Extracts every text to translate into the catalogue template (`make pot`):
# the game's, the editor's and the level tool's (Tr, N_), the page's own
# (index.html and editor.html, data-tr), the menu entries and the AppStream data.
#   tools/i18n/update_pot.sh [OUT]      (default po/chromavolley.pot)
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$repo/po/chromavolley.pot}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$repo"

# Files without lines: moving a text within its file changes no catalogue.
common=(--from-code=UTF-8 --add-comments=TRANSLATORS: --sort-by-file --no-wrap --add-location=file
  --package-name=chromavolley --package-version=1.0
  --msgid-bugs-address=chromavolley@example.org --copyright-holder="Chroma Volley developers")
# Paths relative to the checkout, in a fixed order, so the template is the same everywhere.
find core editor entities game levels platform tools -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$tmp/sources"
# One template, joined part by part; the page's part comes as a PO file of its own.
node tools/i18n/page_texts.mjs platform/web/index.html platform/web/editor.html >"$tmp/page.po"
xgettext "${common[@]}" -L C++ --keyword=Tr --keyword=N_ -f "$tmp/sources" -o "$tmp/all.pot"
xgettext "${common[@]}" -j -L PO "$tmp/page.po" -o "$tmp/all.pot"
xgettext "${common[@]}" -j -L Desktop packaging/*.desktop.in -o "$tmp/all.pot"
xgettext "${common[@]}" -j --its=/usr/share/gettext/its/metainfo.its packaging/*.metainfo.xml.in \
  -o "$tmp/all.pot"
cp "$tmp/all.pot" "$out"
