#pragma once
// A fair automated player: the proof that a level can be cleared, and the
// tests' level bot. Each frame it looks at the playfield as a player would
// see it and hands that frame's input to its hands: Enter on the start
// screen, digit keys, mouse moves and the left button. It holds the game
// const, so it cannot touch it any other way.
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "brick.h"
#include "game.h"

// Where the player's input goes: a back-end that queues it for the next frame.
class TPlayerHands {
 public:
  virtual ~TPlayerHands() = default;
  virtual void PressKey(int code) = 0;  // down and up
  virtual void MoveMouse(int x, int y) = 0;
  virtual void MouseButton(bool down) = 0;
};

struct TBotStats {
  int volleys = 0;
  int circles = 0;  // circles that were on the field when a volley was let go
  int lowest_energy = rules::kMaxColorEnergy;
};

class TFairPlayer {
 public:
  TFairPlayer(const TGame& game, TPlayerHands& input);

  // Queues the input for the next game.Frame().
  void Step();
  const TBotStats& Stats() const { return stats_; }

 private:
  struct TAim {
    std::int32_t x, y;  // the circle's window point
  };
  struct TEnemy {
    std::int32_t x, y, checksum;
  };

  void Play();
  void Release();
  void PlanVolley();
  // The enemy (index into enemies_) that a brick rising from (x, y) meets
  // first, or -1 when it meets none.
  int FirstHit(std::int32_t x, std::int32_t y) const;
  // An x that makes a brick starting at the window row kRows[row] meet enemy e first,
  // and keeps its circle clear of the circles already planned; false if none.
  bool AimAt(int e, std::size_t row, std::int32_t* x);

  const TGame& game_;
  TPlayerHands& input_;
  TBotStats stats_;

  // A Player brick at (dx, dy) from an Enemy brick can touch it only for |dx|, |dy| <= kReach.
  // For a brick at dx that climbs to dy next, the dy at which it first touches (the highest
  // at most dy that whole climbs reach), or kNever: the climb searched once, not per shot.
  static constexpr int kReach = 36;
  static constexpr std::int8_t kNever = INT8_MIN;
  std::array<std::array<std::int8_t, 2 * kReach + 1>, 2 * kReach + 1> first_touch_{};

  // This frame's view of the field.
  std::vector<TEnemy> enemies_;
  // enemies_' indices by x, so that a shot looks only at those within its reach.
  std::vector<int> by_x_;
  std::vector<bool> claimed_;
  // FirstHit of a brick fired from each row and column, kept for one plan (the plan's
  // number beside it, so nothing is cleared between plans): neighbouring enemies try the
  // same columns.
  struct THit {
    std::uint32_t plan = 0;
    int enemy = -1;
  };
  std::vector<THit> hits_;
  std::uint32_t plan_ = 0;

  // The volley being laid out while the button is held.
  bool holding_ = false;
  std::vector<TAim> volley_;
  std::size_t next_ = 0;
};
