/*
 * Turns reports of play into effects, played through the platform by TEffect number. Hits and lost
 * bricks only mark the frame; EndFrame rings the highest chime and any thud once, then compares
 * the state with the last frame's for the level start, cleared, lost and won sounds.
 */
#include "sound_events.h"

#include <algorithm>
#include <limits>

#include "brick.h"

namespace {

// Where each colour's chimes start on the scale; a streak climbs from there.
int ColourStep(const TBrick& brick) {
  // Red wins ties, so a grey brick starts at step 0; green beats blue on a tie.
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

void TSoundEvents::Laid() {
  Play(TEffect::kAim);
}

void TSoundEvents::Starved() {
  if (buzzed_) return;
  buzzed_ = true;
  Play(TEffect::kBuzz);
}

void TSoundEvents::Fired(const std::vector<std::shared_ptr<TBrick>>& bricks) {
  buzzed_ = false;
  if (!bricks.empty()) Play(Whoosh(bricks.size()));
}

void TSoundEvents::Countdown(std::int32_t seconds_left) {
  // Ticks only from 9 down to 0, and only when the count fell since the last report, so a second
  // reported over several frames ticks once; none after the level is cleared.
  if (!cleared_ && seconds_left >= 0 && seconds_left < kCountdownTicks && seconds_left < seconds_)
    Play(TEffect::kCountdown);
  seconds_ = seconds_left;
}

void TSoundEvents::Fell(const TBrick& brick) {
  if (alarmed_ || brick.sFraction != kEnemy) return;
  alarmed_ = true;
  Play(TEffect::kAlarm);
}

void TSoundEvents::Met(const TBrick& brick, bool hit, bool lost) {
  if (!hit) {
    thud_ = thud_ || lost;
    return;
  }
  // A hit within half a second of the last one climbs the streak a step, else it restarts at 0;
  // e.g. a green hit on streak 3 asks for chime 2 + 3 = 5, capped at the last chime.
  const bool streak = streak_ >= 0 && frame_ - last_hit_ <= kStreakFrames;
  streak_ = streak ? streak_ + 1 : 0;
  last_hit_ = frame_;
  chime_ = std::max(chime_, std::min(ColourStep(brick) + streak_, kChimeSteps - 1));
}

void TSoundEvents::EndFrame(TGameState state, bool cleared, bool won_all) {
  // Many hits in one frame ring once, at the highest step they reached.
  if (chime_ >= 0) Play(Chime(chime_));
  if (thud_) Play(TEffect::kThud);
  chime_ = -1;
  thud_ = false;

  if (state_ == TGameState::kStartScreen && state == TGameState::kPlaying) {
    Reset();
    Play(TEffect::kLevelStart);
  }
  if (!cleared_ && cleared) Play(TEffect::kCleared);
  if (state != state_ && state == TGameState::kLost) Play(TEffect::kLost);
  if (state != state_ && state == TGameState::kNextLevel && won_all) Play(TEffect::kWon);
  state_ = state;
  cleared_ = cleared;
  ++frame_;
}
