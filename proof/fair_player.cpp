#include "fair_player.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <numeric>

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
  for (int dx = -kReach; dx <= kReach; ++dx) {
    auto& column = first_touch_[dx + kReach];
    for (int dy = -kReach; dy <= kReach; ++dy) {
      const bool touch = image && Distance(dx, dy, 0, 0) <= kReach &&
                         ImagesCollide(*image, float(dx), float(dy), *image, 0, 0);
      const int below = dy - kRise;
      column[dy + kReach] = touch              ? std::int8_t(dy)
                            : below >= -kReach ? column[below + kReach]
                                               : kNever;
    }
  }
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
  hits_.resize(std::size(kRows) * std::size_t(field.platform.GraphicsWidth()));
  ++plan_;
  by_x_.resize(enemies_.size());
  std::iota(by_x_.begin(), by_x_.end(), 0);
  std::stable_sort(by_x_.begin(), by_x_.end(),
                   [this](int a, int b) { return enemies_[a].x < enemies_[b].x; });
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
      if (!claimed_[e] && enemies_[e].checksum == buttons[b]->iChecksum && AimAt(e, 0, &x))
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
    for (std::size_t row = 0; row < std::size(kRows); ++row) {
      std::int32_t x;
      if (AimAt(e, row, &x)) {
        volley_.push_back({x, kRows[row]});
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

bool TFairPlayer::AimAt(int e, std::size_t row, std::int32_t* x) {
  const std::int32_t width = game_.field.platform.GraphicsWidth();
  const std::int32_t bottom = game_.field.platform.GraphicsHeight();
  const std::int32_t cy = kRows[row];
  for (std::int32_t shift : kShifts) {
    const std::int32_t cx = enemies_[e].x + shift;
    if (cx < 0 || cx >= width) continue;
    const bool apart = std::all_of(volley_.begin(), volley_.end(), [&](const TAim& a) {
      return Distance(cx, cy, a.x, a.y) >= kCircleSpacing;
    });
    if (!apart) continue;
    // A fired circle's brick starts one window height below the circle.
    THit& hit = hits_[row * std::size_t(width) + std::size_t(cx)];
    if (hit.plan != plan_) hit = {plan_, FirstHit(cx, bottom + cy)};
    if (hit.enemy == e) {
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
  const auto from =
      std::lower_bound(by_x_.begin(), by_x_.end(), x - kReach,
                       [this](int e, std::int32_t left) { return enemies_[e].x < left; });
  for (auto i = from; i != by_x_.end() && enemies_[*i].x <= x + kReach; ++i) {
    const int e = *i;
    const std::int32_t dx = x - enemies_[e].x, dy = y - enemies_[e].y;
    const int first = dy - kRise > kReach ? (dy - kReach + kRise - 1) / kRise : 1;
    const int next = dy - kRise * first;
    if (next < -kReach) continue;
    const int at = first_touch_[dx + kReach][next + kReach];
    if (at == kNever) continue;
    if (const int k = (dy - at) / kRise; k < best_frame || (k == best_frame && e < best)) {
      best = e;
      best_frame = k;
    }
  }
  return best;
}
