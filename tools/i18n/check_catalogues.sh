#!/usr/bin/env bash
# The catalogues' checks (the CTest test `catalogues`):
#   - every po/*.po passes msgfmt --check, with no untranslated or fuzzy entry;
#   - po/chromavolley.pot is what `make pot` extracts from the sources now
#     (its creation date aside), and each .po holds exactly its texts;
#   - every text the canvas draws (the game's and the editor's) stays within
#     the glyph atlas's characters: Latin-1 and the en dash.
# A missing tool skips (exit 77), except under CI=true where it fails.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$repo"
for tool in msgfmt msgcmp msggrep xgettext node perl; do
  command -v "$tool" >/dev/null && continue
  echo "cannot run: $tool is not installed"
  [ "${CI:-}" = true ] && exit 1
  exit 77
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

pot=po/chromavolley.pot
bash tools/i18n/update_pot.sh "$tmp/now.pot"
diff <(grep -v '^"POT-Creation-Date:' "$pot") <(grep -v '^"POT-Creation-Date:' "$tmp/now.pot") >"$tmp/pot.diff" ||
  fail "$pot is not what the sources give (make pot, then make po):"$'\n'"$(cat "$tmp/pot.diff")"

for po in po/*.po; do
  stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) || fail "msgfmt --check $po: $stats"
  echo "$po: $stats"
  echo "$stats" | grep -qE '^[0-9]+ translated messages?\.$' || fail "$po has untranslated or fuzzy entries"
  # Every text of the template translated, and no text the template no longer has.
  msgcmp "$po" "$pot" 2>"$tmp/cmp" || fail "$po lacks texts of $pot: $(cat "$tmp/cmp")"
  msgcmp --use-untranslated "$pot" "$po" 2>"$tmp/cmp" || fail "$po has texts $pot lacks: $(cat "$tmp/cmp")"
  # What the canvas draws: the texts of the screens' sources, in both languages.
  msggrep --no-wrap -N 'game/*' -N 'editor/*' -N 'entities/*' -N 'levels/*' "$po" >"$tmp/drawn.po"
  perl -CSD -ne 'next unless /^msg(id|str) "(.*)"$/; for (split //, $2) {
      my $c = ord; print "U+", sprintf("%04X", $c), " in: $2\n" if $c > 0xff && $c != 0x2013 }' \
    "$tmp/drawn.po" >"$tmp/glyphs"
  [ ! -s "$tmp/glyphs" ] || fail "$po: characters the glyph atlas lacks:"$'\n'"$(cat "$tmp/glyphs")"
done
exit $failed
