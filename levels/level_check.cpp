/*
 * Checks a level's bricks and reports each problem: an unknown faction, a colour checksum no
 * button matches, a component outside 0..255, a place outside the playfield, or an overlap with an
 * earlier brick. CheckBricks gives the warnings as data, CheckLevel turns them into text lines,
 * and CheckPlayable adds whether any Enemy brick exists, which TPlayability::Problem sums up in
 * one line. Overlaps use the brick image's pixels when one is given, else the level spacing, and
 * TNeighbours narrows each brick's candidates by x first.
 */
#include "level_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "brick.h"
#include "rules.h"

namespace {
// Places are counted from 1 for the reader.
std::string Name(const TLevelRecord& b, std::size_t place) {
  return "brick " + std::to_string(place + 1) + " at (" + std::to_string(b.x) + ", " +
         std::to_string(b.y) + ")";
}

std::int32_t Checksum(const TLevelRecord& b) {
  return rules::ColourSum(b.red, b.green, b.blue);
}

bool AnyButtonMatches(std::int32_t checksum) {
  return std::any_of(rules::kButtons.begin(), rules::kButtons.end(),
                     [&](const rules::TButtonRule& b) { return b.Checksum() == checksum; });
}

std::string ButtonChecksums() {
  std::string list;
  for (const rules::TButtonRule& b : rules::kButtons)
    list += (list.empty() ? "" : ", ") + std::to_string(b.Checksum());
  return list;
}

bool InField(const TLevelRecord& b) {
  return b.x >= rules::kFieldMinX && b.x <= rules::kFieldMaxX && b.y >= rules::kFieldMinY &&
         b.y <= rules::kFieldMaxY;
}

std::string FieldBox() {
  return "x " + std::to_string(rules::kFieldMinX) + ".." + std::to_string(rules::kFieldMaxX) +
         ", y " + std::to_string(rules::kFieldMinY) + ".." + std::to_string(rules::kFieldMaxY);
}

bool Overlap(const TLevelRecord& a, const TLevelRecord& b, const TImage* image) {
  if (image) return ImagesCollide(*image, float(a.x), float(a.y), *image, float(b.x), float(b.y));
  // Differences are taken in 64 bits so coordinates far apart cannot overflow; bricks exactly one
  // spacing apart on either axis do not overlap.
  const std::int64_t dx = std::llabs(std::int64_t(a.x) - b.x);
  const std::int64_t dy = std::llabs(std::int64_t(a.y) - b.y);
  return dx < kLevelSpacingX && dy < kLevelSpacingY;
}

// The earlier bricks close enough along x to overlap brick i, in list order.
// Found through the bricks sorted by x, so that a damaged level of a hundred
// thousand bricks is checked in moments rather than hours.
class TNeighbours {
 public:
  TNeighbours(const std::vector<TLevelRecord>& bricks, const TImage* image)
      : reach_(image ? std::max(image->width, 1) : kLevelSpacingX) {
    for (const TLevelRecord& b : bricks) keys_.push_back(Key(b, image));
    for (std::size_t i = 0; i < bricks.size(); ++i) by_x_.push_back(i);
    // Stable, so bricks with equal keys keep their list order.
    std::stable_sort(by_x_.begin(), by_x_.end(),
                     [&](std::size_t a, std::size_t b) { return keys_[a] < keys_[b]; });
  }
  const std::vector<std::size_t>& Before(std::size_t i) {
    const std::int64_t x = keys_[i];
    // Starts at keys above x - reach and the loop stops below x + reach; e.g. with reach 32 and x
    // 100 it looks at keys 69 to 131.
    auto from = std::lower_bound(by_x_.begin(), by_x_.end(), x - reach_ + 1,
                                 [&](std::size_t a, std::int64_t v) { return keys_[a] < v; });
    found_.clear();
    for (auto it = from; it != by_x_.end() && keys_[*it] < x + reach_; ++it)
      if (*it < i) found_.push_back(*it);
    // Back into list order, so a brick's overlap warnings come in list order.
    std::sort(found_.begin(), found_.end());
    return found_;
  }

