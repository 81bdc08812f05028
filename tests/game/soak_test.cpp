// A long game with seeded random input on the shipped levels: drags, releases,
// colour keys and stray keys, Enter, focus changes, and now and then a jump of
// the clock that lets the countdown run out. After every frame the game must
// still hold together. CV_SOAK_FRAMES sets the length (CI runs the default).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "brick.h"
#include "button.h"
#include "circle.h"
#include "game_fixture.h"
#include "level_file.h"
#include "shipped_levels.h"

namespace {

constexpr int kDefaultFrames = 20000;

int SoakFrames() {
  const char* env = std::getenv("CV_SOAK_FRAMES");
  return env && std::atoi(env) > 0 ? std::atoi(env) : kDefaultFrames;
}

// One shipped set, numbered as the game plays it.
TGameFixture::Levels SetLevels(const std::string& set) {
  TGameFixture::Levels levels;
  THeadless h;
  for (const TShippedLevel& shipped : ShippedLevels()) {
    if (shipped.set != set) continue;
    TPlayfield field(h.platform);
    LoadLevelFile(field, shipped.file.string());
    for (auto b : field.tlBrickList.ObjectEnumerator())
      levels[shipped.number].push_back({b->iX, b->iY, b->ired, b->igreen, b->iblue, b->sFraction});
  }
  return levels;
}

struct TBox {
  int x0, y0, x1, y1;  // half-open
  bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Seeded random input, queued on the headless back-end before each frame.
// Mostly it aims like a player would, so that levels do get cleared.
class TRandomPlayer {
 public:
  TRandomPlayer(TGameFixture& f, std::uint32_t seed) : f_(f), rng_(seed) {}

  void Step() {
    THeadlessBackend& in = f_.h.backend;
    TGame& game = *f_.game;
    if (Chance(0.0002))
      in.Advance(Between(20000, 90000));  // a long pause
    else if (Chance(0.01))
      in.Advance(Between(1, 400));
    if (Chance(0.002)) {
      in.FocusChange();
      holding_ = false;
    }
    if (Chance(0.003)) {
      const int key = Between(0, 300);  // any key, valid or not, but Escape
      if (key != keys::kEscape) in.PressKey(key);
    }
    if (Chance(0.002)) in.TypeChar(Between(0, 300));
    switch (game.iGameState) {
      case TGameState::kStartScreen:
      case TGameState::kLost:
        if (Chance(0.02)) in.PressKey(keys::kEnter);
        if (Chance(0.01)) in.PressKey(rules::kButtons[Between(0, 2)].Key());
        break;
      case TGameState::kNextLevel:
        if (Chance(0.05)) in.PressKey(keys::kEnter);
        break;
      case TGameState::kPlaying:
        Play(in, game);
        break;
    }
  }

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  void Play(THeadlessBackend& in, TGame& game) {
    if (Chance(0.01)) in.PressKey(keys::kEnter);
    if (!holding_) {
      if (Chance(0.02)) in.PressKey(rules::kButtons[Between(0, 2)].Key());
      if (Chance(0.005)) {
        StartHold(in, Between(1, 40));  // a careless drag anywhere
      } else if (Chance(0.05) && !InFlight(game)) {
        Aim(in, game);
        if (!aims_.empty()) StartHold(in, int(aims_.size()) + 1);
      }
      return;
    }
    if (--hold_frames_ <= 0) {
      in.MouseButton(false);
      holding_ = false;
      aims_.clear();
    } else if (!aims_.empty()) {
      in.MoveMouse(aims_.back() + Between(-4, 4), Between(0, 120));
      aims_.pop_back();
    } else {
      in.MoveMouse(Between(-40, 1063), Between(-40, 807));
    }
  }

  void StartHold(THeadlessBackend& in, int frames) {
    holding_ = true;
    hold_frames_ = frames;
    in.MouseButton(true);
  }

  static bool InFlight(TGame& game) {
    for (auto b : game.field.tlBrickList.ObjectEnumerator())
      if (b->sFraction == kPlayer) return true;
    return false;
  }

