#include "fair_player.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "button.h"
#include "distance.h"
#include "image.h"

namespace {
constexpr std::int32_t kRise = 3;            // pixels a Player brick climbs per frame
constexpr std::int32_t kCircleSpacing = 38;  // closer circles are refused
// Sideways shifts tried, nearest first, to slip past a neighbour that would
// otherwise be met first.
constexpr std::int32_t kShifts[] = {0, -4, 4, -8, 8, -12, 12, -16, 16, -20, 20, -24, 24, -28, 28};
// Window rows for circles; a low row makes the brick start just below the
// edge. Later rows only serve to keep circles apart.
constexpr std::int32_t kRows[] = {0, 38, 76, 114, 152, 190};
}  // namespace

TFairPlayer::TFairPlayer(const TGame& game, TPlayerHands& input) : game_(game), input_(input) {
  const auto& image = game.field.tiBrickImage;
  for (int dx = -kReach; dx <= kReach; ++dx)
    for (int dy = -kReach; dy <= kReach; ++dy)
      touch_[dx + kReach][dy + kReach] = image && Distance(dx, dy, 0, 0) <= kReach &&
                                         ImagesCollide(*image, float(dx), float(dy), *image, 0, 0);
}

void TFairPlayer::Step() {
  if (game_.iGameState == TGameState::kStartScreen) {
    input_.PressKey(rules::kStartKey);
  } else if (game_.iGameState == TGameState::kPlaying && game_.iLevelCleared == 0) {
    Play();
  } else if (holding_) {
    Release();
  }
}

void TFairPlayer::Release() {
  stats_.circles += int(game_.field.tlCircleList.Count());
  input_.MouseButton(false);
  holding_ = false;
}

void TFairPlayer::Play() {
  const TPlayfield& field = game_.field;
  stats_.lowest_energy = std::min(stats_.lowest_energy, field.iColorEnergy);
  if (holding_) {
    if (next_ < volley_.size()) {
      input_.MoveMouse(volley_[next_].x, volley_[next_].y);
      ++next_;
      return;
    }
    Release();
    return;
  }
  if (field.iColorEnergy >= rules::kCircleCost) PlanVolley();
}

void TFairPlayer::PlanVolley() {
  const TPlayfield& field = game_.field;
  enemies_.clear();
  struct TShot {
    std::int32_t x, y, checksum;
  };
  std::vector<TShot> shots;
  for (const auto& brick : field.tlBrickList.ToVector()) {
    if (brick->sFraction == kEnemy) enemies_.push_back({brick->iX, brick->iY, brick->iChecksum});
    if (brick->sFraction == kPlayer) shots.push_back({brick->iX, brick->iY, brick->iChecksum});
  }
  // An enemy is spoken for when a brick in flight will meet it first and can break it.
  claimed_.assign(enemies_.size(), false);
  for (const TShot& s : shots) {
    const int e = FirstHit(s.x, s.y);
    if (e >= 0 && enemies_[e].checksum == s.checksum) claimed_[e] = true;
  }

  // The colour with the most enemies that a brick can reach first.
  volley_.clear();
  const auto buttons = field.Buttons();
  int colour = -1;
  std::vector<int> targets;
  for (int b = 0; b < 3; ++b) {
    if (!buttons[b]) continue;
    std::vector<int> open;
    std::int32_t x;
    for (int e = 0; e < int(enemies_.size()); ++e)
      if (!claimed_[e] && enemies_[e].checksum == buttons[b]->iChecksum && AimAt(e, kRows[0], &x))
        open.push_back(e);
    if (open.size() > targets.size()) {
      colour = b;
      targets = std::move(open);
    }
  }
  if (colour < 0) return;

  // The lowest first: they are reached soonest and pay back the energy soonest.
  std::stable_sort(targets.begin(), targets.end(),
                   [this](int a, int b) { return enemies_[a].y > enemies_[b].y; });
  const std::size_t affordable = std::size_t(field.iColorEnergy / rules::kCircleCost);
  for (int e : targets) {
    if (volley_.size() == affordable) break;
    for (std::int32_t row : kRows) {
      std::int32_t x;
      if (AimAt(e, row, &x)) {
        volley_.push_back({x, row});
        break;
      }
    }
  }
  if (volley_.empty()) return;

  input_.PressKey(rules::kButtons[colour].Key());
  input_.MoveMouse(volley_[0].x, volley_[0].y);
  input_.MouseButton(true);
  next_ = 1;
  holding_ = true;
  ++stats_.volleys;
}

bool TFairPlayer::AimAt(int e, std::int32_t cy, std::int32_t* x) const {
  const std::int32_t width = game_.field.platform.GraphicsWidth();
  const std::int32_t bottom = game_.field.platform.GraphicsHeight();
  for (std::int32_t shift : kShifts) {
    const std::int32_t cx = enemies_[e].x + shift;
    if (cx < 0 || cx >= width) continue;
    const bool apart = std::all_of(volley_.begin(), volley_.end(), [&](const TAim& a) {
      return Distance(cx, cy, a.x, a.y) >= kCircleSpacing;
    });
    // A fired circle's brick starts one window height below the circle.
    if (apart && FirstHit(cx, bottom + cy) == e) {
      *x = cx;
      return true;
    }
  }
  return false;
}

int TFairPlayer::FirstHit(std::int32_t x, std::int32_t y) const {
  // The brick tests after each climb; of two enemies met in the same frame,
  // the earlier in the brick list decides.
  int best = -1, best_frame = INT_MAX;
  for (int e = 0; e < int(enemies_.size()); ++e) {
    const std::int32_t dx = x - enemies_[e].x, dy = y - enemies_[e].y;
    if (std::abs(dx) > kReach) continue;
    int k = dy - kRise > kReach ? (dy - kReach + kRise - 1) / kRise : 1;
    for (; k < best_frame && dy - kRise * k >= -kReach; ++k) {
      if (Touch(dx, dy - kRise * k)) {
        best = e;
        best_frame = k;
        break;
      }
    }
  }
  return best;
}

bool TFairPlayer::Touch(std::int32_t dx, std::int32_t dy) const {
  return touch_[dx + kReach][dy + kReach];
}
