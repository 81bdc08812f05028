#pragma once
// What makes a level unfair or broken, as warnings for the level author.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "image.h"
#include "level_record.h"

// Without the brick image, bricks whose centres are closer than this on both
// axes count as overlapping (the image is about 32 x 18).
inline constexpr std::int32_t kLevelSpacingX = 40, kLevelSpacingY = 24;

// One problem of one brick; bricks are counted among the level's brick
// records only, from 0.
struct TBrickWarning {
  enum TKind { kUnknownFaction, kNoButton, kComponentRange, kOutsideField, kOverlap };
  std::size_t brick;
  TKind kind;
  std::int32_t value = 0;  // the checksum, or the component out of range
  std::size_t other = 0;   // the earlier brick overlapped
};

// Every problem, brick by brick and in this order per brick: faction,
// checksum, components, playfield, then the overlaps with earlier bricks.
// Overlap uses the pixel test when brick_image is given, else the spacing rule.
std::vector<TBrickWarning> CheckBricks(const std::vector<TLevelRecord>& records,
                                       const TImage* brick_image);

// The same as one line per problem, naming the brick by its place among the
// level's bricks (from 1).
std::vector<std::string> CheckLevel(const std::vector<TLevelRecord>& records,
                                    const TImage* brick_image);

// A level to pass on and keep: one a player can play and win, with at least one
// Enemy brick and nothing the checks warn about.
struct TPlayability {
  bool has_enemy = false;
  std::vector<std::string> warnings;  // as CheckLevel gives them
  bool Playable() const { return has_enemy && warnings.empty(); }
  // Why it is not, in English: the first warning and how many more.
  std::string Problem() const;
};
TPlayability CheckPlayable(const std::vector<TLevelRecord>& records, const TImage* brick_image);
