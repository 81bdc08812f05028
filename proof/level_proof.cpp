/*
 * Proves that a level can be cleared by letting the fair player play it on an offscreen back-end
 * with drawing off. It also generates levels by trying seeded candidates until one is proven.
 * TProofBackend doubles as the player's hands: input queued during Step reaches the game at the
 * next PumpEvents inside game->Frame(), so Step must come before Frame in each loop.
 */
#include "level_proof.h"

#include <algorithm>
#include <vector>

#include "clock.h"
#include "fair_player.h"
#include "game.h"
#include "input.h"
#include "level_generator.h"
#include "level_random.h"
#include "offscreen_backend.h"
#include "platform.h"

namespace {
// The offscreen back-end with the fair player's input queued for the next frame.
class TProofBackend : public TOffscreenBackend, public TPlayerHands {
 public:
  // A press is queued as a down followed at once by an up, and both are delivered in the same
  // pump.
  void PressKey(int code) override {
    events_.push_back({TEvent::kKey, code, 0, true});
    events_.push_back({TEvent::kKey, code, 0, false});
  }
  void MoveMouse(int x, int y) override { events_.push_back({TEvent::kMove, x, y, false}); }
  void MouseButton(bool down) override { events_.push_back({TEvent::kButton, 0, 0, down}); }

  void PumpEvents(TInput& input) override {
    for (const TEvent& e : events_) {
      switch (e.kind) {
        case TEvent::kKey:
          if (e.down)
            input.KeyDown(e.a, false);
          else
            input.KeyUp(e.a);
          break;
        case TEvent::kMove:
          input.MouseMove(e.a, e.b);
          break;
        case TEvent::kButton:
          input.MouseButton(e.down);
          break;
      }
    }
    // Cleared after delivery so that each event reaches the game once.
    events_.clear();
  }

 private:
  struct TEvent {
    enum TKind { kKey, kMove, kButton } kind;
    int a, b;
    bool down;
  };
  std::vector<TEvent> events_;
};
}  // namespace

TProof ProveLevel(const TImageSet& images, const std::vector<TLevelRecord>& bricks,
                  std::int32_t spare_ms) {
  TProofBackend backend;
  TPlatform platform(backend);
  platform.SetDrawing(false);
  const auto game = MakeGameWithBricks(platform, images, bricks);
  TFairPlayer player(*game, backend);
  TProof proof;
  const std::int32_t allowed = game->iLevelTimeLimit - spare_ms;
  // The start screen takes a frame or two; a bound keeps a broken start from looping.
  for (int frame = 0; frame < 10 * TPlatform::kFrameRate * 60; ++frame) {
    player.Step();
    game->Frame();
    if (game->iGameState == TGameState::kLost) break;
    // Only frames in play are counted and checked against the time; start-screen frames skip both.
    if (game->iGameState != TGameState::kPlaying) continue;
    ++proof.frames;
    if (game->iLevelCleared == 1) {
      proof.ms_taken = Elapsed(game->iLevelStartTime, game->iLevelClearedTime);
      proof.ms_left = game->iLevelTimeLimit - proof.ms_taken;
      // Counts as cleared only when the level ended with at least spare_ms of its limit left.
      proof.cleared = proof.ms_taken <= allowed;
      break;
    }
    // Stops early once the spare time can no longer be kept, which leaves cleared false.
    if (Elapsed(game->iLevelStartTime, backend.Millisecs()) > allowed) break;
  }
  return proof;
}

std::int32_t SpareMs(int difficulty) {
  const int d = std::clamp(difficulty, kEasiestDifficulty, kHardestDifficulty);
  // Falls in a straight line from 20000 ms at the easiest difficulty to 5000 ms at the hardest, so
  // halfway gives 12500 ms; out-of-range difficulties are clamped first.
  return 20000 - (d - kEasiestDifficulty) * 15000 / (kHardestDifficulty - kEasiestDifficulty);
}

TGeneratedLevel GenerateLevel(const TImageSet& images, std::uint64_t seed, int difficulty) {
  TLevelRandom seeds(seed);
  TGeneratedLevel level;
  // Stops at the first proven candidate; if all kMaxCandidates fail, the last candidate is
  // returned with its failed proof.
  while (level.candidates < kMaxCandidates) {
    level.candidate_seed = seeds.Next();
    ++level.candidates;
    level.bricks = GenerateLevelCandidate(level.candidate_seed, difficulty);
    level.proof = ProveLevel(images, level.bricks, SpareMs(difficulty));
    if (level.proof.cleared) break;
  }
  return level;
}
