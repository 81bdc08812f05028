#pragma once
// Turns what happens in play into sound effects. It only watches: it reads
// what the game already computed and changes nothing the game sees.
#include <cstddef>
#include <cstdint>

#include "game_state.h"
#include "platform.h"
#include "playfield.h"
#include "sound_effects.h"

class TBrick;
class TGame;

class TSoundEvents {
 public:
  explicit TSoundEvents(TPlatform& platform);

  // Around a playing frame's circle step, with the mouse as the frame read it.
  void BeforeCircles(TPlayfield& field, std::int32_t mx, std::int32_t my, bool down);
  void AfterCircles(const TPlayfield& field);
  void Countdown(std::int32_t secondsLeft);
  // A brick the brick pass let fall because the countdown ran out.
  void Fell(const TBrick& brick);
  // A brick's Collide: whether it destroyed an Enemy brick, and whether the
  // brick list lost a brick without that (the brick itself, met by a wrong colour).
  void Met(const TBrick& brick, bool hit, bool lost);
  // After every frame's state ran: level start and end, lost and won.
  void EndFrame(const TGame& game);

  // Half a second of frames.
  static constexpr std::int64_t kStreakFrames = TPlatform::kFrameRate / 2;

 private:
  void Reset();
  void Play(TEffect effect) { platform_.Play(int(effect)); }

  TPlatform& platform_;
  std::int64_t frame_ = 0;
  TGameState state_;  // as the last frame left it
  std::int32_t cleared_ = 0;

  // The circle step of this frame.
  std::size_t bricks_ = 0;
  std::int32_t energy_ = 0;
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
