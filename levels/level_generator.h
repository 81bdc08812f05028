#pragma once
// Levels made from a seed and a difficulty: Enemy bricks in clusters on a grid
// inside the playfield box, apart as the level checks require, each in a
// button's colour or a look-alike of it (another colour with the same sum).
// Only integer arithmetic decides a brick, so a seed gives the same level
// everywhere. Whether the level can be cleared is the proof's business
// (GenerateLevel in proof/level_proof.h); this makes candidates.
#include <cstdint>
#include <vector>

#include "level_record.h"

// Difficulty 1 (a few bricks high up, the buttons' own colours) to 5 (many
// bricks in deep clusters hanging low, most in look-alike colours).
inline constexpr int kEasiestDifficulty = 1, kHardestDifficulty = 5;

// The grid: columns 44 pixels apart from x 116, rows 24 apart from y 56, so
// that neighbours are never closer than kLevelSpacingX, kLevelSpacingY.
inline constexpr std::int32_t kGridLeft = 116, kGridColumnStep = 44, kGridColumns = 19;
inline constexpr std::int32_t kGridTop = 56, kGridRowStep = 24, kGridRows = 22;

// A candidate level for seed at difficulty (clamped to 1..5): its brick
// records, in the order the level file keeps them.
std::vector<TLevelRecord> GenerateLevelCandidate(std::uint64_t seed, int difficulty);

// A colour of another look whose components sum to checksum (0..765).
struct TLevelColour {
  std::int32_t red, green, blue;
};
class TLevelRandom;
TLevelColour LookAlike(const TLevelColour& button, TLevelRandom& random);
