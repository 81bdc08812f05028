/*
 * Turns one TBrickWarning into a German status text, reading the brick data it names from the
 * level's brick list. It also converts a level file's Latin-1 text to UTF-8 so it can be drawn.
 */
#include "editor_texts.h"

#include <cerrno>

#include "rules.h"
#include "translate.h"

namespace {
// A damaged file may hold a faction of a megabyte; a status line needs less.
constexpr std::size_t kShownFaction = 24;

// Range(3, 7) gives "3..7".
std::string Range(std::int32_t from, std::int32_t to) {
  return std::to_string(from) + ".." + std::to_string(to);
}
}  // namespace

std::string WarningText(const std::vector<TLevelRecord>& bricks, const TBrickWarning& w) {
  switch (w.kind) {
    case TBrickWarning::kUnknownFaction: {
      // The faction is cut in Latin-1 bytes before conversion, so no two-byte UTF-8 sequence is
      // ever split; a cut one gets "..." inside the quotes.
      const std::string& faction = bricks[w.brick].faction;
      const bool cut = faction.size() > kShownFaction;
      return Tr("unbekannte Fraktion") + std::string(" \"") +
             Latin1ToUtf8(faction.substr(0, kShownFaction)) + (cut ? "...\"" : "\"");
    }
    case TBrickWarning::kNoButton: {
      std::string sums;
      // Every button's checksum, comma-separated, so the text shows which sums would have worked.
      for (const rules::TButtonRule& b : rules::kButtons)
        sums += (sums.empty() ? "" : ", ") + std::to_string(b.Checksum());
      return Tr("Farbsumme ") + std::to_string(w.value) + Tr(" passt zu keinem Knopf (") + sums +
             Tr("): unzerstörbar");
    }
    case TBrickWarning::kComponentRange:
      return Tr("Farbanteil ") + std::to_string(w.value) + Tr(" außerhalb 0..255");
    case TBrickWarning::kOutsideField:
      return Tr("außerhalb des Spielfelds") + std::string(" (x ") +
             Range(rules::kFieldMinX, rules::kFieldMaxX) + ", y " +
             Range(rules::kFieldMinY, rules::kFieldMaxY) + ")";
    case TBrickWarning::kOverlap:
      // The other brick is counted from 1, as DrawPointerWarning numbers bricks.
      return Tr("überlappt Stein ") + std::to_string(w.other + 1) + Tr(" bei (") +
             std::to_string(bricks[w.other].x) + ", " + std::to_string(bricks[w.other].y) + ")";
  }
  // Reached only for a kind value outside the enum's named cases.
  return {};
}

std::string Latin1ToUtf8(const std::string& latin1) {
  std::string out;
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      out += char(c);
    } else {
      // Each Latin-1 byte equals its Unicode code point, so a byte of 0x80 and above becomes two
      // bytes. For example, 0xE4 gives 0xC0|(0xE4>>6) = 0xC3, then 0x80|(0xE4&0x3F) = 0xA4.
      out += char(0xc0 | (c >> 6));
      out += char(0x80 | (c & 0x3f));
    }
  }
  return out;
}