  // Like a player: picks a colour, and one circle under every Enemy brick of
  // that colour that a rising brick would meet first in its column.
  void Aim(THeadlessBackend& in, TGame& game) {
    aims_.clear();
    std::vector<std::shared_ptr<TBrick>> enemies;
    for (auto b : game.field.tlBrickList.ObjectEnumerator())
      if (b->sFraction == kEnemy) enemies.push_back(b);
    const int button = Between(0, 2);
    const auto buttons = game.field.Buttons();
    in.PressKey(rules::kButtons[button].Key());
    for (const auto& e : enemies) {
      if (e->iChecksum != buttons[button]->iChecksum) continue;
      bool front = true;
      for (const auto& o : enemies)
        front = front && !(o != e && std::abs(o->iX - e->iX) < 36 && o->iY > e->iY);
      bool apart = true;
      for (std::int32_t x : aims_) apart = apart && std::abs(x - e->iX) >= 40;
      if (front && apart && int(aims_.size()) < game.field.iColorEnergy / 10)
        aims_.push_back(e->iX);
    }
  }

  TGameFixture& f_;
  std::mt19937 rng_;
  bool holding_ = false;
  int hold_frames_ = 0;
  std::vector<std::int32_t> aims_;  // circles still to lay out, by x
};

// Everything that must hold after any frame; failures name the frame.
class TInvariants {
 public:
  explicit TInvariants(TGameFixture& f) : f_(f) {}
  // Bricks whose drawing was checked pixel by pixel so far.
  std::int64_t DrawnChecked() const { return drawn_checked_; }

  // before: the brick list as the frame found it.
  void Check(int frame, TGameState state_before,
             const std::vector<std::shared_ptr<TBrick>>& before) {
    TGame& game = *f_.game;
    TPlayfield& field = game.field;
    SCOPED_TRACE("frame " + std::to_string(frame) + ", level " + std::to_string(game.iLevel) +
                 ", state " + GameStateName(game.iGameState));

    ASSERT_GE(game.iGameState, TGameState::kStartScreen);
    ASSERT_LE(game.iGameState, TGameState::kLost);
    ASSERT_GE(game.iLevel, 1);
    ASSERT_LE(game.iLevel, rules::kLastLevel + 1);
    ASSERT_EQ(field.iColorEnergy % rules::kCircleCost, 0) << field.iColorEnergy;
    ASSERT_GE(field.iColorEnergy, 0);
    ASSERT_LE(field.iColorEnergy, rules::kMaxColorEnergy);

    int selected = 0;
    ASSERT_EQ(field.tlButtonList.Count(), 3u);
    for (auto b : field.tlButtonList.ObjectEnumerator()) {
      selected += b->iIsSelected == 1;
      ASSERT_TRUE(b->iIsSelected == 0 || b->iIsSelected == 1);
      ASSERT_EQ(b->tiDrawnImage, b->iIsSelected ? b->tiSelectedImage : b->tiMainImage)
          << "button " << b->Number;
    }
    ASSERT_EQ(selected, 1);

    const std::vector<std::shared_ptr<TBrick>> bricks = field.tlBrickList.ToVector();
    ASSERT_EQ(bricks.size(), field.tlBrickList.Count());
    std::set<const TBrick*> seen;
    for (const auto& b : bricks) {
      ASSERT_NE(b, nullptr);
      ASSERT_TRUE(seen.insert(b.get()).second) << "a brick is twice in the list";
      ASSERT_TRUE(b->sFraction == kPlayer || b->sFraction == kEnemy) << b->sFraction;
      ASSERT_EQ(b->tiImage, field.tiBrickImage);
      // Player bricks only rise, from below the window, and leave at the top.
      if (b->sFraction == kPlayer) {
        ASSERT_GE(b->iY, 0);
      }
    }
    for (auto c : field.tlCircleList.ObjectEnumerator()) ASSERT_NE(c, nullptr);

    if (state_before == TGameState::kLost) {
      ASSERT_TRUE(bricks.empty()) << "the lost screen clears the field";
    }
    // With the assists (a stray H) every brick's centre carries its mark.
    if ((state_before == TGameState::kStartScreen || state_before == TGameState::kPlaying) &&
        !game.AssistsOn())
      CheckDrawn(bricks, before);
  }

