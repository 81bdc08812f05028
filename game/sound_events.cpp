#include "sound_events.h"

#include <algorithm>
#include <limits>

#include "brick.h"
#include "circle.h"
#include "distance.h"
#include "game.h"

namespace {

// Where each colour's chimes start on the scale; a streak climbs from there.
int ColourStep(const TBrick& brick) {
  if (brick.ired >= brick.igreen && brick.ired >= brick.iblue) return 0;
  return brick.igreen >= brick.iblue ? 2 : 4;
}

TEffect Whoosh(std::size_t bricks) {
  if (bricks <= 4) return TEffect::kFireFew;
  return bricks <= 8 ? TEffect::kFireSome : TEffect::kFireMany;
}

constexpr std::int32_t kCountdownTicks = 10;

}  // namespace

TSoundEvents::TSoundEvents(TPlatform& platform)
    : platform_(platform), state_(TGameState::kStartScreen) {
  Reset();
}

void TSoundEvents::Reset() {
  seconds_ = std::numeric_limits<std::int32_t>::max();
  alarmed_ = false;
  streak_ = -1;
}

void TSoundEvents::BeforeCircles(TPlayfield& field, std::int32_t mx, std::int32_t my, bool down) {
  bricks_ = field.tlBrickList.Count();
  energy_ = field.iColorEnergy;
  if (!down) {
    buzzed_ = false;
    return;
  }
  if (buzzed_ || energy_ >= rules::kCircleCost) return;
  // Only where a circle would go if there were energy for it.
  for (auto circle : field.tlCircleList.ObjectEnumerator())
    if (Distance(mx, my, circle->iX, circle->iY) <= rules::kCircleTooClose) return;
  buzzed_ = true;
  platform_.Play(TEffect::kBuzz);
}

void TSoundEvents::AfterCircles(const TPlayfield& field) {
  if (field.iColorEnergy < energy_) platform_.Play(TEffect::kAim);
  const std::size_t bricks = field.tlBrickList.Count();
  if (bricks > bricks_) platform_.Play(Whoosh(bricks - bricks_));
}

void TSoundEvents::Countdown(std::int32_t secondsLeft) {
  if (cleared_ == 0 && secondsLeft >= 0 && secondsLeft < kCountdownTicks && secondsLeft < seconds_)
    platform_.Play(TEffect::kCountdown);
  seconds_ = secondsLeft;
}

void TSoundEvents::Fell(const TBrick& brick) {
  if (alarmed_ || brick.sFraction != kEnemy) return;
  alarmed_ = true;
  platform_.Play(TEffect::kAlarm);
}

void TSoundEvents::Met(const TBrick& brick, bool hit, bool lost) {
  if (!hit) {
    thud_ = thud_ || lost;
    return;
  }
  const bool streak = streak_ >= 0 && frame_ - last_hit_ <= kStreakFrames;
  streak_ = streak ? streak_ + 1 : 0;
  last_hit_ = frame_;
  chime_ = std::max(chime_, std::min(ColourStep(brick) + streak_, kChimeSteps - 1));
}

void TSoundEvents::EndFrame(const TGame& game) {
  // Many hits in one frame ring once, at the highest step they reached.
  if (chime_ >= 0) platform_.Play(Chime(chime_));
  if (thud_) platform_.Play(TEffect::kThud);
  chime_ = -1;
  thud_ = false;

  const TGameState state = game.iGameState;
  if (state_ == TGameState::kStartScreen && state == TGameState::kPlaying) {
    Reset();
    platform_.Play(TEffect::kLevelStart);
  }
  if (cleared_ == 0 && game.iLevelCleared == 1) platform_.Play(TEffect::kCleared);
  if (state != state_ && state == TGameState::kLost) platform_.Play(TEffect::kLost);
  if (state != state_ && state == TGameState::kNextLevel && game.WonAllLevels())
    platform_.Play(TEffect::kWon);
  state_ = state;
  cleared_ = game.iLevelCleared;
  ++frame_;
}
