#pragma once
// The proof that a level can be cleared: the game plays it headless, on a
// clock that jumps from frame to frame and with nothing drawn, and the fair
// player (fair_player.h) plays it by input alone. Generated levels are kept
// only when the proof clears them with time to spare.
#include <cstdint>
#include <vector>

#include "image_set.h"
#include "level_record.h"

struct TProof {
  bool cleared = false;
  std::int32_t ms_taken = 0;  // from the start to the clearing frame, when cleared
  std::int32_t ms_left = 0;   // of the countdown, when cleared
  std::int32_t frames = 0;    // playing frames run
};

// Plays bricks as the game's level 1 until the fair player clears it, the
// level is lost or the countdown has less than spare_ms left.
TProof ProveLevel(const TImageSet& images, const std::vector<TLevelRecord>& bricks,
                  std::int32_t spare_ms);

// The time a generated level must leave on the countdown: 20 s at the
// easiest difficulty down to 5 s at the hardest, in even steps.
std::int32_t SpareMs(int difficulty);

struct TGeneratedLevel {
  std::vector<TLevelRecord> bricks;
  TProof proof;
  std::uint64_t candidate_seed = 0;  // the seed of the candidate kept
  int candidates = 0;                // how many were made, the kept one included
};

// The level of seed at difficulty (clamped to 1..5): the first candidate the
// proof clears with SpareMs(difficulty) to spare. The candidates' seeds are
// drawn from seed by its own TLevelRandom, so neighbouring seeds share none.
// After kMaxCandidates refused, the last is returned with proof.cleared false.
inline constexpr int kMaxCandidates = 64;
TGeneratedLevel GenerateLevel(const TImageSet& images, std::uint64_t seed, int difficulty);
