#include "level_check.h"

#include <algorithm>
#include <cstdlib>

#include "brick.h"
#include "rules.h"

namespace {
std::string Name(const TLevelRecord& b, std::size_t place) {
  return "brick " + std::to_string(place + 1) + " at (" + std::to_string(b.x) + ", " +
         std::to_string(b.y) + ")";
}

// The same wrapping sum that the brick itself keeps.
std::int32_t Checksum(const TLevelRecord& b) {
  return std::int32_t(std::uint32_t(b.red) + std::uint32_t(b.green) + std::uint32_t(b.blue));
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
  const std::int64_t dx = std::llabs(std::int64_t(a.x) - b.x);
  const std::int64_t dy = std::llabs(std::int64_t(a.y) - b.y);
  return dx < kLevelSpacingX && dy < kLevelSpacingY;
}

void CheckBrick(const std::vector<TLevelRecord>& bricks, std::size_t i, const TImage* image,
                std::vector<std::string>& warnings) {
  const TLevelRecord& b = bricks[i];
  const std::string name = Name(b, i);
  if (b.faction != kEnemy && b.faction != kPlayer)
    warnings.push_back(name + ": unknown faction \"" + b.faction + "\"");
  const std::int32_t sum = Checksum(b);
  if (!AnyButtonMatches(sum))
    warnings.push_back(name + ": checksum " + std::to_string(sum) + " matches no button (" +
                       ButtonChecksums() + "), so nothing can destroy it");
  // Drawing limits components to 0..255, so such a brick looks like another checksum.
  for (std::int32_t c : {b.red, b.green, b.blue})
    if (c < 0 || c > 255) {
      warnings.push_back(name + ": colour component " + std::to_string(c) + " outside 0..255");
      break;
    }
  if (!InField(b)) warnings.push_back(name + ": outside the playfield (" + FieldBox() + ")");
  for (std::size_t j = 0; j < i; ++j)
    if (Overlap(bricks[j], b, image)) warnings.push_back(name + ": overlaps " + Name(bricks[j], j));
}
}  // namespace

std::vector<std::string> CheckLevel(const std::vector<TLevelRecord>& records,
                                    const TImage* brickImage) {
  std::vector<TLevelRecord> bricks;
  std::copy_if(records.begin(), records.end(), std::back_inserter(bricks),
               [](const TLevelRecord& r) { return r.IsBrick(); });
  std::vector<std::string> warnings;
  for (std::size_t i = 0; i < bricks.size(); ++i) CheckBrick(bricks, i, brickImage, warnings);
  return warnings;
}
