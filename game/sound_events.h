#pragma once
// Turns what happens in play into sound effects. It is only told: the circle
// step, the brick pass and the frame's end report to it, and it changes
// nothing the game sees.
#include <cstdint>

#include "circle.h"
#include "game_state.h"
#include "platform.h"
#include "sound_effects.h"

class TBrick;

class TSoundEvents : public TCircleEvents {
 public:
  explicit TSoundEvents(TPlatform& platform);

  void Laid() override;
  void Starved() override;
  void Fired(const std::vector<std::shared_ptr<TBrick>>& bricks) override;
  void Countdown(std::int32_t seconds_left);
  // A brick the brick pass let fall because the countdown ran out.
  void Fell(const TBrick& brick);
  // A brick's Collide: whether it destroyed an Enemy brick, and whether the
  // brick list lost a brick without that (the brick itself, met by a wrong colour).
  void Met(const TBrick& brick, bool hit, bool lost);
  // After every frame's state ran: the state it left, whether the level is
  // cleared, and whether a kNextLevel state means the won screen.
  void EndFrame(TGameState state, bool cleared, bool won_all);

  // Half a second of frames.
  static constexpr std::int64_t kStreakFrames = TPlatform::kFrameRate / 2;

 private:
  void Reset();
  void Play(TEffect effect) { platform_.Play(int(effect)); }

  TPlatform& platform_;
  std::int64_t frame_ = 0;
  TGameState state_;  // as the last frame left it
  bool cleared_ = false;
  bool buzzed_ = false;  // in this drag

  // This level.
  std::int32_t seconds_ = 0;
  bool alarmed_ = false;
  int streak_ = -1;
  std::int64_t last_hit_ = 0;

  // This frame: the highest chime asked for, and any thud.
  int chime_ = -1;
  bool thud_ = false;
};