 private:
  // The left edge as the pixel test places the image (in float, as it does),
  // or the exact place for the spacing rule.
  static std::int64_t Key(const TLevelRecord& b, const TImage* image) {
    if (!image) return b.x;
    // Floor rather than truncation keeps edges left of 0 on the right pixel: -0.5 gives -1, not 0.
    return std::int64_t(std::floor(double(float(b.x) - image->handle_x)));
  }

  std::int64_t reach_;
  std::vector<std::int64_t> keys_;
  std::vector<std::size_t> by_x_, found_;
};

void CheckBrick(const std::vector<TLevelRecord>& bricks, std::size_t i, const TImage* image,
                TNeighbours& neighbours, std::vector<TBrickWarning>& warnings) {
  const TLevelRecord& b = bricks[i];
  if (b.faction != kEnemy && b.faction != kPlayer)
    warnings.push_back({i, TBrickWarning::kUnknownFaction});
  const std::int32_t sum = Checksum(b);
  if (!AnyButtonMatches(sum)) warnings.push_back({i, TBrickWarning::kNoButton, sum});
  // Drawing limits components to 0..255, so such a brick looks like another checksum.
  for (std::int32_t c : {b.red, b.green, b.blue})
    if (c < 0 || c > 255) {
      warnings.push_back({i, TBrickWarning::kComponentRange, c});
      // One warning per brick, naming the first bad component in red, green, blue order.
      break;
    }
  if (!InField(b)) warnings.push_back({i, TBrickWarning::kOutsideField});
  for (std::size_t j : neighbours.Before(i))
    if (Overlap(bricks[j], b, image)) warnings.push_back({i, TBrickWarning::kOverlap, 0, j});
}

std::string Text(const std::vector<TLevelRecord>& bricks, const TBrickWarning& w) {
  const TLevelRecord& b = bricks[w.brick];
  std::string name = Name(b, w.brick);
  switch (w.kind) {
    case TBrickWarning::kUnknownFaction:
      return name + ": unknown faction \"" + b.faction + "\"";
    case TBrickWarning::kNoButton:
      return name + ": checksum " + std::to_string(w.value) + " matches no button (" +
             ButtonChecksums() + "), so nothing can destroy it";
    case TBrickWarning::kComponentRange:
      return name + ": colour component " + std::to_string(w.value) + " outside 0..255";
    case TBrickWarning::kOutsideField:
      return name + ": outside the playfield (" + FieldBox() + ")";
    case TBrickWarning::kOverlap:
      return name + ": overlaps " + Name(bricks[w.other], w.other);
  }
  return name;
}
}  // namespace

std::vector<TBrickWarning> CheckBricks(const std::vector<TLevelRecord>& records,
                                       const TImage* brick_image) {
  // Warning indices count within this list of bricks, not within the records.
  const std::vector<TLevelRecord> bricks = BricksOf(records);
  std::vector<TBrickWarning> warnings;
  TNeighbours neighbours(bricks, brick_image);
  for (std::size_t i = 0; i < bricks.size(); ++i)
    CheckBrick(bricks, i, brick_image, neighbours, warnings);
  return warnings;
}

std::vector<std::string> CheckLevel(const std::vector<TLevelRecord>& records,
                                    const TImage* brick_image) {
  const std::vector<TLevelRecord> bricks = BricksOf(records);
  std::vector<std::string> lines;
  for (const TBrickWarning& w : CheckBricks(bricks, brick_image)) lines.push_back(Text(bricks, w));
  return lines;
}

TPlayability CheckPlayable(const std::vector<TLevelRecord>& records, const TImage* brick_image) {
  TPlayability result;
  // Any Enemy brick makes the level playable, however many warnings it has.
  for (const TLevelRecord& r : records) result.has_enemy |= r.IsBrick() && r.faction == kEnemy;
  result.warnings = CheckLevel(records, brick_image);
  return result;
}

std::string TPlayability::Problem() const {
  // A level without an Enemy brick reports that before any warning.
  if (!has_enemy) return "no Enemy brick: nothing to play";
  if (warnings.empty()) return {};
  // Three warnings read as the first one followed by "(and 2 more warnings)"; a single extra one
  // gets no s.
  const std::size_t more = warnings.size() - 1;
  return warnings.front() + (more == 0 ? ""
                                       : " (and " + std::to_string(more) + " more warning" +
                                             (more == 1 ? "" : "s") + ")");
}