 private:
  // Every brick in the list was drawn where it stands, in its colour: its
  // centre pixel (pure white in the image) shows the tint, unless something
  // drawn later may lie on it.
  void CheckDrawn(const std::vector<std::shared_ptr<TBrick>>& bricks,
                  const std::vector<std::shared_ptr<TBrick>>& before) {
    const TCanvas& canvas = f_.h.platform.Canvas();
    std::vector<TBox> covers;
    for (const auto& call : f_.h.texts.Calls())
      covers.push_back({int(call.x) - 1, int(call.y) - 1, int(call.x) + 10 * int(call.text.size()),
                        int(call.y) + 20});
    covers.push_back({38, 170, 64, 310});                                          // energy bar
    covers.push_back({0, canvas.Height() - 40, canvas.Width(), canvas.Height()});  // buttons
    for (auto c : f_.game->field.tlCircleList.ObjectEnumerator())
      covers.push_back({c->iX - 1, c->iY - 1, c->iX + 12, c->iY + 12});
    // A brick destroyed during the pass may have been drawn before it went.
    const std::set<const TBrick*> now = [&] {
      std::set<const TBrick*> out;
      for (const auto& b : bricks) out.insert(b.get());
      return out;
    }();
    for (const auto& b : before)
      if (!now.count(b.get())) covers.push_back({b->iX - 16, b->iY - 9, b->iX + 17, b->iY + 10});
    for (std::size_t i = 0; i < bricks.size(); ++i) {
      const TBrick& b = *bricks[i];
      if (b.iX < 0 || b.iY < 0 || b.iX >= canvas.Width() || b.iY >= canvas.Height()) continue;
      bool covered = false;
      for (const TBox& box : covers) covered = covered || box.Holds(b.iX, b.iY);
      // Drawn later in the pass, another brick can hide this one's centre.
      for (std::size_t j = i + 1; j < bricks.size() && !covered; ++j)
        covered = std::abs(bricks[j]->iX - b.iX) <= 16 && std::abs(bricks[j]->iY - b.iY) <= 9;
      if (covered) continue;
      const TRgb want{std::clamp(b.ired, 0, 255), std::clamp(b.igreen, 0, 255),
                      std::clamp(b.iblue, 0, 255)};
      ++drawn_checked_;
      ASSERT_EQ(canvas.Pixel(b.iX, b.iY), want)
          << b.sFraction << " brick at " << b.iX << "," << b.iY << " is not drawn where it stands";
    }
  }

  TGameFixture& f_;
  std::int64_t drawn_checked_ = 0;
};

class Soak : public ::testing::TestWithParam<std::string> {};

TEST_P(Soak, RandomPlayKeepsTheGameWhole) {
  const TGameFixture::Levels levels = SetLevels(GetParam());
  ASSERT_EQ(levels.size(), std::size_t(rules::kLastLevel)) << "shipped levels missing";
  TGameFixture f(levels);
  TRandomPlayer player(f, 20240611);
  TInvariants invariants(f);

  const int frames = SoakFrames();
  std::set<TGameState> states;
  int clears = 0, losses = 0, highest = 1;
  std::int64_t presented = f.h.backend.FramesPresented();
  for (int frame = 0; frame < frames; ++frame) {
    player.Step();
    const TGameState before = f.game->iGameState;
    const std::int32_t level = f.game->iLevel;
    const std::vector<std::shared_ptr<TBrick>> bricks_before = f.game->field.tlBrickList.ToVector();
    ASSERT_TRUE(f.Frames(1)) << "the game ended at frame " << frame;
    ASSERT_EQ(f.h.backend.FramesPresented(), ++presented);
    invariants.Check(frame, before, bricks_before);
    if (HasFatalFailure()) return;
    states.insert(f.game->iGameState);
    if (before == TGameState::kPlaying && f.game->iGameState == TGameState::kNextLevel) ++clears;
    if (before == TGameState::kPlaying && f.game->iGameState == TGameState::kLost) ++losses;
    if (f.game->iLevel > level) highest = std::max(highest, f.game->iLevel);
  }
  RecordProperty("levels_cleared", clears);
  RecordProperty("games_lost", losses);
  RecordProperty("highest_level", highest);
  std::printf("soak: %d frames, %d levels cleared, %d games lost, highest level %d\n", frames,
              clears, losses, highest);
  // A run of the default length or more is only worth its time if it went
  // through every state, both ways out of a level included. Random play
  // clears no Profi level: that run is for the fuller fields, and it must
  // at least lose.
  if (frames >= kDefaultFrames) {
    if (GetParam().empty()) {
      EXPECT_EQ(states.size(), 4u);
      EXPECT_GE(clears, 1);
    }
    EXPECT_GE(losses, 1);
    EXPECT_GT(invariants.DrawnChecked(), frames);
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, Soak, ::testing::Values("", "Profi"), [](const auto& info) {
  return info.param.empty() ? "First" : info.param;
});
}  // namespace
